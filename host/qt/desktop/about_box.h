// SPDX-License-Identifier: MIT
// Help > About: the program's version, its licence and the credit of the card deck in use.
#pragma once

#include <QString>

#include "kestrance/cards/deck_catalog.h"

class QWidget;

namespace kestrance::desktop {

// The desktop entry's name, which is also the window's application id on Wayland.
inline constexpr const char* kDesktopFileName = "org.kestrance.Solitaire";

// The About text (rich text): name and version, the licence, and who made the cards shown.
[[nodiscard]] QString aboutText(const cards::DeckEntry& deck);

// Shows it in a modal box over parent.
void showAbout(QWidget* parent, const cards::DeckEntry& deck);

}  // namespace kestrance::desktop
