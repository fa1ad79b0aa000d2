// SPDX-License-Identifier: MIT
#include "server/class_factory.h"

#include "server/server_module.h"

namespace kestrance::windows {

// Creates the server's objects through the function it was given, and lets COM hold the DLL loaded
// through LockServer(). QueryInterface() adds no reference, since AddRef() and Release() count
// nothing here.
HRESULT ClassFactory::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *out = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // create_ has no parameter for an outer object, so aggregation cannot be offered.
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  return create_(iid, out);
}

HRESULT ClassFactory::LockServer(BOOL lock) {
  if (lock) {
    serverCounter().lock();
  } else {
    serverCounter().unlock();
  }
  return S_OK;
}

}  // namespace kestrance::windows
