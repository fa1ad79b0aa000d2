// SPDX-License-Identifier: MIT
// The two DLL files themselves: the version resource and type library that Kestrance.dll carries,
// the exports by name, and the object and lock counting behind DllCanUnloadNow.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kestrance/cards/identity.h"
#include "kestrance/component/identity.h"
#include "server/com_guid.h"
#include "tests/support/beside_this_program.h"
#include "tests/support/com_ref.h"

namespace {

using namespace kestrance;
using windows::comGuid;
using windows::testing::besideThisProgram;
using windows::testing::ComRef;

// Widens each char separately and decodes nothing, so it gives the right text for ASCII input
// only.
std::wstring wide(std::string_view text) { return {text.begin(), text.end()}; }

// Reads the version resource from the DLL's file without loading the DLL. The pointers that query
// returns lead into data_, so they are valid no longer than the test's fixture.
class VersionResource : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring path = besideThisProgram(L"Kestrance.dll");
    DWORD ignored = 0;
    // Returns 0 on failure, which covers both an absent file and a file with no version resource.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_NE(size, 0U) << "Kestrance.dll has no version resource";
    data_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data_.data()));
  }
  // Returns null when the block does not exist, so callers assert before they dereference. The
  // length is in bytes for the root and Translation blocks, but in characters for a string value.
  // T is not checked against the block, so the caller must name the type stored there.
  template <class T>
  const T* query(const std::wstring& block, UINT* length = nullptr) {
    void* found = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(data_.data(), block.c_str(), &found, &size)) return nullptr;
    if (length != nullptr) *length = size;
    return static_cast<const T*>(found);
  }
  std::vector<unsigned char> data_;
};

TEST_F(VersionResource, TheFixedPartNamesADllOf32BitWindowsVersion1) {
  // The single backslash is the root block, which holds the fixed part.
  const auto* fixed = query<VS_FIXEDFILEINFO>(L"\\");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDU);
  const auto versionOf = [](DWORD ms, DWORD ls) {
    // Each DWORD packs two 16-bit parts, the higher one first: 0x00010002 gives 1, 2. Four parts
    // in a vector let one comparison report the whole version.
    return std::vector<unsigned>{HIWORD(ms), LOWORD(ms), HIWORD(ls), LOWORD(ls)};
  };
  // Copied into the vector type that versionOf returns, so that the two compare directly.
  const std::vector<unsigned> expectedFile(identity::kFileVersion.begin(),
                                           identity::kFileVersion.end());
  const std::vector<unsigned> expectedProduct(identity::kProductVersion.begin(),
                                              identity::kProductVersion.end());
  EXPECT_EQ(versionOf(fixed->dwFileVersionMS, fixed->dwFileVersionLS), expectedFile);
  EXPECT_EQ(versionOf(fixed->dwProductVersionMS, fixed->dwProductVersionLS), expectedProduct);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  // Only the flag bits set in the mask are meaningful, so the rest are masked out before the
  // check.
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0U);
  std::printf("version: file %u.%u.%u.%u, product %u.%u.%u.%u, os 0x%lX, type %lu, flags 0x%lX\n",
              HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
              HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS),
              HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
              HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS), fixed->dwFileOS,
              fixed->dwFileType, fixed->dwFileFlags);
}

TEST_F(VersionResource, TheStringTableIsUSEnglishInUnicodeWithEveryField) {
  UINT length = 0;
  const auto* translation = query<WORD>(L"\\VarFileInfo\\Translation", &length);
  ASSERT_NE(translation, nullptr);
  // Four bytes are one pair of WORDs, the language and then the code page; the two reads below
  // need that many.
  ASSERT_GE(length, 4U);
  EXPECT_EQ(translation[0], identity::kVersionLanguage);
  EXPECT_EQ(translation[1], identity::kVersionCodePage);

  for (const auto& field : identity::kVersionStrings) {
    // The table's name is the same pair in hexadecimal: 0409 is US English and 04B0 is 1200,
    // Unicode. If the language or code page changed, this path would have to change with it.
    const std::wstring block = L"\\StringFileInfo\\040904B0\\" + wide(field.name);
    UINT size = 0;
    const auto* value = query<wchar_t>(block, &size);
    ASSERT_NE(value, nullptr) << field.name << " is missing";
    // For an empty value the size is 0 and the pointer is not read.
    const std::wstring text = size == 0 ? std::wstring() : std::wstring(value);
    EXPECT_EQ(text, wide(field.value)) << field.name;
    // The name is printed with an explicit length, so it need not end in a null character.
    std::printf("version string: %.*s = \"%ls\"\n", static_cast<int>(field.name.size()),
                field.name.data(), text.c_str());
  }
}

