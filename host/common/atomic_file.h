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

// Every file the hosts keep is written here, whole or not at all, and durably: the text goes to a
// nameless file in the target's folder, which is flushed to the disk, named and renamed over the
// target, and the folder is flushed too, so a crash or a power cut leaves the old file or the new
// one. A path that is a symbolic link is written through (the link stays); an existing file keeps
// its mode (and owner, where that may be set). Temporary files of writers that were killed are
// removed. Nothing when it worked, else why not (the old file kept), e.g. "No space left on
// device".
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                             std::string_view text,
                                                             MissingFolder folder);

// Whether writeFileAtomically could write path now, tried by making (and dropping) a nameless
// file in its folder: nothing when it could, else why not. For a tool that must not do hours of
// work for a file it cannot write.
[[nodiscard]] std::optional<std::string> checkWritable(const std::filesystem::path& path);

// Why a file could not be read: the system's reason, or that it is no regular file or too large.
// Such a file is unread, not damaged: its text may be sound.
struct ReadFailure {
  std::string why;  // "No such file or directory", "Input/output error", "Is a directory", ...
  bool missing = false;
};

// The file's text, or nothing when it cannot be read or is larger than maxBytes; failure, when
// given, is then told why ("No such file or directory", "Is a directory", "it is not a regular
// file", "it is larger than N bytes", "Input/output error", ...). A device or a pipe is never
// read: it could feed the reader without end or block it.
[[nodiscard]] std::optional<std::string> readSmallFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes,
                                                       ReadFailure* failure = nullptr);

// Renames a file that cannot be used out of the way of the next start, to "<name><suffix>", or,
// when that name is taken, "<name><suffix>.2", ".3", ... up to ".99": an earlier file set aside is
// never written over. The name it now has, or why it could not be renamed (the file left as it
// is).
struct SetAside {
  std::optional<std::filesystem::path> kept;
  std::string why;
};
[[nodiscard]] SetAside setFileAside(const std::filesystem::path& file, std::string_view suffix);

}  // namespace kestrance::hostkit
