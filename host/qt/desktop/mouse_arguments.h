// SPDX-License-Identifier: MIT
#pragma once

#include <QMouseEvent>
#include <cstdint>

namespace kestrance::desktop {

// The arguments of a mouse method of the game, as a form event carries them: Button 1 left,
// 2 right, 4 middle; Shift 1 shift, 2 control, 4 alt; X and Y in table pixels.
struct MouseArguments {
  std::int16_t button = 0;
  std::int16_t shift = 0;
  float x = 0;
  float y = 0;
};

[[nodiscard]] std::int16_t buttonCode(Qt::MouseButtons buttons);
[[nodiscard]] std::int16_t shiftCode(Qt::KeyboardModifiers modifiers);

// A press or a release names the button that changed; a move, every button held. The position is
// divided by the zoom at which the table is drawn.
[[nodiscard]] MouseArguments mouseArguments(const QMouseEvent& event, double zoom);

}  // namespace kestrance::desktop
