// SPDX-License-Identifier: MIT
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

// Covers how createObject turns a programmatic identifier into an object, first from classes
// registered within the process and then through registry files that name a server library. Tests
// tell the sources apart by the tag of the object they get, or by pointing one source at a library
// that does not exist. Whatever goes wrong on the way, the caller is expected to see this one
// error number, with the identifier and the reason in the description. The fixture supplies a
// temporary registry, and its teardown removes the process classes.
constexpr std::int32_t kCannotCreate = 429;

// Carries a tag that shows which factory made the object; its methods are not meant to be called.
class Marker final : public Object {
 public:
  explicit Marker(int tag) : tag(tag) {}
  DispId idOfName(std::string_view) const override { raise(ErrorNumber::NotSupported); }
  Value invoke(DispId, std::span<Value>) override { raise(ErrorNumber::NotSupported); }
  int tag;
};

// The reference cast throws std::bad_cast for an object of another class, so an object from a
// server library fails the test instead of yielding a tag.
int tagOf(const ObjectRef& object) { return dynamic_cast<Marker&>(*object).tag; }

class Creation : public testing::TemporaryRegistry {
 protected:
  // Process registrations outlast the test that made them, so they are removed here or a later
  // test could find them. The list covers the whole fixture, so a test usually unregisters
  // identifiers it did not register.
  void TearDown() override {
    for (const char* id : {"Test.Marker", "Test.Null", "Test.Throws", "KestranceTest.Counter"}) {
      unregisterClass(id);
    }
    TemporaryRegistry::TearDown();
  }

