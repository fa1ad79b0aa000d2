// SPDX-License-Identifier: MIT
#include "cli/fair_bot.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "cli/bot.h"
#include "kestrance/automation/status.h"
#include "kestrance/game/session.h"
#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/notation.h"

namespace kestrance::cli {

namespace {

using solver::Card;
using solver::Position;
using solver::Step;
using solver::StepKind;

// Plays deals by guessing the hidden cards, solving the guesses and following the most popular
// opening. play asks plan for a line; plan builds tables with sampled, and perform makes each step
// on the real game. perform also updates down_, ring_ and dealt_, from which sampled builds the
// next guess, so a move made by another route would leave the bot's memory wrong.
constexpr int kRingSize = 24;

const game::Board& board() {
  static thread_local const game::Session session;
  return session.board();
}

std::int16_t countOf(int pile) { return board().PileCount(static_cast<std::int16_t>(pile)); }
Card cardAt(int pile, int position) {
  return board().Piles(static_cast<std::int16_t>(pile), static_cast<std::int16_t>(position));
}

}  // namespace

FairBot::FairBot(Session& session, Options options)
    : session_(session), options_(std::move(options)), random_(options_.seed), ring_(kRingSize) {
  // Index 3, the fourth column, starts with 3 face-down cards. The bot must therefore be made
  // right after a deal, before any move.
  for (std::size_t k = 0; k < down_.size(); ++k) down_[k] = static_cast<int>(k);  // as dealt
}

// The table as the bot knows it, with the unseen cards dealt at random into the unseen places.
Position FairBot::sampled(std::mt19937& random) const {
  // Indexed by card number 1 to 52; slot 0 stays unused.
  std::array<bool, 53> seen{};
  Position p;
  // Face-down cards are counted from what the bot saw happen, never read.
  const std::array<int, solver::kColumnCount>& down = down_;
  for (int k = 1; k <= solver::kColumnCount; ++k) {
    // Positions count from 1, so with 3 cards down and 5 in the column only positions 4 and 5 are
    // read.
    for (int i = down[static_cast<std::size_t>(k - 1)] + 1; i <= countOf(k); ++i) {
      seen[static_cast<std::size_t>(cardAt(k, i))] = true;
    }
  }
  for (int f = 0; f < solver::kFoundationCount; ++f) {
    for (int i = 1; i <= countOf(solver::kFirstFoundationPile + f); ++i) {
      const Card card = cardAt(solver::kFirstFoundationPile + f, i);
      seen[static_cast<std::size_t>(card)] = true;
      p.foundations[static_cast<std::size_t>(f)].push_back(card);
    }
  }
  for (const RingSlot& slot : ring_) {
    if (slot.card != 0) seen[static_cast<std::size_t>(slot.card)] = true;
  }
  std::vector<Card> unseen;
  for (Card c = 1; c <= 52; ++c) {
    if (!seen[static_cast<std::size_t>(c)]) unseen.push_back(c);
  }
  std::shuffle(unseen.begin(), unseen.end(), random);
  const auto draw = [&unseen] {
    // Together with the check at the end, this demands exactly as many unseen cards as hidden
    // places, which exposes a slip in the bookkeeping.
    if (unseen.empty()) throw BotError("the fair bot lost count of the unseen cards");
    const Card card = unseen.back();
    unseen.pop_back();
    return card;
  };
  for (int k = 1; k <= solver::kColumnCount; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    for (int i = 0; i < down[index]; ++i) p.columns[index].push_back(draw());
    for (int i = down[index] + 1; i <= countOf(k); ++i) p.columns[index].push_back(cardAt(k, i));
    p.faceDown[index] = down[index];
  }
  std::vector<Card> ring;
  for (const RingSlot& slot : ring_) ring.push_back(slot.card != 0 ? slot.card : draw());
  p.waste.assign(ring.begin(), ring.begin() + dealt_);
  // The stock is stored in reverse, so its back is the next card to deal. With a ring of 5 and
  // dealt_ 2, the waste takes slots 0 and 1 and the stock holds slots 4, 3, 2.
  p.stock.assign(ring.rbegin(), ring.rend() - dealt_);
  if (!unseen.empty()) throw BotError("the fair bot lost count of the unseen cards");
  if (options_.onSample) options_.onSample(p);
  return p;
}

// The line of a sample whose first step most winning samples share; empty when none wins.
std::vector<Step> FairBot::plan() {
  std::vector<std::vector<Step>> lines;
  for (int s = 0; s < options_.samples; ++s) {
    const Position p = sampled(random_);
    ++solves_;
    solver::Result r = solver::solve(p, options_.limits);
    // Empty lines are dropped because the vote below reads each line's first step.
    if (r.verdict == solver::Verdict::Winnable && !r.steps.empty())
      lines.push_back(std::move(r.steps));
  }
  std::size_t best = 0;
  long bestVotes = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long votes = std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
      return line.front() == lines[i].front();
    });
    // A strict comparison keeps the earliest line on a tie. With first steps A, B, B, the line at
    // index 1 wins with 2 votes.
    if (votes > bestVotes) {
      best = i;
      bestVotes = votes;
    }
  }
  return lines.empty() ? std::vector<Step>{} : lines[best];
}

