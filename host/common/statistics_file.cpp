#include "common/statistics_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "common/atomic_file.h"

namespace kestrance::hostkit {

namespace {

using nlohmann::json;
constexpr int kVersion = 1;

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
            {"bestStreak", s.bestStreak}};
  root["bestSeconds"] = s.bestSeconds ? json(*s.bestSeconds) : json(nullptr);
  root["fewestMoves"] = s.fewestMoves ? json(*s.fewestMoves) : json(nullptr);
  return root.dump() + "\n";
}

Statistics statisticsFromJson(std::string_view text) {
  const json root = json::parse(text, nullptr, false);
  Statistics s;
  if (!root.is_object() || root.value("version", json()) != json(kVersion)) return {};
  if (!count(root, "played", s.played) || !count(root, "won", s.won) ||
      !count(root, "currentStreak", s.currentStreak) || !count(root, "bestStreak", s.bestStreak) ||
      s.won > s.played || s.currentStreak > s.bestStreak || s.bestStreak > s.won) {
    return {};
  }
  if (const auto it = root.find("bestSeconds"); it != root.end() && it->is_number()) {
    const double seconds = it->get<double>();
    if (!std::isfinite(seconds) || seconds < 0) return {};
    s.bestSeconds = seconds;
  }
  if (const auto it = root.find("fewestMoves"); it != root.end() && it->is_number_integer()) {
    if (it->get<std::int64_t>() < 0) return {};
    s.fewestMoves = it->get<std::int64_t>();
  }
  return s;
}

Statistics readStatistics(const std::filesystem::path& path) {
  const auto text = readSmallFile(path, 1u << 16);
  return text ? statisticsFromJson(*text) : Statistics{};
}

bool writeStatistics(const std::filesystem::path& path, const Statistics& statistics) {
  // The record lives in the app's own data folder, made on the first write.
  return !writeFileAtomically(path, toJson(statistics), MissingFolder::Make);
}

}  // namespace kestrance::hostkit