  // Registers progId under a fresh class id whose server library is `library`.
  void registerServer(const std::string& progId, const Guid& classId, const std::string& library) {
    // Loads before saving so that servers registered earlier in the same test stay in the file.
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
  // Both sources offer the same identifier, and the registry entry works by itself, so the tag 3
  // below can come only from the process class.
  registerServer("KestranceTest.Counter", testing::kCounterClassId, KESTRANCE_TEST_SERVER);
  registerClass("KestranceTest.Counter", [] { return std::make_shared<Marker>(3); });
  EXPECT_EQ(tagOf(createObject("KestranceTest.Counter")), 3);
}

// A package's drop-in under $XDG_DATA_DIRS serves a class that no user registered; an earlier
// folder wins over a later one, a relative folder is ignored, and the user's own file wins over
// them all.
TEST_F(Creation, SystemDropInsServeClassesAndTheUsersFileWins) {
  // An explicit registry path takes precedence over the XDG folders, so it has to be unset for
  // them to be searched.
  const testing::ScopedEnv noExplicitRegistry("KESTRANCE_REGISTRY", std::nullopt);
  const testing::ScopedEnv home("XDG_DATA_HOME", (folder_ / "home").string());
  const testing::ScopedEnv dirs(
      "XDG_DATA_DIRS", (folder_ / "first").string() + ":relative:" + (folder_ / "second").string());
  const auto write = [](const std::filesystem::path& file, const std::string& library) {
    Registry registry;
    registry.setValue("KestranceTest.Counter\\CLSID", "", testing::kCounterClassId.toString());
    registry.setValue("CLSID\\" + testing::kCounterClassId.toString() + "\\InprocServer32", "",
                      library);
    registry.save(file);
  };
  const auto dropIn = [&](const char* dataDir) {
    return folder_ / dataDir / "kestrance" / "registry.d" / "KestranceTest.Counter";
  };
  // Marks the source that should lose: if the lookup picked an entry with this path, creation
  // would fail. The first drop-in names the real server, so success shows that it won over the
  // second.
  const std::string missing = (folder_ / "missing.so").string();
  write(dropIn("second"), missing);
  write(dropIn("first"), KESTRANCE_TEST_SERVER);
  EXPECT_TRUE(createObject("KestranceTest.Counter"));

  // Now the roles are swapped. The user's file names the missing library while the first drop-in
  // still works, so a failure that mentions this path shows which entry was used.
  write(folder_ / "home" / "kestrance" / "registry", missing);
  EXPECT_NE(raisedDescription([] {
              (void)createObject("KestranceTest.Counter");
            }).find("cannot load " + missing),
            std::string::npos);
}

TEST_F(Creation, FailingProcessFactoriesRaiseCannotCreateAndSayWhy) {
  registerClass("Test.Null", [] { return ObjectRef(); });
  // The factory's own error does not reach the caller by number: the overflow is reported as 429
  // and survives only as text in the description.
  registerClass("Test.Throws", []() -> ObjectRef { raise(ErrorNumber::Overflow); });
  EXPECT_EQ(raisedNumber([&] { (void)createObject("Test.Null"); }), kCannotCreate);
  EXPECT_EQ(raisedDescription([&] { (void)createObject("Test.Null"); }),
            "ActiveX component can't create object (Test.Null: class factory created nothing)");
  EXPECT_EQ(raisedNumber([&] { (void)createObject("Test.Throws"); }), kCannotCreate);
  EXPECT_EQ(raisedDescription([&] { (void)createObject("Test.Throws"); }),
            "ActiveX component can't create object (Test.Throws: class factory failed: Overflow)");
}

// Each failure keeps the runtime's text first, then names the identifier and the reason: the file
// and what dlopen or dlsym said.
TEST_F(Creation, EveryRegistryFailureRaisesCannotCreateAndSaysWhy) {
  const std::filesystem::path server = KESTRANCE_TEST_SERVER;
  // The same server by a relative name, which dlopen would resolve if it were let.
  auto relative = std::filesystem::relative(server, std::filesystem::current_path());
  // A name without a slash would send dlopen to its library search path, so "./" is added to make
  // it relative to the current folder.
  if (!relative.has_parent_path()) {
    relative = std::filesystem::path(".") / relative;
  }
  // Uses the binary that contains createObject itself as a library that exists but offers no
  // DllGetClassObject.
  const std::string automationLibrary =
      libraryContaining(reinterpret_cast<const void*>(&createObject)).string();
  // One class identifier each: the registry maps a class to one server.
  const auto unserved = [](std::uint16_t n) {
    return Guid{0x0BADC1A5, n, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
  };
  const std::string missing = (folder_ / "no-such-library.so").string();

  registerServer("Bad.Relative", testing::kCounterClassId, relative.string());
  registerServer("Bad.Missing", unserved(1), missing);
  registerServer("Bad.NoEntryPoint", unserved(2), automationLibrary);
  // The test server does not know this class identifier, so its entry point is found and called
  // but answers with an error code.
  registerServer("Bad.Refused", unserved(3), server.string());
  registerServer("Bad.FactoryThrows", testing::kFaultyClassId, server.string());
  registerServer("Bad.EmptyHanded", testing::kEmptyHandedClassId, server.string());
  // These two entries are broken in ways registerServer cannot write, since it takes a well-formed
  // identifier and adds a server. The registry is loaded again because the calls above have saved
  // to the file.
  Registry registry = Registry::load(registry_);
  registry.setValue("Bad.MalformedClsid\\CLSID", "", "{not-a-guid}");
  registry.setValue("Bad.NoServer\\CLSID", "", unserved(4).toString());
  registry.save(registry_);

  // Each reason is only a fragment to search for, because the text that dlopen or dlsym adds after
  // it depends on the system.
  const std::pair<const char*, std::string> cases[] = {
      {"Nobody.Registered", "not registered in " + registry_.string()},
      {"Bad.Relative", "server path is not absolute: " + relative.string()},
      {"Bad.Missing", "cannot load " + missing + ": " + missing},
      {"Bad.NoEntryPoint", automationLibrary + " has no DllGetClassObject: "},
      {"Bad.Refused", server.string() + " refused its class factory: 0x80040111"},
      {"Bad.FactoryThrows", "class factory failed: this factory always fails"},
      {"Bad.EmptyHanded", server.string() + " reported success but handed out no class factory"},
      {"Bad.MalformedClsid", "malformed class identifier {not-a-guid}"},
      {"Bad.NoServer", "no in-process server for " + unserved(4).toString()},
  };
  for (const auto& [id, reason] : cases) {
    SCOPED_TRACE(id);
    const std::string description = raisedDescription([&] { (void)createObject(id); });
    const std::string start = std::string("ActiveX component can't create object (") + id + ": ";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(description.rfind(start, 0), 0u) << description;
    EXPECT_NE(description.find(reason), std::string::npos) << description;
  }
  // The control: the same server by its absolute path does create.
  registerServer("Good.Absolute", testing::kCounterClassId, server.string());
  // This has to come after the loop. Good.Absolute shares its class identifier with Bad.Relative,
  // so registering it replaces the relative path stored under that class.
  EXPECT_TRUE(createObject("Good.Absolute"));
}

TEST_F(Creation, CorruptRegistryRaisesCannotCreate) {
  // The temporary stream is destroyed at the end of the statement, which writes the text out
  // before createObject reads the file.
  std::ofstream(registry_) << "this is not a registry\n";
  EXPECT_EQ(raisedNumber([] { (void)createObject("KestranceTest.Counter"); }), kCannotCreate);
}

TEST_F(Creation, TraceTellsTheDeveloperWhy) {
  const testing::ScopedEnv trace("KESTRANCE_TRACE_CREATION", "1");
  ::testing::internal::CaptureStderr();
  // Tracing adds output but must not change the error that the caller sees.
  EXPECT_EQ(raisedNumber([] { (void)createObject("Nobody.Registered"); }), kCannotCreate);
  // Ends the capture before the checks, so that their own failure messages reach the real stderr.
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Nobody.Registered"), std::string::npos) << log;
  EXPECT_NE(log.find("not registered"), std::string::npos) << log;
}

}  // namespace
}  // namespace kestrance::automation
