// SPDX-License-Identifier: MIT
#include "desktop/zoom.h"

#include <gtest/gtest.h>

namespace kestrance::desktop {
namespace {

struct ZoomCase {
  ZoomChoice choice;
  double screenWidth;
  double tableAreaHeight;
  double expected;
};

class ZoomFactorTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomFactorTest, GivesTheFactorForTheRoom) {
  const ZoomCase& c = GetParam();
  EXPECT_DOUBLE_EQ(zoomFactor(c.choice, c.screenWidth, c.tableAreaHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ZoomFactorTest,
    ::testing::Values(
        // The fixed choices ignore the room.
        ZoomCase{ZoomChoice::Percent100, 3840, 2000, 1.0},
        ZoomCase{ZoomChoice::Percent125, 800, 300, 1.25},
        ZoomCase{ZoomChoice::Percent150, 1920, 1000, 1.5},
        ZoomCase{ZoomChoice::Percent200, 1920, 1000, 2.0},
        // Fit: the height limits a full HD screen, 1000 / 460 = 2.17, down to a 5 per cent step.
        ZoomCase{ZoomChoice::Fit, 1920, 1000, 2.15},
        // The width limits a tall window: 1280 / 640.
        ZoomCase{ZoomChoice::Fit, 1280, 2000, 2.0},
        // Exactly on a step stays there: 1.25 of 460 is 575.
        ZoomCase{ZoomChoice::Fit, 3000, 575, 1.25},
        // Never smaller than the table's own size, never larger than kMaxZoom.
        ZoomCase{ZoomChoice::Fit, 600, 400, 1.0}, ZoomCase{ZoomChoice::Fit, 800, 0, 1.0},
        ZoomCase{ZoomChoice::Fit, 8000, 5000, kMaxZoom}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) {
      const ZoomCase& c = info.param;
      return zoomName(c.choice).remove('%').toStdString() + "_" +
             std::to_string(static_cast<int>(c.screenWidth)) + "x" +
             std::to_string(static_cast<int>(c.tableAreaHeight));
    });

TEST(DefaultZoomTest, FitsScreensWiderThanTheTableAtItsOwnSize) {
  EXPECT_EQ(defaultZoomChoice(600), ZoomChoice::Percent100);
  EXPECT_EQ(defaultZoomChoice(640), ZoomChoice::Percent100);
  EXPECT_EQ(defaultZoomChoice(641), ZoomChoice::Fit);
  EXPECT_EQ(defaultZoomChoice(1280), ZoomChoice::Fit);
  EXPECT_EQ(defaultZoomChoice(3840), ZoomChoice::Fit);
}

TEST(ZoomNameTest, NamesEveryChoiceOnceAndReadsItBack) {
  for (const ZoomChoice choice : kZoomChoices) {
    EXPECT_EQ(zoomChoiceNamed(zoomName(choice)), choice) << zoomName(choice).toStdString();
  }
  EXPECT_EQ(zoomName(ZoomChoice::Percent125), QStringLiteral("125%"));
  EXPECT_EQ(zoomName(ZoomChoice::Fit), QStringLiteral("Fit"));
  EXPECT_EQ(zoomChoiceNamed(QStringLiteral("300%")), std::nullopt);
  EXPECT_EQ(zoomChoiceNamed(QString()), std::nullopt);
}

}  // namespace
}  // namespace kestrance::desktop
