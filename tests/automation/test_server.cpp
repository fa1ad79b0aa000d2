// SPDX-License-Identifier: MIT
// A tiny in-process server: one class, "KestranceTest.Counter", with the four standard exports.
#include "test_server.h"

#include <memory>
#include <stdexcept>

#include "kestrance/automation.h"

namespace {

using namespace kestrance::automation;
using namespace kestrance::automation::testing;

// One count for the whole library: objects and locks both raise it, and DllCanUnloadNow reads it.
// Its address also serves to find the path of the library that holds it.
ServerCounter counter;

// Add(a, b) returns a + b as a 32-bit integer; Increment(n) adds 1 to the caller's 16-bit n;
// Fail() raises 9, to show a runtime error crossing from the server to its caller.
class Counter final : public Object {
 public:
  Counter() { counter.objectCreated(); }
  ~Counter() override { counter.objectDestroyed(); }
  // A default copy would skip objectCreated() yet still run the destructor, leaving the count too
  // low.
  Counter(const Counter&) = delete;
  Counter& operator=(const Counter&) = delete;

  [[nodiscard]] DispId idOfName(std::string_view name) const override {
    return table().idOfName(name);
  }
  Value invoke(DispId id, std::span<Value> args) override {
    // The check raises for a wrong number of arguments, so the cases below can index args without
    // testing its size.
    switch (table().check(id, args.size()).id) {
      case 1:
        return Value(toInt32(args[0]) + toInt32(args[1]));
      case 2:
        // Only a reference to a 16-bit integer will do, since the sum is written through the
        // pointer. A plain 16-bit value has no caller's variable to change.
        if (args[0].kind() != ValueKind::Int16Ref) {
          raise(ErrorNumber::TypeMismatch);
        }
        *std::get<std::int16_t*>(args[0].storage()) = add16(toInt16(args[0]), 1);
        return {};
      // Fail has id 3 and ends up here.
      default:
        raise(ErrorNumber::SubscriptOutOfRange);
    }
  }

 private:
  static const MethodTable& table() {
    // Each entry is a name, its id and its number of arguments. The ids must match the cases in
    // invoke().
    static const MethodTable methods{{"Add", 1, 2}, {"Increment", 2, 1}, {"Fail", 3, 0}};
    return methods;
  }
};

class CounterFactory final : public ClassFactory {
 public:
  ObjectRef createInstance() override { return std::make_shared<Counter>(); }
  void lockServer(bool lock) override { lock ? counter.lock() : counter.unlock(); }
};

class FaultyFactory final : public ClassFactory {
 public:
  // The failure comes after DllGetClassObject has succeeded, so it tests the caller's creation
  // step.
  ObjectRef createInstance() override { throw std::runtime_error("this factory always fails"); }
  void lockServer(bool) override {}
};

// Registering and unregistering both use this description, so they name the same entries.
ServerClass counterClass() {
  return {kCounterClassId, kCounterProgId, "Kestrance test counter", libraryContaining(&counter),
          "Apartment"};
}
std::vector<ServerInterface> counterInterfaces() {
  return {{kCounterInterfaceId, "_Counter", kCounterLibraryId, "1.0"}};
}
ServerTypeLibrary counterTypeLibrary() {
  return {kCounterLibraryId, "1.0", "KestranceTest", 0x0409, libraryContaining(&counter)};
}

}  // namespace

extern "C" {

HResult DllGetClassObject(const Guid* classId, const Guid* interfaceId, void** factory) {
  // Checked first, because the code below writes through factory and reads both ids.
  if (classId == nullptr || interfaceId == nullptr || factory == nullptr) {
    return kPointer;
  }
  *factory = nullptr;
  if (*interfaceId != kIidClassFactory && *interfaceId != kIidUnknown) {
    return kNoInterface;
  }
  // Statics, so the raw pointer handed out stays valid after the call and the caller has nothing
  // to delete.
  static CounterFactory counterFactory;
  static FaultyFactory faultyFactory;
  if (*classId == kCounterClassId) {
    *factory = static_cast<ClassFactory*>(&counterFactory);
    return kOk;
  }
  if (*classId == kFaultyClassId) {
    *factory = static_cast<ClassFactory*>(&faultyFactory);
    return kOk;
  }
  // Success with the pointer still null, as cleared above.
  if (*classId == kEmptyHandedClassId) {
    return kOk;
  }
  return kClassNotAvailable;
}

HResult DllCanUnloadNow() { return counter.canUnload() ? kOk : kFalseResult; }

HResult DllRegisterServer() {
  // Exceptions stop here and become a result code, as callers of a C export expect.
  try {
    registerServerClass(counterClass(), counterInterfaces(), counterTypeLibrary());
    return kOk;
  } catch (...) {
    return kSelfRegisterClass;
  }
}

HResult DllUnregisterServer() {
  try {
    unregisterServerClass(counterClass(), counterInterfaces(), counterTypeLibrary());
    return kOk;
  } catch (...) {
    return kSelfRegisterClass;
  }
}

}  // extern "C"
