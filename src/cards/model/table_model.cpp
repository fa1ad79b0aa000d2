// SPDX-License-Identifier: MIT
#include "kestrance/cards/table_model.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kestrance::cards {

namespace {

// Holds where each card and symbol lies and in what stacking order, and turns pointer input into
// lifted, moved and laid blocks. A gesture runs through press, dragBlock and dropBlock, which
// reports a target; layBlock then changes the places. The ids' states, the two arrays ordered by z
// and the drop candidates describe the same table and must change together. Changes to what is
// shown are recorded as damage, which takeDamage hands over.
[[noreturn]] void raiseUnknownId(int id, const char* what) {
  throw std::invalid_argument(std::to_string(id) + " is not " + what);
}

bool fitsInt16(std::int32_t v) noexcept {
  return v >= std::numeric_limits<std::int16_t>::min() &&
         v <= std::numeric_limits<std::int16_t>::max();
}

// The callers run this before they touch the table, so a place out of range throws and leaves
// everything as it was.
void checkPlace(Point p) {
  if (!fitsInt16(p.x) || !fitsInt16(p.y)) {
    throw std::overflow_error("place (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                              ") is outside the 16-bit range");
  }
}

// The pointer's movement in whole pixels, ties to even. A pointer that is not a number does not
// move the block, and a wild one moves it no further than any table reaches.
std::int32_t wholePixels(double d) noexcept {
  // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it has to be
  // caught first.
  if (std::isnan(d)) return 0;
  constexpr double kReach = 1 << 20;
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(d, -kReach, kReach)));
}

}  // namespace

TableModel::TableModel() { damage_.addEverything(); }

void TableModel::setDamageTracking(bool on) noexcept {
  if (on == tracksDamage_) return;
  tracksDamage_ = on;
  // What changed while nothing was tracked is unknown: all of it is shown again.
  damage_.clear();
  if (on) damage_.addEverything();
}

void TableModel::damage(const Rect& rect) noexcept {
  if (tracksDamage_) damage_.add(rect);
}

void TableModel::damageEverything() noexcept {
  // Single rectangles add nothing once everything is marked. With tracking off, this just empties
  // the list.
  damage_.clear();
  if (tracksDamage_) damage_.addEverything();
}

void TableModel::refreshDropCandidate(CardId id) noexcept {
  const auto& s = states_[static_cast<std::size_t>(id)];
  // A card takes drops only when face up, while a symbol's faceUp does not count. Code that
  // changes one of these flags, or whether the id is placed, must call this again, or dropTarget
  // works from a stale set.
  const bool takesDrops = s.isPlaced() && !s.disabled && !s.blocked && (s.faceUp || !isCard(id));
  dropCandidates_.set(id, takesDrops);
}

const IdState& TableModel::state(CardId id) const {
  if (!isKnownId(id)) raiseUnknownId(id, "a card or slot symbol id");
  return states_[static_cast<std::size_t>(id)];
}

IdState& TableModel::placeable(CardId id) {
  if (!isPlaceable(id)) raiseUnknownId(id, "a card or slot symbol id that takes changes");
  return states_[static_cast<std::size_t>(id)];
}

// An id can have a place without being drawn there: while it is held, or once the win display has
// launched it. Hit tests and damage both depend on this.
bool TableModel::isShownAtPlace(CardId id) const noexcept {
  if (!isPlaceable(id) || !states_[static_cast<std::size_t>(id)].isPlaced()) return false;
  return !(held_.isLifted() && held_.holds(id)) && !win_.hasLaunched(id);
}

void TableModel::damageAtPlace(CardId id) noexcept {
  if (tracksDamage_ && isShownAtPlace(id))
    damage(cardRect(states_[static_cast<std::size_t>(id)].place));
}

// Taking the id off first keeps it from being listed twice and means that an id put down again
// always ends up on top.
void TableModel::put(CardId id, Point place) {
  takeOff(id);
  auto& s = states_[static_cast<std::size_t>(id)];
  s.place = place;
  s.z = static_cast<std::int16_t>(placedCount_);
  placeAtZ_[placedCount_] = place;
  order_[placedCount_++] = id;
  refreshDropCandidate(id);
}

