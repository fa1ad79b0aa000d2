// SPDX-License-Identifier: MIT
#include "desktop/zoom.h"

#include <algorithm>
#include <cmath>

namespace kestrance::desktop {

// Maps a zoom choice to its drawing factor, while the functions below pick a first choice and turn
// choices into names and back. The fixed choices return from the switch, and only Fit goes on to
// the calculation.
double zoomFactor(ZoomChoice choice, double screenWidth, double tableAreaHeight) {
  switch (choice) {
    case ZoomChoice::Percent100:
      return 1.0;
    case ZoomChoice::Percent125:
      return 1.25;
    case ZoomChoice::Percent150:
      return 1.5;
    case ZoomChoice::Percent200:
      return 2.0;
    case ZoomChoice::Fit:
      break;
  }
  // The tighter direction decides: 1920 by 1000 gives min(3.0, 2.17), which the steps below round
  // down to 43/20 = 2.15.
  const double room = std::min(screenWidth / kFitTableWidth, tableAreaHeight / kFitTableHeight);
  // Whole steps keep the card pictures, drawn once per scale, to a few sizes.
  constexpr double kStep = 20.0;
  // The small addition keeps a quotient that rounding left a hair under a whole step from losing
  // that step.
  const double stepped = std::floor(room * kStep + 1e-9) / kStep;
  // The finite test comes first because clamp would let a NaN through. A 600 pixel screen steps to
  // 0.9 and is raised to 1.
  return std::clamp(std::isfinite(stepped) ? stepped : 1.0, 1.0, kMaxZoom);
}

ZoomChoice defaultZoomChoice(int screenWidth) {
  return screenWidth > kFitTableWidth ? ZoomChoice::Fit : ZoomChoice::Percent100;
}

QString zoomName(ZoomChoice choice) {
  switch (choice) {
    case ZoomChoice::Percent100:
      return QStringLiteral("100%");
    case ZoomChoice::Percent125:
      return QStringLiteral("125%");
    case ZoomChoice::Percent150:
      return QStringLiteral("150%");
    case ZoomChoice::Percent200:
      return QStringLiteral("200%");
    case ZoomChoice::Fit:
      return QStringLiteral("Fit");
  }
  return {};
}

std::optional<ZoomChoice> zoomChoiceNamed(const QString& name) {
  for (const ZoomChoice choice : kZoomChoices) {
    // Searching through zoomName() keeps both directions in agreement. The match is exact, so
    // "fit" is not found.
    if (zoomName(choice) == name) return choice;
  }
  return std::nullopt;
}

}  // namespace kestrance::desktop
