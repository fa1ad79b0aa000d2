// SPDX-License-Identifier: MIT
// Feeds the hosts' loaders what a disk may hold: the first byte picks one, the rest is the file's
// text. The saved game, the statistics record and the census's result records each refuse what
// they cannot use with a reason and nothing else; what they accept must survive being written
// and read again unchanged (a finding aborts, which libFuzzer keeps as a crash).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/solve_census.h"
#include "common/saved_game.h"
#include "common/statistics_file.h"

namespace {

using namespace kestrance;

[[noreturn]] void finding(const char* loader, const std::string& what) {
  std::fprintf(stderr, "kestrance fuzz: %s: %s\n", loader, what.c_str());
  std::abort();
}

void savedGame(std::string_view text) {
  hostkit::SavedGame game;
  try {
    game = hostkit::parseSavedGame(text);
  } catch (const hostkit::SavedGameError&) {
    return;  // refused, with its reason
  }
  const std::string written = hostkit::toJson(game);
  try {
    if (hostkit::parseSavedGame(written) != game) finding("saved game", "read back differs");
  } catch (const hostkit::SavedGameError& e) {
    finding("saved game", std::string("its own text is refused: ") + e.what());
  }
}

void statistics(std::string_view text) {
  std::string why;
  const auto record = hostkit::statisticsFromJson(text, &why);
  if (!record) {
    if (why.empty()) finding("statistics", "refused without a reason");
    return;
  }
  const auto again = hostkit::statisticsFromJson(hostkit::toJson(*record), &why);
  if (!again) finding("statistics", "its own text is refused: " + why);
  if (*again != *record) finding("statistics", "read back differs");
}

void censusRecords(std::string_view text) {
  std::vector<cli::DealRecord> records;
  try {
    std::istringstream in{std::string(text)};
    records = cli::readRecords(in, "fuzz");
  } catch (const cli::CensusError&) {
    return;
  }
  std::stringstream written;
  cli::writeRecords(records, {1000, 1.0}, written);
  std::vector<cli::DealRecord> again;
  try {
    again = cli::readRecords(written, "written");
  } catch (const cli::CensusError& e) {
    finding("census records", std::string("their own text is refused: ") + e.what());
  }
  if (again.size() != records.size()) finding("census records", "a record was lost");
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& a = records[i];
    const auto& b = again[i];
    // Seconds are written to the microsecond; everything else exactly.
    if (a.deal != b.deal || a.verdict != b.verdict || a.states != b.states || a.steps != b.steps ||
        a.peakBytes != b.peakBytes) {
      finding("census records", "record " + std::to_string(i + 1) + " reads back differently");
    }
  }
  (void)cli::figuresOf(records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  switch (bytes[0] % 3) {
    case 0:
      savedGame(text);
      break;
    case 1:
      statistics(text);
      break;
    default:
      censusRecords(text);
      break;
  }
  return 0;
}
