// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QMenu;

namespace kestrance::desktop {

// Help > Instructions: the rules of the game and the window's controls.
class InstructionsDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit InstructionsDialog(QWidget* parent);
};

// Options > Settings: every option of the Options menu as a check box, and the card deck when
// more than one is installed, each bound to its menu item, so a change takes effect (and is kept)
// as the menu's would.
class SettingsDialog final : public QDialog {
  Q_OBJECT

 public:
  // decks: the View menu's card deck submenu, if any.
  SettingsDialog(const QMenu& options, const QMenu* decks, QWidget* parent);
};

}  // namespace kestrance::desktop
