// SPDX-License-Identifier: MIT
// The desktop tests run in one QApplication, on the offscreen platform unless told otherwise, with
// the window's settings kept in a folder of their own and no installed card deck in sight (the
// table is drawn in the engine's own deck unless a test gives decks of its own).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("KestranceTests"));
  QApplication::setApplicationName(QStringLiteral("desktop-tests"));
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  return RUN_ALL_TESTS();
}
