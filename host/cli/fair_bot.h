// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

#include "cli/session.h"
#include "kestrance/solver/position.h"
#include "kestrance/solver/solver.h"

namespace kestrance::cli {

// A player that sees only what the table shows and what it has seen before: the face-up cards,
// the foundations, the waste's top, and each stock card once it has been dealt (it remembers
// where in the stock's round each one came). It never reads a face-down card or the stock's
// order. Before each move it has no plan for, it deals the unseen cards at random into the
// places it cannot see, a number of times, solves each such table, and plays the first move that
// most winning lines share; it follows that line until a card it had not seen shows up.
class FairBot {
 public:
  struct Options {
    int samples = 8;
    solver::Limits limits{20'000, 0.05};
    std::uint32_t seed = 1;
    long mostMoves = 3000;  // a game not over by then is lost
    // Told of every table the bot makes up from what it has seen, before it is used; for tests
    // of what the bot can know.
    std::function<void(const solver::Position&)> onSample;
  };

  FairBot(Session& session, Options options);

  // Plays the dealt game to its end; true when won. Throws BotError when a move fails.
  bool play();
  [[nodiscard]] long moves() const { return moves_; }
  [[nodiscard]] long solves() const { return solves_; }

 private:
  // A card of the stock's round, in dealing order; 0 while unseen.
  struct RingSlot {
    solver::Card card = 0;
  };

  [[nodiscard]] solver::Position sampled(std::mt19937& random) const;
  [[nodiscard]] std::vector<solver::Step> plan();
  void perform(const solver::Position& view, const solver::Step& step);
  [[nodiscard]] bool sawSomethingNew() const;

  Session& session_;
  Options options_;
  std::mt19937 random_;
  std::vector<RingSlot> ring_;                    // the stock's round: the waste bottom first
  int dealt_ = 0;                                 // the ring's cards now on the waste
  std::array<int, solver::kColumnCount> down_{};  // face-down cards of each column
  long moves_ = 0;
  long solves_ = 0;
};

struct FairRun {
  int played = 0;
  int won = 0;
  double seconds = 0;
  long moves = 0;
};

// Plays numbered deals first to first + games - 1, a line each on progress.
FairRun playFairGames(Session& session, int first, int games, const FairBot::Options& options,
                      std::ostream& progress);

}  // namespace kestrance::cli
