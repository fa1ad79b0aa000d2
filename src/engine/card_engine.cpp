// SPDX-License-Identifier: MIT
#include "engine/card_engine.h"

#include <utility>

#include "kestrance/automation/conversions.h"
#include "kestrance/automation/errors.h"

namespace kestrance::engine {

namespace {

using automation::toInt16;

}  // namespace

CardEngine::CardEngine(automation::ObjectRef object) : object_(std::move(object)) {}

Value CardEngine::call(Operation operation, std::span<Value> args) {
  if (!object_) automation::raise(automation::ErrorNumber::ObjectNotSet);
  const auto index = static_cast<std::size_t>(operation);
  if (!resolved_[index]) {
    ids_[index] = object_->idOfName(game::nameOf(operation));
    resolved_[index] = true;
  }
  // The engine is held for the call: a host's message loop inside it may run InitializeGame,
  // which replaces this adapter's object, and the running one must outlive its own method.
  const automation::ObjectRef engine = object_;
  return engine->invoke(ids_[index], args);
}

void CardEngine::SetDefaultValues() {
  std::array<Value, 0> args{};
  call<Operation::SetDefaultValues>(args);
}

void CardEngine::DealSymbol(std::int32_t hdc, std::int16_t id, std::int16_t picture, float x,
                            std::int16_t y) {
  std::array<Value, 5> args{Value::ref(hdc), id, picture, x, y};
  call<Operation::DealSymbol>(args);
}

void CardEngine::DrawSymbol(std::int32_t hdc, std::int16_t picture, const Value& x,
                            const Value& y) {
  std::array<Value, 4> args{Value::ref(hdc), picture, x, y};
  call<Operation::DrawSymbol>(args);
}

void CardEngine::DealCard(std::int32_t hdc, std::int16_t id, float x, std::int16_t y) {
  std::array<Value, 4> args{Value::ref(hdc), id, x, y};
  call<Operation::DealCard>(args);
}

void CardEngine::DealCard(std::int32_t hdc, std::int16_t id, const Value& x, const Value& y) {
  std::array<Value, 4> args{Value::ref(hdc), id, x, y};
  call<Operation::DealCard>(args);
}

void CardEngine::RemoveCard(std::int32_t hdc, std::int16_t id) {
  std::array<Value, 2> args{Value::ref(hdc), id};
  call<Operation::RemoveCard>(args);
}

void CardEngine::SetUser3(std::int16_t id, std::int16_t value) {
  std::array<Value, 2> args{id, value};
  call<Operation::SetUser3>(args);
}

void CardEngine::SetUser4(std::int16_t id, std::int16_t value) {
  std::array<Value, 2> args{id, value};
  call<Operation::SetUser4>(args);
}

std::int16_t CardEngine::GetUser3(std::int16_t id) {
  std::array<Value, 1> args{id};
  return toInt16(call<Operation::GetUser3>(args));
}

std::int16_t CardEngine::GetUser4(std::int16_t id) {
  std::array<Value, 1> args{id};
  return toInt16(call<Operation::GetUser4>(args));
}

void CardEngine::SetCardStatus(std::int16_t id, bool faceUp) {
  std::array<Value, 2> args{id, faceUp};
  call<Operation::SetCardStatus>(args);
}

std::int16_t CardEngine::GetCardStatus(std::int16_t id) {
  std::array<Value, 1> args{id};
  return toInt16(call<Operation::GetCardStatus>(args));
}

void CardEngine::SetCardDisabled(std::int16_t id, bool disabled) {
  std::array<Value, 2> args{id, disabled};
  call<Operation::SetCardDisabled>(args);
}

void CardEngine::SetCardIsBlocked(std::int16_t id, bool blocked) {
  std::array<Value, 2> args{id, blocked};
  call<Operation::SetCardIsBlocked>(args);
}

std::int16_t CardEngine::GetCardIsBlocked(std::int16_t id) {
  std::array<Value, 1> args{id};
  return toInt16(call<Operation::GetCardIsBlocked>(args));
}

std::int16_t CardEngine::GetCardValue(std::int16_t id) {
  std::array<Value, 1> args{id};
  return toInt16(call<Operation::GetCardValue>(args));
}

std::int16_t CardEngine::GetCardSuit(std::int16_t id) {
  std::array<Value, 1> args{id};
  return toInt16(call<Operation::GetCardSuit>(args));
}

std::int16_t CardEngine::GetCardColor(std::int16_t id) {
  std::array<Value, 1> args{id};
  return toInt16(call<Operation::GetCardColor>(args));
}

Value CardEngine::GetCardX(std::int16_t id) {
  std::array<Value, 1> args{id};
  return call<Operation::GetCardX>(args);
}

Value CardEngine::GetCardY(std::int16_t id) {
  std::array<Value, 1> args{id};
  return call<Operation::GetCardY>(args);
}

std::int16_t CardEngine::InitDrag(std::int32_t hdc, float& X, float& Y) {
  std::array<Value, 3> args{Value::ref(hdc), Value::ref(X), Value::ref(Y)};
  return toInt16(call<Operation::InitDrag>(args));
}

void CardEngine::BlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count, float& X,
                           float& Y) {
  std::array<Value, 5> args{Value::ref(hdc), Value::ref(cards), Value::ref(count), Value::ref(X),
                            Value::ref(Y)};
  call<Operation::BlockDrag>(args);
}

std::int16_t CardEngine::EndBlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count,
                                      float& X, float& Y) {
  std::array<Value, 5> args{Value::ref(hdc), Value::ref(cards), Value::ref(count), Value::ref(X),
                            Value::ref(Y)};
  return toInt16(call<Operation::EndBlockDrag>(args));
}

void CardEngine::ReturnBlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count,
                                 std::int16_t x, std::int16_t y) {
  std::array<Value, 5> args{Value::ref(hdc), Value::ref(cards), Value::ref(count), x, y};
  call<Operation::ReturnBlockDrag>(args);
}

void CardEngine::WinSequence(std::int32_t hdc) {
  std::array<Value, 1> args{Value::ref(hdc)};
  call<Operation::WinSequence>(args);
}

}  // namespace kestrance::engine
