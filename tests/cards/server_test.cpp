// SPDX-License-Identifier: MIT
// The card engine's in-process server library, loaded as the runtime loads it and created by its
// programmatic identifier from a registry of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kestrance/automation.h"
#include "kestrance/cards/identity.h"

namespace kestrance::cards {
namespace {

namespace automation = kestrance::automation;
using automation::HResult;
using automation::Value;

// Gives each test an empty temporary folder, a KESTRANCE_REGISTRY path inside it and an open
// handle to the server library, whose exported functions entry() looks up by name. One test
// follows the whole life of a registration, from a failed creation through late-bound calls to
// unregistering; the other calls the class-object function directly, with no registration. In the
// first the order matters, as each step relies on the registry state the previous one left.
class ServerLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the trailing X characters in place.
    char folder[] = "/tmp/qcard-registry-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    setenv("KESTRANCE_REGISTRY", (folder_ / "registry").c_str(), 1);
    // Whatever the process registered itself must not answer in place of the server.
    automation::unregisterClass(kProgId);
    handle_ = dlopen(KESTRANCE_QCARD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  void TearDown() override {
    unsetenv("KESTRANCE_REGISTRY");
    std::filesystem::remove_all(folder_);
  }

  template <class Fn>
  Fn entry(const char* name) {
    auto* fn = reinterpret_cast<Fn>(dlsym(handle_, name));
    // EXPECT rather than ASSERT, which returns without a value and so compiles only in functions
    // returning void.
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  std::filesystem::path folder_;
  void* handle_ = nullptr;
};

// Gives the runtime error's number, or 0 when creation succeeds; the object made is a discarded
// temporary, so it does not outlive the call.
std::int32_t creationError() {
  try {
    automation::createObject(kProgId);
  } catch (const automation::RuntimeError& error) {
    return error.number();
  }
  return 0;
}

TEST_F(ServerLibrary, RegistersCreatesByProgIdAndUnregisters) {
  EXPECT_EQ(creationError(), 429);
  ASSERT_EQ(entry<automation::DllRegisterServerFn>("DllRegisterServer")(), automation::kOk);
  const auto registry = automation::Registry::load(folder_ / "registry");
  EXPECT_EQ(registry.value(std::string(kProgId) + "\\CLSID"), kClassId.toString());
  EXPECT_EQ(registry.value("CLSID\\" + kClassId.toString() + "\\InprocServer32"),
            std::filesystem::path(KESTRANCE_QCARD_LIBRARY).lexically_normal().string());

  const auto canUnloadNow = entry<automation::DllCanUnloadNowFn>("DllCanUnloadNow");
  {
    // The inner scope releases the engine before the second canUnloadNow check: the library must
    // refuse to unload while this reference lives and agree once it is gone.
    automation::ObjectRef engine = automation::createObject(kProgId);
    ASSERT_TRUE(engine);
    EXPECT_EQ(canUnloadNow(), automation::kFalseResult);
    std::int32_t hdc = 7;
    std::vector<Value> deal{Value::ref(hdc), Value(std::int16_t{12}), Value(20.5f),
                            Value(std::int16_t{30})};
    automation::invokeByName(*engine, "DealCard", deal);
    std::vector<Value> id{Value(std::int16_t{12})};
    // The x dealt as 20.5 reads back as the integer 20, and the lower-case name must still find
    // the method.
    EXPECT_EQ(automation::invokeByName(*engine, "getcardx", id), Value(std::int16_t{20}));
    EXPECT_EQ(automation::invokeByName(*engine, "GetCardValue", id), Value(std::int16_t{12}));
  }
  EXPECT_EQ(canUnloadNow(), automation::kOk);

  ASSERT_EQ(entry<automation::DllUnregisterServerFn>("DllUnregisterServer")(), automation::kOk);
  EXPECT_EQ(creationError(), 429);
}

TEST_F(ServerLibrary, HandsItsFactoryOutOnlyForItsClass) {
  const auto getClassObject = entry<automation::DllGetClassObjectFn>("DllGetClassObject");
  void* factory = nullptr;
  EXPECT_EQ(getClassObject(&kClassId, &automation::kIidClassFactory, &factory), automation::kOk);
  ASSERT_NE(factory, nullptr);
  EXPECT_TRUE(static_cast<automation::ClassFactory*>(factory)->createInstance());

  const automation::Guid other{0x1, 0x2, 0x3, {}};
  // factory still holds the pointer from the successful call, so the null check below shows that a
  // refused request clears it.
  EXPECT_EQ(getClassObject(&other, &automation::kIidClassFactory, &factory),
            automation::kClassNotAvailable);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(getClassObject(&kClassId, &automation::kIidDispatch, &factory),
            automation::kNoInterface);
  EXPECT_EQ(getClassObject(&kClassId, &automation::kIidUnknown, nullptr), automation::kPointer);
}

}  // namespace
}  // namespace kestrance::cards
