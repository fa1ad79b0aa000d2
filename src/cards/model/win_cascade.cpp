// SPDX-License-Identifier: MIT
#include "kestrance/cards/win_cascade.h"

#include <algorithm>
#include <cmath>

namespace kestrance::cards {

namespace {

constexpr double kGravity = 0.9;  // pixels per step, per step
constexpr double kRebound = 0.8;  // the share of its speed a card keeps at each bounce
constexpr std::uint32_t kSeed = 0x2545F491u;

}  // namespace

void WinCascade::start(std::span<const CardId> order, std::span<const Point> places,
                       Size bounds) noexcept {
  // The shortest of the three bounds keeps both copies inside their arrays.
  count_ = std::min({order.size(), places.size(), kMaxCards});
  std::copy_n(order.begin(), count_, order_.begin());
  std::copy_n(places.begin(), count_, places_.begin());
  launched_.fill(false);
  next_ = 0;
  inFlight_ = false;
  running_ = true;
  bounds_ = bounds;
  seed_ = kSeed;
}

bool WinCascade::hasLaunched(CardId id) const noexcept {
  return running_ && id >= 0 && id < kIdSlots && launched_[static_cast<std::size_t>(id)];
}

double WinCascade::nextRandom() noexcept {
  // xorshift32: plenty for throwing cards about, and the same flight every time.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The upper 24 bits over 2^24 give a value from 0 up to, but not including, 1.
  return static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 24);
}

void WinCascade::launch(WinStep& step) noexcept {
  const CardId id = order_[next_];
  const Point from = places_[next_];
  ++next_;
  launched_[static_cast<std::size_t>(id)] = true;
  x_ = from.x;
  y_ = from.y;
  // At least 4 pixels a step sideways, so every card leaves the table.
  const double speed = 4.0 + 6.0 * nextRandom();
  vx_ = nextRandom() < 0.5 ? -speed : speed;
  // y grows downwards, so a negative speed throws the card up.
  vy_ = -(2.0 + 8.0 * nextRandom());
  inFlight_ = true;
  step.launched = true;
  step.from = from;
}

WinStep WinCascade::advance() noexcept {
  WinStep step;
  if (!running_) return step;
  if (!inFlight_) {
    // running_ stays true after the last card, so the launched cards keep counting as gone until
    // stop.
    if (next_ >= count_) return step;
    launch(step);
  }
  step.card = order_[next_ - 1];
  // The lowest y for a card's top edge; 0 on a table lower than a card.
  const double floor = std::max(0, bounds_.height - kCardHeight);
  for (std::size_t i = 0; i < WinStep::kStepsPerTick; ++i) {
    vy_ += kGravity;
    x_ += vx_;
    y_ += vy_;
    if (y_ > floor) {
      y_ = floor;
      // A card landing at speed 10 goes up again at 8.
      vy_ = -vy_ * kRebound;
    }
    const Point print{static_cast<std::int32_t>(std::lround(x_)),
                      static_cast<std::int32_t>(std::lround(y_))};
    // Wholly past either side. That point is not printed, and the next advance launches another
    // card.
    if (print.x >= bounds_.width || print.x + kCardWidth <= 0) {
      inFlight_ = false;
      break;
    }
    step.prints[step.printCount++] = print;
  }
  return step;
}

}  // namespace kestrance::cards
