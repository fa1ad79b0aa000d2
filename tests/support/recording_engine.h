// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrance/automation/object.h"
#include "kestrance/game/contract.h"

namespace kestrance::testing {

// The id of a card by suit (0 and 3 black, 1 and 2 red) and value (1 ace to 13 king), as the
// recording engine and our card engine number them.
constexpr std::int16_t card(int suit, int value) { return game::cardOf(suit, value); }

// A card engine for tests: keeps each id's place, face, flags and user values as the game relies
// on, logs every call by name with its arguments, and answers InitDrag and EndBlockDrag with what
// the test queues (0 when nothing is queued). Cards report the value, suit and colour that our
// card engine gives them (kestrance/game/contract.h); every other id value 0 and suit and colour
// codes that no card has.
class RecordingEngine final : public automation::Object {
 public:
  struct IdState {
    bool placed = false;
    double x = 0;  // as the last DealCard, DealSymbol or ReturnBlockDrag left it
    double y = 0;
    bool faceUp = false;
    bool disabled = false;
    bool blocked = false;
    std::int16_t user3 = 0;
    std::int16_t user4 = 0;
  };

  [[nodiscard]] automation::DispId idOfName(std::string_view name) const override;
  automation::Value invoke(automation::DispId id, std::span<automation::Value> args) override;

  // One line per call: "Name(arg, arg)". Arguments show as their kinds hold them: 16-bit integers
  // plain, singles with an f suffix, booleans as -1/0 prefixed b, references prefixed &, arrays
  // as their entries in brackets. Results are not shown.
  std::vector<std::string> calls;
  void clearCalls() { calls.clear(); }
  // Only the calls whose name is one of these, in order.
  [[nodiscard]] std::vector<std::string> callsNamed(
      std::initializer_list<std::string_view> names) const;
  [[nodiscard]] std::size_t count(std::string_view name) const;

  std::deque<std::int16_t> initDragResults;
  std::deque<std::int16_t> endBlockDragResults;

  // The n-th call (1-based) of the named method from now on raises the given error instead of
  // running.
  void failOn(std::string name, int nth, std::int32_t number = 5);
  // The k-th call (1-based) from now, whatever its method, raises the given error instead of
  // running.
  void failAtCall(int k, std::int32_t number = 5);

  IdState& state(std::int16_t id);
  [[nodiscard]] const IdState& state(std::int16_t id) const;

  static std::int16_t valueOf(std::int16_t id);
  static std::int16_t suitOf(std::int16_t id);
  static std::int16_t colorOf(std::int16_t id);

 private:
  std::map<std::int16_t, IdState> ids_;
  std::map<std::string, int> seen_;
  std::optional<std::string> failName_;
  int failNth_ = 0;
  std::int32_t failNumber_ = 0;
  int failAtCall_ = 0;
};

}  // namespace kestrance::testing
