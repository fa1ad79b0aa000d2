// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace kestrance::windows {

// The class factory of a server's one class, kept by the DLL for the life of the process. Its
// references do not keep the DLL loaded; its locks do.
class ClassFactory final : public IClassFactory {
 public:
  using Create = HRESULT (*)(REFIID iid, void** out) noexcept;
  explicit constexpr ClassFactory(Create create) noexcept : create_(create) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  Create create_;
};

}  // namespace kestrance::windows