// Closes the gap so that z values stay 0 to placedCount_ - 1. With ids 7, 12, 30 from the bottom
// up, taking off 12 moves 30 from z 2 to z 1 and gives 12 z -1. The place itself is kept.
void TableModel::takeOff(CardId id) noexcept {
  auto& s = states_[static_cast<std::size_t>(id)];
  if (!s.isPlaced()) return;
  for (auto z = static_cast<std::size_t>(s.z); z + 1 < placedCount_; ++z) {
    order_[z] = order_[z + 1];
    placeAtZ_[z] = placeAtZ_[z + 1];
    states_[static_cast<std::size_t>(order_[z])].z = static_cast<std::int16_t>(z);
  }
  --placedCount_;
  s.z = -1;
  refreshDropCandidate(id);
}

void TableModel::releaseHeld() noexcept {
  if (!held_.isLifted()) return;
  damage(held_.bounds());
  // The ids are needed after the release, because damageAtPlace ignores an id that is still held;
  // hence the copy.
  const auto cards = held_.cards();
  std::array<CardId, HeldBlock::kCapacity> dropped{};
  std::copy(cards.begin(), cards.end(), dropped.begin());
  const auto count = cards.size();
  held_.release();
  for (std::size_t i = 0; i < count; ++i) damageAtPlace(dropped[i]);
}

void TableModel::newDeal() noexcept {
  for (auto& s : states_) {
    // The last place outlives a new deal, though the id no longer counts as placed; all its other
    // state returns to the defaults.
    const Point keep = s.place;
    s = IdState{};
    s.place = keep;
  }
  placedCount_ = 0;
  dropCandidates_.clear();
  held_.release();
  pressed_ = false;
  win_.stop();
  damageEverything();
}

void TableModel::dealSymbol(CardId id, SymbolPicture picture, Point place) {
  if (!isSymbol(id)) raiseUnknownId(id, "a slot symbol id");
  if (!isSymbolPicture(static_cast<int>(picture))) {
    raiseUnknownId(static_cast<int>(picture), "a symbol picture");
  }
  checkPlace(place);
  // Called on both sides of put: first for the old place, then for the new one. For an id not yet
  // placed the first call does nothing.
  damageAtPlace(id);
  states_[static_cast<std::size_t>(id)].picture = picture;
  put(id, place);
  damageAtPlace(id);
}

void TableModel::dealCard(CardId id, Point place) {
  placeable(id);
  checkPlace(place);
  damageAtPlace(id);
  put(id, place);
  damageAtPlace(id);
}

void TableModel::removeCard(CardId id) {
  placeable(id);
  // Must come before takeOff, since an id without a z no longer counts as shown and would leave no
  // damage.
  damageAtPlace(id);
  takeOff(id);
}

void TableModel::setFaceUp(CardId id, bool faceUp) {
  auto& s = placeable(id);
  if (s.faceUp == faceUp) return;
  s.faceUp = faceUp;
  refreshDropCandidate(id);
  damageAtPlace(id);
  // A held card is drawn with the block and not at its place, so the call above skips it and the
  // block's bounds are damaged instead.
  if (held_.isLifted() && held_.holds(id)) damage(held_.bounds());
}

void TableModel::setDisabled(CardId id, bool disabled) {
  placeable(id).disabled = disabled;
  refreshDropCandidate(id);
}
void TableModel::setBlocked(CardId id, bool blocked) {
  placeable(id).blocked = blocked;
  refreshDropCandidate(id);
}
void TableModel::setUser3(CardId id, std::int16_t value) { placeable(id).user3 = value; }
void TableModel::setUser4(CardId id, std::int16_t value) { placeable(id).user4 = value; }

CardId TableModel::topmostEnabledAt(PointF pointer) const noexcept {
  // Runs from the top down; a disabled id lets the pointer through to whatever lies beneath it.
  for (auto z = placedCount_; z-- > 0;) {
    const CardId id = order_[z];
    const auto& s = states_[static_cast<std::size_t>(id)];
    if (s.disabled || !cardRect(s.place).contains(pointer)) continue;
    if (isShownAtPlace(id)) return id;
  }
  return kNoId;
}

CardId TableModel::press(PointF pointer) noexcept {
  // Ending the display and releasing the block come before the hit test, so that their ids can be
  // found at their places again.
  endWinDisplay();
  releaseHeld();
  pressPoint_ = pointer;
  pressed_ = true;
  return topmostEnabledAt(pointer);
}

