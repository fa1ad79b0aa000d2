// SPDX-License-Identifier: MIT
#include "engine/card_engine.h"

#include <array>
#include <type_traits>
#include <utility>

#include "kestrance/automation/conversions.h"
#include "kestrance/automation/errors.h"

namespace kestrance::engine {

namespace {

using automation::toInt16;
using game::ArgKind;

// An argument the game passes by reference to its own variable.
template <class T>
struct Ref {
  // The Value made from this refers to the variable itself, so it must live until the engine
  // returns. For hdc that is the wrapper's own parameter, and a change to it ends with the
  // wrapper; for X, Y, cards and count it is the caller's variable, which keeps what the engine
  // writes.
  T& variable;
};
// Lets Ref{hdc} deduce T from the variable it is given.
template <class T>
Ref(T&) -> Ref<T>;

// One argument of a call, named by the kind the contract gives it.
template <ArgKind Kind, class Form>
struct Arg {
  Form form;
};
// The caller names Kind and the compiler deduces Form. Form is taken by value, so a const Value&
// arrives as plain Value, the very type that formFits looks for.
template <ArgKind Kind, class Form>
Arg<Kind, Form> as(Form form) {
  return {form};
}

// The C++ forms in which the game passes an argument of each kind: ids, pictures and user values
// as 16-bit integers, places also in single precision or as the engine returned them, flags as
// booleans, and hdc, the block, its count and the pointer's X and Y by reference.
template <ArgKind Kind, class Form>
constexpr bool formFits() noexcept {
  // The types must match exactly, with no conversion: as<ArgKind::Id>(5) has the form int and
  // would stop the build, although 5 fits 16 bits.
  switch (Kind) {
    case ArgKind::Hdc:
      return std::is_same_v<Form, Ref<std::int32_t>>;
    case ArgKind::Id:
    case ArgKind::Picture:
    case ArgKind::Value:
      return std::is_same_v<Form, std::int16_t>;
    case ArgKind::PlaceX:
    case ArgKind::PlaceY:
      return std::is_same_v<Form, std::int16_t> || std::is_same_v<Form, float> ||
             std::is_same_v<Form, Value>;
    case ArgKind::Flag:
      return std::is_same_v<Form, bool>;
    case ArgKind::Cards:
      return std::is_same_v<Form, Ref<Int16Array>>;
    case ArgKind::Count:
      return std::is_same_v<Form, Ref<std::int16_t>>;
    case ArgKind::PointerX:
    case ArgKind::PointerY:
      return std::is_same_v<Form, Ref<float>>;
  }
  return false;
}

template <ArgKind... Kinds>
constexpr bool kindsAre(const game::OperationSpec& operation) noexcept {
  const std::array<ArgKind, sizeof...(Kinds)> kinds{Kinds...};
  // Equal sizes first: the loop then reads only the entries of operation.args that the arity
  // covers. An operation without arguments passes with an empty list.
  if (kinds.size() != operation.arity) return false;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] != operation.args[i]) return false;
  }
  return true;
}

// Being more specialised, this overload wins for a Ref and makes a by-reference Value; all other
// forms go by value through the one below.
template <class T>
Value valueOf(Ref<T> ref) {
  return Value::ref(ref.variable);
}
template <class T>
Value valueOf(T form) {
  return Value(form);
}

}  // namespace

// The path of every typed function below: it tags its arguments with as, call checks the tags
// against the contract at compile time and turns them into Values, and CardEngine::call finds the
// method's id and invokes it. As a nested type it can reach that private function.
struct CardEngine::Calls {
  // Every call passes exactly the arguments that the contract names for its operation: their
  // number, their kinds in order, and for each a form that the kind takes.
  template <Operation Op, ArgKind... Kinds, class... Forms>
  static Value call(CardEngine& engine, Arg<Kinds, Forms>... args) {
    static_assert(sizeof...(Kinds) == game::arityOf(Op),
                  "the contract names another number of arguments");
    static_assert(kindsAre<Kinds...>(game::specOf(Op)),
                  "the contract names other kinds of arguments, or another order");
    static_assert((formFits<Kinds, Forms>() && ...),
                  "an argument goes in a form that its kind does not take");
    // The array lives in this frame until the engine returns, so the span handed on stays valid
    // throughout the call.
    std::array<Value, sizeof...(Kinds)> values{valueOf(args.form)...};
    return engine.call(Op, values);
  }
};

