// SPDX-License-Identifier: MIT
#include "cli/table_png.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <sstream>

#include "board/apartment.h"
#include "cli/session.h"

namespace kestrance::cli::testing {
namespace {

// Deals a game in a session, writes its table as a PNG and reads the file back, checking its size
// and two pixels against the place the engine gives a card. The second test checks the error for a
// path that cannot be written. A session must be initialized before its table is drawn.
TEST(TablePngTest, ShowsTheCardsWhereTheEngineHasThem) {
  std::ostringstream out, trace;
  SessionOptions options;
  // The clock picks the deal, so a fixed one puts the same cards on the table in every run.
  options.clock = 1000.0f;
  Session session(options, out, trace);
  ASSERT_EQ(session.initializeGame(), automation::kSuccess);
  ASSERT_EQ(session.deal(), automation::kSuccess);
  const auto path = std::filesystem::path(::testing::TempDir()) / "kestrance-table.png";

  writeTablePng(*session.table(), 800, path.string());

  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(path.string())));
  // QImage counts device pixels; dividing by the ratio gives the logical width that was asked for.
  EXPECT_EQ(image.width() / image.devicePixelRatio(), 800);
  EXPECT_EQ(image.height() / image.devicePixelRatio(), kTableHeightPixels);
  // Column 7's face-up card, a light face, over the dark felt below it.
  const auto& top = session.table()->state(board::apartment().board.Piles(7, 7));
  // Both samples share one x, so only the height differs: 80 down is still on the card, 200 down
  // is past its lower edge.
  const QColor face = image.pixelColor(top.place.x + 3, top.place.y + 80);
  const QColor felt = image.pixelColor(top.place.x + 3, top.place.y + 200);
  EXPECT_GT(face.lightness(), 200);
  EXPECT_LT(felt.lightness(), 120);
}

TEST(TablePngTest, SaysWhyAPictureCannotBeWritten) {
  std::ostringstream out, trace;
  Session session({}, out, trace);
  ASSERT_EQ(session.initializeGame(), automation::kSuccess);
  try {
    writeTablePng(*session.table(), 800, "/nonexistent-kestrance/t.png");
    FAIL() << "written";
  } catch (const PngError& e) {
    EXPECT_STREQ(e.what(), "cannot write /nonexistent-kestrance/t.png: No such file or directory");
  }
}

}  // namespace
}  // namespace kestrance::cli::testing
