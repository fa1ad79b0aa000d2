// SPDX-License-Identifier: MIT
#include "kestrance/automation/creation.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include "kestrance/automation/errors.h"
#include "kestrance/automation/registry.h"
#include "kestrance/automation/server.h"

namespace kestrance::automation {

namespace {

std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

struct ProcessClasses {
  std::mutex mutex;
  std::map<std::string, ObjectFactory> byProgId;  // by lower-case identifier
};
ProcessClasses& processClasses() {
  static ProcessClasses classes;
  return classes;
}

// Every failure of a creation is error 429. Its description is the runtime's own text first, so
// hosts that compare it still match, then which identifier failed and why, in parentheses. With
// KESTRANCE_TRACE_CREATION set the same line also goes to standard error as it happens.
[[noreturn]] void cannotCreate(std::string_view progId, std::string_view reason) {
  if (const char* trace = std::getenv("KESTRANCE_TRACE_CREATION"); trace && *trace) {
    std::fprintf(stderr, "kestrance: cannot create \"%.*s\": %.*s\n",
                 static_cast<int>(progId.size()), progId.data(), static_cast<int>(reason.size()),
                 reason.data());
  }
  const auto number = static_cast<std::int32_t>(ErrorNumber::CannotCreateObject);
  raise(number, std::string(standardDescription(number)) + " (" + std::string(progId) + ": " +
                    std::string(reason) + ")");
}

// Runs a class factory: whatever it throws, or an empty object, is a creation that failed.
template <class Make>
ObjectRef madeBy(std::string_view progId, Make&& make) {
  ObjectRef object;
  try {
    object = make();
  } catch (const std::exception& error) {
    cannotCreate(progId, std::string("class factory failed: ") + error.what());
  } catch (...) {
    cannotCreate(progId, "class factory failed");
  }
  if (!object) cannotCreate(progId, "class factory created nothing");
  return object;
}

#ifndef __EMSCRIPTEN__
// Server libraries stay loaded for the life of the process: objects and factories they handed out
// may outlive any one creation, and the runtime never unloads a server behind its objects' backs.
struct LoadedLibraries {
  std::mutex mutex;
  std::map<std::string, void*> byPath;
};
LoadedLibraries& loadedLibraries() {
  static LoadedLibraries libraries;
  return libraries;
}

void* loadLibrary(std::string_view progId, const std::string& path) {
  auto& libraries = loadedLibraries();
  const std::lock_guard guard(libraries.mutex);
  if (const auto found = libraries.byPath.find(path); found != libraries.byPath.end()) {
    return found->second;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    cannotCreate(progId,
                 std::string("cannot load ") + path + ": " + (reason ? reason : "dlopen failed"));
  }
  libraries.byPath.emplace(path, handle);
  return handle;
}

ObjectRef createFromServer(std::string_view progId) {
  Registry registry;
  try {
    registry = Registry::loadForCreation();
  } catch (const RuntimeError& error) {
    cannotCreate(progId, error.description());
  }
  const auto classText = registry.value(std::string(progId) + "\\CLSID");
  if (!classText) {
    cannotCreate(progId, "not registered in " + registryPath().string());
  }
  const auto classId = Guid::parse(*classText);
  if (!classId) {
    cannotCreate(progId, "malformed class identifier " + *classText);
  }
  const auto library = registry.value("CLSID\\" + classId->toString() + "\\InprocServer32");
  if (!library || library->empty()) {
    cannotCreate(progId, "no in-process server for " + classId->toString());
  }
  // dlopen searches for a bare or relative name; a registered server is named by where it lies.
  if (!std::filesystem::path(*library).is_absolute()) {
    cannotCreate(progId, "server path is not absolute: " + *library);
  }

  void* handle = loadLibrary(progId, *library);
  const auto getClassObject =
      reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
  if (getClassObject == nullptr) {
    const char* reason = dlerror();
    cannotCreate(progId, *library + " has no DllGetClassObject" +
                             (reason ? std::string(": ") + reason : std::string()));
  }

  void* factoryPointer = nullptr;
  const HResult result = getClassObject(&*classId, &kIidClassFactory, &factoryPointer);
  // A server that reports success but hands out nothing has failed too; it says so, not "0x0".
  if (result == kOk && factoryPointer == nullptr) {
    cannotCreate(progId, *library + " reported success but handed out no class factory");
  }
  if (result != kOk || factoryPointer == nullptr) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    cannotCreate(progId, *library + " refused its class factory: " + code);
  }
  auto* factory = static_cast<ClassFactory*>(factoryPointer);
  return madeBy(progId, [factory] { return factory->createInstance(); });
}
#else
// A WebAssembly module loads no libraries: every class it can create is registered in it.
ObjectRef createFromServer(std::string_view progId) {
  cannotCreate(progId, "not registered in this module, which loads no server libraries");
}
#endif

}  // namespace

void registerClass(std::string progId, ObjectFactory factory) {
  auto& classes = processClasses();
  const std::lock_guard guard(classes.mutex);
  classes.byProgId.insert_or_assign(lowered(std::move(progId)), std::move(factory));
}

void unregisterClass(std::string_view progId) {
  auto& classes = processClasses();
  const std::lock_guard guard(classes.mutex);
  classes.byProgId.erase(lowered(std::string(progId)));
}

ObjectRef createObject(std::string_view progId) {
  ObjectFactory factory;
  {
    auto& classes = processClasses();
    const std::lock_guard guard(classes.mutex);
    if (const auto found = classes.byProgId.find(lowered(std::string(progId)));
        found != classes.byProgId.end()) {
      factory = found->second;
    }
  }
  if (!factory) {
    return createFromServer(progId);
  }
  return madeBy(progId, factory);
}

}  // namespace kestrance::automation