void FairBot::perform(const Position& view, const Step& step) {
  ++moves_;
  static thread_local game::Session session;
  // The step is translated against view, which must be the position just before it.
  const Status status = session.perform(Session::kHdc, solver::gameMoveOf(view, step));
  if (status != automation::kSuccess) {
    throw BotError("move " + std::to_string(moves_) + " (" + solver::stepText(step) +
                   ") failed: " + automation::lastError().description);
  }
  if (auto findings = session_.auditFindings()) throw BrokenInvariant(*findings);
  switch (step.kind) {
    case StepKind::Draw:
      ++dealt_;
      // The dealt card is now the top of the waste, so it may be read and remembered; on later
      // rounds this writes the same card again.
      ring_[static_cast<std::size_t>(dealt_ - 1)].card =
          cardAt(solver::kWastePile, countOf(solver::kWastePile));
      break;
    case StepKind::Recycle:
      // The ring keeps its cards, so the next round through the stock is already known.
      dealt_ = 0;
      break;
    case StepKind::Turn:
      --down_[static_cast<std::size_t>(step.from - 1)];
      break;
    case StepKind::Move:
      if (step.from == solver::kWastePile) {
        // A card played from the waste leaves the round for good: with dealt_ 5, slot 4 goes and
        // dealt_ becomes 4, still pointing at the next stock card.
        ring_.erase(ring_.begin() + (dealt_ - 1));
        --dealt_;
      }
      break;
  }
}

bool FairBot::play() {
  int idle = 0;  // stock moves in a row without a plan
  while (moves_ < options_.mostMoves) {
    if (game::foundationsComplete(board())) return true;
    const std::vector<Step> line = plan();
    if (line.empty()) {
      // No sample is won: deal on to see more, and give up after two rounds of nothing new.
      Position view = sampled(random_);
      // A full round is 24 draws and a recycle, so the bot gives up on the 51st planless turn in a
      // row.
      if (++idle > 2 * (kRingSize + 1) || (view.stock.empty() && view.waste.empty())) return false;
      const Step step{view.stock.empty() ? StepKind::Recycle : StepKind::Draw};
      perform(view, step);
      continue;
    }
    idle = 0;
    Position view = sampled(random_);
    for (const Step& step : line) {
      // Must be worked out before perform, which fills this slot and advances dealt_.
      const bool unseenBefore = step.kind == StepKind::Draw &&
                                static_cast<std::size_t>(dealt_) < ring_.size() &&
                                ring_[static_cast<std::size_t>(dealt_)].card == 0;
      // The line was found on a guess: the steps are legal on the real table as long as every
      // card they touch has been seen, which holds until the next card is turned or dealt.
      perform(view, step);
      // Keeps view level with the real table, so the next step is translated from the right
      // position.
      solver::applyStep(view, step);
      // A new card may contradict the guess, so the rest of the line is dropped and a new plan is
      // made.
      if (step.kind == StepKind::Turn || unseenBefore) break;
    }
  }
  return false;
}

FairRun playFairGames(Session& session, int first, int games, const FairBot::Options& options,
                      std::ostream& progress) {
  FairRun run;
  for (int deal = first; deal < first + games; ++deal) {
    // The deal number serves as the clock, and is set before the game is initialized and dealt so
    // that it can decide the cards.
    session.setClock(static_cast<float>(deal));
    if (session.initializeGame() != automation::kSuccess ||
        session.deal() != automation::kSuccess) {
      throw BotError("deal " + std::to_string(deal) +
                     " failed: " + automation::lastError().description);
    }
    FairBot::Options o = options;
    // Each deal gets its own seed, whatever deal the run began with: seed 1 and deal 5 give 7924.
    o.seed = options.seed * 7919u + static_cast<std::uint32_t>(deal);
    FairBot bot(session, o);
    const auto start = std::chrono::steady_clock::now();
    const bool won = bot.play();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.seconds += seconds;
    ++run.played;
    run.moves += bot.moves();
    if (won) ++run.won;
    progress << "deal " << deal << ": " << (won ? "won" : "lost") << " in " << bot.moves()
             << " moves, " << bot.solves() << " searches, " << static_cast<int>(seconds * 1000)
             << " ms\n";
  }
  return run;
}

}  // namespace kestrance::cli
