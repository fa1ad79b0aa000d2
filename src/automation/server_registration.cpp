// SPDX-License-Identifier: MIT
// The standard keys that an in-process server writes about its classes, written under a lock so
// that servers registering at the same time do not lose each other's keys.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kestrance/automation/errors.h"
#include "kestrance/automation/registry.h"

namespace kestrance::automation {

namespace {

// An exclusive flock on a file beside the registry, held for one read-modify-write. The registry
// file itself is replaced by a rename, so it cannot carry the lock.
class RegistryLock {
 public:
  explicit RegistryLock(const std::filesystem::path& registry) {
    auto lockPath = registry;
    lockPath += ".lock";
    std::error_code ignored;
    if (!registry.parent_path().empty()) {
      std::filesystem::create_directories(registry.parent_path(), ignored);
    }
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      fail(lockPath);
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fail(lockPath);
      }
    }
  }
  ~RegistryLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

 private:
  [[noreturn]] static void fail(const std::filesystem::path& lockPath) {
    raise(static_cast<std::int32_t>(ErrorNumber::InvalidProcedureCall),
          "cannot lock registry " + lockPath.string() + ": " + std::strerror(errno));
  }

  int fd_ = -1;
};

std::string classKey(const ServerClass& cls) { return "CLSID\\" + cls.classId.toString(); }
std::string interfaceKey(const ServerInterface& i) {
  return "Interface\\" + i.interfaceId.toString();
}
std::string typeLibraryKey(const ServerTypeLibrary& lib) {
  return "TypeLib\\" + lib.libraryId.toString() + "\\" + lib.version;
}

// The type library's platform key: "win32" and "win64" on the platform the scheme comes from,
// "linux64" (or "linux32") for a library built for this one.
constexpr const char* kTypeLibraryPlatform = sizeof(void*) == 8 ? "linux64" : "linux32";

std::string localeKey(std::uint32_t locale) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(locale));
  return text;
}

void requireAbsolute(const std::filesystem::path& library) {
  if (!library.is_absolute()) {
    raise(static_cast<std::int32_t>(ErrorNumber::InvalidProcedureCall),
          "server library path is not absolute: " + library.string());
  }
}

}  // namespace

void registerServerClass(const ServerClass& cls, const std::vector<ServerInterface>& interfaces,
                         const std::optional<ServerTypeLibrary>& typeLibrary) {
  requireAbsolute(cls.library);
  if (typeLibrary) {
    requireAbsolute(typeLibrary->library);
  }
  const auto path = registryPath();
  const RegistryLock lock(path);
  Registry registry = Registry::load(path);

  const std::string key = classKey(cls);
  registry.setValue(key, "", cls.description);
  registry.setValue(key + "\\InprocServer32", "", cls.library.string());
  if (!cls.threadingModel.empty()) {
    registry.setValue(key + "\\InprocServer32", "ThreadingModel", cls.threadingModel);
  }
  registry.setValue(key + "\\ProgID", "", cls.progId);
  if (typeLibrary) {
    registry.setValue(key + "\\TypeLib", "", typeLibrary->libraryId.toString());
  }
  registry.setValue(cls.progId, "", cls.description);
  registry.setValue(cls.progId + "\\CLSID", "", cls.classId.toString());

  for (const auto& i : interfaces) {
    registry.setValue(interfaceKey(i), "", i.name);
    registry.setValue(interfaceKey(i) + "\\TypeLib", "", i.typeLibraryId.toString());
    registry.setValue(interfaceKey(i) + "\\TypeLib", "Version", i.typeLibraryVersion);
  }
  if (typeLibrary) {
    const std::string libKey = typeLibraryKey(*typeLibrary);
    registry.setValue(libKey, "", typeLibrary->name);
    registry.setValue(libKey + "\\" + localeKey(typeLibrary->locale) + "\\" + kTypeLibraryPlatform,
                      "", typeLibrary->library.string());
  }
  registry.save(path);
}

void unregisterServerClass(const ServerClass& cls, const std::vector<ServerInterface>& interfaces,
                           const std::optional<ServerTypeLibrary>& typeLibrary) {
  const auto path = registryPath();
  const RegistryLock lock(path);
  Registry registry = Registry::load(path);

  registry.removeTree(classKey(cls));
  // A programmatic identifier that another class has taken over since is that class's now.
  const auto progIdClass = registry.value(cls.progId + "\\CLSID");
  if (!progIdClass || Guid::parse(*progIdClass) == cls.classId) {
    registry.removeTree(cls.progId);
  }
  for (const auto& i : interfaces) {
    const auto owner = registry.value(interfaceKey(i) + "\\TypeLib");
    if (!owner || Guid::parse(*owner) == i.typeLibraryId) {
      registry.removeTree(interfaceKey(i));
    }
  }
  if (typeLibrary) {
    registry.removeTree(typeLibraryKey(*typeLibrary));
  }
  registry.save(path);
}

}  // namespace kestrance::automation
