// SPDX-License-Identifier: MIT
// What a solver pays for the game as values: copying the board, listing its legal moves, and
// applying one to a copy, on a dealt board of our card engine's table model.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "allocation_counter.h"
#include "kestrance/automation/creation.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/component/game_play.h"
#include "kestrance/game/move.h"
#include "kestrance/game/session.h"

namespace {

using namespace kestrance;

// A board dealt from a fixed deck order, copied out of the game.
game::Board dealtBoard() {
  automation::registerClass("QCard.Class1",
                            [] { return std::make_shared<cards::CardEngineObject>(nullptr); });
  GamePlay play;
  game::Session session;
  if (play.InitializeGame() != 0 ||
      session.deal(1, game::dealOrder(game::orderedDeck(), 30000.0f)) != 0) {
    std::abort();
  }
  game::Board board = session.board();
  automation::unregisterClass("QCard.Class1");
  return board;
}

void allocationsPerIteration(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_BoardCopy(benchmark::State& state) {
  const game::Board board = dealtBoard();
  const auto before = bench::allocationCount();
  for (auto _ : state) {
    game::Board copy = board;
    benchmark::DoNotOptimize(copy);
  }
  allocationsPerIteration(state, before);
  state.counters["bytes"] = static_cast<double>(sizeof(game::Board));
}
BENCHMARK(BM_BoardCopy);

void BM_LegalMoves(benchmark::State& state) {
  const game::Board board = dealtBoard();
  const auto before = bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(game::legalMoves(board));
  allocationsPerIteration(state, before);
}
BENCHMARK(BM_LegalMoves);

// Every legal move of the deal in turn, each applied to a fresh copy.
void BM_CopyAndApply(benchmark::State& state) {
  const game::Board board = dealtBoard();
  const game::MoveList moves = game::legalMoves(board);
  std::size_t next = 0;
  const auto before = bench::allocationCount();
  for (auto _ : state) {
    game::Board copy = board;
    game::apply(copy, moves[next]);
    next = (next + 1) % moves.size();
    benchmark::DoNotOptimize(copy);
  }
  allocationsPerIteration(state, before);
}
BENCHMARK(BM_CopyAndApply);

}  // namespace
