// SPDX-License-Identifier: MIT
#include "kestrance/automation/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "test_support.h"

namespace kestrance::automation {
namespace {

using testing::raisedDescription;
using testing::raisedNumber;
using testing::ScopedEnv;

// Tests the text file that stands in for a class registry: reading, writing, finding its path, and
// adding or removing server classes. Registry objects work in memory and touch the disk only in
// load and save, while registerServerClass and unregisterServerClass change the file itself. Tests
// therefore load the file again to see the outcome of a registration. Key and value names ignore
// case, and bad input or an unusable file is expected to raise error 5. The last test runs several
// processes against one file.
ServerClass sampleClass(std::uint32_t n);

class RegistryFile : public testing::TemporaryRegistry {
 protected:
  // Binary mode keeps line endings exactly as given, and the temporary stream closes the file
  // before the function returns.
  void write(const std::string& text) { std::ofstream(registry_, std::ios::binary) << text; }
};

TEST_F(RegistryFile, MissingFileIsAnEmptyRegistry) {
  const Registry registry = Registry::load(registry_);
  EXPECT_TRUE(registry.keys().empty());
  EXPECT_FALSE(registry.value("CLSID"));
}

TEST_F(RegistryFile, ValuesSurviveASaveAndLoad) {
  Registry registry;
  registry.setValue("CLSID\\{1}\\InprocServer32", "", "/opt/lib/libserver.so");
  registry.setValue("CLSID\\{1}\\InprocServer32", "ThreadingModel", "Apartment");
  // Packs in the characters that the file format itself uses, such as quotes, backslashes, = and
  // ], together with line breaks. The final carriage return would be lost if the reader took it
  // for part of a CRLF line ending.
  const std::string awkward = "a \"quoted\" C:\\path\\ with = and ] and\nnew line\tand tab\r";
  registry.setValue("Odd", "name with \"quotes\" and =", awkward);
  registry.setValue("Empty", "", "");
  registry.save(registry_);

  const Registry loaded = Registry::load(registry_);
  EXPECT_EQ(loaded.value("CLSID\\{1}\\InprocServer32"), "/opt/lib/libserver.so");
  EXPECT_EQ(loaded.value("clsid\\{1}\\inprocserver32", "threadingmodel"), "Apartment");
  EXPECT_EQ(loaded.value("Odd", "name with \"quotes\" and ="), awkward);
  // A value that is present but empty differs from a missing one, which the next check expects to
  // be reported as no value.
  EXPECT_EQ(loaded.value("Empty"), "");
  EXPECT_FALSE(loaded.value("Odd"));  // no default value was written there
  // Keys come back sorted, not in the order written: Odd was set before Empty.
  EXPECT_EQ(loaded.keys(),
            (std::vector<std::string>{"CLSID\\{1}\\InprocServer32", "Empty", "Odd"}));
  // A save must not leave behind its temporary file, whose name carries the process id.
  EXPECT_FALSE(std::filesystem::exists(registry_.string() + ".tmp-" + std::to_string(getpid())));
}

TEST_F(RegistryFile, SettingAValueReplacesItWhateverItsCase) {
  Registry registry;
  registry.setValue("Key", "Version", "1.0");
  registry.setValue("KEY", "VERSION", "2.0");
  EXPECT_EQ(registry.value("key", "version"), "2.0");
  EXPECT_EQ(registry.keys(), std::vector<std::string>{"Key"});  // spelled as first written
}

TEST_F(RegistryFile, SaveCreatesTheFolder) {
  Registry registry;
  // Neither the folders deeper and still nor the file exist yet, so save has to create the whole
  // path.
  registry.setValue("A", "", "1");
  const auto nested = folder_ / "deeper" / "still" / "registry";
  registry.save(nested);
  EXPECT_EQ(Registry::load(nested).value("A"), "1");
}

TEST_F(RegistryFile, RemoveTreeTakesTheKeyAndWhatIsBelowItOnly) {
  Registry registry;
  // "CLSID\{A}X" begins with the same text as the removed key but is its sibling. It would be lost
  // if the comparison ignored the backslash that ends a path component.
  for (const char* key : {"CLSID\\{A}", "CLSID\\{A}\\InprocServer32", "CLSID\\{A}\\ProgID",
                          "CLSID\\{A}X", "CLSID\\{B}", "CLSID"}) {
    registry.setValue(key, "", "x");
  }
  registry.removeTree("clsid\\{a}");
  EXPECT_EQ(registry.keys(), (std::vector<std::string>{"CLSID", "CLSID\\{A}X", "CLSID\\{B}"}));
}

TEST_F(RegistryFile, KeyPathsThatTheFileCannotHoldAreRefused) {
  Registry registry;
  // A key is written as a line in square brackets, so an empty path, a closing bracket or a line
  // break could not be read back.
  for (const char* key : {"", "a]b", "line\nbreak"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(raisedNumber([&] { registry.setValue(key, "", "x"); }), 5);
  }
}

TEST_F(RegistryFile, CorruptFileRaisesWithPathAndLine) {
  const std::vector<std::string> corrupt{
      "@=\"value before any key\"\n",
      "[Key]\njust words\n",
      "[Key]\n\"unterminated=\"x\n",
      "[Key]\n@=\"bad escape \\q\"\n",
      "[Key]\n@=\"trailing\" junk\n",
      "[Key]\n\"\"=\"empty name\"\n",
      "[Key\n",
      "[]\n",
  };
  for (const auto& text : corrupt) {
    SCOPED_TRACE(text);
    // The comment and the blank line are valid, so the error must come from the text after them.
    write("; comment\n\n" + text);
    // The load is run twice because one helper returns the description and the other the number.
    const std::string description = raisedDescription([&] { (void)Registry::load(registry_); });
    EXPECT_EQ(raisedNumber([&] { (void)Registry::load(registry_); }), 5);
    EXPECT_NE(description.find(registry_.string()), std::string::npos) << description;
    EXPECT_NE(description.find("line "), std::string::npos) << description;
  }
}

TEST_F(RegistryFile, ReadsCrLfLinesAndComments) {
  write("; written elsewhere\r\n[Key]\r\n@=\"v\"\r\n; note\r\n\"N\"=\"w\"\r\n");
  const Registry registry = Registry::load(registry_);
  EXPECT_EQ(registry.value("Key"), "v");
  EXPECT_EQ(registry.value("Key", "N"), "w");
}

TEST_F(RegistryFile, UnreadableRegistryRaises) {
  std::filesystem::create_directory(registry_);  // a folder where the file should be
  EXPECT_EQ(raisedNumber([&] { (void)Registry::load(registry_); }), 5);
}

// A FIFO where the file should be would block every reader until some writer came; it is refused
// at once, by a load and by a registration alike.
TEST_F(RegistryFile, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(registry_.c_str(), 0600), 0);
  const std::string refused = "not a regular file";
  EXPECT_NE(raisedDescription([&] { (void)Registry::load(registry_); }).find(refused),
            std::string::npos);
  const ScopedEnv path("KESTRANCE_REGISTRY", registry_.string());
  // Registering also has to read the existing file first, so it meets the same refusal.
  EXPECT_NE(raisedDescription([] {
              registerServerClass(sampleClass(1), {}, std::nullopt);
            }).find(refused),
            std::string::npos);
}

TEST(RegistryPath, ExplicitPathThenXdgDataHomeThenHome) {
  {
    const ScopedEnv registry("KESTRANCE_REGISTRY", "/tmp/explicit");
    const ScopedEnv data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(registryPath(), "/tmp/explicit");
  }
  // With no explicit path the choice falls to the XDG variable and then to HOME, which is fixed
  // here so that the result does not depend on the user running the test.
  const ScopedEnv registry("KESTRANCE_REGISTRY", std::nullopt);
  const ScopedEnv home("HOME", "/home/player");
  {
    const ScopedEnv data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(registryPath(), "/data/kestrance/registry");
  }
  {
    const ScopedEnv data("XDG_DATA_HOME", "relative/data");  // ignored, as the XDG rules say
    EXPECT_EQ(registryPath(), "/home/player/.local/share/kestrance/registry");
  }
  const ScopedEnv data("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(registryPath(), "/home/player/.local/share/kestrance/registry");
}

ServerClass sampleClass(std::uint32_t n) {
  // The number goes into both the class identifier and the ProgID, so different numbers give
  // classes that share no key, though they name the same library.
  return {Guid{n, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}}, "Sample.Class" + std::to_string(n),
          "Sample class " + std::to_string(n), "/opt/sample/libsample.so", "Apartment"};
}

TEST_F(RegistryFile, RegisterWritesTheStandardKeys) {
  const ServerClass cls{*Guid::parse("{63C3A79E-82F9-11D2-AA54-444553540000}"), "Sample.GamePlay",
                        "GamePlay", "/opt/lib/libsample.so", "Apartment"};
  const Guid libId = *Guid::parse("{315ACFBD-7A46-11D2-AA54-444553540000}");
  const ServerInterface iface{*Guid::parse("{F187CE06-8DE2-11D2-AA54-444553540000}"), "_GamePlay",
                              libId, "23.1"};
  // The language 0x0409 becomes the key part 409, in hexadecimal without the leading zero.
  const ServerTypeLibrary lib{libId, "23.1", "Sample", 0x0409, "/opt/lib/libsample.so"};
  registerServerClass(cls, {iface}, lib);

  const Registry r = Registry::load(registry_);
  struct Expected {
    const char* key;
    const char* name;
    const char* value;
  };
  const std::vector<Expected> expected{
      {"CLSID\\{63C3A79E-82F9-11D2-AA54-444553540000}", "", "GamePlay"},
      {"CLSID\\{63C3A79E-82F9-11D2-AA54-444553540000}\\InprocServer32", "",
       "/opt/lib/libsample.so"},
      {"CLSID\\{63C3A79E-82F9-11D2-AA54-444553540000}\\InprocServer32", "ThreadingModel",
       "Apartment"},
      {"CLSID\\{63C3A79E-82F9-11D2-AA54-444553540000}\\ProgID", "", "Sample.GamePlay"},
      {"CLSID\\{63C3A79E-82F9-11D2-AA54-444553540000}\\TypeLib", "",
       "{315ACFBD-7A46-11D2-AA54-444553540000}"},
      {"Sample.GamePlay", "", "GamePlay"},
      {"Sample.GamePlay\\CLSID", "", "{63C3A79E-82F9-11D2-AA54-444553540000}"},
      {"Interface\\{F187CE06-8DE2-11D2-AA54-444553540000}", "", "_GamePlay"},
      {"Interface\\{F187CE06-8DE2-11D2-AA54-444553540000}\\TypeLib", "",
       "{315ACFBD-7A46-11D2-AA54-444553540000}"},
      {"Interface\\{F187CE06-8DE2-11D2-AA54-444553540000}\\TypeLib", "Version", "23.1"},
      {"TypeLib\\{315ACFBD-7A46-11D2-AA54-444553540000}\\23.1", "", "Sample"},
      {"TypeLib\\{315ACFBD-7A46-11D2-AA54-444553540000}\\23.1\\409\\linux64", "",
       "/opt/lib/libsample.so"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(std::string(e.key) + " " + e.name);
    EXPECT_EQ(r.value(e.key, e.name), e.value);
  }
  // The twelve values above lie in ten keys, because ThreadingModel and Version share a key with a
  // default value.
  EXPECT_EQ(r.keys().size(), 10U);  // nothing written beyond the standard keys

  // Given the same description, removal must undo the registration completely, including the
  // interface and type library keys.
  unregisterServerClass(cls, {iface}, lib);
  EXPECT_TRUE(Registry::load(registry_).keys().empty());
}

TEST_F(RegistryFile, UnregisterLeavesOtherClassesAlone) {
  registerServerClass(sampleClass(1), {}, std::nullopt);
  registerServerClass(sampleClass(2), {}, std::nullopt);
  unregisterServerClass(sampleClass(1), {}, std::nullopt);
  const auto after = Registry::load(registry_);
  EXPECT_FALSE(after.hasKey("Sample.Class1"));
  EXPECT_FALSE(after.hasKey("CLSID\\" + sampleClass(1).classId.toString()));
  EXPECT_EQ(after.value("Sample.Class2\\CLSID"), sampleClass(2).classId.toString());
  EXPECT_EQ(after.value("CLSID\\" + sampleClass(2).classId.toString() + "\\InprocServer32"),
            "/opt/sample/libsample.so");
  // A class without a type library takes five keys: its CLSID key with InprocServer32 and ProgID
  // below it, and the ProgID key with CLSID below it.
  EXPECT_EQ(after.keys().size(), 5U);
}

TEST_F(RegistryFile, UnregisterKeepsAProgIdThatAnotherClassTookOver) {
  auto first = sampleClass(1);
  auto second = sampleClass(2);
  // Both classes now claim one ProgID, and the later registration points it at the second class.
  // Unregistering the first must notice that the ProgID no longer leads to it and leave it in
  // place.
  second.progId = first.progId;
  registerServerClass(first, {}, std::nullopt);
  registerServerClass(second, {}, std::nullopt);
  unregisterServerClass(first, {}, std::nullopt);
  EXPECT_EQ(Registry::load(registry_).value(first.progId + "\\CLSID"), second.classId.toString());
}

TEST_F(RegistryFile, RelativeLibraryPathIsRefused) {
  auto cls = sampleClass(1);
  cls.library = "libsample.so";
  EXPECT_EQ(raisedNumber([&] { registerServerClass(cls, {}, std::nullopt); }), 5);
  // The refusal has to come before anything is written, so no registry file may appear.
  EXPECT_FALSE(std::filesystem::exists(registry_));
}

// Servers registering at the same moment from different processes must not lose each other's
// keys: each read-modify-write of the file holds the lock.
TEST_F(RegistryFile, ConcurrentRegistrationsFromManyProcessesAllLand) {
  constexpr int kProcesses = 8;
  constexpr int kClassesEach = 5;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      // No exception may leave this block: it would carry the child process back into the test
      // framework, which would go on running there as a second copy of the parent.
      try {
        for (int c = 0; c < kClassesEach; ++c) {
          // Numbers the classes without overlap across the processes: process 2, class 3 gives 2 *
          // 5 + 3 = 13, and together they cover 0 to 39.
          registerServerClass(sampleClass(static_cast<std::uint32_t>(p * kClassesEach + c)), {},
                              std::nullopt);
        }
      } catch (...) {
        code = 1;
      }
      // Unlike exit, _exit skips the exit handlers and stdio buffers inherited from the parent, so
      // buffered test output is not written twice.
      _exit(code);
    }
    children.push_back(pid);
  }
  // Waits for the children first, since the registry is complete only when the last of them has
  // finished.
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit status has meaning only for a process that ended normally, so WIFEXITED is tested
    // first; a child killed by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto registry = Registry::load(registry_);
  // A lost update would show as a missing ProgID: if two processes read the same old file, the
  // later save would drop the class that the other one had added.
  for (std::uint32_t n = 0; n < kProcesses * kClassesEach; ++n) {
    EXPECT_EQ(registry.value(sampleClass(n).progId + "\\CLSID"), sampleClass(n).classId.toString())
        << n;
  }
}

}  // namespace
}  // namespace kestrance::automation
