// SPDX-License-Identifier: MIT
// View > Card deck with the real game, on the tests' own decks (tests/cards/decks): what it lists,
// that a choice shows on the table in play without a new deal, is remembered once drawn, that a
// deck that cannot be loaded (or holds too much) leaves the one in use, and that a remembered deck
// whose last start never painted its table gives way to the default.
#include "desktop/deck_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/game_component.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface.h"
#include "kestrance/cards/surface_renderer.h"
#include "window_driver.h"

namespace kestrance::desktop {
namespace {

// Drives a real MainWindow through the actions of its deck menu and reads the outcome from the
// check marks, the status bar, the renderer, the drawn surface and QSettings. Two things outlive a
// window: the settings, cleared before each test, and the deck of the shared renderer, put back
// after it. A later start of the program is played by destroying the window and calling start()
// again on the same settings.
const QString kFixtures = QStringLiteral(KESTRANCE_TEST_DECKS);

class DeckMenuTest : public ::testing::Test {
 protected:
  // A view/deck or view/deckStarting left by an earlier test would decide which deck the first
  // start uses.
  void SetUp() override { testing::clearSettings(); }
  // The renderer is the process's: later tests draw in the drawn deck again.
  void TearDown() override {
    // The window goes first, so that no live table is left on the renderer when its deck changes.
    window.reset();
    cards::SurfaceRenderer::shared()->setDeck(nullptr);
  }

  void start(QStringList folders = {kFixtures}) {
    // make_unique builds the new window before the assignment destroys the old one, so a test that
    // starts twice must call window.reset() first.
    window = std::make_unique<MainWindow>(
        makeGamePlayComponent(), WindowOptions{.screenWidth = 800, .deckFolders = folders});
    window->start();
    // An ASSERT in a helper leaves only the helper: after a failure here the calling test still
    // goes on.
    ASSERT_TRUE(testing::exposedAndSettled(*window));
  }
  [[nodiscard]] QAction* deckAction(const QString& key) const {
    // The object name ends in the deck's key, as in "actionDeck:user:suitless.svg". A key that is
    // not in the menu gives null, which the callers do not check.
    return window->findChild<QAction*>(QStringLiteral("actionDeck:") + key);
  }
  // The menu as text, in its order: a separator's heading becomes "-- Your decks" and the checked
  // deck gets " *", so one comparison covers order, grouping and the mark.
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
  // The fixtures' broken.svg is absent because it lies directly in the given folder, while the
  // player's decks are found in kestrance/decks below it.
  EXPECT_EQ(listed(),
            (QStringList{QStringLiteral("Kestrance (drawn) *"), QStringLiteral("-- Your decks"),
                         QStringLiteral("Rankless"), QStringLiteral("Suitless"),
                         QStringLiteral("-- KDE's decks"), QStringLiteral("Tiny Test Deck")}));
  EXPECT_EQ(window->decks().current(), QStringLiteral("kestrance"));
}

TEST_F(DeckMenuTest, AChoiceShowsOnTheTableInPlayAndIsRemembered) {
  start();
  const QPoint middle = faceUpMiddle();
  // Taken before the choice; the same point can be compared afterwards because the cards do not
  // move.
  const QRgb before = window->table().surface()->image().pixel(middle);
  std::vector<cards::Point> places;
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    places.push_back(model().state(id).place);
  }

  deckAction(QStringLiteral("user:suitless.svg"))->trigger();
  // Read with no wait after the trigger: the surface must already be redrawn when trigger()
  // returns.
  EXPECT_NE(window->table().surface()->image().pixel(middle), before);
  std::vector<cards::Point> after;
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    after.push_back(model().state(id).place);
  }
  EXPECT_EQ(after, places) << "the same game, not a new deal";
  EXPECT_TRUE(deckAction(QStringLiteral("user:suitless.svg"))->isChecked());
  EXPECT_FALSE(deckAction(QStringLiteral("kestrance"))->isChecked());
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Card deck Suitless"));
  // The test has not gone back to the event loop since the trigger, so the window has had no paint
  // event from it. A wait added above this line would let the key be stored and fail the check;
  // the wait below is what lets the paint happen.
  EXPECT_TRUE(QSettings().value(QStringLiteral("view/deck")).isNull())
      << "remembered only once the table has been painted with it";
  EXPECT_TRUE(QTest::qWaitFor([] {
    return QSettings().value(QStringLiteral("view/deck")).toString() ==
           QStringLiteral("user:suitless.svg");
  }));

  window.reset();
  // Without this the renderer would still hold Suitless from the first window, and the name
  // checked below would not prove that the second start loaded it.
  cards::SurfaceRenderer::shared()->setDeck(nullptr);
  start();
  EXPECT_EQ(window->decks().current(), QStringLiteral("user:suitless.svg"));
  EXPECT_EQ(cards::SurfaceRenderer::shared()->deck().name(), QStringLiteral("Suitless"));
}

