// SPDX-License-Identifier: MIT
// View > Card deck with the real game, on the tests' own decks (tests/cards/decks): what it lists,
// that a choice shows on the table in play without a new deal, is remembered, and that a deck
// that cannot be loaded leaves the one in use.
#include "desktop/deck_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include "desktop/game_component.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface.h"
#include "kestrance/cards/surface_renderer.h"
#include "window_driver.h"

namespace kestrance::desktop {
namespace {

const QString kFixtures = QStringLiteral(KESTRANCE_TEST_DECKS);

class DeckMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::clearSettings(); }
  // The renderer is the process's: later tests draw in the drawn deck again.
  void TearDown() override {
    window.reset();
    cards::SurfaceRenderer::shared()->setDeck(nullptr);
  }

  void start(QStringList folders = {kFixtures}) {
    window = std::make_unique<MainWindow>(
        makeGamePlayComponent(), WindowOptions{.screenWidth = 800, .deckFolders = folders});
    window->start();
    ASSERT_TRUE(testing::exposedAndSettled(*window));
  }
  [[nodiscard]] QAction* deckAction(const QString& key) const {
    return window->findChild<QAction*>(QStringLiteral("actionDeck:") + key);
  }
  [[nodiscard]] QStringList listed() const {
    QStringList names;
    for (QAction* a : window->findChild<QMenu*>(QStringLiteral("menuCardDeck"))->actions()) {
      if (a->isSeparator()) {
        names << QStringLiteral("-- ") + a->text();
      } else {
        names << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
      }
    }
    return names;
  }
  [[nodiscard]] const cards::TableModel& model() const {
    return window->game().cardEngine()->model();
  }
  // Where a face-up card lies on the surface: its middle, in device pixels.
  [[nodiscard]] QPoint faceUpMiddle() const {
    for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
      if (model().state(id).faceUp && model().isShownAtPlace(id)) {
        return window->table().surface()->devicePointOf(model().state(id).place) +
               QPoint(cards::kCardWidth / 2, cards::kCardHeight / 2);
      }
    }
    return {};
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(DeckMenuTest, ListsTheDecksFoundWithTheDrawnOneInUseWhenNoneIsPreferred) {
  start();
  EXPECT_EQ(listed(),
            (QStringList{QStringLiteral("Kestrance (drawn) *"), QStringLiteral("-- Your decks"),
                         QStringLiteral("Rankless"), QStringLiteral("Suitless"),
                         QStringLiteral("-- KDE's decks"), QStringLiteral("Tiny Test Deck")}));
  EXPECT_EQ(window->decks().current(), QStringLiteral("kestrance"));
}

TEST_F(DeckMenuTest, AChoiceShowsOnTheTableInPlayAndIsRemembered) {
  start();
  const QPoint middle = faceUpMiddle();
  const QRgb before = window->table().surface()->image().pixel(middle);
  std::vector<cards::Point> places;
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    places.push_back(model().state(id).place);
  }

  deckAction(QStringLiteral("user:suitless.svg"))->trigger();
  EXPECT_NE(window->table().surface()->image().pixel(middle), before);
  std::vector<cards::Point> after;
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    after.push_back(model().state(id).place);
  }
  EXPECT_EQ(after, places) << "the same game, not a new deal";
  EXPECT_TRUE(deckAction(QStringLiteral("user:suitless.svg"))->isChecked());
  EXPECT_FALSE(deckAction(QStringLiteral("kestrance"))->isChecked());
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Card deck Suitless"));
  EXPECT_EQ(QSettings().value(QStringLiteral("view/deck")).toString(),
            QStringLiteral("user:suitless.svg"));

  window.reset();
  cards::SurfaceRenderer::shared()->setDeck(nullptr);
  start();
  EXPECT_EQ(window->decks().current(), QStringLiteral("user:suitless.svg"));
  EXPECT_EQ(cards::SurfaceRenderer::shared()->deck().name(), QStringLiteral("Suitless"));
}

TEST_F(DeckMenuTest, ADeckThatCannotBeLoadedLeavesTheOneInUseAndSaysWhy) {
  QTemporaryDir data;
  ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("kestrance/decks")));
  const QString broken = data.filePath(QStringLiteral("kestrance/decks/broken.svg"));
  ASSERT_TRUE(QFile::copy(kFixtures + QStringLiteral("/broken.svg"), broken));
  start({data.path()});
  deckAction(QStringLiteral("user:broken.svg"))->trigger();
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("Card deck Broken cannot be used: ") + broken +
                QStringLiteral(" has no element for the 7 of hearts (\"7_heart\" or \"heart_7\")"));
  EXPECT_TRUE(deckAction(QStringLiteral("kestrance"))->isChecked());
  EXPECT_FALSE(deckAction(QStringLiteral("user:broken.svg"))->isChecked());
  EXPECT_TRUE(QSettings().value(QStringLiteral("view/deck")).isNull());
}

TEST_F(DeckMenuTest, ARememberedDeckThatIsGoneGivesWayToTheDefault) {
  QSettings().setValue(QStringLiteral("view/deck"), QStringLiteral("kde:svg-gone"));
  start();
  EXPECT_EQ(window->decks().current(), QStringLiteral("kestrance"));
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("No card deck kde:svg-gone is installed"));
}

}  // namespace
}  // namespace kestrance::desktop
