// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kestrance::desktop {

// How much larger than the game's own pixels the table is drawn. The game lays the table out from
// the screen width, so at zoom z the host reports a screen z times narrower and divides the
// pointer by z: the component and the card engine keep working in table pixels.
enum class ZoomChoice { Percent100, Percent125, Percent150, Percent200, Fit };

inline constexpr std::array<ZoomChoice, 5> kZoomChoices{
    ZoomChoice::Percent100, ZoomChoice::Percent125, ZoomChoice::Percent150, ZoomChoice::Percent200,
    ZoomChoice::Fit};

// The room the table needs at zoom 1. Its depth holds the deepest column the game can build
// (six cards dealt face down and a run from king to ace, 439 pixels) with a margin; its width
// keeps the gap between the columns at 18 pixels or more.
inline constexpr double kFitTableWidth = 640.0;
inline constexpr double kFitTableHeight = 460.0;
inline constexpr double kMaxZoom = 4.0;

// The factor for a choice. Fit takes the largest that lets a table of kFitTableWidth by
// kFitTableHeight fit both the screen's width and the height the window has for the table, in
// steps of 5 per cent, never less than 1 nor more than kMaxZoom.
[[nodiscard]] double zoomFactor(ZoomChoice choice, double screenWidth, double tableAreaHeight);
// Fit on a screen wider than the table at 100%, where the table would otherwise leave felt
// empty; the table's own size on a screen it only just fits.
[[nodiscard]] ZoomChoice defaultZoomChoice(int screenWidth);

// "100%", "125%", "150%", "200%", "Fit": the menu's words, also how the choice is remembered.
[[nodiscard]] QString zoomName(ZoomChoice choice);
[[nodiscard]] std::optional<ZoomChoice> zoomChoiceNamed(const QString& name);

}  // namespace kestrance::desktop
