#include "kestrance/automation/creation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "kestrance/automation/conversions.h"
#include "kestrance/automation/registry.h"
#include "kestrance/automation/server.h"
#include "test_server.h"
#include "test_support.h"

namespace kestrance::automation {
namespace {

using testing::raisedDescription;
using testing::raisedNumber;

constexpr std::int32_t kCannotCreate = 429;

class Marker final : public Object {
 public:
  explicit Marker(int tag) : tag(tag) {}
  DispId idOfName(std::string_view) const override { raise(ErrorNumber::NotSupported); }
  Value invoke(DispId, std::span<Value>) override { raise(ErrorNumber::NotSupported); }
  int tag;
};

int tagOf(const ObjectRef& object) { return dynamic_cast<Marker&>(*object).tag; }

class Creation : public testing::TemporaryRegistry {
 protected:
  void TearDown() override {
    for (const char* id : {"Test.Marker", "Test.Null", "Test.Throws", "KestranceTest.Counter"}) {
      unregisterClass(id);
    }
    TemporaryRegistry::TearDown();
  }

  // Registers progId under a fresh class id whose server library is `library`.
  void registerServer(const std::string& progId, const Guid& classId, const std::string& library) {
    Registry registry = Registry::load(registry_);
    registry.setValue(progId + "\\CLSID", "", classId.toString());
    registry.setValue("CLSID\\" + classId.toString() + "\\InprocServer32", "", library);
    registry.save(registry_);
  }
};

TEST_F(Creation, ProcessClassesAreFoundByAnySpellingAndReplaced) {
  registerClass("Test.Marker", [] { return std::make_shared<Marker>(1); });
  EXPECT_EQ(tagOf(createObject("test.MARKER")), 1);
  registerClass("TEST.marker", [] { return std::make_shared<Marker>(2); });
  EXPECT_EQ(tagOf(createObject("Test.Marker")), 2);
  // Each creation is a new object.
  EXPECT_NE(createObject("Test.Marker"), createObject("Test.Marker"));
  unregisterClass("test.marker");
  EXPECT_EQ(raisedNumber([] { (void)createObject("Test.Marker"); }), kCannotCreate);
}

TEST_F(Creation, ProcessClassComesBeforeTheRegistry) {
  registerServer("KestranceTest.Counter", testing::kCounterClassId, KESTRANCE_TEST_SERVER);
  registerClass("KestranceTest.Counter", [] { return std::make_shared<Marker>(3); });
  EXPECT_EQ(tagOf(createObject("KestranceTest.Counter")), 3);
}

TEST_F(Creation, FailingProcessFactoriesRaiseCannotCreate) {
  registerClass("Test.Null", [] { return ObjectRef(); });
  registerClass("Test.Throws", []() -> ObjectRef { raise(ErrorNumber::Overflow); });
  for (const char* id : {"Test.Null", "Test.Throws"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(raisedNumber([&] { (void)createObject(id); }), kCannotCreate);
    EXPECT_EQ(raisedDescription([&] { (void)createObject(id); }),
              "ActiveX component can't create object");
  }
}

TEST_F(Creation, EveryRegistryFailureRaisesCannotCreate) {
  const std::filesystem::path server = KESTRANCE_TEST_SERVER;
  // The same server by a relative name, which dlopen would resolve if it were let.
  auto relative = std::filesystem::relative(server, std::filesystem::current_path());
  if (!relative.has_parent_path()) {
    relative = std::filesystem::path(".") / relative;
  }
  const std::string automationLibrary =
      libraryContaining(reinterpret_cast<const void*>(&createObject)).string();
  const Guid unserved{0x0BADC1A5, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};

  registerServer("Bad.Relative", testing::kCounterClassId, relative.string());
  registerServer("Bad.Missing", unserved, (folder_ / "no-such-library.so").string());
  registerServer("Bad.NoEntryPoint", unserved, automationLibrary);
  registerServer("Bad.Refused", unserved, server.string());
  registerServer("Bad.FactoryThrows", testing::kFaultyClassId, server.string());
  Registry registry = Registry::load(registry_);
  registry.setValue("Bad.MalformedClsid\\CLSID", "", "{not-a-guid}");
  registry.setValue("Bad.NoServer\\CLSID", "", unserved.toString());
  registry.save(registry_);

  for (const char* id :
       {"Nobody.Registered", "Bad.Relative", "Bad.Missing", "Bad.NoEntryPoint", "Bad.Refused",
        "Bad.FactoryThrows", "Bad.MalformedClsid", "Bad.NoServer"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(raisedDescription([&] { (void)createObject(id); }),
              "ActiveX component can't create object");
  }
  // The control: the same server by its absolute path does create.
  registerServer("Good.Absolute", testing::kCounterClassId, server.string());
  EXPECT_TRUE(createObject("Good.Absolute"));
}

TEST_F(Creation, CorruptRegistryRaisesCannotCreate) {
  std::ofstream(registry_) << "this is not a registry\n";
  EXPECT_EQ(raisedNumber([] { (void)createObject("KestranceTest.Counter"); }), kCannotCreate);
}

TEST_F(Creation, TraceTellsTheDeveloperWhy) {
  const testing::ScopedEnv trace("KESTRANCE_TRACE_CREATION", "1");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(raisedNumber([] { (void)createObject("Nobody.Registered"); }), kCannotCreate);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Nobody.Registered"), std::string::npos) << log;
  EXPECT_NE(log.find("not registered"), std::string::npos) << log;
}

}  // namespace
}  // namespace kestrance::automation