// A new adapter starts with nothing resolved, because ids belong to one object: another engine may
// give the same name a different id.
CardEngine::CardEngine(automation::ObjectRef object) : object_(std::move(object)) {}

Value CardEngine::call(Operation operation, std::span<Value> args) {
  if (!object_) automation::raise(automation::ErrorNumber::ObjectNotSet);
  const auto index = static_cast<std::size_t>(operation);
  // A separate flag marks a known id, so no id value has to be set aside to mean "not looked up".
  if (!resolved_[index]) {
    ids_[index] = object_->idOfName(game::nameOf(operation));
    // Set only after idOfName has returned, so a lookup that raises is tried again at the next
    // call.
    resolved_[index] = true;
  }
  // The engine is held for the call: a host's message loop inside it may run InitializeGame,
  // which replaces this adapter's object, and the running one must outlive its own method.
  const automation::ObjectRef engine = object_;
  // The id is read before the method starts, and nothing of this adapter is touched once it
  // returns, so the adapter may be replaced meanwhile.
  return engine->invoke(ids_[index], args);
}

void CardEngine::SetDefaultValues() { Calls::call<Operation::SetDefaultValues>(*this); }

void CardEngine::DealSymbol(std::int32_t hdc, std::int16_t id, std::int16_t picture, float x,
                            std::int16_t y) {
  Calls::call<Operation::DealSymbol>(*this, as<ArgKind::Hdc>(Ref{hdc}), as<ArgKind::Id>(id),
                                     as<ArgKind::Picture>(picture), as<ArgKind::PlaceX>(x),
                                     as<ArgKind::PlaceY>(y));
}

void CardEngine::DrawSymbol(std::int32_t hdc, std::int16_t picture, const Value& x,
                            const Value& y) {
  Calls::call<Operation::DrawSymbol>(*this, as<ArgKind::Hdc>(Ref{hdc}),
                                     as<ArgKind::Picture>(picture), as<ArgKind::PlaceX>(x),
                                     as<ArgKind::PlaceY>(y));
}

void CardEngine::DealCard(std::int32_t hdc, std::int16_t id, float x, std::int16_t y) {
  Calls::call<Operation::DealCard>(*this, as<ArgKind::Hdc>(Ref{hdc}), as<ArgKind::Id>(id),
                                   as<ArgKind::PlaceX>(x), as<ArgKind::PlaceY>(y));
}

// Reaches the same operation as the overload above; only the form of the place differs. A Value
// from GetCardX goes back unconverted, so a fractional x is not rounded on the way.
void CardEngine::DealCard(std::int32_t hdc, std::int16_t id, const Value& x, const Value& y) {
  Calls::call<Operation::DealCard>(*this, as<ArgKind::Hdc>(Ref{hdc}), as<ArgKind::Id>(id),
                                   as<ArgKind::PlaceX>(x), as<ArgKind::PlaceY>(y));
}

void CardEngine::RemoveCard(std::int32_t hdc, std::int16_t id) {
  Calls::call<Operation::RemoveCard>(*this, as<ArgKind::Hdc>(Ref{hdc}), as<ArgKind::Id>(id));
}

void CardEngine::SetUser3(std::int16_t id, std::int16_t value) {
  Calls::call<Operation::SetUser3>(*this, as<ArgKind::Id>(id), as<ArgKind::Value>(value));
}

void CardEngine::SetUser4(std::int16_t id, std::int16_t value) {
  Calls::call<Operation::SetUser4>(*this, as<ArgKind::Id>(id), as<ArgKind::Value>(value));
}

// The engine is late bound and may answer with any kind of Value, so this getter, like the others
// that return a number, converts the result to 16 bits.
std::int16_t CardEngine::GetUser3(std::int16_t id) {
  return toInt16(Calls::call<Operation::GetUser3>(*this, as<ArgKind::Id>(id)));
}

std::int16_t CardEngine::GetUser4(std::int16_t id) {
  return toInt16(Calls::call<Operation::GetUser4>(*this, as<ArgKind::Id>(id)));
}

