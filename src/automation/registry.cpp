// SPDX-License-Identifier: MIT
#include "kestrance/automation/registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "kestrance/automation/errors.h"
#include "kestrance/automation/object.h"

namespace kestrance::automation {

namespace {

// Holds registry keys and their named text values in memory, and reads and writes them as a text
// file of bracketed key lines, each followed by its name=value lines. Entries are stored under the
// lower-cased key path but remember the spelling they were first given, so lookups ignore ASCII
// case and a saved file keeps the spelling. Changes stay in memory until save() replaces the file
// as a whole. For creating objects, the system folders' files are layered first and the user's
// file last. Failures are raised as errors that name the file or key.
constexpr std::string_view kHeader = "; Kestrance registry of in-process servers";

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

[[noreturn]] void invalid(std::string description) {
  raise(static_cast<std::int32_t>(ErrorNumber::InvalidProcedureCall), std::move(description));
}

// The inverse of unquote(). Line breaks must be escaped because load() splits the file into lines
// before it looks at quotes.
std::string escaped(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + '"';
}

// Reads a quoted string at text[at]; returns the index just past its closing quote, or npos when
// the text there is not a well-formed quoted string.
std::size_t unquote(std::string_view text, std::size_t at, std::string& out) {
  if (at >= text.size() || text[at] != '"') {
    return std::string_view::npos;
  }
  out.clear();
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      return i + 1;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end has nothing to escape, so the string is malformed.
    if (++i == text.size()) {
      return std::string_view::npos;
    }
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      default:
        return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

// Key paths are written between brackets without escaping, so a line break or a ']' in one would
// make a file that load() refuses. The cast keeps bytes of 0x80 and above, negative where char is
// signed, from passing for control characters.
void checkKeyPath(std::string_view key) {
  if (key.empty()) {
    invalid("registry key path is empty");
  }
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < 0x20 || c == ']') {
      invalid("registry key path has a character it cannot hold: " + std::string(key));
    }
  }
}

// Reads errno, so it has to run before another call can change it.
std::string systemError(const std::filesystem::path& path, std::string_view what) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Removes a half-written temporary file and raises the failure that stopped it.
[[noreturn]] void abandon(const std::filesystem::path& temporary,
                          const std::filesystem::path& subject, std::string_view what) {
  // Built before the unlink, which may overwrite errno.
  const std::string description = systemError(subject, what);
  ::unlink(temporary.c_str());
  invalid(description);
}

// The whole registry file. Only a regular file is read: a FIFO or a device would block the reader
// (every creation and registration) or never end; it is opened without blocking and refused.
std::string readRegularFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    invalid(systemError(path, "cannot read registry"));
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the answer holds for the very file that is
  // read below.
  if (::fstat(fd, &info) != 0) {
    // Kept across close(), which may set errno itself and so change the reported reason.
    const int error = errno;
    ::close(fd);
    errno = error;
    invalid(systemError(path, "cannot read registry"));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    invalid("cannot read registry " + path.string() + ": not a regular file");
  }
  std::string content;
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      errno = error;
      invalid(systemError(path, "cannot read registry"));
    }
    content.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return content;
}

}  // namespace

// The first setting that applies wins: KESTRANCE_REGISTRY as the full file path, then
// XDG_DATA_HOME, then HOME, then the password database. A variable set to an empty text counts as
// unset.
std::filesystem::path registryPath() {
  if (const char* explicitPath = std::getenv("KESTRANCE_REGISTRY"); explicitPath && *explicitPath) {
    return explicitPath;
  }
  // The XDG base directory rules ignore a relative XDG_DATA_HOME.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME");
      dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "kestrance" / "registry";
  }
  std::filesystem::path home;
  if (const char* homeVar = std::getenv("HOME"); homeVar && *homeVar) {
    home = homeVar;
  } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
    home = entry->pw_dir;
  }
  return home / ".local" / "share" / "kestrance" / "registry";
}

std::vector<std::filesystem::path> systemRegistryFolders() {
  // An explicitly named registry stands alone, with no system files beneath it.
  if (const char* explicitPath = std::getenv("KESTRANCE_REGISTRY"); explicitPath && *explicitPath) {
    return {};
  }
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  const std::string list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  std::vector<std::filesystem::path> folders;
  std::size_t start = 0;
  while (start <= list.size()) {
    // For the last folder find() gives npos, which min() cuts to the list's length. "/a:/b" yields
    // 0 to 2 and 3 to 5; start then becomes 6, past the length of 5, and the loop ends.
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::filesystem::path folder = list.substr(start, end - start);
    if (folder.is_absolute()) folders.push_back(folder / "kestrance" / "registry.d");
    start = end + 1;
  }
  return folders;
}

// Replaces whole keys and does not merge their values: a key present in both keeps only the values
// from `over`.
void Registry::overlay(const Registry& over) {
  for (const auto& [lowered, key] : over.keys_) keys_.insert_or_assign(lowered, key);
}

Registry Registry::loadForCreation() {
  Registry registry;
  const auto folders = systemRegistryFolders();
  // The last folder first, so that each earlier one is laid over it.
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    std::error_code failure;
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened sets `failure` and gives an empty range, so a missing one is
    // simply skipped.
    for (const auto& entry : std::filesystem::directory_iterator(*folder, failure)) {
      if (entry.is_regular_file(failure)) files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes the outcome repeatable, with a later file name
    // overriding an earlier one.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) registry.overlay(load(file));
  }
  registry.overlay(load(registryPath()));
  return registry;
}

