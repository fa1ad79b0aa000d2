// SPDX-License-Identifier: MIT
#include "kestrance/automation/server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_fixture.h"
#include "kestrance/automation/registry.h"
#include "kestrance/automation/status.h"
#include "kestrance/component/identity.h"

extern "C" {
// Exercises the entry points of the in-process server: registering and unregistering, creating the
// class from another process, and handing out the class factory. Each test points
// KESTRANCE_REGISTRY at its own file, which the entry points write and the tests read back with
// Registry::load. The client process finds the library through that same file, so registration has
// to come before runClient for it to succeed.
kestrance::automation::HResult DllRegisterServer();
kestrance::automation::HResult DllUnregisterServer();
kestrance::automation::HResult DllGetClassObject(const kestrance::automation::Guid*,
                                                 const kestrance::automation::Guid*, void**);
}

namespace kestrance::testing {
namespace {

namespace fs = std::filesystem;
using automation::Registry;

// Runs the remote client and returns what it printed.
std::string runClient(float clock) {
  // to_string writes six decimals, so 37000.5 is passed as 37000.500000 and the client reads back
  // the same float.
  const std::string command = std::string(KESTRANCE_REMOTE_CLIENT) + " " + std::to_string(clock);
  // The child inherits the environment, KESTRANCE_REGISTRY included. Only its standard output is
  // read here.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string out;
  std::array<char, 4096> buffer{};
  // fread returns 0 at the end of the output, which ends the loop; a shorter last block is
  // appended at its real length.
  while (const auto n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

// Gives each test a registry file of its own, named after the process id and the test, so that
// tests running side by side do not share one. TearDown also removes the lock file that lies
// beside it.
class ServerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    registry = fs::temp_directory_path() /
               ("kestrance-registry-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A file left by an earlier run with the same process id would make the checks see old keys.
    fs::remove(registry);
    ::setenv("KESTRANCE_REGISTRY", registry.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("KESTRANCE_REGISTRY");
    fs::remove(registry);
    fs::remove(registry.string() + ".lock");
    GameFixture::TearDown();
  }
  fs::path registry;
};

TEST_F(ServerTest, RegistrationWritesTheClassItsIdentifierInterfacesAndTypeLibrary) {
  ASSERT_EQ(DllRegisterServer(), automation::kOk);
  const auto r = Registry::load(registry);
  const auto clsid = identity::kClassId.toString();
  // Written out as text, because a comparison with the constant alone would follow any change to
  // it.
  EXPECT_EQ(clsid, "{63C3A79E-82F9-11D2-AA54-444553540000}");
  EXPECT_EQ(r.value("Kestrance.GamePlay\\CLSID"), clsid);
  EXPECT_EQ(r.value("CLSID\\" + clsid + "\\ProgID"), "Kestrance.GamePlay");
  const auto library = r.value("CLSID\\" + clsid + "\\InprocServer32");
  ASSERT_TRUE(library.has_value());
  EXPECT_TRUE(fs::path(*library).is_absolute());
  EXPECT_TRUE(fs::exists(*library));
  EXPECT_EQ(r.value("Interface\\{F187CE06-8DE2-11D2-AA54-444553540000}"), "_GamePlay");
  // Two interface ids carry the same name, and both must be registered.
  EXPECT_EQ(r.value("Interface\\{63C3A79D-82F9-11D2-AA54-444553540000}"), "_GamePlay");
  EXPECT_EQ(r.value("Interface\\{F187CE06-8DE2-11D2-AA54-444553540000}\\TypeLib"),
            "{315ACFBD-7A46-11D2-AA54-444553540000}");
  EXPECT_EQ(r.value("TypeLib\\{315ACFBD-7A46-11D2-AA54-444553540000}\\23.1"), "Kestrance");
  EXPECT_EQ(r.value("TypeLib\\{315ACFBD-7A46-11D2-AA54-444553540000}\\23.1\\409\\linux64"),
            library);

  ASSERT_EQ(DllUnregisterServer(), automation::kOk);
  // Unregistering must leave no key at all, not just remove the class.
  EXPECT_TRUE(Registry::load(registry).keys().empty());
}

TEST_F(ServerTest, AnotherProcessCreatesTheClassFromTheRegistryAndDealsAsADirectCallDoes) {
  ASSERT_EQ(DllRegisterServer(), automation::kOk);
  const float clock = 37000.5f;
  // The client deals in its own process with its own recording engine, so nothing is shared with
  // the local game but the clock value.
  const auto remote = runClient(clock);

  // The same clock and the same handle, 5, as the client uses; without them the recorded calls
  // could not match.
  host->clock = clock;
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(5), kSuccess);
  std::ostringstream local;
  for (const auto& call : engine().calls) local << call << '\n';
  // The client ends with a line for its failing Shuffle, so the expected text adds it after the
  // calls.
  local << "Shuffle 53: error 9 Subscript out of range\n";
  EXPECT_EQ(remote, local.str());

  ASSERT_EQ(DllUnregisterServer(), automation::kOk);
  const std::string failed = runClient(clock);
  // Searching backwards from position 0 can only match at the start, so a result of 0 means the
  // output begins with this text. The rest of the line is left open.
  EXPECT_EQ(failed.rfind("error 429 ActiveX component can't create object (Kestrance.GamePlay: "
                         "not registered in ",
                         0),
            0u)
      << failed;
}

// A registry that cannot be written: the failure code, and the reason in lastError(), naming the
// entry point, the file and what the system said.
TEST_F(ServerTest, RegistrationFailuresSayWhy) {
  const fs::path blocker = registry.string() + ".file";
  std::ofstream(blocker) << "a file where the registry's folder should be\n";
  // A path that runs through an ordinary file fails for every user, whereas a folder without write
  // permission would not stop root.
  const fs::path unwritable = blocker / "registry";
  ::setenv("KESTRANCE_REGISTRY", unwritable.c_str(), 1);
  for (const auto& [entryPoint, call] : {std::pair{"DllRegisterServer", &DllRegisterServer},
                                         std::pair{"DllUnregisterServer", &DllUnregisterServer}}) {
    SCOPED_TRACE(entryPoint);
    // Without this, the reason left by the first entry point could pass for that of the second.
    automation::clearLastError();
    EXPECT_EQ(call(), automation::kSelfRegisterClass);
    const std::string& why = automation::lastError().description;
    EXPECT_EQ(why.rfind(std::string(entryPoint) + " failed: ", 0), 0u) << why;
    EXPECT_NE(why.find(blocker.string()), std::string::npos) << why;
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
  }
  fs::remove(blocker);
  ::setenv("KESTRANCE_REGISTRY", registry.c_str(), 1);
  // With the good path back, registration succeeds and the old failure is gone from lastError().
  EXPECT_EQ(DllRegisterServer(), automation::kOk);
  EXPECT_EQ(automation::lastError().number, 0);
}

TEST_F(ServerTest, TheClassFactoryIsHandedOutOnlyForItsClassAndInterfaces) {
  void* factory = nullptr;
  EXPECT_EQ(DllGetClassObject(&identity::kClassId, &automation::kIidClassFactory, &factory),
            automation::kOk);
  EXPECT_NE(factory, nullptr);
  // The pointer still holds the factory from the call above, so the null check after this one
  // shows that a refusal clears it.
  EXPECT_EQ(DllGetClassObject(&identity::kInterfaceId, &automation::kIidClassFactory, &factory),
            automation::kClassNotAvailable);
  EXPECT_EQ(factory, nullptr);
  // The right class with an interface the factory does not offer gives a different code from a
  // wrong class.
  EXPECT_EQ(DllGetClassObject(&identity::kClassId, &automation::kIidDispatch, &factory),
            automation::kNoInterface);
  // With nowhere to put the result, the call must report that and not write through the null
  // pointer.
  EXPECT_EQ(DllGetClassObject(&identity::kClassId, &automation::kIidClassFactory, nullptr),
            automation::kPointer);
}

}  // namespace
}  // namespace kestrance::testing
