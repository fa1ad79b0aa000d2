// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "kestrance/cards/card_ids.h"
#include "kestrance/cards/damage.h"
#include "kestrance/cards/geometry.h"
#include "kestrance/cards/held_block.h"
#include "kestrance/cards/id_set.h"
#include "kestrance/cards/win_cascade.h"

namespace kestrance::cards {

// What the engine keeps for one id.
struct IdState {
  Point place;            // top-left corner; kept when the id leaves the table
  std::int16_t z = -1;    // index in the z-order, -1 while off the table
  bool faceUp = false;    // meaningful for cards; slot symbols never count as face down
  bool disabled = false;  // a press never reports a disabled id
  bool blocked = false;
  std::int16_t user3 = 0;
  std::int16_t user4 = 0;
  SymbolPicture picture = SymbolPicture::EmptyColumn;  // what a slot symbol shows

  [[nodiscard]] bool isPlaced() const noexcept { return z >= 0; }
};

// The card engine's table: every id's place, face, flags and user values, the z-order of the ids
// lying on the table, the block in hand during a drag and the winning display. It knows nothing of
// drawing; each change that alters the picture adds to a damage record that a renderer takes.
//
// Ids are checked: an id that the operation cannot take raises std::invalid_argument (kNoId reads
// as nothing and takes no writes), a place outside 16-bit range raises std::overflow_error.
class TableModel {
 public:
  TableModel();

  // Reading, for hosts and the engine's getters.
  [[nodiscard]] const IdState& state(CardId id) const;
  // The ids on the table, bottom first.
  [[nodiscard]] std::span<const CardId> zOrder() const noexcept {
    return {order_.data(), placedCount_};
  }
  // The places of those ids, in the same order.
  [[nodiscard]] std::span<const Point> placesInZOrder() const noexcept {
    return {placeAtZ_.data(), placedCount_};
  }
  [[nodiscard]] const HeldBlock& held() const noexcept { return held_; }
  [[nodiscard]] const WinCascade& winDisplay() const noexcept { return win_; }
  // Lies on the table and is drawn at its place: not in the hand, not flown off in the display.
  [[nodiscard]] bool isShownAtPlace(CardId id) const noexcept;

  // A new deal: every id off the table, face down, neither disabled nor blocked, user values 0;
  // ends a drag and the winning display. Places stay readable.
  void newDeal() noexcept;
  // Puts a slot symbol, showing the picture, or a card on the table above everything, moving it
  // when it already lies elsewhere.
  void dealSymbol(CardId id, SymbolPicture picture, Point place);
  void dealCard(CardId id, Point place);
  // Takes the id off the table; its place stays readable. Nothing happens to an id already off.
  void removeCard(CardId id);

  void setFaceUp(CardId id, bool faceUp);
  void setDisabled(CardId id, bool disabled);
  void setBlocked(CardId id, bool blocked);
  void setUser3(CardId id, std::int16_t value);
  void setUser4(CardId id, std::int16_t value);

  // The press: ends the winning display and any block still in hand, remembers the pointer for
  // the grip and returns the topmost id under it that is not disabled, or kNoId.
  CardId press(PointF pointer) noexcept;
  // Lifts the block (ids distinct, at most HeldBlock::kCapacity) and moves it with the pointer:
  // its first card keeps the offset from the pointer that it had at the press.
  void dragBlock(std::span<const CardId> block, PointF pointer);
  // Ends the drag with the block held at the drop point and reports the drop target.
  CardId dropBlock(std::span<const CardId> block, PointF pointer);
  // Lays the block down, first card at first and each next one kBlockSpacing lower, each above
  // the one before and all above everything else; the hand is emptied.
  void layBlock(std::span<const CardId> block, Point first);

  // The winning display within a table of the given size; each advance is one tick of it.
  void startWinDisplay(Size bounds) noexcept;
  WinStep advanceWinDisplay() noexcept;
  void endWinDisplay() noexcept;

  // The queries behind press and dropBlock.
  [[nodiscard]] CardId topmostEnabledAt(PointF pointer) const noexcept;
  // The id on which a block whose first card covers firstCard is dropped: never a card of the
  // block, nor a disabled, blocked or face-down card, nor an id whose middle another id on the
  // table (other than the block's) lies over. Of the others, the one under the pointer, else
  // the one the first card overlaps most (the higher on a tie), else kNoId.
  [[nodiscard]] CardId dropTarget(std::span<const CardId> block, Rect firstCard,
                                  PointF pointer) const noexcept;
  // Where the block's first card lies for this pointer, keeping the grip of the press.
  [[nodiscard]] Point grippedPlace(CardId first, PointF pointer) const noexcept;

  // The picture changes since the last call. An engine that draws nowhere turns the record off,
  // and each change then costs nothing to track; turned on again, it holds the whole table.
  Damage takeDamage() noexcept;
  void setDamageTracking(bool on) noexcept;
  [[nodiscard]] bool tracksDamage() const noexcept { return tracksDamage_; }
  [[nodiscard]] const Damage& pendingDamage() const noexcept { return damage_; }

 private:
  IdState& placeable(CardId id);
  void put(CardId id, Point place);
  void takeOff(CardId id) noexcept;
  void releaseHeld() noexcept;
  void checkBlock(std::span<const CardId> block) const;
  void damageAtPlace(CardId id) noexcept;
  void damage(const Rect& rect) noexcept;
  void damageEverything() noexcept;
  // Keeps dropCandidates_ in step with the id's place and flags.
  void refreshDropCandidate(CardId id) noexcept;
  [[nodiscard]] bool isCoveredFrom(std::size_t z, Point place, const IdSet& block) const noexcept;

  std::array<IdState, kIdSlots> states_{};
  std::array<CardId, kPlaceableIds> order_{};
  std::array<Point, kPlaceableIds> placeAtZ_{};  // the place of order_[z], for the cover test
  std::size_t placedCount_ = 0;
  // The ids that a drop may land on by their flags: on the table, neither disabled nor blocked,
  // and face up if a card. Only the tops of the piles and the empty piles' symbols pass in play.
  IdSet dropCandidates_;
  HeldBlock held_;
  PointF pressPoint_;
  bool pressed_ = false;
  WinCascade win_;
  Damage damage_;
  bool tracksDamage_ = true;
};

}  // namespace kestrance::cards
