// SPDX-License-Identifier: MIT
// kestrance-solitaire: the desktop window in which a person plays the game.
#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/numbered_deal.h"
#include "desktop/about_box.h"
#include "desktop/game_component.h"
#include "desktop/main_window.h"
#include "desktop/memory_policy.h"
#include "desktop/single_instance.h"
#include "kestrance/version.h"

namespace {

// --help and --version only print: they are answered without a display, by a core application.
bool asksOnlyForText(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
      // Matches any argument, even one that is the value of another option, as in "--deal -v";
      // main() catches that case after parsing.
      if (std::strcmp(argv[i], option) == 0) return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  kestrance::desktop::giveLargeBlocksTheirOwnMappings();
  const std::unique_ptr<QCoreApplication> app = asksOnlyForText(argc, argv)
                                                    ? std::make_unique<QCoreApplication>(argc, argv)
                                                    : std::make_unique<QApplication>(argc, argv);
  // The names must be set before the window's settings and the data folder below are used, since
  // QSettings and QStandardPaths build their locations from them.
  QCoreApplication::setOrganizationName(QStringLiteral("Kestrance"));
  QCoreApplication::setApplicationName(QStringLiteral("kestrance-solitaire"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kestrance::kVersion));
  // The cast tells which kind of application was made; these two properties belong to the
  // graphical one.
  if (qobject_cast<QApplication*>(app.get()) != nullptr) {
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrance Solitaire"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kestrance::desktop::kDesktopFileName));
  }

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Klondike patience, played with the mouse."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption screenWidth(
      QStringLiteral("screen-width"),
      QStringLiteral("Lay the table out for a screen PIXELS wide (logical pixels) and open a "
                     "window of that width instead of a maximized one."),
      QStringLiteral("PIXELS"));
  parser.addOption(screenWidth);
  const QCommandLineOption deal(
      QStringLiteral("deal"),
      QStringLiteral("Start with numbered deal N (0 to 86399), the same deal on every machine, "
                     "instead of resuming the game left at the last quit."),
      QStringLiteral("N"));
  parser.addOption(deal);
  // For --help, --version or an unknown option this prints and ends the process, so what follows
  // sees only a command line that parsed.
  parser.process(*app);
  // An option's value that looked like --help or --version: there is no display to play on.
  if (qobject_cast<QApplication*>(app.get()) == nullptr) {
    std::fprintf(stderr, "kestrance-solitaire: --help and --version are options, not values\n");
    return 2;
  }

  kestrance::desktop::WindowOptions options;
  if (parser.isSet(screenWidth)) {
    bool ok = false;
    // Text that is no number, or one too large for an int, clears ok, so ok is tested along with
    // the range.
    const int pixels = parser.value(screenWidth).toInt(&ok);
    // Seven cards of 71 pixels side by side need 497; anything smaller overlaps the columns.
    if (!ok || pixels < 497 || pixels > 100000) {
      std::fprintf(stderr,
                   "kestrance-solitaire: --screen-width takes a width of 497 to 100000 "
                   "pixels\n");
      return 2;
    }
    options.screenWidth = pixels;
  }
  if (parser.isSet(deal)) {
    const auto number = kestrance::hostkit::parseDealNumber(parser.value(deal).toStdString());
    // Deal 0 is valid: the test is for a missing result, not for zero.
    if (!number) {
      std::fprintf(stderr, "kestrance-solitaire: --deal takes a deal number from 0 to 86399\n");
      return 2;
    }
    options.dealNumber = *number;
  }

  // One window per data folder (see single_instance.h for why).
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  using kestrance::desktop::SingleInstance;
  SingleInstance::Claim claim{};
  QString why;
  // Claimed before the window and the game are made, so a second start on the same folder leaves
  // without creating either. It returns 0 because bringing the open window forward counts as
  // success.
  const auto instance = SingleInstance::claim(folder, claim, why);
  if (claim == SingleInstance::Claim::AnotherRuns) {
    std::fprintf(stderr,
                 "kestrance-solitaire: a window is open on %s already: it is brought "
                 "forward\n",
                 folder.toLocal8Bit().constData());
    return 0;
  }
  // A message alone does not stop the start: the game goes on, and without an instance it merely
  // has no raise handler.
  if (!why.isEmpty())
    std::fprintf(stderr, "kestrance-solitaire: %s\n", why.toLocal8Bit().constData());

  kestrance::desktop::MainWindow window(kestrance::desktop::makeGamePlayComponent(), options);
  if (instance) {
    // The handler holds a reference to the window, which lives in main() until after the event
    // loop has ended.
    instance->onRaise([&window] {
      // Only the minimized bit is cleared, so a window that was maximized before it was minimized
      // comes back maximized.
      window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
      window.raise();
      window.activateWindow();
      std::fprintf(stderr, "kestrance-solitaire: a later start brought this window forward\n");
    });
  }
  window.start();
  return QCoreApplication::exec();
}
