// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/statistics.h"

namespace kestrance::hostkit {

[[nodiscard]] std::string toJson(const Statistics& statistics);
// The record in a text, or nothing when the text is not a sound record; why, when given, is then
// told why ("it is not JSON", "it was written by a later version (version 2)", ...).
[[nodiscard]] std::optional<Statistics> statisticsFromJson(std::string_view text,
                                                           std::string* why = nullptr);

// What reading the record's file found. A missing file is fresh statistics; a file that is there
// but cannot be read or is not a sound record is refused, with the reason, and also reads as
// fresh statistics: the caller decides what becomes of the file, which holds the player's figures.
// A file that could not be read (unread) may well be sound: it is no damage.
struct StatisticsRead {
  Statistics statistics;
  std::optional<std::string> refused;
  bool unread = false;
};
[[nodiscard]] StatisticsRead readStatistics(const std::filesystem::path& path);
// The record written atomically, its folder made when missing. Nothing when it worked, else why
// not (the old file kept).
[[nodiscard]] std::optional<std::string> writeStatistics(const std::filesystem::path& path,
                                                         const Statistics& statistics);

}  // namespace kestrance::hostkit