Registry Registry::load(const std::filesystem::path& path) {
  Registry registry;
  std::error_code status;
  // A missing file is an empty registry. When its existence cannot be determined, `status` is set
  // and the read below goes ahead.
  if (!std::filesystem::exists(path, status) && !status) {
    return registry;
  }
  std::istringstream in(readRegularFile(path));
  std::string line;
  // The key that value lines belong to; it is null until the first key line, so a value before it
  // is refused.
  Key* current = nullptr;
  for (std::size_t lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const auto corrupt = [&] {
      invalid("registry " + path.string() + " line " + std::to_string(lineNumber) +
              " is not a key or a value");
    };
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line.front() == ';') {
      continue;
    }
    if (line.front() == '[') {
      // The length test refuses "[]", a key with an empty path.
      if (line.back() != ']' || line.size() < 3) {
        corrupt();
      }
      const std::string keyPath = line.substr(1, line.size() - 2);
      if (keyPath.find(']') != std::string::npos) {
        corrupt();
      }
      // A key listed again, even in other letter case, continues the same entry and keeps the
      // first spelling.
      auto [entry, inserted] = registry.keys_.try_emplace(lowered(keyPath));
      if (inserted) {
        entry->second.path = keyPath;
      }
      current = &entry->second;
      continue;
    }
    if (current == nullptr) {
      corrupt();
    }
    std::string name;
    std::size_t at = 0;
    // '@' stands for the key's default value, stored under the empty name. A quoted empty name is
    // refused below, which leaves the default one written form.
    if (line.front() == '@') {
      at = 1;
    } else {
      at = unquote(line, 0, name);
      if (at == std::string::npos || name.empty()) {
        corrupt();
      }
    }
    std::string text;
    // Comparing with the line's length refuses both trailing text after the closing quote and a
    // malformed string, for which unquote() returns npos.
    if (at >= line.size() || line[at] != '=' || unquote(line, at + 1, text) != line.size()) {
      corrupt();
    }
    current->values[name] = std::move(text);
  }
  if (in.bad()) {
    invalid(systemError(path, "cannot read registry"));
  }
  return registry;
}

// Writes the full text to a temporary file and renames it over the old one, so a reader never
// meets a partly written registry.
void Registry::save(const std::filesystem::path& path) const {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [lowerPath, key] : keys_) {
    text += "\n[" + key.path + "]\n";
    for (const auto& [name, value] : key.values) {
      text += (name.empty() ? std::string("@") : escaped(name)) + "=" + escaped(value) + "\n";
    }
  }

  const auto folder = path.parent_path();
  std::error_code ignored;
  if (!folder.empty()) {
    // An error here is ignored because opening the temporary file then fails and reports it.
    std::filesystem::create_directories(folder, ignored);
  }
  auto temporary = path;
  // Placed in the target's own folder, since rename() cannot cross file systems; the process id
  // keeps two processes from writing the same temporary file.
  temporary += ".tmp-" + std::to_string(getpid());

  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    abandon(temporary, temporary, "cannot write registry");
  }
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      ::close(fd);
      abandon(temporary, temporary, "cannot write registry");
    }
    // write() may take only part of the text, and the next round goes on from there.
    written += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so that a crash leaves the old file or the new one, never a torn
  // one.
  if (::fsync(fd) != 0) {
    ::close(fd);
    abandon(temporary, temporary, "cannot write registry");
  }
  // close() can still report a write error, so it is checked before the old file is replaced.
  if (::close(fd) != 0) {
    abandon(temporary, temporary, "cannot write registry");
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    abandon(temporary, path, "cannot replace registry");
  }
}

std::optional<std::string> Registry::value(std::string_view key, std::string_view name) const {
  const auto found = keys_.find(lowered(key));
  if (found == keys_.end()) {
    return std::nullopt;
  }
  // Names keep their spelling in the map, so a match that ignores case needs a scan.
  for (const auto& [valueName, text] : found->second.values) {
    if (equalsIgnoringCase(valueName, name)) {
      return text;
    }
  }
  return std::nullopt;
}

// True only for a key with an entry of its own: setting a value on "A\B" does not make "A" a key.
bool Registry::hasKey(std::string_view key) const { return keys_.contains(lowered(key)); }

void Registry::setValue(std::string_view key, std::string_view name, std::string value) {
  checkKeyPath(key);
  auto [entry, inserted] = keys_.try_emplace(lowered(key));
  if (inserted) {
    entry->second.path = std::string(key);
  }
  auto& values = entry->second.values;
  // emplace() does not overwrite, so the old value goes first, under whatever case it was stored.
  // The name thus takes the newest spelling, while the key path keeps its first.
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (equalsIgnoringCase(it->first, name)) {
      values.erase(it);
      break;
    }
  }
  values.emplace(std::string(name), std::move(value));
}

void Registry::removeTree(std::string_view key) {
  const std::string root = lowered(key);
  // The trailing backslash limits the match to real subkeys: removing "A\B" takes "A\B\C" along
  // but leaves "A\BC".
  const std::string below = root + "\\";
  std::erase_if(keys_, [&](const auto& entry) {
    return entry.first == root || entry.first.starts_with(below);
  });
}

std::vector<std::string> Registry::keys() const {
  std::vector<std::string> out;
  out.reserve(keys_.size());
  for (const auto& entry : keys_) {
    out.push_back(entry.second.path);
  }
  return out;
}

}  // namespace kestrance::automation
