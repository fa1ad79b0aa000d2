// SPDX-License-Identifier: MIT
#include "kestrance/solver/position.h"

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>

#include "kestrance/game/rules.h"

namespace kestrance::solver {

namespace {

// Checks solver positions and plays single steps on them. validate looks at a whole position,
// applyStep tests one step and then carries it out, and legalSteps finds the playable steps by
// handing candidates to applyStep, so legality is decided in one place. Piles are addressed by
// number, columns from 1, and each vector keeps its top card at the back. Which card fits on which
// is left to the game rules.
bool runFits(Card lower, Card upper) { return game::buildsOn(lower, upper); }

// Serves const and mutable positions alike: the constness of P carries over to the vector pointed
// to. The result is null when the number names no pile.
template <typename P>
auto* pileOf(P& position, int pile) {
  using Pile = std::conditional_t<std::is_const_v<P>, const std::vector<Card>, std::vector<Card>>;
  // A typed null, because the return type is deduced and a bare nullptr would not match auto*.
  Pile* none = nullptr;
  if (pile >= 1 && pile <= kColumnCount)
    return &position.columns[static_cast<std::size_t>(pile - 1)];
  if (pile == kStockPile) return &position.stock;
  if (pile == kWastePile) return &position.waste;
  if (pile >= kFirstFoundationPile && pile < kFirstFoundationPile + kFoundationCount) {
    return &position.foundations[static_cast<std::size_t>(pile - kFirstFoundationPile)];
  }
  return none;
}

// The id on top of a pile's cards: its top card, or its slot symbol when it is empty.
Card topOf(const std::vector<Card>& cards, int pile) {
  return cards.empty() ? game::slotSymbolOf(pile) : cards.back();
}

bool columnAccepts(const Position& position, int column, Card card) {
  const auto& pile = position.columns[static_cast<std::size_t>(column - 1)];
  // Five cards with four face down have a face-up top; with five face down, or in an empty column,
  // this is false.
  const bool topFaceUp =
      static_cast<int>(pile.size()) > position.faceDown[static_cast<std::size_t>(column - 1)];
  return game::columnTakes(static_cast<std::int16_t>(pile.size()), topOf(pile, column), topFaceUp,
                           card);
}

// Takes the pile number rather than an index from 0, since topOf needs it for the slot symbol of
// an empty foundation.
bool foundationAccepts(const std::vector<Card>& pile, int foundation, Card card) {
  return game::foundationTakes(static_cast<std::int16_t>(pile.size()), topOf(pile, foundation),
                               card);
}

}  // namespace

// Returns the first fault found, or nullopt when the position holds up.
std::optional<std::string> validate(const Position& position) {
  std::array<int, game::kLastCard + 1> seen{};
  const auto count = [&](const std::vector<Card>& pile, const std::string& name) {
    for (const Card card : pile) {
      // Must come before the count below, which uses the card as an index into seen.
      if (!game::isCard(card))
        return std::optional<std::string>(name + " holds " + std::to_string(card) + ", not a card");
      ++seen[static_cast<std::size_t>(card)];
    }
    return std::optional<std::string>();
  };
  for (int k = 0; k < kColumnCount; ++k) {
    const auto& column = position.columns[static_cast<std::size_t>(k)];
    const std::string name = "column " + std::to_string(k + 1);
    if (auto fault = count(column, name)) return fault;
    const int down = position.faceDown[static_cast<std::size_t>(k)];
    // Down may equal the size: that is a column whose top card is still to be turned. Ruling out
    // negatives here also keeps the cast to size_t below from wrapping.
    if (down < 0 || down > static_cast<int>(column.size())) {
      return name + " cannot have " + std::to_string(down) + " face-down cards";
    }
    if (column.size() > 24) return name + " holds more than 24 cards";
    // Compares neighbours among the face-up cards only. With 2 face down out of 5, it checks
    // indices 2-3 and 3-4, never the face-down card at 1 against the one at 2.
    for (std::size_t i = static_cast<std::size_t>(down) + 1; i < column.size(); ++i) {
      if (!runFits(column[i - 1], column[i])) {
        return name + ": face-up cards must descend in alternating colours";
      }
    }
  }
  if (auto fault = count(position.stock, "the stock")) return fault;
  if (auto fault = count(position.waste, "the waste")) return fault;
  if (position.stock.size() + position.waste.size() > 32) {
    return std::string("the stock and the waste hold more than 32 cards");
  }
  for (int f = 0; f < kFoundationCount; ++f) {
    const auto& pile = position.foundations[static_cast<std::size_t>(f)];
    const std::string name = "foundation " + std::to_string(f + 1);
    if (auto fault = count(pile, name)) return fault;
    for (std::size_t i = 0; i < pile.size(); ++i) {
      // Index 0 must hold value 1, index 1 value 2 and so on; any suit may start any foundation.
      if (valueOf(pile[i]) != static_cast<int>(i) + 1 || suitOf(pile[i]) != suitOf(pile[0])) {
        return name + " must build up by suit from the ace";
      }
    }
  }
  for (int card = game::kFirstCard; card <= game::kLastCard; ++card) {
    // Comes last because every pile must be counted first; it catches a missing card (0) as well
    // as a duplicate (2).
    if (seen[static_cast<std::size_t>(card)] != 1) {
      return "card " + std::to_string(card) + " appears " +
             std::to_string(seen[static_cast<std::size_t>(card)]) + " times";
    }
  }
  return std::nullopt;
}

// Returns false with the position unchanged when the step is not legal: in each case every test
// comes before the first change.
bool applyStep(Position& position, const Step& step) {
  switch (step.kind) {
    case StepKind::Draw:
      if (position.stock.empty()) return false;
      position.waste.push_back(position.stock.back());
      position.stock.pop_back();
      return true;
    case StepKind::Recycle:
      if (!position.stock.empty() || position.waste.empty()) return false;
      // Reversed so that cards come out in the same order again: a waste of A, B, C with C on top
      // becomes a stock of C, B, A, and A is drawn first.
      position.stock.assign(position.waste.rbegin(), position.waste.rend());
      position.waste.clear();
      return true;
    case StepKind::Turn: {
      if (step.from < 1 || step.from > kColumnCount) return false;
      auto& column = position.columns[static_cast<std::size_t>(step.from - 1)];
      int& down = position.faceDown[static_cast<std::size_t>(step.from - 1)];
      const int size = static_cast<int>(column.size());
      // A turn needs a column with no face-up card left, and the step must name its top position.
      if (size == 0 || down != size || step.position != size) return false;
      down = size - 1;
      return true;
    }
    case StepKind::Move:
      break;
  }
  // Source and target must differ, as the insert below may not copy a vector's own range into
  // itself. Stock cards leave only through Draw.
  if (step.from == step.to || step.from == kStockPile) return false;
  std::vector<Card>* source = pileOf(position, step.from);
  std::vector<Card>* target = pileOf(position, step.to);
  if (source == nullptr || target == nullptr) return false;
  const int size = static_cast<int>(source->size());
  if (step.position < 1 || step.position > size) return false;
  const Card card = (*source)[static_cast<std::size_t>(step.position - 1)];
  // A card of 0 leaves the card unstated; any other value must match the one found.
  if (step.card != 0 && step.card != card) return false;
  if (step.from <= kColumnCount) {
    // Positions count from 1, so with 3 face down, position 3 is refused and 4 is the lowest that
    // can move.
    if (step.position <= position.faceDown[static_cast<std::size_t>(step.from - 1)]) return false;
  } else if (step.position != size) {
    return false;  // the waste and the foundations give only their top card
  }
  if (step.to <= kColumnCount) {
    if (!columnAccepts(position, step.to, card)) return false;
  } else if (step.to >= kFirstFoundationPile) {
    // A foundation takes one top card at a time, and none from another foundation.
    if (step.position != size || step.from >= kFirstFoundationPile) return false;
    if (!foundationAccepts(*target, step.to, card)) return false;
  } else {
    return false;  // nothing is put on the stock or the waste
  }
  // With 6 cards and position 4, cards 4 to 6 move in order and 3 stay. faceDown is left alone, so
  // a bared face-down card needs its own Turn step.
  const auto first = source->begin() + (step.position - 1);
  target->insert(target->end(), first, source->end());
  source->erase(first, source->end());
  return true;
}

bool isWon(const Position& position) {
  return std::all_of(position.foundations.begin(), position.foundations.end(),
                     [](const std::vector<Card>& pile) { return pile.size() == 13; });
}

std::vector<Step> legalSteps(const Position& position) {
  std::vector<Step> steps;
  const auto tryStep = [&](const Step& step) {
    // A fresh copy for each candidate, so that a step that succeeds does not alter the position
    // the next one is tried on.
    Position copy = position;
    if (applyStep(copy, step)) steps.push_back(step);
  };
  tryStep({StepKind::Draw});
  tryStep({StepKind::Recycle});
  for (int from = 1; from <= kFoundationCount + kFirstFoundationPile - 1; ++from) {
    if (from == kStockPile) continue;
    const std::vector<Card>* pile = pileOf(position, from);
    const int size = static_cast<int>(pile->size());
    if (from <= kColumnCount) {
      // Offered for every column, even an empty one; applyStep turns down those that do not apply.
      tryStep({StepKind::Turn, from, size, 0, size > 0 ? pile->back() : Card{0}});
    }
    // Only face-up column cards and the tops of the waste and the foundations can move.
    const int lowest =
        from <= kColumnCount ? position.faceDown[static_cast<std::size_t>(from - 1)] + 1 : size;
    // An empty waste or foundation gives lowest 0; raising it to 1 puts it above size 0, so the
    // loop never indexes the empty pile.
    for (int at = std::max(lowest, 1); at <= size; ++at) {
      for (int to = 1; to < kFirstFoundationPile + kFoundationCount; ++to) {
        if (to == kStockPile || to == kWastePile) continue;
        tryStep({StepKind::Move, from, at, to, (*pile)[static_cast<std::size_t>(at - 1)]});
      }
    }
  }
  return steps;
}

}  // namespace kestrance::solver
