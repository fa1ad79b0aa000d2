// SPDX-License-Identifier: MIT
#include "kestrance/automation/creation.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "automation/windows/dispatch_object.h"
#include "automation/windows/slim_lock.h"
#include "automation/windows/wide_text.h"
#include "kestrance/automation/errors.h"

namespace kestrance::automation {

namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

struct ProcessClasses {
  windows::SlimLock lock;
  std::map<std::string, ObjectFactory> byProgId;  // by lower-case identifier
};
ProcessClasses& processClasses() {
  static ProcessClasses classes;
  return classes;
}

// Every failure of a creation is error 429. Its description is the runtime's own text first, then
// which identifier failed and why, with the system's code, in parentheses. With
// KESTRANCE_TRACE_CREATION set the same goes to standard error as it happens.
[[noreturn]] void cannotCreate(std::string_view progId, std::string_view reason, HRESULT code) {
  char codeText[16];
  std::snprintf(codeText, sizeof codeText, "0x%08lX", static_cast<unsigned long>(code));
  if (const char* trace = std::getenv("KESTRANCE_TRACE_CREATION"); trace && *trace) {
    std::fprintf(stderr, "kestrance: cannot create \"%.*s\": %.*s (%s)\n",
                 static_cast<int>(progId.size()), progId.data(), static_cast<int>(reason.size()),
                 reason.data(), codeText);
  }
  const auto number = static_cast<std::int32_t>(ErrorNumber::CannotCreateObject);
  raise(number, std::string(standardDescription(number)) + " (" + std::string(progId) + ": " +
                    std::string(reason) + ", " + codeText + ")");
}

// The registry of the platform names the class and its server; COM loads the server, which must
// be initialised on the calling thread by the host, as for any automation client.
ObjectRef createFromServer(std::string_view progId) {
  const std::wstring name = windows::widen(progId);
  CLSID classId{};
  if (const HRESULT found = CLSIDFromProgID(name.c_str(), &classId); FAILED(found)) {
    cannotCreate(progId, "no class registered under this programmatic identifier", found);
  }
  IDispatch* dispatch = nullptr;
  if (const HRESULT created = CoCreateInstance(classId, nullptr, CLSCTX_SERVER, IID_IDispatch,
                                               reinterpret_cast<void**>(&dispatch));
      FAILED(created) || dispatch == nullptr) {
    cannotCreate(progId, "CoCreateInstance failed", created);
  }
  ObjectRef object;
  try {
    object = std::make_shared<windows::DispatchObject>(dispatch);
  } catch (...) {
    dispatch->Release();
    throw;
  }
  dispatch->Release();
  return object;
}

}  // namespace

void registerClass(std::string progId, ObjectFactory factory) {
  auto& classes = processClasses();
  const windows::SlimLock::Guard guard(classes.lock);
  classes.byProgId.insert_or_assign(lowered(progId), std::move(factory));
}

void unregisterClass(std::string_view progId) {
  auto& classes = processClasses();
  const windows::SlimLock::Guard guard(classes.lock);
  classes.byProgId.erase(lowered(progId));
}

ObjectRef createObject(std::string_view progId) {
  ObjectFactory factory;
  {
    auto& classes = processClasses();
    const windows::SlimLock::Guard guard(classes.lock);
    if (const auto found = classes.byProgId.find(lowered(progId));
        found != classes.byProgId.end()) {
      factory = found->second;
    }
  }
  if (!factory) return createFromServer(progId);

  ObjectRef object;
  try {
    object = factory();
  } catch (const std::exception& error) {
    cannotCreate(progId, std::string("class factory failed: ") + error.what(), E_FAIL);
  } catch (...) {
    cannotCreate(progId, "class factory failed", E_FAIL);
  }
  if (!object) cannotCreate(progId, "class factory created nothing", E_FAIL);
  return object;
}

}  // namespace kestrance::automation