// Adds the pointer's movement since the press to the first id's place. With the place at (100,
// 50), a press at (110, 60) and the pointer at (113.4, 58), the result is (103, 48). Without a
// press the place comes back unchanged.
Point TableModel::grippedPlace(CardId first, PointF pointer) const noexcept {
  const Point base = isKnownId(first) ? states_[static_cast<std::size_t>(first)].place : Point{};
  if (!pressed_) return base;
  return {base.x + wholePixels(pointer.x - pressPoint_.x),
          base.y + wholePixels(pointer.y - pressPoint_.y)};
}

void TableModel::checkBlock(std::span<const CardId> block) const {
  if (block.size() > HeldBlock::kCapacity) {
    throw std::invalid_argument("a block holds at most " + std::to_string(HeldBlock::kCapacity) +
                                " ids");
  }
  IdSet seen;
  for (const CardId id : block) {
    if (!isPlaceable(id)) raiseUnknownId(id, "a card or slot symbol id");
    if (seen.contains(id)) raiseUnknownId(id, "an id that a block may hold twice");
    seen.set(id);
  }
}

void TableModel::dragBlock(std::span<const CardId> block, PointF pointer) {
  checkBlock(block);
  if (block.empty()) return;
  if (!pressed_) {
    // A drag that no press began starts where the block lies.
    pressPoint_ = pointer;
    pressed_ = true;
  }
  const Point place = grippedPlace(block.front(), pointer);
  // The same block is only moved, and a movement that rounds to the same pixel leaves no damage. A
  // different block goes through release and lift below.
  if (held_.isLifted() && held_.isSameBlock(block)) {
    if (place == held_.place()) return;
    damage(held_.bounds());
    held_.moveTo(place);
    damage(held_.bounds());
    return;
  }
  releaseHeld();
  // Must precede the lift: once held, the ids no longer count as shown at their places, and the
  // spots they leave would not be redrawn.
  for (const CardId id : block) damageAtPlace(id);
  held_.lift(block, place);
  damage(held_.bounds());
}

CardId TableModel::dropBlock(std::span<const CardId> block, PointF pointer) {
  checkBlock(block);
  Rect firstCard;
  if (!block.empty()) {
    // Read while pressed_ is still set; after it is cleared, grippedPlace would ignore the
    // movement. The block stays lifted here until a later call, such as layBlock or press,
    // releases it.
    const Point place = grippedPlace(block.front(), pointer);
    firstCard = cardRect(place);
    if (held_.isLifted() && held_.isSameBlock(block) && place != held_.place()) {
      damage(held_.bounds());
      held_.moveTo(place);
      damage(held_.bounds());
    }
  }
  pressed_ = false;
  return dropTarget(block, firstCard, pointer);
}

void TableModel::layBlock(std::span<const CardId> block, Point first) {
  checkBlock(block);
  checkPlace(first);
  if (!block.empty()) {
    // The ids are evenly spaced, so if the first and last fit, those between do too. An empty
    // block is left out because size() - 1 would wrap round.
    checkPlace({first.x, first.y + kBlockSpacing * static_cast<std::int32_t>(block.size() - 1)});
  }
  releaseHeld();
  pressed_ = false;
  for (std::size_t k = 0; k < block.size(); ++k) {
    const CardId id = block[k];
    damageAtPlace(id);
    put(id, {first.x, first.y + kBlockSpacing * static_cast<std::int32_t>(k)});
    damageAtPlace(id);
  }
}

void TableModel::startWinDisplay(Size bounds) noexcept {
  endWinDisplay();
  releaseHeld();
  std::array<CardId, kLastCard> order{};
  std::array<Point, kLastCard> places{};
  std::size_t count = 0;
  // Collects the cards from the top down, so the topmost is launched first and symbols stay where
  // they are.
  for (auto z = placedCount_; z-- > 0 && count < order.size();) {
    const CardId id = order_[z];
    if (!isCard(id)) continue;
    order[count] = id;
    places[count] = states_[static_cast<std::size_t>(id)].place;
    ++count;
  }
  win_.start({order.data(), count}, {places.data(), count}, bounds);
}

WinStep TableModel::advanceWinDisplay() noexcept {
  if (!win_.isRunning()) return {};
  const WinStep step = win_.advance();
  // From now on the card is not drawn at its place, so whatever it covered has to appear.
  if (step.launched) damage(cardRect(step.from));
  return step;
}

void TableModel::endWinDisplay() noexcept {
  if (!win_.isRunning()) return;
  win_.stop();
  damageEverything();
}

Damage TableModel::takeDamage() noexcept {
  const Damage taken = damage_;
  damage_.clear();
  return taken;
}

}  // namespace kestrance::cards
