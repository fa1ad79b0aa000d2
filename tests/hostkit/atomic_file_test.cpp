// SPDX-License-Identifier: MIT
// The one writer of the hosts' files and the reader beside it: a write keeps the target's mode,
// goes through a symbolic link, and removes what killed writers left; a read error is the
// system's error; a file set aside never goes over an earlier one.
#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kestrance::hostkit::testing {
namespace {

// Gives each test an empty folder. The process id in its name keeps test processes running side by
// side apart, and SetUp first removes whatever an earlier process with the same id left.
class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kestrance-atomic-file-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A failed read becomes a marker text, so the comparison fails and shows it instead of the test
  // ending in an exception.
  [[nodiscard]] std::string text(const std::filesystem::path& file) const {
    const auto read = readSmallFile(file, 1 << 20);
    return read.value_or("<unread>");
  }
  // Counts every name directly in the folder, links included, so a stray temporary file shows
  // whatever it is called.
  [[nodiscard]] std::size_t entries() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) {
      ++count;
    }
    return count;
  }

  std::filesystem::path folder_;
};

TEST_F(AtomicFileTest, AWriteKeepsTheModeGoesThroughALinkAndLeavesNothingElse) {
  const auto real = folder_ / "real.json";
  ASSERT_EQ(writeFileAtomically(real, "one", MissingFolder::Refuse), std::nullopt);
  // A mode other than the 0644 that a new file commonly gets, so that a replacement with default
  // permissions would be noticed.
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const auto link = folder_ / "link.json";
  // The link's relative target is resolved from the link's own folder, not from the working
  // directory.
  std::filesystem::create_symlink("real.json", link);

  ASSERT_EQ(writeFileAtomically(link, "two", MissingFolder::Refuse), std::nullopt);
  // Renaming a new file over the link itself would turn it into a regular file and leave real.json
  // at "one".
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(text(real), "two");
  struct stat status {};
  ASSERT_EQ(::stat(real.c_str(), &status), 0);
  // st_mode also holds the file type; the mask leaves only the permission bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), 2u) << "no temporary file stays";
}

TEST_F(AtomicFileTest, AWriteRemovesWhatKilledWritersLeftAndNothingOfALiveOne) {
  const auto file = folder_ / "saved-game.json";
  // Process ids above the kernel's limit (4194304) belong to no process.
  const auto dead = folder_ / "saved-game.json.tmp-4999999-17";
  // A second form of temporary name, without the dashes, which the write must remove as well.
  const auto older = folder_ / "saved-game.json.tmp1234567";
  // This test's own process is certainly running, so its id marks a file whose writer is alive.
  const auto live = folder_ / ("saved-game.json.tmp-" + std::to_string(::getpid()) + "-3");
  const auto other = folder_ / "statistics.json.tmp-4999999-17";
  // Each stream is a temporary that closes its file at the end of the statement, before the write
  // below looks at the folder.
  for (const auto& left : {dead, older, live, other}) std::ofstream(left) << "half";

  ASSERT_EQ(writeFileAtomically(file, "whole", MissingFolder::Refuse), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_FALSE(std::filesystem::exists(older));
  EXPECT_TRUE(std::filesystem::exists(live)) << "a live writer's file is its own";
  EXPECT_TRUE(std::filesystem::exists(other)) << "another file's leftovers are its writer's";
  EXPECT_EQ(text(file), "whole");
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  const auto file = folder_ / "in-the-way";
  // A folder that is not empty cannot be replaced by renaming a file onto it.
  std::filesystem::create_directories(file / "inside");
  EXPECT_EQ(writeFileAtomically(file, "text", MissingFolder::Refuse), "Is a directory");
  EXPECT_EQ(writeFileAtomically(folder_ / "no" / "file", "text", MissingFolder::Refuse),
            "No such file or directory");
  // Only the folder in the way remains: neither failed write left a temporary file, and Refuse did
  // not create the missing folder "no".
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AReadErrorIsTheSystemsErrorAndSpecialFilesAreNeverRead) {
  const auto mem = folder_ / "mem";
  // Reading /proc/self/mem at offset 0 fails with EIO: a regular file whose read fails.
  std::filesystem::create_symlink("/proc/self/mem", mem);
  // A plain open of a fifo for reading waits for a writer, and none ever comes here, so a reader
  // that did so would hang the test.
  const auto fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::filesystem::path file;
    const char* why;
    bool missing;
  } cases[] = {
      {mem, "Input/output error", false},
      {fifo, "it is not a regular file", false},
      {"/dev/zero", "it is not a regular file", false},
      {folder_, "Is a directory", false},
      {folder_ / "none", "No such file or directory", true},
  };
  for (const auto& [file, why, missing] : cases) {
    // A fresh record for each case, so no reason or missing flag carries over from the one before.
    ReadFailure failure;
    EXPECT_EQ(readSmallFile(file, 1 << 20, &failure), std::nullopt) << file;
    EXPECT_EQ(failure.why, why) << file;
    EXPECT_EQ(failure.missing, missing) << file;
  }
  // The limit is inclusive: 100 bytes are refused at 99 and read whole at 100.
  std::ofstream(folder_ / "big") << std::string(100, 'x');
  ReadFailure failure;
  EXPECT_EQ(readSmallFile(folder_ / "big", 99, &failure), std::nullopt);
  EXPECT_EQ(failure.why, "it is larger than 99 bytes");
  EXPECT_EQ(readSmallFile(folder_ / "big", 100), std::string(100, 'x'));
}

TEST_F(AtomicFileTest, AFileSetAsideNeverGoesOverAnEarlierOne) {
  const auto file = folder_ / "statistics.json";
  for (const char* expected :
       {"statistics.json.damaged", "statistics.json.damaged.2", "statistics.json.damaged.3"}) {
    // The text is the name the file should end up under, so reading it back shows that this
    // round's file was the one moved there.
    std::ofstream(file) << expected;
    const SetAside aside = setFileAside(file, ".damaged");
    // Must stop the test on failure, as the lines below dereference kept.
    ASSERT_TRUE(aside.kept) << aside.why;
    EXPECT_EQ(aside.kept->filename(), expected);
    EXPECT_EQ(text(*aside.kept), expected);
  }
  // The file was moved, not copied, so a further attempt finds nothing and reports the system's
  // error.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(setFileAside(file, ".damaged").why, "No such file or directory");
}

}  // namespace
}  // namespace kestrance::hostkit::testing
