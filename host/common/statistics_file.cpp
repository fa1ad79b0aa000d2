// SPDX-License-Identifier: MIT
#include "common/statistics_file.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/atomic_file.h"
#include "common/game_id.h"

namespace kestrance::hostkit {

namespace {

using nlohmann::json;
// Turns the player's record into JSON text and back, and keeps it in a file. Reading passes the
// file's text to a parser that checks the fields in turn and gives up at the first one it refuses,
// so no half-read record reaches the caller. Writing hands the whole text to the atomic writer.
// Both directions share this version number, and a file with a different one is refused.
constexpr int kVersion = 1;

// Returns false, with into untouched, when the field is absent, negative or not an integer; 3.0 is
// refused too, being a floating-point number in JSON.
bool count(const json& root, const char* name, std::int64_t& into) {
  const auto it = root.find(name);
  if (it == root.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0) return false;
  into = it->get<std::int64_t>();
  return true;
}

}  // namespace

std::string toJson(const Statistics& s) {
  json root{{"version", kVersion},
            {"played", s.played},
            {"won", s.won},
            {"currentStreak", s.currentStreak},
            {"bestStreak", s.bestStreak},
            {"bank", s.bank}};
  root["bestSeconds"] = s.bestSeconds ? json(*s.bestSeconds) : json(nullptr);
  root["fewestMoves"] = s.fewestMoves ? json(*s.fewestMoves) : json(nullptr);
  // Left out rather than written as null, because the reader refuses a lastCounted that is not a
  // string.
  if (s.lastCounted) root["lastCounted"] = *s.lastCounted;
  return root.dump() + "\n";
}

std::optional<Statistics> statisticsFromJson(std::string_view text, std::string* why) {
  const auto refuse = [why](std::string reason) -> std::optional<Statistics> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  // With exceptions turned off, bad text gives a discarded value to test instead of a throw.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return refuse("it is not JSON");
  if (!root.is_object()) return refuse("it is not a JSON object");
  // A missing version reads as null, which fails the comparison with kVersion below.
  const json version = root.value("version", json());
  if (version.is_number_integer() && version.get<std::int64_t>() > kVersion) {
    return refuse("it was written by a later version (version " + version.dump() + ")");
  }
  if (version != json(kVersion)) return refuse("it names no version this game reads");
  Statistics s;
  for (const auto& [name, into] :
       {std::pair{"played", &s.played}, std::pair{"won", &s.won},
        std::pair{"currentStreak", &s.currentStreak}, std::pair{"bestStreak", &s.bestStreak}}) {
    if (!count(root, name, *into)) return refuse(std::string("\"") + name + "\" is not a count");
  }
  // Keeps currentStreak <= bestStreak <= won <= played: 5 wins in 4 games, or a best streak of 6
  // with 5 wins, is refused.
  if (s.won > s.played || s.currentStreak > s.bestStreak || s.bestStreak > s.won) {
    return refuse("its figures do not add up");
  }
  // A record written before the bank was kept has none: nothing banked yet.
  if (const auto it = root.find("bank"); it != root.end()) {
    if (!it->is_number_integer()) return refuse("\"bank\" is not a whole number");
    s.bank = it->get<std::int64_t>();
  }
  // Null or another type leaves the best empty instead of refusing the file; a number is refused
  // when negative or not finite.
  if (const auto it = root.find("bestSeconds"); it != root.end() && it->is_number()) {
    const double seconds = it->get<double>();
    if (!std::isfinite(seconds) || seconds < 0) return refuse("\"bestSeconds\" is not a time");
    s.bestSeconds = seconds;
  }
  if (const auto it = root.find("fewestMoves"); it != root.end() && it->is_number_integer()) {
    if (it->get<std::int64_t>() < 0) return refuse("\"fewestMoves\" is not a count");
    s.fewestMoves = it->get<std::int64_t>();
  }
  if (const auto it = root.find("lastCounted"); it != root.end()) {
    if (!it->is_string() || !isGameId(it->get_ref<const std::string&>())) {
      return refuse("\"lastCounted\" is not a game's name");
    }
    s.lastCounted = it->get<std::string>();
  }
  return s;
}

StatisticsRead readStatistics(const std::filesystem::path& path) {
  ReadFailure failure;
  const auto text = readSmallFile(path, 1u << 16, &failure);
  if (!text) {
    // A missing file returns with no reason set, so a first run starts fresh with nothing refused;
    // other failures set unread.
    if (failure.missing) return {};
    return {{}, failure.why, true};
  }
  std::string why;
  if (auto statistics = statisticsFromJson(*text, &why)) return {*statistics, std::nullopt};
  return {{}, why};
}

std::optional<std::string> writeStatistics(const std::filesystem::path& path,
                                           const Statistics& statistics) {
  // The record lives in the app's own data folder, made on the first write.
  return writeFileAtomically(path, toJson(statistics), MissingFolder::Make);
}

}  // namespace kestrance::hostkit
