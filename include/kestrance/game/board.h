// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "kestrance/game/contract.h"
#include "kestrance/game/fixed_array.h"
#include "kestrance/game/game_rules.h"

namespace kestrance::game {

// Where the card engine was told to put an id, in its whole pixels: a place the game passes in
// single precision is kept as the late-bound call converts it to a 16-bit integer.
struct Place {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(Place, Place) = default;
};

// How far below the card it is put on a block lies, and how far apart the engine lays the cards of
// a block.
inline constexpr std::int16_t kBlockStep = 16;

// How far right of and below the stock's slot symbol the stock's card at a position (1 up) lies:
// the stock shows at most three steps.
constexpr std::int16_t stockOffsetOf(std::int16_t position) noexcept {
  if (position == 1) return 0;
  return position == 2 ? std::int16_t{2} : std::int16_t{4};
}

// In draw three, how far right of the waste's slot symbol each card of the three dealt lies, one
// step more than the card before: the top card and the two below it show, fanned over the room
// left free above the third column.
inline constexpr std::int16_t kWasteFanStep = 20;

// The game's own record of the table and of the gesture in progress: the module variables under
// the names hosts and tools know them by, and what the game told the card engine about faces and
// places, so the table can be known without asking the engine. It is a plain value in fixed
// storage: copying it touches no heap, and assigning a fresh Board resets it. Flags hold -1 for
// true and 0 for false. Until InitializeGame gives the arrays their storage, every access to them
// raises 9, as before the module's arrays are dimensioned.
struct Board {
  static constexpr std::int16_t kDeckSize = game::kDeckSize;
  static constexpr std::int16_t kPileTotal = game::kPileTotal;
  // Ids the engine places: the cards 1 to 52 and the slot symbols 114 to 126.
  static constexpr std::int16_t kFirstSymbol = kFirstSlotSymbol;
  static constexpr std::int16_t kLastSymbol = kLastSlotSymbol;

  FixedArray<std::int16_t, kDeckSize> Deck;                    // 1 to 52: card ids in deal order
  FixedArray2<std::int16_t, kPileTotal, kDeckSize + 1> Piles;  // pile 1 to 13, position 0 to 52
  FixedArray<std::int16_t, kPileTotal> PileCount;              // 1 to 13
  std::int16_t CurrentCard = 0;  // id found under the pointer at the last press
  std::int16_t SourceX = 0;      // where the picked-up card lay
  std::int16_t SourceY = 0;
  std::int16_t PickedUp = 0;                          // flag
  FixedArray<std::int16_t, kDeckSize + 2> DragCards;  // 0 to DragCount: the block, then one 0
  std::int16_t DragCount = 0;
  std::int16_t Dragging = 0;  // flag

  // What the rules need to know of the game so far, beside the module variables: the rules it is
  // played under (set by its deal), how many times its waste went back into the stock, and its
  // score. Under the default rules nothing reads them.
  Rules rules;
  std::int16_t recycles = 0;
  std::int32_t score = 0;

  // True when the card (1 to 52) was last turned face up; false for anything else.
  [[nodiscard]] bool faceUp(std::int16_t id) const noexcept {
    return isCardId(id) && faces_[static_cast<std::size_t>(id)];
  }
  // Where the card or slot symbol was last put; (0, 0) for an id never placed or not placeable.
  [[nodiscard]] Place placeOf(std::int16_t id) const noexcept {
    const int slot = placeSlot(id);
    return slot < 0 ? Place{} : places_[static_cast<std::size_t>(slot)];
  }
  // Records what the engine was told. Ids the engine cannot place are not recorded: the game
  // passes on whatever id the engine reports, and only the engine judges it.
  void setFaceUp(std::int16_t id, bool up) noexcept {
    if (isCardId(id)) faces_[static_cast<std::size_t>(id)] = up;
  }
  void setPlace(std::int16_t id, Place place) noexcept {
    const int slot = placeSlot(id);
    if (slot >= 0) places_[static_cast<std::size_t>(slot)] = place;
  }
  // A new engine has been told nothing: every face down, every place (0, 0).
  void forgetFacesAndPlaces() noexcept {
    faces_.fill(false);
    places_.fill(Place{});
  }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  static constexpr bool isCardId(std::int16_t id) noexcept { return id >= 1 && id <= kDeckSize; }
  static constexpr int placeSlot(std::int16_t id) noexcept {
    if (isCardId(id)) return id;
    if (id >= kFirstSymbol && id <= kLastSymbol) return kDeckSize + 1 + (id - kFirstSymbol);
    return -1;
  }

  std::array<bool, kDeckSize + 1> faces_{};  // by id; entry 0 unused
  std::array<Place, kDeckSize + 1 + (kLastSymbol - kFirstSymbol + 1)> places_{};
};

// The id on top of a pile: its top card, or its slot symbol when it is empty.
inline std::int16_t topOf(const Board& board, std::int16_t pile) {
  return board.Piles(pile, board.PileCount(pile));
}

// True when every foundation holds a whole suit.
bool foundationsComplete(const Board& board);

// Records that the top card of one pile now tops another, and returns it: every move of a single
// card, in the gestures and in apply, goes through here. A count that would leave 16 bits raises
// 6 "Overflow", as the module's integer arithmetic does.
std::int16_t moveTopCard(Board& board, std::int16_t from, std::int16_t to);

}  // namespace kestrance::game
