// SPDX-License-Identifier: MIT
// The tests paint tables; the application that painting needs is closed before the process ends.
// No installed card deck is in sight: the pictures are drawn in the engine's own deck.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "cli/table_png.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const auto noDecks = std::filesystem::temp_directory_path() / "kestrance-cli-tests-no-decks";
  setenv("XDG_DATA_HOME", noDecks.c_str(), 1);
  setenv("XDG_DATA_DIRS", noDecks.c_str(), 1);
  const kestrance::cli::PaintingScope painting;
  return RUN_ALL_TESTS();
}
