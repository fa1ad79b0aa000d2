// SPDX-License-Identifier: MIT
#include "common/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace kestrance::hostkit {

namespace {

std::string systemMessage(int error) { return std::generic_category().message(error); }

// Closes the descriptor it holds when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  [[nodiscard]] int get() const noexcept { return fd_; }
  [[nodiscard]] bool valid() const noexcept { return fd_ >= 0; }
  // The close's own error, which a write may report only there (a full disk on some systems).
  int close() noexcept {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The file a path names once its symbolic links are followed (the last one may dangle: the write
// then makes the file it points to).
std::filesystem::path throughLinks(std::filesystem::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// "<name>.tmp-<pid>-<n>": the writer's process id, so that a later writer can tell a killed
// writer's leftovers from a live writer's file.
constexpr std::string_view kTemporaryMark = ".tmp-";

// Removes the temporary files that writers of this name left when they were killed: those whose
// process is gone, and the older kind "<name>.tmp<digits>", which named no process.
void removeLeftovers(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (!entry.starts_with(name)) continue;
    const std::string_view rest = std::string_view(entry).substr(name.size());
    bool leftover = false;
    if (rest.starts_with(kTemporaryMark)) {
      const std::string_view numbers = rest.substr(kTemporaryMark.size());
      const auto dash = numbers.find('-');
      const std::string pid(numbers.substr(0, dash));
      if (dash != std::string_view::npos && !pid.empty() &&
          pid.find_first_not_of("0123456789") == std::string::npos && pid.size() < 10) {
        leftover = ::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH;
      }
    } else if (rest.starts_with(".tmp") && rest.size() > 4) {
      leftover = rest.substr(4).find_first_not_of("0123456789") == std::string_view::npos;
    }
    std::error_code ignored;
    if (leftover && it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view text, MissingFolder folder) {
  const std::filesystem::path target = throughLinks(path);
  std::error_code error;
  const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : ".";
  if (folder == MissingFolder::Make) std::filesystem::create_directories(parent, error);
  const auto parentStatus = std::filesystem::status(parent, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(parentStatus)) {
    return systemMessage(ENOTDIR);
  }
  const std::string name = target.filename().string();
  removeLeftovers(parent, name);

  // Nameless until it is whole, so a writer killed before then leaves nothing behind.
  int fd = ::open(parent.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  const bool nameless = fd >= 0;
  const std::filesystem::path temporary =
      parent / (name + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                std::to_string(std::random_device{}()));
  // A file system without nameless files gets a named one.
  if (!nameless) fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  Descriptor file(fd);
  if (!file.valid()) return systemMessage(errno);
  const auto abandon = [&](int why) -> std::optional<std::string> {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return systemMessage(why);
  };
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // The player's choice of who may read the file outlives the write. Only the owner or root
    // may give the file away, so a failed chown is no failure.
    if (::fchmod(file.get(), old.st_mode & 07777) != 0) return abandon(errno);
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      (void)::fchown(file.get(), old.st_uid, old.st_gid);
    }
  }
  if (!writeAll(file.get(), text) || ::fsync(file.get()) != 0) return abandon(errno);
  if (nameless) {
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      return systemMessage(errno);
    }
  }
  if (file.close() != 0) return abandon(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(errno);
  // The rename itself is kept only once the folder is on the disk.
  const Descriptor directory(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.valid() || ::fsync(directory.get()) != 0) return systemMessage(errno);
  return std::nullopt;
}

std::optional<std::string> checkWritable(const std::filesystem::path& path) {
  const std::filesystem::path target = throughLinks(path);
  const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : ".";
  std::error_code error;
  if (std::filesystem::is_directory(target, error)) return systemMessage(EISDIR);
  const auto parentStatus = std::filesystem::status(parent, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(parentStatus)) return systemMessage(ENOTDIR);
  Descriptor probe(::open(parent.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (probe.valid()) return std::nullopt;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return systemMessage(errno);
  const std::filesystem::path temporary =
      parent / (target.filename().string() + std::string(kTemporaryMark) +
                std::to_string(::getpid()) + "-probe");
  Descriptor named(::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
  if (!named.valid()) return systemMessage(errno);
  (void)::unlink(temporary.c_str());
  return std::nullopt;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         ReadFailure* failure) {
  const auto fail = [&](int error, std::string why = {}) -> std::optional<std::string> {
    if (failure) {
      failure->why = why.empty() ? systemMessage(error) : std::move(why);
      failure->missing = error == ENOENT || error == ENOTDIR;  // nothing is there
    }
    return std::nullopt;
  };
  // Opened without waiting, so that a pipe with no writer cannot block the open; refused below.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) return fail(errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return fail(errno);
  if (S_ISDIR(status.st_mode)) return fail(EISDIR);
  if (!S_ISREG(status.st_mode)) return fail(0, "it is not a regular file");
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return fail(0, tooLarge);
  // Every read is checked: a read error part-way is the system's error, never a short text that
  // would then look damaged.
  std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == text.size()) {
      if (text.size() > maxBytes) return fail(0, tooLarge);
      text.resize(std::min(maxBytes + 1, text.size() * 2));
    }
    const ssize_t n = ::read(file.get(), text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes) return fail(0, tooLarge);
  text.resize(have);
  return text;
}

SetAside setFileAside(const std::filesystem::path& file, std::string_view suffix) {
  std::string why = "no free name";
  for (int number = 1; number <= 99; ++number) {
    std::filesystem::path aside = file;
    aside += suffix;
    if (number > 1) aside += '.' + std::to_string(number);
#ifdef RENAME_NOREPLACE
    // Never over a file already there: an earlier file set aside is the player's too.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return {aside, {}};
    }
    int error = errno;
#else
    int error = ENOSYS;  // a C library without renameat2 (the web build's): the link below
#endif
    if (error == EINVAL || error == ENOSYS) {
      // A file system that cannot rename without replacing: a new link cannot replace either.
      if (::link(file.c_str(), aside.c_str()) == 0) {
        if (::unlink(file.c_str()) == 0) return {aside, {}};
        error = errno;
        (void)::unlink(aside.c_str());
        return {std::nullopt, systemMessage(error)};
      }
      error = errno;
    }
    if (error != EEXIST) return {std::nullopt, systemMessage(error)};
    why = "every name up to " + aside.filename().string() + " is taken";
  }
  return {std::nullopt, why};
}

}  // namespace kestrance::hostkit
