// SPDX-License-Identifier: MIT
// Both in-process servers in one process, as a host that links libKestrance and loads libQCard.so
// has them: each registers its own file (neither takes the other's entry points for its own), by
// the soname path that a minor upgrade keeps, and each class is then created from the registry.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "kestrance/automation.h"
#include "kestrance/cards/identity.h"
#include "kestrance/component/identity.h"

// libKestrance's own entry point, linked in as a host links the library.
extern "C" kestrance::automation::HResult DllRegisterServer();

namespace kestrance {
namespace {

namespace fs = std::filesystem;

class TwoServers : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/two-servers-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    setenv("KESTRANCE_REGISTRY", (folder_ / "registry").c_str(), 1);
    qcard_ = dlopen(KESTRANCE_QCARD_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(qcard_, nullptr) << dlerror();
  }
  void TearDown() override {
    unsetenv("KESTRANCE_REGISTRY");
    fs::remove_all(folder_);
  }
  [[nodiscard]] std::string serverOf(const automation::Guid& classId) const {
    return automation::Registry::load(folder_ / "registry")
        .value("CLSID\\" + classId.toString() + "\\InprocServer32")
        .value_or("(none)");
  }
  fs::path folder_;
  void* qcard_ = nullptr;
};

TEST_F(TwoServers, EachRegistersItsOwnFileAndBothClassesAreCreated) {
  auto* registerQCard =
      reinterpret_cast<automation::DllRegisterServerFn>(dlsym(qcard_, "DllRegisterServer"));
  ASSERT_NE(registerQCard, nullptr);
  ASSERT_EQ(registerQCard(), automation::kOk) << automation::lastError().description;
  ASSERT_EQ(DllRegisterServer(), automation::kOk) << automation::lastError().description;

  EXPECT_EQ(fs::path(serverOf(cards::kClassId)), fs::path(KESTRANCE_QCARD_LIBRARY));
  // The soname, not the real file behind it.
  EXPECT_EQ(fs::path(serverOf(identity::kClassId)).filename(), KESTRANCE_SONAME);
  EXPECT_TRUE(fs::exists(serverOf(identity::kClassId)));

  // Nothing of this process answers for QCard.Class1 but the registry.
  automation::unregisterClass(cards::kProgId);
  EXPECT_NO_THROW(automation::createObject(cards::kProgId)) << automation::lastError().description;
  EXPECT_NO_THROW(automation::createObject(identity::kProgId));
}

}  // namespace
}  // namespace kestrance