// Beside the fields of the identity, the copyright of the MIT licence that the file ships under.
TEST_F(VersionResource, TheStringTableCarriesTheLegalCopyright) {
  UINT size = 0;
  const auto* value = query<wchar_t>(L"\\StringFileInfo\\040904B0\\LegalCopyright", &size);
  ASSERT_NE(value, nullptr) << "LegalCopyright is missing";
  EXPECT_EQ(std::wstring(value), L"Copyright (c) 2026 the Kestrance authors. MIT licence.");
}

TEST(TypeLibraryResource, IsCarriedAsTypelibOneLanguageNeutral) {
  // As a data file the DLL is mapped for its resources alone, and its DllMain does not run.
  HMODULE module = LoadLibraryExW(besideThisProgram(L"Kestrance.dll").c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  // FindResourceExW takes the type before the name, the reverse of FindResourceW.
  EXPECT_NE(FindResourceExW(module, L"TYPELIB", MAKEINTRESOURCEW(1),
                            MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)),
            nullptr);
  FreeLibrary(module);
}

struct Server {
  const wchar_t* file;
  // The class that this DLL's own DllGetClassObject must accept.
  GUID classId;
};

void PrintTo(const Server& server, std::ostream* out) {
  *out << std::string(server.file, server.file + wcslen(server.file));
}

// Loads the DLL by its path beside the program and calls its exports directly, so no registration
// is needed. COM references held by a test body are released when the body ends, before TearDown
// unloads the code they point to.
class ServerEntryPoints : public ::testing::TestWithParam<Server> {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(besideThisProgram(GetParam().file).c_str());
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }
  template <class Function>
  Function entry(const char* name) {
    // Goes through void* because a direct cast between unrelated function pointer types draws
    // compiler warnings. A missing export comes back as null.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }
  HMODULE module_ = nullptr;
};

TEST_P(ServerEntryPoints, AreExportedByName) {
  for (const char* name :
       {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"}) {
    EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
  }
}

TEST_P(ServerEntryPoints, TheLibraryMayUnloadOnlyWithNoObjectAndNoLockLeft) {
  using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
  using CanUnloadNow = HRESULT(WINAPI*)();
  const auto getClassObject = entry<GetClassObject>("DllGetClassObject");
  const auto canUnloadNow = entry<CanUnloadNow>("DllCanUnloadNow");
  ASSERT_NE(getClassObject, nullptr);
  ASSERT_NE(canUnloadNow, nullptr);

  ComRef<IClassFactory> factory;
  ASSERT_EQ(getClassObject(GetParam().classId, IID_IClassFactory, factory.putVoid()), S_OK);
  // The factory is still held here, yet the answer is S_OK: a live class factory does not count,
  // only objects and locks do.
  EXPECT_EQ(canUnloadNow(), S_OK);

  ComRef<IDispatch> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, object.putVoid()), S_OK);
  EXPECT_EQ(canUnloadNow(), S_FALSE) << "an object is alive";
  // Dropping the last reference must bring the count back to zero at once.
  object.reset();
  EXPECT_EQ(canUnloadNow(), S_OK);

  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(canUnloadNow(), S_FALSE) << "the factory is locked";
  // Locks are counted, so each LockServer(TRUE) needs its LockServer(FALSE).
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(canUnloadNow(), S_OK);

  ComRef<IUnknown> aggregated;
  // Any non-null outer object asks for aggregation; the factory serves as one because it is at
  // hand.
  EXPECT_EQ(factory->CreateInstance(factory.get(), IID_IUnknown, aggregated.putVoid()),
            CLASS_E_NOAGGREGATION);
  ComRef<IClassFactory> other;
  // An interface identifier passed as the class identifier names no class that the DLL serves.
  EXPECT_EQ(getClassObject(IID_IDispatch, IID_IClassFactory, other.putVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
}

INSTANTIATE_TEST_SUITE_P(BothServers, ServerEntryPoints,
                         ::testing::Values(Server{L"Kestrance.dll", comGuid(identity::kClassId)},
                                           Server{L"QCard.dll", comGuid(cards::kClassId)}),
                         [](const auto& info) {
                           // The index follows the order of the values above. The file names
                           // cannot be used, as googletest does not allow a dot in a test name.
                           return info.index == 0 ? std::string("Kestrance") : "QCard";
                         });

}  // namespace
