#include "desktop/mouse_arguments.h"

#include <gtest/gtest.h>

namespace kestrance::desktop {
namespace {

struct MouseCase {
  const char* what;
  QEvent::Type type;
  Qt::MouseButton button;
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
  QPointF position;
  double zoom;
  MouseArguments expected;
};

class MouseArgumentsTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseArgumentsTest, CarriesTheFormEventsCodesInTablePixels) {
  const MouseCase& c = GetParam();
  const QMouseEvent event(c.type, c.position, c.position, c.button, c.buttons, c.modifiers);
  const MouseArguments args = mouseArguments(event, c.zoom);
  EXPECT_EQ(args.button, c.expected.button) << c.what;
  EXPECT_EQ(args.shift, c.expected.shift) << c.what;
  EXPECT_FLOAT_EQ(args.x, c.expected.x) << c.what;
  EXPECT_FLOAT_EQ(args.y, c.expected.y) << c.what;
}

constexpr auto kNoKeys = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Events, MouseArgumentsTest,
    ::testing::Values(MouseCase{"left press",
                                QEvent::MouseButtonPress,
                                Qt::LeftButton,
                                Qt::LeftButton,
                                kNoKeys,
                                {30, 40},
                                1.0,
                                {1, 0, 30, 40}},
                      // A press names the button that went down, not the others already held.
                      MouseCase{"right press, left held",
                                QEvent::MouseButtonPress,
                                Qt::RightButton,
                                Qt::LeftButton | Qt::RightButton,
                                Qt::ShiftModifier,
                                {10, 20},
                                1.0,
                                {2, 1, 10, 20}},
                      MouseCase{"middle press",
                                QEvent::MouseButtonPress,
                                Qt::MiddleButton,
                                Qt::MiddleButton,
                                Qt::ControlModifier | Qt::AltModifier,
                                {1, 2},
                                1.0,
                                {4, 6, 1, 2}},
                      // A release names the button that came up, though no button is held any more.
                      MouseCase{"left release",
                                QEvent::MouseButtonRelease,
                                Qt::LeftButton,
                                Qt::NoButton,
                                kNoKeys,
                                {5, 6},
                                1.0,
                                {1, 0, 5, 6}},
                      // A move names every button held.
                      MouseCase{"move, left and middle held",
                                QEvent::MouseMove,
                                Qt::NoButton,
                                Qt::LeftButton | Qt::MiddleButton,
                                kNoKeys,
                                {7, 8},
                                1.0,
                                {5, 0, 7, 8}},
                      MouseCase{"move, no button",
                                QEvent::MouseMove,
                                Qt::NoButton,
                                Qt::NoButton,
                                Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                                {7, 8},
                                1.0,
                                {0, 7, 7, 8}},
                      // Keys the form event has no code for are left out.
                      MouseCase{"meta and keypad",
                                QEvent::MouseButtonPress,
                                Qt::LeftButton,
                                Qt::LeftButton,
                                Qt::MetaModifier | Qt::KeypadModifier,
                                {0, 0},
                                1.0,
                                {1, 0, 0, 0}},
                      // The pointer is divided by the zoom, fractions kept.
                      MouseCase{"zoom 2",
                                QEvent::MouseButtonPress,
                                Qt::LeftButton,
                                Qt::LeftButton,
                                kNoKeys,
                                {301, 99},
                                2.0,
                                {1, 0, 150.5F, 49.5F}},
                      MouseCase{"zoom 1.5",
                                QEvent::MouseMove,
                                Qt::NoButton,
                                Qt::LeftButton,
                                kNoKeys,
                                {75, 30},
                                1.5,
                                {1, 0, 50, 20}}));

}  // namespace
}  // namespace kestrance::desktop
