// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "kestrance/automation/array.h"
#include "kestrance/automation/object.h"
#include "kestrance/automation/value.h"
#include "kestrance/game/contract.h"

namespace kestrance::engine {

using automation::Int16Array;
using automation::Value;

// The card engine as the game sees it: one typed function per operation, each a late-bound call
// by name on the engine object. Names are looked up once per object and kept; an empty engine
// raises 91 on every call, and a method the object lacks raises 438 when it is first called.
//
// Arguments go as the game has always passed them: ids, values and y as 16-bit integers, the
// deal's x in single precision, flags as booleans, hdc and the host's X and Y by reference, and
// the drag block as a reference to the whole array. Coordinates that the game read back from the
// engine go back in the form the engine returned them.
class CardEngine {
 public:
  CardEngine() = default;
  explicit CardEngine(automation::ObjectRef object);

  [[nodiscard]] bool isSet() const noexcept { return object_ != nullptr; }
  [[nodiscard]] const automation::ObjectRef& object() const noexcept { return object_; }

  void SetDefaultValues();
  void DealSymbol(std::int32_t hdc, std::int16_t id, std::int16_t picture, float x, std::int16_t y);
  void DrawSymbol(std::int32_t hdc, std::int16_t picture, const Value& x, const Value& y);
  void DealCard(std::int32_t hdc, std::int16_t id, float x, std::int16_t y);
  void DealCard(std::int32_t hdc, std::int16_t id, const Value& x, const Value& y);
  void RemoveCard(std::int32_t hdc, std::int16_t id);

  void SetUser3(std::int16_t id, std::int16_t value);
  void SetUser4(std::int16_t id, std::int16_t value);
  std::int16_t GetUser3(std::int16_t id);
  std::int16_t GetUser4(std::int16_t id);

  void SetCardStatus(std::int16_t id, bool faceUp);
  std::int16_t GetCardStatus(std::int16_t id);
  void SetCardDisabled(std::int16_t id, bool disabled);
  void SetCardIsBlocked(std::int16_t id, bool blocked);
  std::int16_t GetCardIsBlocked(std::int16_t id);

  std::int16_t GetCardValue(std::int16_t id);
  std::int16_t GetCardSuit(std::int16_t id);
  std::int16_t GetCardColor(std::int16_t id);
  Value GetCardX(std::int16_t id);
  Value GetCardY(std::int16_t id);

  std::int16_t InitDrag(std::int32_t hdc, float& X, float& Y);
  void BlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count, float& X, float& Y);
  std::int16_t EndBlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count, float& X,
                            float& Y);
  void ReturnBlockDrag(std::int32_t hdc, Int16Array& cards, std::int16_t& count, std::int16_t x,
                       std::int16_t y);
  void WinSequence(std::int32_t hdc);

 private:
  using Operation = game::Operation;

  // The typed calls (card_engine.cpp): each names its arguments' kinds, and the build checks them
  // against the contract's, in number, kind, order and C++ form.
  struct Calls;
  Value call(Operation operation, std::span<Value> args);

  automation::ObjectRef object_;
  std::array<automation::DispId, game::kOperationCount> ids_{};
  std::array<bool, game::kOperationCount> resolved_{};
};

}  // namespace kestrance::engine
