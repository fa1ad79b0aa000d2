// SPDX-License-Identifier: MIT
#include "desktop/mouse_arguments.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrance::desktop {
namespace {

// One mouse event of the widget and what the game is to be told of it.
struct MouseCase {
  std::string name;
  QEvent::Type type;
  Qt::MouseButton button;    // the button that changed
  Qt::MouseButtons buttons;  // the buttons held after the event
  Qt::KeyboardModifiers keys;
  QPointF at;
  double zoom;
  MouseArguments expected;
};

class MouseArgumentsTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseArgumentsTest, CarriesTheFormEventsCodesInTablePixels) {
  const MouseCase& c = GetParam();
  const QMouseEvent event(c.type, c.at, c.at, c.button, c.buttons, c.keys);
  const MouseArguments args = mouseArguments(event, c.zoom);
  EXPECT_EQ(args.button, c.expected.button);
  EXPECT_EQ(args.shift, c.expected.shift);
  EXPECT_FLOAT_EQ(args.x, c.expected.x);
  EXPECT_FLOAT_EQ(args.y, c.expected.y);
}

constexpr auto kPress = QEvent::MouseButtonPress;
constexpr auto kRelease = QEvent::MouseButtonRelease;
constexpr auto kMove = QEvent::MouseMove;
constexpr auto kLeft = Qt::LeftButton;
constexpr auto kRight = Qt::RightButton;
constexpr auto kMiddle = Qt::MiddleButton;
constexpr auto kNone = Qt::NoButton;
constexpr auto kNoKeys = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kControl = Qt::ControlModifier;
constexpr auto kAlt = Qt::AltModifier;

INSTANTIATE_TEST_SUITE_P(
    Events, MouseArgumentsTest,
    ::testing::Values(
        MouseCase{"LeftPress", kPress, kLeft, kLeft, kNoKeys, {30, 40}, 1, {1, 0, 30, 40}},
        // A press names the button that went down, not the others already held.
        MouseCase{"RightPressLeftHeld",
                  kPress,
                  kRight,
                  kLeft | kRight,
                  kShift,
                  {10, 20},
                  1,
                  {2, 1, 10, 20}},
        MouseCase{
            "MiddlePress", kPress, kMiddle, kMiddle, kControl | kAlt, {1, 2}, 1, {4, 6, 1, 2}},
        // A release names the button that came up, though none is held any more.
        MouseCase{"LeftRelease", kRelease, kLeft, kNone, kNoKeys, {5, 6}, 1, {1, 0, 5, 6}},
        // A move names every button held.
        MouseCase{"MoveLeftAndMiddleHeld",
                  kMove,
                  kNone,
                  kLeft | kMiddle,
                  kNoKeys,
                  {7, 8},
                  1,
                  {5, 0, 7, 8}},
        MouseCase{
            "MoveNoButton", kMove, kNone, kNone, kShift | kControl | kAlt, {7, 8}, 1, {0, 7, 7, 8}},
        // Keys that the form event has no code for are left out.
        MouseCase{"MetaAndKeypad",
                  kPress,
                  kLeft,
                  kLeft,
                  Qt::MetaModifier | Qt::KeypadModifier,
                  {0, 0},
                  1,
                  {1, 0, 0, 0}},
        // The pointer is divided by the zoom, fractions kept.
        MouseCase{"Zoom2", kPress, kLeft, kLeft, kNoKeys, {301, 99}, 2, {1, 0, 150.5F, 49.5F}},
        MouseCase{"Zoom1point5", kMove, kNone, kLeft, kNoKeys, {75, 30}, 1.5, {1, 0, 50, 20}}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kestrance::desktop
