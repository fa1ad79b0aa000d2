// SPDX-License-Identifier: MIT
#include "desktop/window_settings.h"

namespace kestrance::desktop {

namespace {

// Each setter and its getter share one of these keys in the same QSettings object, so a key
// changed here makes the value users have stored under the old one unreachable. A key that was
// never written reads as an empty string or byte array, which callers take as "none".
const QString kZoomKey = QStringLiteral("view/zoom");
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kDeckKey = QStringLiteral("view/deck");
const QString kDeckStartingKey = QStringLiteral("view/deckStarting");

}  // namespace

ZoomChoice WindowSettings::zoom(ZoomChoice fallback) const {
  // A missing entry gives an empty string, which is no choice's name, so it ends in the fallback
  // just as an unknown name does.
  return zoomChoiceNamed(settings_.value(kZoomKey).toString()).value_or(fallback);
}

void WindowSettings::setZoom(ZoomChoice choice) { settings_.setValue(kZoomKey, zoomName(choice)); }

QString WindowSettings::deck() const { return settings_.value(kDeckKey).toString(); }

void WindowSettings::setDeck(const QString& key) { settings_.setValue(kDeckKey, key); }

QString WindowSettings::deckStarting() const {
  return settings_.value(kDeckStartingKey).toString();
}

void WindowSettings::setDeckStarting(const QString& key) {
  // An empty key clears the mark by removing the entry; deckStarting() then reads empty.
  if (key.isEmpty()) {
    settings_.remove(kDeckStartingKey);
  } else {
    settings_.setValue(kDeckStartingKey, key);
  }
  // Before the deck is drawn: a start that hangs there never writes its settings later.
  settings_.sync();
}

QByteArray WindowSettings::geometry() const { return settings_.value(kGeometryKey).toByteArray(); }

void WindowSettings::setGeometry(const QByteArray& geometry) {
  settings_.setValue(kGeometryKey, geometry);
}

}  // namespace kestrance::desktop
