// SPDX-License-Identifier: MIT
#include <stdexcept>

#include "kestrance/game/rules.h"
#include "macro_move.h"

namespace kestrance::solver::detail {

namespace {

// The foundation pile a card goes to as a double-click sends it: the pile of its suit one
// lower, or for an ace the first empty one.
int foundationFor(const Position& position, Card card) {
  for (int f = 0; f < kFoundationCount; ++f) {
    const auto& pile = position.foundations[static_cast<std::size_t>(f)];
    const int number = kFirstFoundationPile + f;
    const Card top = pile.empty() ? game::slotSymbolOf(number) : pile.back();
    if (game::foundationTakes(static_cast<std::int16_t>(pile.size()), top, card)) return number;
  }
  throw std::logic_error("solver: no foundation takes the card of a foundation move");
}

// The search names a foundation by suit, but which pile a suit occupies depends on where its ace
// went, so the bottom card of each pile tells the suit.
int foundationOfSuit(const Position& position, int suit) {
  for (int f = 0; f < kFoundationCount; ++f) {
    const auto& pile = position.foundations[static_cast<std::size_t>(f)];
    if (!pile.empty() && suitOf(pile[0]) == suit) return kFirstFoundationPile + f;
  }
  throw std::logic_error("solver: a foundation move names an empty suit");
}

// Replays the line on its own copy of the start position. Every step passes through play, so the
// recorded steps and the position they lead to stay together.
class LineWriter {
 public:
  explicit LineWriter(const Position& start) : position_(start) {}

  void play(const Step& step) {
    if (!applyStep(position_, step)) throw std::logic_error("solver: a solution step is illegal");
    steps_.push_back(step);
  }

  // Draws, recycling when the stock runs out, until the card tops the waste.
  void bringToWaste(Card card) {
    // The longest way round is the whole stock, one recycle, then every card again. With 3 in the
    // stock and 2 in the waste that is 3 + 1 + 5 = 9 steps, within the bound of 12. The bound
    // turns an endless loop over a card that never comes into an error.
    const std::size_t most = 2 * (position_.stock.size() + position_.waste.size()) + 2;
    for (std::size_t n = 0; position_.waste.empty() || position_.waste.back() != card; ++n) {
      if (n > most) throw std::logic_error("solver: a talon card is not in the talon");
      play({position_.stock.empty() ? StepKind::Recycle : StepKind::Draw});
    }
  }

  // Step positions count from 1, so the pile's size is the position of its top card. The pile must
  // not be empty.
  void moveTop(int from, int to) {
    const auto& pile = pileCards(from);
    play({StepKind::Move, from, static_cast<int>(pile.size()), to, pile.back()});
  }

  // For columns, the waste and the foundations only. The reference shows the live position, so the
  // next play may change what it holds.
  [[nodiscard]] const std::vector<Card>& pileCards(int pile) const {
    if (pile <= kColumnCount) return position_.columns[static_cast<std::size_t>(pile - 1)];
    if (pile == kWastePile) return position_.waste;
    return position_.foundations[static_cast<std::size_t>(pile - kFirstFoundationPile)];
  }
  [[nodiscard]] const Position& position() const { return position_; }
  // Empties the writer, so it comes last.
  std::vector<Step> take() { return std::move(steps_); }

 private:
  Position position_;
  std::vector<Step> steps_;
};

}  // namespace

std::vector<Step> expandLine(const Position& start, const Talon& talon,
                             const std::vector<MacroMove>& line) {
  LineWriter writer(start);
  for (const MacroMove& move : line) {
    // Search columns count from 0, the game's piles from 1. Where a is a talon index or a suit,
    // this value goes unused.
    const int column = move.a + 1;
    switch (move.kind) {
      case MacroKind::Turn: {
        const auto& pile = writer.pileCards(column);
        writer.play({StepKind::Turn, column, static_cast<int>(pile.size()), 0, pile.back()});
        break;
      }
      case MacroKind::ColumnToHome:
        writer.moveTop(column, foundationFor(writer.position(), writer.pileCards(column).back()));
        break;
      case MacroKind::TalonToHome:
      case MacroKind::TalonToColumn: {
        // The index refers to the dealing order at the start of the line and stays valid
        // throughout, since talon is never altered here.
        const Card card = talon.cards[move.a];
        writer.bringToWaste(card);
        writer.moveTop(kWastePile, move.kind == MacroKind::TalonToHome
                                       ? foundationFor(writer.position(), card)
                                       : move.b + 1);
        break;
      }
      case MacroKind::ColumnToColumn: {
        const auto& pile = writer.pileCards(column);
        // Index b counts from 0 and a step's position from 1: b = 2 takes pile[2], the card at
        // position 3, with all those above it.
        writer.play({StepKind::Move, column, move.b + 1, move.c + 1, pile[move.b]});
        break;
      }
      case MacroKind::HomeToColumn:
        writer.moveTop(foundationOfSuit(writer.position(), move.a), move.b + 1);
        break;
    }
  }
  // Checked on the replayed position, so a line that is legal throughout but stops short of a win
  // is refused too.
  if (!isWon(writer.position())) throw std::logic_error("solver: a solution does not win");
  return writer.take();
}

}  // namespace kestrance::solver::detail
