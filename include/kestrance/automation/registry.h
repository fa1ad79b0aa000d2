// SPDX-License-Identifier: MIT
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
//
// The file is UTF-8 text in the layout of a registry export, one item a line:
//
//   ; Kestrance registry of in-process servers
//
//   [CLSID\{63C3A79E-82F9-11D2-AA54-444553540000}\InprocServer32]
//   @="/usr/lib/libKestrance.so"
//   "ThreadingModel"="Apartment"
//
// A line "[path]" opens a key; the lines after it are its values, `@=` the default value and
// `"name"=` a named one. Names and values are quoted, with \\, \", \n, \r and \t escaped. Blank
// lines and lines that begin with ';' are ignored. Value names compare case-insensitively too.
// A key exists when it has been written; writing a key does not create the keys above it.
//
// The standard keys of a server class (registerServerClass):
//   CLSID\{clsid}                    @ = description
//   CLSID\{clsid}\InprocServer32     @ = absolute library path, "ThreadingModel"
//   CLSID\{clsid}\ProgID             @ = programmatic identifier
//   CLSID\{clsid}\TypeLib            @ = type library identifier (when there is one)
//   {progid}                         @ = description
//   {progid}\CLSID                   @ = clsid
//   Interface\{iid}                  @ = interface name
//   Interface\{iid}\TypeLib          @ = type library identifier, "Version"
//   TypeLib\{libid}\{version}        @ = type library name
//   TypeLib\{libid}\{version}\{locale in hex}\linux64   @ = absolute library path
// where "linux64" (or "linux32") names the platform of the library, as "win32" does on the
// platform that the scheme comes from.
std::filesystem::path registryPath();

// The registrations that packages ship, read-only: each regular file in kestrance/registry.d/
// under every folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset; relative folders
// are ignored), one class a file in the layout above. An earlier folder wins a key over a later
// one, and the user's file (registryPath) wins over them all when classes are created. None are
// read while $KESTRANCE_REGISTRY names the process's one registry.
std::vector<std::filesystem::path> systemRegistryFolders();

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
  // Every key of over replaces the same key here whole; the other keys stay.
  void overlay(const Registry& over);

  // What creation reads: the system's drop-ins (systemRegistryFolders), then the user's file over
  // them. A file that cannot be read or parsed raises as load does.
  static Registry loadForCreation();

 private:
  struct Key {
    std::string path;                           // as first written
    std::map<std::string, std::string> values;  // by name as written
  };
  std::map<std::string, Key> keys_;  // by lower-case path
};

// What an in-process server writes about one of its classes.
struct ServerClass {
  Guid classId;
  std::string progId;       // e.g. "Kestrance.GamePlay"
  std::string description;  // the class's display name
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
// registry's file lock (a file beside it with ".lock" added to its name), so two servers
// registering at once lose nothing. Library paths must be absolute (else 5). Removal leaves a
// programmatic identifier or an interface that another class or type library has registered since.
void registerServerClass(const ServerClass& cls, const std::vector<ServerInterface>& interfaces,
                         const std::optional<ServerTypeLibrary>& typeLibrary);
void unregisterServerClass(const ServerClass& cls, const std::vector<ServerInterface>& interfaces,
                           const std::optional<ServerTypeLibrary>& typeLibrary);

}  // namespace kestrance::automation
