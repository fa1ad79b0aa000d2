// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "kestrance/cards/card_ids.h"
#include "kestrance/cards/geometry.h"

namespace kestrance::cards {

// What one tick of the winning display shows: the card in flight and the places it passed
// through, each of which leaves a print of the card on the table, so the flight draws a trail.
struct WinStep {
  static constexpr std::size_t kStepsPerTick = 6;

  CardId card = kNoId;    // kNoId once every card has flown, or when no display runs
  bool launched = false;  // the card left its place on the table at this tick
  Point from;             // that place, when launched
  std::array<Point, kStepsPerTick> prints{};
  std::size_t printCount = 0;

  [[nodiscard]] std::span<const Point> trail() const noexcept {
    return {prints.data(), printCount};
  }
};

// The winning display: the cards leave the table one at a time, topmost first, each thrown
// sideways, falling and bouncing off the bottom edge until it has left the table at the left or
// right. The flight is the same for every display of the same table, so it can be tested.
class WinCascade {
 public:
  // order: the cards to throw, first thrown first; places: where each lies. Spans of equal size,
  // at most 52 entries (the rest is ignored).
  void start(std::span<const CardId> order, std::span<const Point> places, Size bounds) noexcept;
  void stop() noexcept { running_ = false; }

  // A display is showing: started and not stopped, even once every card has flown.
  [[nodiscard]] bool isRunning() const noexcept { return running_; }
  [[nodiscard]] bool hasFinished() const noexcept {
    return !running_ || (next_ >= count_ && !inFlight_);
  }
  // The card has left its place in the running display.
  [[nodiscard]] bool hasLaunched(CardId id) const noexcept;
  [[nodiscard]] Size bounds() const noexcept { return bounds_; }

  WinStep advance() noexcept;

 private:
  static constexpr std::size_t kMaxCards = kLastCard;

  void launch(WinStep& step) noexcept;
  [[nodiscard]] double nextRandom() noexcept;  // uniform in [0, 1)

  std::array<CardId, kMaxCards> order_{};
  std::array<Point, kMaxCards> places_{};
  std::array<bool, kIdSlots> launched_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  bool running_ = false;
  bool inFlight_ = false;
  Size bounds_;
  double x_ = 0, y_ = 0, vx_ = 0, vy_ = 0;
  std::uint32_t seed_ = 1;
};

}  // namespace kestrance::cards
