#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrance/automation/guid.h"

namespace kestrance::automation {

// The registry of in-process servers: a text file of keys (paths such as
// "CLSID\{...}\InprocServer32", compared case-insensitively) with named string values; the name ""
// is the key's default value. It lives at $KESTRANCE_REGISTRY, else
// $XDG_DATA_HOME/kestrance/registry, else ~/.local/share/kestrance/registry.
std::filesystem::path registryPath();

class Registry {
 public:
  // Reads the file; a missing file is an empty registry. A file that cannot be read or parsed
  // raises 5 "Invalid procedure call or argument" with the path and line in the description.
  static Registry load(const std::filesystem::path& path);
  // Writes the file whole through a temporary file in the same folder, so a reader never sees
  // half of it.
  void save(const std::filesystem::path& path) const;

  [[nodiscard]] std::optional<std::string> value(std::string_view key,
                                                 std::string_view name = {}) const;
  [[nodiscard]] bool hasKey(std::string_view key) const;
  void setValue(std::string_view key, std::string_view name, std::string value);
  // Removes the key and every key below it.
  void removeTree(std::string_view key);
  [[nodiscard]] std::vector<std::string> keys() const;

 private:
  struct Key {
    std::string path;                          // as first written
    std::map<std::string, std::string> values;  // by name as written
  };
  std::map<std::string, Key> keys_;  // by lower-case path
};

// What an in-process server writes about one of its classes.
struct ServerClass {
  Guid classId;
  std::string progId;          // e.g. "Kestrance.GamePlay"
  std::string description;     // the class's display name
  std::filesystem::path library;
  std::string threadingModel;  // e.g. "Apartment"
};
struct ServerInterface {
  Guid interfaceId;
  std::string name;  // e.g. "_GamePlay"
  Guid typeLibraryId;
  std::string typeLibraryVersion;
};
struct ServerTypeLibrary {
  Guid libraryId;
  std::string version;  // e.g. "23.1"
  std::string name;
  std::uint32_t locale = 0;
  std::filesystem::path library;
};

// Writes (or removes) the standard keys of a class, its interfaces and its type library, under the
// registry's file lock, so two servers registering at once lose nothing.
void registerServerClass(const ServerClass& cls, const std::vector<ServerInterface>& interfaces,
                         const std::optional<ServerTypeLibrary>& typeLibrary);
void unregisterServerClass(const ServerClass& cls, const std::vector<ServerInterface>& interfaces,
                           const std::optional<ServerTypeLibrary>& typeLibrary);

}  // namespace kestrance::automation
