// The tests paint tables; the application that painting needs is closed before the process ends.
#include <gtest/gtest.h>

#include "cli/table_png.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const kestrance::cli::PaintingScope painting;
  return RUN_ALL_TESTS();
}
