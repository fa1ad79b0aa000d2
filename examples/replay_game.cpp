// SPDX-License-Identifier: MIT
// How a host builds undo on the session API: it deals a numbered deal, keeps the journal of moves
// the observer reports, and takes a move back by replaying the journal without it from the deck.
// Here the moves are chosen from legalMoves (to a foundation first, then a block, a turn, the
// stock), and the game is checked to come back exactly as it was one move earlier.
#include <cstdio>
#include <memory>
#include <vector>

#include "kestrance/cards/card_engine_registration.h"
#include "kestrance/kestrance.h"

namespace {

using namespace kestrance;

constexpr std::int32_t kHdc = 1;

class Journal final : public game::MoveObserver {
 public:
  void moved(const game::Board& /*board*/, const game::Move& move) noexcept override {
    moves.push_back(move);
  }
  std::vector<game::Move> moves;
};

// A move that helps: any turn, deal or recycle, a card to a foundation, a block off the waste, or
// off a column where it turns up a card or empties the column (a king already at the bottom stays).
bool helps(const game::Board& b, const game::Move& m) {
  // An ace sent from one foundation to another empty one goes nowhere.
  if (game::isFoundation(m.from)) return false;
  if (m.kind != game::MoveKind::Block || game::isFoundation(m.to)) return true;
  if (m.from == game::kWaste) return true;
  if (!game::isColumn(m.from)) return false;
  const auto start = static_cast<std::int16_t>(b.PileCount(m.from) - m.count + 1);
  if (start == 1) return game::cardValue(b.Piles(m.from, 1)) != 13;
  return !b.faceUp(b.Piles(m.from, start - 1));
}

// The first legal move of the most useful kind; a recycle only when nothing else is left.
const game::Move* choose(const game::Board& b, const game::MoveList& moves) {
  for (const auto kind : {game::MoveKind::ToFoundation, game::MoveKind::Turn, game::MoveKind::Block,
                          game::MoveKind::Deal, game::MoveKind::Recycle}) {
    for (const game::Move& m : moves) {
      if (m.kind == kind && helps(b, m)) return &m;
    }
  }
  return nullptr;
}

int foundationCards(const game::Board& b) {
  int n = 0;
  for (std::int16_t f = game::kFirstFoundation; f <= game::kLastFoundation; ++f)
    n += b.PileCount(f);
  return n;
}

}  // namespace

int main() {
  cards::registerCardEngine();
  GamePlay play;
  game::Session session;
  Journal journal;
  session.addObserver(&journal);
  const game::DeckOrder deck = game::dealOrder(game::orderedDeck(), 1000.0f);  // deal number 1000
  if (play.InitializeGame() != 0 || session.deal(kHdc, deck) != 0) return 1;

  // The stock can go round for ever; 300 moves is plenty for the example.
  game::Board beforeLast = session.board();
  while (journal.moves.size() < 300) {
    const game::MoveList legal = session.legalMoves();
    const game::Move* move = choose(session.board(), legal);
    if (move == nullptr) break;
    beforeLast = session.board();
    if (session.perform(kHdc, *move) != 0) return 1;
  }
  std::printf("%zu moves, %d cards on the foundations\n", journal.moves.size(),
              foundationCards(session.board()));

  // Undo: the same deck, every move but the last.
  std::vector<game::Move> kept(journal.moves.begin(), journal.moves.end() - 1);
  journal.moves.clear();
  if (session.replay(kHdc, deck, kept) != 0) return 1;
  const bool same = session.board().Piles == beforeLast.Piles;
  std::printf("undone: %zu moves replayed, %s\n", journal.moves.size(),
              same ? "the board is as it was before the last move" : "the board differs");
  return same ? 0 : 1;
}
