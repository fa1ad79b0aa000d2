#pragma once

#include <cstdint>

namespace kestrance::cards {

// An id of the card engine: 1 to 52 are the playing cards, 114 to 126 the slot symbols (one per
// pile), and 0 names nothing.
using CardId = std::int16_t;

inline constexpr CardId kNoId = 0;
inline constexpr CardId kFirstCard = 1;
inline constexpr CardId kLastCard = 52;
inline constexpr CardId kFirstSymbol = 114;
inline constexpr CardId kLastSymbol = 126;
// Ids index a direct table of this size; the ids between the cards and the symbols are unknown.
inline constexpr int kIdSlots = kLastSymbol + 1;
// Every id that can lie on the table: 52 cards and 13 symbols.
inline constexpr int kPlaceableIds = 65;

inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;
// How far apart the cards of a block lie, each below the one before.
inline constexpr int kBlockSpacing = 16;

constexpr bool isCard(int id) noexcept { return id >= kFirstCard && id <= kLastCard; }
constexpr bool isSymbol(int id) noexcept { return id >= kFirstSymbol && id <= kLastSymbol; }
// An id that can be placed, flagged and given user values.
constexpr bool isPlaceable(int id) noexcept { return isCard(id) || isSymbol(id); }
// Every id the engine answers for: the placeable ones and kNoId, which only reads.
constexpr bool isKnownId(int id) noexcept { return id == kNoId || isPlaceable(id); }

// Suit and colour codes. Slot symbols and kNoId read kNoSuit, kNoColour and value 0, which no card
// has, so no rule of the game takes one for a card.
inline constexpr std::int16_t kNoSuit = 4;
enum class Colour : std::int16_t { Black = 0, Red = 1, None = 2 };

// 1 (ace) to 13 (king) for a card, 0 for anything else.
constexpr std::int16_t cardValue(int id) noexcept {
  return isCard(id) ? static_cast<std::int16_t>((id - 1) % 13 + 1) : std::int16_t{0};
}
// 0 to 3 for a card (suits 0 and 3 black, 1 and 2 red), kNoSuit for anything else.
constexpr std::int16_t cardSuit(int id) noexcept {
  return isCard(id) ? static_cast<std::int16_t>((id - 1) / 13) : kNoSuit;
}
constexpr Colour cardColour(int id) noexcept {
  if (!isCard(id)) return Colour::None;
  const auto suit = cardSuit(id);
  return suit == 1 || suit == 2 ? Colour::Red : Colour::Black;
}

// The pictures a slot symbol shows.
enum class SymbolPicture : std::int16_t {
  EmptyColumn = 0,  // a tableau column with no card
  EmptyPile = 1,    // the empty waste or an empty foundation
  Recycle = 3,      // the empty stock: pressing it turns the waste back
};
constexpr bool isSymbolPicture(int picture) noexcept {
  return picture == 0 || picture == 1 || picture == 3;
}

}  // namespace kestrance::cards
