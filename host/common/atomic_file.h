#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrance::hostkit {

// Writes the file whole or not at all: a temporary file in the same folder, flushed, then renamed
// over the old one; the folder is made when missing. False (the old file kept) when it cannot.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view text);

// The file's text, or nothing when it cannot be read or is larger than maxBytes.
[[nodiscard]] std::optional<std::string> readSmallFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes);

}  // namespace kestrance::hostkit
