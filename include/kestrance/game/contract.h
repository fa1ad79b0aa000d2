// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// What the game and a card engine agree on, written once: the engine's operations and the kinds of
// their arguments, the pile numbers, the slot-symbol ids and pictures, the meaning of the user
// values 3 and 4, and the identity of our engine's cards. The game, our card engine, the recording
// test engine, the tracer and the hosts all read it from here. It depends on nothing but the
// standard library, so every layer above the substrate may include it.
namespace kestrance::game {

// ---- Piles -------------------------------------------------------------------------------------

inline constexpr std::int16_t kFirstColumn = 1;  // the tableau columns, left to right
inline constexpr std::int16_t kLastColumn = 7;
inline constexpr std::int16_t kStock = 8;
inline constexpr std::int16_t kWaste = 9;
inline constexpr std::int16_t kFirstFoundation = 10;  // the foundations, left to right
inline constexpr std::int16_t kLastFoundation = 13;
inline constexpr std::int16_t kPileTotal = 13;
inline constexpr std::int16_t kColumnTotal = kLastColumn - kFirstColumn + 1;
inline constexpr std::int16_t kFoundationTotal = kLastFoundation - kFirstFoundation + 1;

constexpr bool isPile(int pile) noexcept { return pile >= 1 && pile <= kPileTotal; }
constexpr bool isColumn(int pile) noexcept { return pile >= kFirstColumn && pile <= kLastColumn; }
constexpr bool isFoundation(int pile) noexcept {
  return pile >= kFirstFoundation && pile <= kLastFoundation;
}

// ---- The cards' size ---------------------------------------------------------------------------

// Every card and slot symbol covers this many of the table's pixels: the deal lays the columns out
// a card's width apart, and the engine draws and finds its ids in this size.
inline constexpr std::int16_t kCardPixelWidth = 71;
inline constexpr std::int16_t kCardPixelHeight = 96;

// ---- Ids ---------------------------------------------------------------------------------------

// An id of the card engine: 1 to 52 the playing cards, 114 to 126 the slot symbols, 0 nothing.
using CardId = std::int16_t;

inline constexpr CardId kNoId = 0;
inline constexpr CardId kFirstCard = 1;
inline constexpr CardId kLastCard = 52;
inline constexpr std::int16_t kDeckSize = 52;
inline constexpr std::int16_t kCardsPerSuit = 13;

// Every pile has a slot symbol with the id 113 + pile: it marks the pile's place on the table,
// it is what the engine reports where the pile is empty, and it counts as the top of an empty pile.
inline constexpr CardId kSlotSymbolBase = 113;
inline constexpr CardId kFirstSlotSymbol = kSlotSymbolBase + 1;
inline constexpr CardId kLastSlotSymbol = kSlotSymbolBase + kPileTotal;

constexpr CardId slotSymbolOf(int pile) noexcept {
  return static_cast<CardId>(kSlotSymbolBase + pile);
}
constexpr bool isCard(int id) noexcept { return id >= kFirstCard && id <= kLastCard; }
constexpr bool isSlotSymbol(int id) noexcept {
  return id >= kFirstSlotSymbol && id <= kLastSlotSymbol;
}

// The pictures the engine draws for slot symbols.
enum class SymbolPicture : std::int16_t {
  EmptyColumn = 0,  // a tableau column
  EmptyPile = 1,    // the waste and the foundations
  Recycle = 3,      // the stock: pressing it when empty turns the waste back
};
constexpr bool isSymbolPicture(int picture) noexcept {
  return picture == 0 || picture == 1 || picture == 3;
}

// ---- User values -------------------------------------------------------------------------------

// The engine keeps two user values per id, and the game keeps a card's place in them: user value
// 3 holds the pile number (SetUser3/GetUser3) and user value 4 the position in the pile, 1 for the
// bottom card and 0 for the slot symbol (SetUser4/GetUser4). An id the engine reports where
// nothing lies (0) reads 0 in both.

// ---- Our engine's card identity ----------------------------------------------------------------

// How our card engine, the recording test engine and the solver number the cards. The game itself
// never derives these from an id: it asks the engine (GetCardValue, GetCardSuit, GetCardColor).
// Slot symbols and id 0 have value 0 and suit and colour codes that no card has, so no rule takes
// one for a card.
inline constexpr std::int16_t kNoSuit = 4;
enum class Colour : std::int16_t { Black = 0, Red = 1, None = 2 };

// 1 (ace) to 13 (king) for a card, 0 for anything else.
constexpr std::int16_t cardValue(int id) noexcept {
  return isCard(id) ? static_cast<std::int16_t>((id - 1) % kCardsPerSuit + 1) : std::int16_t{0};
}
// 0 to 3 for a card, kNoSuit for anything else.
constexpr std::int16_t cardSuit(int id) noexcept {
  return isCard(id) ? static_cast<std::int16_t>((id - 1) / kCardsPerSuit) : kNoSuit;
}
// Suits 0 and 3 are black, 1 and 2 red.
constexpr Colour cardColour(int id) noexcept {
  if (!isCard(id)) return Colour::None;
  const auto suit = cardSuit(id);
  return suit == 1 || suit == 2 ? Colour::Red : Colour::Black;
}
// The id of a card by suit (0 to 3) and value (1 to 13).
constexpr CardId cardOf(int suit, int value) noexcept {
  return static_cast<CardId>(suit * kCardsPerSuit + value);
}

// ---- The engine's operations -------------------------------------------------------------------

enum class Operation : std::uint8_t {
  SetDefaultValues,
  DealSymbol,
  DrawSymbol,
  DealCard,
  RemoveCard,
  SetUser3,
  SetUser4,
  GetUser3,
  GetUser4,
  SetCardStatus,
  GetCardStatus,
  SetCardDisabled,
  SetCardIsBlocked,
  GetCardIsBlocked,
  GetCardValue,
  GetCardSuit,
  GetCardColor,
  GetCardX,
  GetCardY,
  InitDrag,
  BlockDrag,
  EndBlockDrag,
  ReturnBlockDrag,
  WinSequence,
  Count
};
inline constexpr std::size_t kOperationCount = static_cast<std::size_t>(Operation::Count);

// What an argument is. The game passes ids, pictures, values and counts as 16-bit integers, flags
// as booleans, hdc as a 32-bit integer by reference, the drag block as a reference to the whole
// array, and the host's pointer X and Y as its own single-precision values by reference. Places
// are 16-bit or single-precision, plain or as the engine returned them.
enum class ArgKind : std::uint8_t {
  Hdc,       // the 32-bit handle of the host's drawing surface, by reference
  Id,        // a card or slot-symbol id
  Picture,   // a SymbolPicture
  PlaceX,    // a place's x in pixels
  PlaceY,    // a place's y in pixels
  Value,     // a user value
  Flag,      // a boolean, true is -1
  Cards,     // the drag block array, by reference; its first Count entries are the block
  Count,     // the number of cards in the block, by reference
  PointerX,  // the host's X, by reference
  PointerY,  // the host's Y, by reference
};

// What an operation returns.
enum class ResultKind : std::uint8_t {
  None,
  Int16,  // a user value, a card value, a suit or a colour code
  Flag,   // read back exactly as -1 or 0
  Place,  // a coordinate of the id's place
  Id,     // the id under a point, 0 for nothing
};

inline constexpr std::size_t kMaxArguments = 5;

struct OperationSpec {
  Operation operation;
  std::string_view name;
  std::array<ArgKind, kMaxArguments> args;
  std::uint8_t arity;
  ResultKind result;
};

namespace contract_detail {
template <class... Kinds>
constexpr OperationSpec op(Operation operation, std::string_view name, ResultKind result,
                           Kinds... kinds) {
  static_assert(sizeof...(Kinds) <= kMaxArguments);
  return {operation, name, {kinds...}, static_cast<std::uint8_t>(sizeof...(Kinds)), result};
}
}  // namespace contract_detail

// Every operation, in the order of Operation, with its arguments in call order.
inline constexpr std::array<OperationSpec, kOperationCount> kOperations{{
    contract_detail::op(Operation::SetDefaultValues, "SetDefaultValues", ResultKind::None),
    contract_detail::op(Operation::DealSymbol, "DealSymbol", ResultKind::None, ArgKind::Hdc,
                        ArgKind::Id, ArgKind::Picture, ArgKind::PlaceX, ArgKind::PlaceY),
    contract_detail::op(Operation::DrawSymbol, "DrawSymbol", ResultKind::None, ArgKind::Hdc,
                        ArgKind::Picture, ArgKind::PlaceX, ArgKind::PlaceY),
    contract_detail::op(Operation::DealCard, "DealCard", ResultKind::None, ArgKind::Hdc,
                        ArgKind::Id, ArgKind::PlaceX, ArgKind::PlaceY),
    contract_detail::op(Operation::RemoveCard, "RemoveCard", ResultKind::None, ArgKind::Hdc,
                        ArgKind::Id),
    contract_detail::op(Operation::SetUser3, "SetUser3", ResultKind::None, ArgKind::Id,
                        ArgKind::Value),
    contract_detail::op(Operation::SetUser4, "SetUser4", ResultKind::None, ArgKind::Id,
                        ArgKind::Value),
    contract_detail::op(Operation::GetUser3, "GetUser3", ResultKind::Int16, ArgKind::Id),
    contract_detail::op(Operation::GetUser4, "GetUser4", ResultKind::Int16, ArgKind::Id),
    contract_detail::op(Operation::SetCardStatus, "SetCardStatus", ResultKind::None, ArgKind::Id,
                        ArgKind::Flag),
    contract_detail::op(Operation::GetCardStatus, "GetCardStatus", ResultKind::Flag, ArgKind::Id),
    contract_detail::op(Operation::SetCardDisabled, "SetCardDisabled", ResultKind::None,
                        ArgKind::Id, ArgKind::Flag),
    contract_detail::op(Operation::SetCardIsBlocked, "SetCardIsBlocked", ResultKind::None,
                        ArgKind::Id, ArgKind::Flag),
    contract_detail::op(Operation::GetCardIsBlocked, "GetCardIsBlocked", ResultKind::Flag,
                        ArgKind::Id),
    contract_detail::op(Operation::GetCardValue, "GetCardValue", ResultKind::Int16, ArgKind::Id),
    contract_detail::op(Operation::GetCardSuit, "GetCardSuit", ResultKind::Int16, ArgKind::Id),
    contract_detail::op(Operation::GetCardColor, "GetCardColor", ResultKind::Int16, ArgKind::Id),
    contract_detail::op(Operation::GetCardX, "GetCardX", ResultKind::Place, ArgKind::Id),
    contract_detail::op(Operation::GetCardY, "GetCardY", ResultKind::Place, ArgKind::Id),
    contract_detail::op(Operation::InitDrag, "InitDrag", ResultKind::Id, ArgKind::Hdc,
                        ArgKind::PointerX, ArgKind::PointerY),
    contract_detail::op(Operation::BlockDrag, "BlockDrag", ResultKind::None, ArgKind::Hdc,
                        ArgKind::Cards, ArgKind::Count, ArgKind::PointerX, ArgKind::PointerY),
    contract_detail::op(Operation::EndBlockDrag, "EndBlockDrag", ResultKind::Id, ArgKind::Hdc,
                        ArgKind::Cards, ArgKind::Count, ArgKind::PointerX, ArgKind::PointerY),
    contract_detail::op(Operation::ReturnBlockDrag, "ReturnBlockDrag", ResultKind::None,
                        ArgKind::Hdc, ArgKind::Cards, ArgKind::Count, ArgKind::PlaceX,
                        ArgKind::PlaceY),
    contract_detail::op(Operation::WinSequence, "WinSequence", ResultKind::None, ArgKind::Hdc),
}};

// Entry i describes Operation i and has a name: an operation left out of the table, or one out of
// order, stops the build here.
constexpr bool operationsTableIsComplete() noexcept {
  for (std::size_t i = 0; i < kOperations.size(); ++i) {
    if (static_cast<std::size_t>(kOperations[i].operation) != i) return false;
    if (kOperations[i].name.empty()) return false;
  }
  return true;
}
static_assert(operationsTableIsComplete(), "every Operation needs its entry in kOperations");

constexpr const OperationSpec& specOf(Operation operation) noexcept {
  return kOperations[static_cast<std::size_t>(operation)];
}
constexpr std::string_view nameOf(Operation operation) noexcept { return specOf(operation).name; }
constexpr std::size_t arityOf(Operation operation) noexcept { return specOf(operation).arity; }

// The dispatch ids that our engines (the card engine and the recording test engine) give the
// operations: 1 for the first, one apart, in the order of Operation. The game never relies on
// them: it looks every name up.
constexpr std::int32_t ourDispIdOf(Operation operation) noexcept {
  return static_cast<std::int32_t>(operation) + 1;
}
// The operation of one of those ids; only meaningful for an id that our engines know.
constexpr Operation operationOfOurDispId(std::int32_t id) noexcept {
  return static_cast<Operation>(id - 1);
}

}  // namespace kestrance::game