void CardEngine::SetCardStatus(std::int16_t id, bool faceUp) {
  Calls::call<Operation::SetCardStatus>(*this, as<ArgKind::Id>(id), as<ArgKind::Flag>(faceUp));
}

// The status is set as a bool but read back as whatever 16-bit number the engine's answer converts
// to.
std::int16_t CardEngine::GetCardStatus(std::int16_t id) {
  return toInt16(Calls::call<Operation::GetCardStatus>(*this, as<ArgKind::Id>(id)));
}

void CardEngine::SetCardDisabled(std::int16_t id, bool disabled) {
  Calls::call<Operation::SetCardDisabled>(*this, as<ArgKind::Id>(id), as<ArgKind::Flag>(disabled));
}

void CardEngine::SetCardIsBlocked(std::int16_t id, bool blocked) {
  Calls::call<Operation::SetCardIsBlocked>(*this, as<ArgKind::Id>(id), as<ArgKind::Flag>(blocked));
}

std::int16_t CardEngine::GetCardIsBlocked(std::int16_t id) {
  return toInt16(Calls::call<Operation::GetCardIsBlocked>(*this, as<ArgKind::Id>(id)));
}

std::int16_t CardEngine::GetCardValue(std::int16_t id) {
  return toInt16(Calls::call<Operation::GetCardValue>(*this, as<ArgKind::Id>(id)));
}

std::int16_t CardEngine::GetCardSuit(std::int16_t id) {
  return toInt16(Calls::call<Operation::GetCardSuit>(*this, as<ArgKind::Id>(id)));
}

std::int16_t CardEngine::GetCardColor(std::int16_t id) {
  return toInt16(Calls::call<Operation::GetCardColor>(*this, as<ArgKind::Id>(id)));
}

// Returned without conversion, unlike the numeric getters, so that DealCard and DrawSymbol can
// pass the engine its own value again.
Value CardEngine::GetCardX(std::int16_t id) {
  return Calls::call<Operation::GetCardX>(*this, as<ArgKind::Id>(id));
}

Value CardEngine::GetCardY(std::int16_t id) {
  return Calls::call<Operation::GetCardY>(*this, as<ArgKind::Id>(id));
}

// X and Y are the caller's variables, so any adjustment the engine makes to the pointer's place is
// seen after the call.
std::int16_t CardEngine::InitDrag(std::int32_t hdc, float& X, float& Y) {
  return toInt16(Calls::call<Operation::InitDrag>(*this, as<ArgKind::Hdc>(Ref{hdc}),
                                                  as<ArgKind::PointerX>(Ref{X}),
                                                  as<ArgKind::PointerY>(Ref{Y})));
}

void CardEngine::BlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count, float& X,
                           float& Y) {
  Calls::call<Operation::BlockDrag>(*this, as<ArgKind::Hdc>(Ref{hdc}),
                                    as<ArgKind::Cards>(Ref{cards}), as<ArgKind::Count>(Ref{count}),
                                    as<ArgKind::PointerX>(Ref{X}), as<ArgKind::PointerY>(Ref{Y}));
}

// The block and its count go by reference as in BlockDrag, so the caller must read both again
// afterwards instead of relying on earlier copies.
std::int16_t CardEngine::EndBlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count,
                                      float& X, float& Y) {
  return toInt16(Calls::call<Operation::EndBlockDrag>(
      *this, as<ArgKind::Hdc>(Ref{hdc}), as<ArgKind::Cards>(Ref{cards}),
      as<ArgKind::Count>(Ref{count}), as<ArgKind::PointerX>(Ref{X}),
      as<ArgKind::PointerY>(Ref{Y})));
}

// Takes a place, not the pointer: x and y go by value as 16-bit integers, while the block and
// count still go by reference.
void CardEngine::ReturnBlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count,
                                 std::int16_t x, std::int16_t y) {
  Calls::call<Operation::ReturnBlockDrag>(
      *this, as<ArgKind::Hdc>(Ref{hdc}), as<ArgKind::Cards>(Ref{cards}),
      as<ArgKind::Count>(Ref{count}), as<ArgKind::PlaceX>(x), as<ArgKind::PlaceY>(y));
}

void CardEngine::WinSequence(std::int32_t hdc) {
  Calls::call<Operation::WinSequence>(*this, as<ArgKind::Hdc>(Ref{hdc}));
}

}  // namespace kestrance::engine
