#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/statistics.h"

namespace kestrance::hostkit {

[[nodiscard]] std::string toJson(const Statistics& statistics);
// Nothing (fresh statistics) from a text that is not a sound record: the record is the player's,
// never worth refusing to start over.
[[nodiscard]] Statistics statisticsFromJson(std::string_view text);

// The record in a file, written atomically; a missing or damaged file reads as fresh statistics.
[[nodiscard]] Statistics readStatistics(const std::filesystem::path& path);
[[nodiscard]] bool writeStatistics(const std::filesystem::path& path, const Statistics& statistics);

}  // namespace kestrance::hostkit
