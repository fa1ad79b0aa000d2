// SPDX-License-Identifier: MIT
// The kill loop's writer: writes the statistics and the saved game in turn, without end, through
// the very functions the desktop window uses, each write one game more than the last, so that a
// kill at any moment must leave both files whole and neither behind what was written before.
//   kestrance_write_loop FOLDER        writes until killed
//   kestrance_write_loop FOLDER once   writes one round and ends
//   kestrance_write_loop FOLDER check  prints "<played> <moves>" of the files, or fails
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "common/numbered_deal.h"
#include "common/saved_game.h"
#include "common/statistics_file.h"
#include "kestrance/game/board.h"
#include "kestrance/game/dealt_board.h"

namespace {

using namespace kestrance;

// The first `count` moves of a fixed line of play on deal 7 (the first legal move each time).
std::vector<game::Move> movesOfDeal7(std::size_t count) {
  game::Board board = game::dealtBoard(hostkit::numberedDeal(7));
  std::vector<game::Move> moves;
  while (moves.size() < count) {
    const game::MoveList legal = game::legalMoves(board);
    if (legal.empty()) break;
    moves.push_back(legal[0]);
    game::apply(board, legal[0]);
  }
  return moves;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  const auto statisticsFile = folder / "statistics.json";
  const auto savedGameFile = folder / "saved-game.json";
  if (argc > 2 && std::string_view(argv[2]) == "check") {
    const hostkit::StatisticsRead read = hostkit::readStatistics(statisticsFile);
    if (read.refused) {
      std::fprintf(stderr, "statistics refused: %s\n", read.refused->c_str());
      return 1;
    }
    std::size_t moves = 0;
    if (std::filesystem::exists(savedGameFile)) {
      try {
        moves = hostkit::readSavedGame(savedGameFile).moves.size();
      } catch (const hostkit::SavedGameError& e) {
        std::fprintf(stderr, "saved game refused: %s\n", e.what());
        return 1;
      }
    }
    std::printf("%lld %zu\n", static_cast<long long>(read.statistics.played), moves);
    return 0;
  }
  hostkit::Statistics statistics = hostkit::readStatistics(statisticsFile).statistics;
  const std::vector<game::Move> line = movesOfDeal7(60);
  hostkit::SavedGame saved;
  saved.dealNumber = 7;
  saved.deck = hostkit::numberedDeal(7);
  const bool once = argc > 2 && std::string_view(argv[2]) == "once";
  for (std::size_t i = 0;; ++i) {
    statistics.recordLoss();
    if (const auto why = hostkit::writeStatistics(statisticsFile, statistics)) {
      std::fprintf(stderr, "%s\n", why->c_str());
      return 1;
    }
    saved.moves.assign(line.begin(), line.begin() + static_cast<long>(i % line.size()) + 1);
    hostkit::writeSavedGame(savedGameFile, saved);
    if (once) return 0;
  }
}
