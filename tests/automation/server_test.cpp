// SPDX-License-Identifier: MIT
// End to end: a server library registers itself, then this process and a second one create its
// object by programmatic identifier and call it by name.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <vector>

#include "kestrance/automation.h"
#include "test_server.h"
#include "test_support.h"

namespace kestrance::automation {
namespace {

using testing::kCounterProgId;
using testing::raisedNumber;

// The test server, loaded as the registry loads it; the handle is kept, as createObject keeps its.
class ServerLibrary : public testing::TemporaryRegistry {
 protected:
  void SetUp() override {
    // The base class comes first because it points KESTRANCE_REGISTRY at this test's own file,
    // which registration and creation then use.
    TemporaryRegistry::SetUp();
    // RTLD_NOW resolves the symbols at load, so a missing one fails here and not in the middle of
    // a test. RTLD_LOCAL keeps them out of the global scope, so entry() has to look them up
    // through the handle.
    handle_ = dlopen(KESTRANCE_TEST_SERVER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }

  // Fn is a function pointer type that must match the export, since dlsym knows nothing of
  // signatures. The check is an EXPECT because ASSERT macros need a function that returns void.
  template <class Fn>
  Fn entry(const char* name) {
    auto* fn = reinterpret_cast<Fn>(dlsym(handle_, name));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }
  HResult registerServer() { return entry<DllRegisterServerFn>("DllRegisterServer")(); }
  HResult unregisterServer() { return entry<DllUnregisterServerFn>("DllUnregisterServer")(); }
  // Sees the objects that createObject makes, because loading the same library twice in one
  // process yields one copy of its globals.
  HResult canUnloadNow() { return entry<DllCanUnloadNowFn>("DllCanUnloadNow")(); }

  void* handle_ = nullptr;
};

TEST_F(ServerLibrary, RegisteredServerCreatesObjectsThatAnswerByName) {
  ASSERT_EQ(registerServer(), kOk);
  // Loaded afresh, so the check covers what reached the file.
  const auto registry = Registry::load(registry_);
  EXPECT_EQ(registry.value("CLSID\\" + testing::kCounterClassId.toString() + "\\InprocServer32"),
            std::filesystem::path(KESTRANCE_TEST_SERVER).lexically_normal().string());

  const ObjectRef counter = createObject("kestrancetest.counter");
  ASSERT_TRUE(counter);
  // A 16-bit 2 and a 32-bit 40: the server widens both before adding.
  std::vector<Value> args{Value(std::int16_t{2}), Value(40)};
  EXPECT_EQ(invokeByName(*counter, "ADD", args), Value(42));

  std::int16_t n = 7;
  std::vector<Value> byRef{Value::ref(n)};
  // One id serves both calls, and each writes through the reference: 7, then 8, then 9.
  const DispId increment = counter->idOfName("Increment");
  counter->invoke(increment, byRef);
  counter->invoke(increment, byRef);
  EXPECT_EQ(n, 9);

  // A runtime error raised inside the server reaches the caller as itself.
  std::vector<Value> none;
  EXPECT_EQ(raisedNumber([&] { invokeByName(*counter, "Fail", none); }), 9);
  EXPECT_EQ(raisedNumber([&] { invokeByName(*counter, "Subtract", none); }), 438);
  // The count is checked before the method reads its first argument, so an empty list gives 450.
  EXPECT_EQ(raisedNumber([&] { invokeByName(*counter, "Add", none); }), 450);
}

TEST_F(ServerLibrary, UnregisteredServerNoLongerCreates) {
  ASSERT_EQ(registerServer(), kOk);
  {
    // Another class's key goes into the same file, to show that unregistering removes the server's
    // keys and leaves the rest.
    Registry registry = Registry::load(registry_);
    registry.setValue("Other.Class\\CLSID", "", "{00000000-0000-0000-0000-000000000001}");
    registry.save(registry_);
  }
  EXPECT_TRUE(createObject(kCounterProgId));
  ASSERT_EQ(unregisterServer(), kOk);
  // The library is still loaded through handle_, so the 429 comes from the missing registration.
  EXPECT_EQ(raisedNumber([] { (void)createObject(kCounterProgId); }), 429);
  EXPECT_EQ(Registry::load(registry_).keys(), std::vector<std::string>{"Other.Class\\CLSID"});
}

TEST_F(ServerLibrary, CanUnloadOnlyWithoutLiveObjectsOrLocks) {
  ASSERT_EQ(registerServer(), kOk);
  EXPECT_EQ(canUnloadNow(), kOk);
  ObjectRef first = createObject(kCounterProgId);
  ObjectRef second = createObject(kCounterProgId);
  EXPECT_EQ(canUnloadNow(), kFalseResult);
  // One of two objects remains, so the answer must not change yet.
  first.reset();
  EXPECT_EQ(canUnloadNow(), kFalseResult);
  second.reset();
  EXPECT_EQ(canUnloadNow(), kOk);

  void* factory = nullptr;
  ASSERT_EQ(entry<DllGetClassObjectFn>("DllGetClassObject")(&testing::kCounterClassId,
                                                            &kIidClassFactory, &factory),
            kOk);
  // A lock keeps the library in use with no object alive. The factory itself is a static and is
  // not counted, so kOk returns after the unlock although the pointer is still held.
  static_cast<ClassFactory*>(factory)->lockServer(true);
  EXPECT_EQ(canUnloadNow(), kFalseResult);
  static_cast<ClassFactory*>(factory)->lockServer(false);
  EXPECT_EQ(canUnloadNow(), kOk);
}

TEST_F(ServerLibrary, ClassObjectIsRefusedForOtherClassesAndInterfaces) {
  const auto getClassObject = entry<DllGetClassObjectFn>("DllGetClassObject");
  // Starts as a non-null pointer, so the null seen below proves that the refusal cleared it.
  void* factory = &factory;
  EXPECT_EQ(getClassObject(&testing::kCounterClassId, &kIidDispatch, &factory), kNoInterface);
  EXPECT_EQ(factory, nullptr);
  const Guid other{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(getClassObject(&other, &kIidClassFactory, &factory), kClassNotAvailable);
  EXPECT_EQ(getClassObject(&testing::kCounterClassId, &kIidUnknown, &factory), kOk);
  EXPECT_NE(factory, nullptr);
}

// The registry is the only thing the two processes share.
TEST_F(ServerLibrary, SecondProcessCreatesTheRegisteredObject) {
  // The quotes keep a helper path with spaces as one word for the shell.
  const std::string command = std::string("'") + KESTRANCE_CREATE_HELPER + "' " + kCounterProgId;
  const auto run = [&](std::string& output) {
    // The child inherits the environment, and with it the path of this test's registry.
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
      return -1;
    }
    char buffer[128];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe)) {
      output += buffer;
    }
    // The exit code is valid only after a normal exit, so a helper ended by a signal counts as -1.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string output;
  // Failing before registration shows that the later success comes from the registry file.
  EXPECT_EQ(run(output), 1);
  EXPECT_EQ(output, "error 429\n");

  ASSERT_EQ(registerServer(), kOk);
  EXPECT_EQ(run(output), 0);
  EXPECT_EQ(output, "42\n");
}

}  // namespace
}  // namespace kestrance::automation
