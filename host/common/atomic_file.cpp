// SPDX-License-Identifier: MIT
#include "common/atomic_file.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace kestrance::hostkit {

namespace {

// What the stream's last failure was, as the system says it; streams keep no reason themselves.
std::string lastSystemError(int error) {
  return error != 0 ? std::generic_category().message(error) : "input/output error";
}

}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view text, MissingFolder folder) {
  std::error_code error;
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
  if (folder == MissingFolder::Make) std::filesystem::create_directories(parent, error);
  const auto parentStatus = std::filesystem::status(parent, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(parentStatus)) {
    return std::make_error_code(std::errc::not_a_directory).message();
  }
  std::filesystem::path temporary = path;
  temporary += ".tmp" + std::to_string(std::random_device{}());
  {
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      const std::string why = lastSystemError(errno);
      out.close();
      std::filesystem::remove(temporary, error);
      return why;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    const std::string why = error.message();
    std::filesystem::remove(temporary, error);
    return why;
  }
  return std::nullopt;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* failure) {
  const auto fail = [&](std::string why) -> std::optional<std::string> {
    if (failure) *failure = std::move(why);
    return std::nullopt;
  };
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return fail(error.message());
  if (std::filesystem::is_directory(status)) {
    return fail(std::make_error_code(std::errc::is_a_directory).message());
  }
  // A device or a pipe could feed the reader without end.
  if (!std::filesystem::is_regular_file(status)) return fail("it is not a regular file");
  const auto size = std::filesystem::file_size(path, error);
  if (error) return fail(error.message());
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
  if (size > maxBytes) return fail(tooLarge);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(lastSystemError(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return fail(lastSystemError(errno));
  std::string read = std::move(text).str();
  if (read.size() > maxBytes) return fail(tooLarge);
  return read;
}

}  // namespace kestrance::hostkit
