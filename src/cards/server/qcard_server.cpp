// SPDX-License-Identifier: MIT
// The in-process server entry points of libQCard.so.

#include <memory>
#include <optional>
#include <string>

#include "kestrance/automation/registry.h"
#include "kestrance/automation/server.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/identity.h"

using kestrance::automation::ClassFactory;
using kestrance::automation::Guid;
using kestrance::automation::HResult;

extern "C" {
__attribute__((visibility("default"))) HResult DllGetClassObject(const Guid* classId,
                                                                 const Guid* interfaceId,
                                                                 void** factory);
__attribute__((visibility("default"))) HResult DllCanUnloadNow();
__attribute__((visibility("default"))) HResult DllRegisterServer();
__attribute__((visibility("default"))) HResult DllUnregisterServer();
}

namespace {

namespace automation = kestrance::automation;
namespace cards = kestrance::cards;

// The static is built on first use, and C++ makes that initialization thread-safe. Creation,
// deletion, server locks and DllCanUnloadNow must all go through this one instance, or the unload
// answer would miss some of them.
automation::ServerCounter& counter() {
  static automation::ServerCounter serverCounter;
  return serverCounter;
}

struct CountedDelete {
  // The count drops only after the destructor has returned, so the engine still counts as alive
  // while its own cleanup code runs.
  void operator()(cards::CardEngineObject* engine) const noexcept {
    delete engine;
    counter().objectDestroyed();
  }
};

class CardEngineFactory final : public ClassFactory {
 public:
  automation::ObjectRef createInstance() override {
    // If the constructor throws, objectCreated is never reached and the deleter never runs, so the
    // count stays balanced.
    std::unique_ptr<cards::CardEngineObject, CountedDelete> engine(new cards::CardEngineObject());
    counter().objectCreated();
    return automation::ObjectRef(std::move(engine));
  }
  void lockServer(bool lock) override {
    if (lock) {
      counter().lock();
    } else {
      counter().unlock();
    }
  }
};

// One factory serves every request. It has static storage, so callers get a pointer they must not
// delete, and handing it out leaves the counter untouched.
CardEngineFactory& factory() {
  static CardEngineFactory classFactory;
  return classFactory;
}

automation::ServerClass serverClass() {
  return {cards::kClassId, std::string(cards::kProgId), std::string(cards::kClassDescription),
          // A function of this library's own: an exported entry point may be bound to another
          // server's of the same name, in a process that links that one.
          automation::libraryContaining(reinterpret_cast<const void*>(&factory)),
          std::string(cards::kThreadingModel)};
}

}  // namespace

// Past the first check, *out is null on every failure. The class is tested before the interface,
// so a request wrong in both gets kClassNotAvailable, not kNoInterface.
extern "C" HResult DllGetClassObject(const Guid* classId, const Guid* interfaceId, void** out) {
  if (out == nullptr) return automation::kPointer;
  *out = nullptr;
  if (classId == nullptr || interfaceId == nullptr) return automation::kPointer;
  if (*classId != cards::kClassId) return automation::kClassNotAvailable;
  // Both accepted ids yield the same ClassFactory pointer.
  if (*interfaceId != automation::kIidClassFactory && *interfaceId != automation::kIidUnknown) {
    return automation::kNoInterface;
  }
  *out = static_cast<ClassFactory*>(&factory());
  return automation::kOk;
}

extern "C" HResult DllCanUnloadNow() {
  // kFalseResult means "not yet" rather than an error.
  return counter().canUnload() ? automation::kOk : automation::kFalseResult;
}

// The card engine is reached only by name, so there is no interface or type library to register.
extern "C" HResult DllRegisterServer() {
  return automation::selfRegistration("DllRegisterServer", [] {
    automation::registerServerClass(serverClass(), {}, std::nullopt);
  });
}

extern "C" HResult DllUnregisterServer() {
  return automation::selfRegistration("DllUnregisterServer", [] {
    // Takes the same serverClass() description and empty arguments as registration; change the two
    // calls together so that removal matches what was registered.
    automation::unregisterServerClass(serverClass(), {}, std::nullopt);
  });
}
