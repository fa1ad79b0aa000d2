// kestrance-solitaire: the desktop window in which a person plays the game.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "common/numbered_deal.h"
#include "desktop/game_component.h"
#include "desktop/main_window.h"
#include "desktop/memory_policy.h"

int main(int argc, char** argv) {
  kestrance::desktop::giveLargeBlocksTheirOwnMappings();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrance"));
  QApplication::setApplicationName(QStringLiteral("kestrance-solitaire"));
  QApplication::setApplicationDisplayName(QStringLiteral("Kestrance Solitaire"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Klondike patience, played with the mouse."));
  parser.addHelpOption();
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
  parser.process(app);

  kestrance::desktop::WindowOptions options;
  if (parser.isSet(screenWidth)) {
    bool ok = false;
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
    if (!number) {
      std::fprintf(stderr, "kestrance-solitaire: --deal takes a deal number from 0 to 86399\n");
      return 2;
    }
    options.dealNumber = *number;
  }

  kestrance::desktop::MainWindow window(kestrance::desktop::makeGamePlayComponent(), options);
  window.start();
  return QApplication::exec();
}
