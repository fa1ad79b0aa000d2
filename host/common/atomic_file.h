// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrance::hostkit {

// Whether a write may make the folder it goes into. Only the app's own data folder is made; a path
// the player typed must name a folder that is there, so a mistyped one fails instead of growing a
// tree of folders.
enum class MissingFolder : std::uint8_t { Refuse, Make };

// Writes the file whole or not at all: a temporary file in the same folder, flushed, then renamed
// over the old one. Nothing when it worked, else why not (the old file kept), e.g. "No such file
// or directory".
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                             std::string_view text,
                                                             MissingFolder folder);

// The file's text, or nothing when it cannot be read or is larger than maxBytes; failure, when
// given, is then told why ("No such file or directory", "Is a directory", "it is not a regular
// file", "it is larger than N bytes", ...).
[[nodiscard]] std::optional<std::string> readSmallFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes,
                                                       std::string* failure = nullptr);

}  // namespace kestrance::hostkit
