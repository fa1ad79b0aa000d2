// SPDX-License-Identifier: MIT
#include "desktop/mouse_arguments.h"

namespace kestrance::desktop {

// Turns a Qt mouse event into the numbers a mouse method takes, building both codes from one bit
// per flag: left and middle held together give 1 + 4 = 5.
std::int16_t buttonCode(Qt::MouseButtons buttons) {
  std::int16_t code = 0;
  if (buttons.testFlag(Qt::LeftButton)) code |= 1;
  if (buttons.testFlag(Qt::RightButton)) code |= 2;
  if (buttons.testFlag(Qt::MiddleButton)) code |= 4;
  return code;
}

std::int16_t shiftCode(Qt::KeyboardModifiers modifiers) {
  std::int16_t code = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) code |= 1;
  if (modifiers.testFlag(Qt::ControlModifier)) code |= 2;
  if (modifiers.testFlag(Qt::AltModifier)) code |= 4;
  return code;
}

MouseArguments mouseArguments(const QMouseEvent& event, double zoom) {
  const bool isMove = event.type() == QEvent::MouseMove;
  // At zoom 2 a press at (300, 90) becomes (150, 45); zoom must not be 0.
  const QPointF at = event.position() / zoom;
  // Qt's button() is NoButton during a move, so buttons() is read there.
  return {buttonCode(isMove ? event.buttons() : Qt::MouseButtons(event.button())),
          shiftCode(event.modifiers()), static_cast<float>(at.x()), static_cast<float>(at.y())};
}

}  // namespace kestrance::desktop