TEST_F(DeckMenuTest, ADeckThatCannotBeLoadedLeavesTheOneInUseAndSaysWhy) {
  QTemporaryDir data;
  ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("kestrance/decks")));
  const QString broken = data.filePath(QStringLiteral("kestrance/decks/broken.svg"));
  // Copied to where a player's deck is looked for, which gives it the key "user:broken.svg". The
  // message below contains this full path.
  ASSERT_TRUE(QFile::copy(kFixtures + QStringLiteral("/broken.svg"), broken));
  start({data.path()});
  deckAction(QStringLiteral("user:broken.svg"))->trigger();
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("Card deck Broken cannot be used: ") + broken +
                QStringLiteral(" has no element for the 7 of hearts (\"7_heart\" or \"heart_7\")"));
  // Triggering a checkable action checks it before the outcome of the load is known, so the mark
  // must end up back on the deck in use.
  EXPECT_TRUE(deckAction(QStringLiteral("kestrance"))->isChecked());
  EXPECT_FALSE(deckAction(QStringLiteral("user:broken.svg"))->isChecked());
  EXPECT_TRUE(QSettings().value(QStringLiteral("view/deck")).isNull());
}

TEST_F(DeckMenuTest, ARememberedDeckThatIsGoneGivesWayToTheDefault) {
  // Stored before start(), which is when the remembered key is looked up; no deck in the fixtures
  // has this key.
  QSettings().setValue(QStringLiteral("view/deck"), QStringLiteral("kde:svg-gone"));
  start();
  EXPECT_EQ(window->decks().current(), QStringLiteral("kestrance"));
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("No card deck kde:svg-gone is installed"));
}

TEST_F(DeckMenuTest, ARememberedDeckWhoseLastStartNeverPaintedGivesWayToTheDefaultAndSaysWhy) {
  QSettings().setValue(QStringLiteral("view/deck"), QStringLiteral("user:suitless.svg"));
  start();
  // Shows that the deck itself is usable, so its refusal at the second start can come only from
  // the mark set in between.
  EXPECT_EQ(window->decks().current(), QStringLiteral("user:suitless.svg"));
  // The start marks the deck it tries until its table is painted: a start that hung there ...
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return QSettings().value(QStringLiteral("view/deckStarting")).isNull(); }));
  window.reset();
  // Stands for a start that ended before its first paint: view/deck is unchanged and only the mark
  // is back.
  QSettings().setValue(QStringLiteral("view/deckStarting"), QStringLiteral("user:suitless.svg"));

  start();  // ... is followed by one with the default deck
  EXPECT_EQ(window->decks().current(), QStringLiteral("kestrance"));
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("Card deck user:suitless.svg is not used: the last start with it never "
                           "showed its table, so the default deck is used instead"));
  // The choice is dropped too, not just passed over for this start. The check accepts a missing
  // key as well as an empty one.
  EXPECT_TRUE(QSettings().value(QStringLiteral("view/deck")).toString().isEmpty());
}

// Nested <use> elements doubling 30 times: before the loader's bounds, the window stayed black
// at full load, at every later start too.
TEST_F(DeckMenuTest, ADeckThatWouldDrawWithoutEndIsRefusedAndTheWindowGoesOn) {
  QTemporaryDir data;
  ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("kestrance/decks")));
  const QString path = data.filePath(QStringLiteral("kestrance/decks/doubling.svg"));
  QString text = QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
      "<defs><rect id=\"u0\" width=\"1\" height=\"1\"/>");
  // Each group draws the one before it twice, so u1 stands for 2 rectangles, u2 for 4, u20 for
  // 1,048,576, already over the limit of 1,000,000, and u30 for 1,073,741,824, all from a file of
  // a few lines.
  for (int n = 1; n <= 30; ++n) {
    // arg() fills the lowest-numbered marker left, wherever it occurs: for n = 1 the first call
    // writes u1 and the second puts u0 in both uses.
    text += QStringLiteral("<g id=\"u%1\"><use xlink:href=\"#u%2\"/><use xlink:href=\"#u%2\"/></g>")
                .arg(n)
                .arg(n - 1);
  }
  // The file has no card faces at all, yet the message expected below is about the use elements:
  // that bound is reported ahead of any missing face.
  text += QStringLiteral("</defs><g id=\"back\"><use xlink:href=\"#u30\"/></g></svg>");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
  // Writes out what QFile still buffers, so that the loader reads the whole file.
  file.close();
  start({data.path()});
  deckAction(QStringLiteral("user:doubling.svg"))->trigger();
  // The load may outlast trigger(), so the message is read only once loading has ended. The wait
  // gives up after its default time limit, and the test then fails here.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->decks().loading(); }));
  // With no title in the file, the name shown comes from the file's own: doubling.svg is listed as
  // Doubling.
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("Card deck Doubling cannot be used: ") + path +
                QStringLiteral(" cannot be used as a deck: its <use> elements draw more than "
                               "1000000 elements"));
  EXPECT_TRUE(deckAction(QStringLiteral("kestrance"))->isChecked());
}

}  // namespace
}  // namespace kestrance::desktop
