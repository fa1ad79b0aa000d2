// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include "desktop/zoom.h"

namespace kestrance::desktop {

// What the window remembers between runs, in the user's settings for the application (QSettings
// with the organisation and application names that main() sets).
class WindowSettings {
 public:
  // The zoom chosen last, or the fallback when none was, or the stored one is unknown.
  [[nodiscard]] ZoomChoice zoom(ZoomChoice fallback) const;
  void setZoom(ZoomChoice choice);

  // The key of the card deck chosen last (cards::DeckEntry::key); empty when none was.
  [[nodiscard]] QString deck() const;
  void setDeck(const QString& key);
  // The remembered deck a start is trying (written to the disk at once), cleared once the table
  // has been painted with it: found at the next start, it hung or crashed that start.
  [[nodiscard]] QString deckStarting() const;
  void setDeckStarting(const QString& key);

  // QWidget::saveGeometry's record of the window's size, place and state; empty when none.
  [[nodiscard]] QByteArray geometry() const;
  void setGeometry(const QByteArray& geometry);

 private:
  QSettings settings_;
};

}  // namespace kestrance::desktop
