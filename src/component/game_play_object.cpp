// SPDX-License-Identifier: MIT
#include "component/game_play_object.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "kestrance/automation/conversions.h"
#include "kestrance/automation/creation.h"
#include "kestrance/automation/status.h"
#include "kestrance/component/identity.h"
#include "kestrance/component/registration.h"

namespace kestrance::component {

namespace {

using automation::DispId;
using automation::Value;
using automation::ValueKind;

// Lets an automation client call GamePlay late: idOfName turns a name into a dispatch id, and
// invoke checks the id and argument count against the method table, converts the values, makes the
// typed call and turns a failure status into a raised error. The table and the Method enum both
// take their ids from identity::kMethods, so they agree. The class factory and
// registerGamePlayClass lead to the same createInstance, and objects and factory locks report to
// one shared server counter.
const automation::MethodTable& methodTable() {
  static const automation::MethodTable table = [] {
    std::array<automation::MethodTable::Method, identity::kMethods.size()> methods{};
    std::transform(identity::kMethods.begin(), identity::kMethods.end(), methods.begin(),
                   [](const identity::MethodIdentity& m) {
                     return automation::MethodTable::Method{m.name, m.dispId, m.arity};
                   });
    return automation::MethodTable(methods);
  }();
  return table;
}

// The by-reference parameters of a mouse method. A caller's reference of the declared type is
// used as it is; any other value is converted into a local, as the runtime does for a by-value
// argument, so what the caller passed never changes.
template <class T, ValueKind RefKind>
class ByRef {
 public:
  explicit ByRef(const Value& v) {
    // The kind is tested first because std::get throws when the variant holds another alternative.
    if (v.kind() == RefKind) {
      target_ = std::get<T*>(v.storage());
    } else {
      if constexpr (std::is_same_v<T, float>) {
        local_ = automation::toSingle(v);
      } else {
        local_ = automation::toInt16(v);
      }
      target_ = &local_;
    }
  }
  T& get() noexcept { return *target_; }

 private:
  T local_{};
  // Points at the caller's variable or at this object's own local_, so a copy would still refer to
  // the original's local_; each ByRef stays a named local for the length of the call.
  T* target_ = nullptr;
};
using Int16Param = ByRef<std::int16_t, ValueKind::Int16Ref>;
using SingleParam = ByRef<float, ValueKind::SingleRef>;

// The dispatch id that the interface gives a method, looked up by name at compile time: a name
// that identity::kMethods lacks stops the build.
consteval DispId dispIdNamed(std::string_view name) {
  for (const identity::MethodIdentity& method : identity::kMethods) {
    if (method.name == name) return method.dispId;
  }
  throw "no method of that name in identity::kMethods";
}

// Every method of the interface, each with its id from identity::kMethods.
enum class Method : DispId {
  mnuDeal_Click = dispIdNamed("mnuDeal_Click"),
  Shuffle = dispIdNamed("Shuffle"),
  InitializeGame = dispIdNamed("InitializeGame"),
  Form_MouseDown = dispIdNamed("Form_MouseDown"),
  Form_MouseUp = dispIdNamed("Form_MouseUp"),
  Form_MouseMove = dispIdNamed("Form_MouseMove"),
  Form_DblClick = dispIdNamed("Form_DblClick"),
  mnuInstructions_Click = dispIdNamed("mnuInstructions_Click"),
  mnuSettings_Click = dispIdNamed("mnuSettings_Click"),
};
// dispIdNamed catches a name that has gone; this catches one that was added, which would be in the
// method table yet match no case in invoke, so the call would succeed without reaching the game.
static_assert(identity::kMethods.size() == 9, "each method of kMethods needs its Method above");

class GamePlayFactory final : public automation::ClassFactory {
 public:
  automation::ObjectRef createInstance() override { return std::make_shared<GamePlayObject>(); }
  void lockServer(bool lock) override {
    if (lock) {
      serverCounter().lock();
    } else {
      serverCounter().unlock();
    }
  }
};

}  // namespace

// Copying is deleted, so every object is counted here. If building game_ throws, neither this body
// nor the destructor runs, and the count stays balanced.
GamePlayObject::GamePlayObject() { serverCounter().objectCreated(); }
GamePlayObject::~GamePlayObject() { serverCounter().objectDestroyed(); }

DispId GamePlayObject::idOfName(std::string_view name) const {
  return methodTable().idOfName(name);
}

Value GamePlayObject::invoke(DispId id, std::span<Value> args) {
  // This comes before any conversion, since the cases below index args without testing its size
  // themselves.
  methodTable().check(id, args.size());
  Status status = automation::kSuccess;
  // Shared by the three mouse handlers, which take the same five arguments. With an Int16
  // reference for the button and a plain number for x, the handler works on the caller's own
  // button but on a local copy of x.
  const auto mouse = [&](auto method) {
    const std::int32_t hdc = automation::toInt32(args[0]);
    Int16Param button(args[1]);
    Int16Param shift(args[2]);
    SingleParam x(args[3]);
    SingleParam y(args[4]);
    return (game_.*method)(hdc, button.get(), shift.get(), x.get(), y.get());
  };
  switch (static_cast<Method>(id)) {
    case Method::mnuDeal_Click:
      status = game_.mnuDeal_Click(automation::toInt32(args[0]));
      break;
    case Method::Shuffle:
      status = game_.Shuffle(automation::toInt16(args[0]));
      break;
    case Method::InitializeGame:
      status = game_.InitializeGame();
      break;
    case Method::Form_MouseDown:
      status = mouse(&GamePlay::Form_MouseDown);
      break;
    case Method::Form_MouseUp:
      status = mouse(&GamePlay::Form_MouseUp);
      break;
    case Method::Form_MouseMove:
      status = mouse(&GamePlay::Form_MouseMove);
      break;
    case Method::Form_DblClick:
      status = game_.Form_DblClick(automation::toInt32(args[0]));
      break;
    case Method::mnuInstructions_Click:
      status = game_.mnuInstructions_Click(automation::toInt32(args[0]));
      break;
    case Method::mnuSettings_Click:
      status = game_.mnuSettings_Click(automation::toInt32(args[0]));
      break;
  }
  // The status only tells that the call failed; the number and text for the client come from
  // lastError.
  if (status != automation::kSuccess) {
    const auto& error = automation::lastError();
    automation::raise(error.number, error.description);
  }
  return {};
}

automation::ServerCounter& serverCounter() noexcept {
  static automation::ServerCounter counter;
  return counter;
}

// DllGetClassObject hands out this object's address, so it has static storage and is built on
// first use.
automation::ClassFactory& gamePlayFactory() noexcept {
  static GamePlayFactory factory;
  return factory;
}

}  // namespace kestrance::component

namespace kestrance {

// The factory is asked for inside the lambda, so nothing is built until the first object is
// created by name.
void registerGamePlayClass() {
  automation::registerClass(std::string(identity::kProgId),
                            [] { return component::gamePlayFactory().createInstance(); });
}

}  // namespace kestrance
