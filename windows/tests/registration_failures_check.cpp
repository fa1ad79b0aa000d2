// SPDX-License-Identifier: MIT
// DllRegisterServer of both DLLs, called as regsvr32 calls it, where a key it must write cannot
// be: the entry point returns its SELFREG_E_ code and leaves in the error information the key or
// type library that failed and the system's reason. Runs while neither DLL is registered.
#include <gtest/gtest.h>
#include <olectl.h>
#include <windows.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "kestrance/cards/identity.h"
#include "kestrance/component/identity.h"
#include "server/com_guid.h"
#include "tests/support/beside_this_program.h"
#include "tests/support/com_ref.h"

namespace {

using namespace kestrance;
using windows::testing::besideThisProgram;
using windows::testing::ComRef;

std::wstring wide(std::string_view text) { return {text.begin(), text.end()}; }

std::wstring guidText(const GUID& id) {
  wchar_t text[40] = {};
  StringFromGUID2(id, text, 40);
  return text;
}

std::wstring systemText(DWORD code) {
  wchar_t text[512] = {};
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, 512, nullptr);
  std::wstring result(text, length);
  while (!result.empty() && iswspace(result.back()) != 0) result.pop_back();
  return result;
}

struct BlockedRegistration {
  const char* name;
  const wchar_t* dll;
  std::wstring blockedKey;    // made volatile, so that no lasting key can be created under it
  HRESULT expected;           // what DllRegisterServer returns
  std::wstring namedInError;  // what the description must name
  bool namesRegistryError;    // whether it must carry the registry's own error as well
};

void PrintTo(const BlockedRegistration& blocked, std::ostream* out) { *out << blocked.name; }

class RegistrationFailure : public ::testing::TestWithParam<BlockedRegistration> {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(GetParam().dll);
    ASSERT_NE(module_, nullptr);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, GetParam().blockedKey.c_str());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, GetParam().blockedKey.c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, GetParam().blockedKey.c_str());
    // RegisterTypeLib keeps the interface keys it wrote before it failed, and unregistration
    // leaves a type library that is not registered alone.
    if (GetParam().expected == SELFREG_E_TYPELIB) {
      RegDeleteTreeW(HKEY_CLASSES_ROOT,
                     (L"Interface\\" + guidText(windows::comGuid(identity::kInterfaceId))).c_str());
    }
    if (module_ == nullptr) return;
    // What the failed registration wrote before it stopped goes, and nothing else fails.
    const auto unregister = entry("DllUnregisterServer");
    ASSERT_NE(unregister, nullptr);
    EXPECT_EQ(unregister(), S_OK);
    FreeLibrary(module_);
  }

  using Entry = HRESULT(STDAPICALLTYPE*)();
  [[nodiscard]] Entry entry(const char* name) const {
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

  HMODULE module_ = nullptr;
};

TEST_P(RegistrationFailure, SaysWhichKeyAndWhy) {
  const auto registerServer = entry("DllRegisterServer");
  ASSERT_NE(registerServer, nullptr);
  SetErrorInfo(0, nullptr);

  EXPECT_EQ(registerServer(), GetParam().expected);

  ComRef<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK) << "no error information";
  BSTR text = nullptr;
  ASSERT_HRESULT_SUCCEEDED(info->GetDescription(&text));
  const std::wstring description(text != nullptr ? text : L"");
  SysFreeString(text);
  std::printf("registration failure: %ls\n", description.c_str());
  EXPECT_EQ(description.rfind(L"DllRegisterServer failed: ", 0), 0U) << description;
  EXPECT_NE(description.find(GetParam().namedInError), std::wstring::npos) << description;
  if (GetParam().namesRegistryError) {
    const std::wstring reason = systemText(ERROR_CHILD_MUST_BE_VOLATILE);
    ASSERT_FALSE(reason.empty());
    EXPECT_NE(description.find(reason + L" (0x800703FD)"), std::wstring::npos) << description;
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothServers, RegistrationFailure,
    ::testing::Values(
        BlockedRegistration{
            "QCardProgId", L"QCard.dll", wide(cards::kProgId), SELFREG_E_CLASS,
            L"cannot create HKEY_CLASSES_ROOT\\" + wide(cards::kProgId) + L"\\CLSID", true},
        BlockedRegistration{
            "KestranceProgId", L"Kestrance.dll", wide(identity::kProgId), SELFREG_E_CLASS,
            L"cannot create HKEY_CLASSES_ROOT\\" + wide(identity::kProgId) + L"\\CLSID", true},
        // The type library writes its own keys; what it reports is its own HRESULT.
        BlockedRegistration{
            "KestranceTypeLibrary", L"Kestrance.dll",
            L"TypeLib\\" + guidText(windows::comGuid(identity::kLibraryId)), SELFREG_E_TYPELIB,
            L"cannot register the type library of " + besideThisProgram(L"Kestrance.dll"), false}),
    [](const ::testing::TestParamInfo<BlockedRegistration>& param) { return param.param.name; });

}  // namespace
