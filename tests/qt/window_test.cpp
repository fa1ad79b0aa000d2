// SPDX-License-Identifier: MIT
// The window with a recording game in place of the real one: which calls its menu, its keys and
// its mouse make, with which arguments, and what it does with a failure and a winning display.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QStatusBar>

#include "desktop/desktop_host_services.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/automation/value.h"
#include "kestrance/cards/surface.h"
#include "recording_component.h"
#include "window_driver.h"

namespace kestrance::desktop {
namespace {

using testing::RecordingComponent;
using testing::WindowDriver;
using Calls = std::vector<std::string>;

// Runs a MainWindow over a RecordingComponent and compares the calls noted there with the input
// sent. start() builds the window only when a test asks for it, so settings, engine and options
// can be prepared first. The window owns the component; game merely points into it and is valid
// only while that window lives. Input goes in through an action, a key or WindowDriver, and tests
// interested in later calls empty the record after start(), which has already made calls of its
// own.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::clearSettings(); }

  // Engine is handed over before the component moves into the window, so setting it later has no
  // effect on that game. A test may call this again after window.reset(); game then points to the
  // new component.
  MainWindow& start(WindowOptions options = {}) {
    auto component = std::make_unique<RecordingComponent>();
    component->engine = engine;
    game = component.get();
    window = std::make_unique<MainWindow>(std::move(component), options);
    window->start();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(testing::exposedAndSettled(*window));
    return *window;
  }
  QAction* action(const QString& name) const {
    auto* found = window->findChild<QAction*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  [[nodiscard]] std::int32_t hdc() const { return window->table().hdc(); }

  // Null unless a test sets it before start(). Shared, so the test can lay out cards and read the
  // model while the game uses the same object.
  std::shared_ptr<cards::CardEngineObject> engine;
  RecordingComponent* game = nullptr;
  std::unique_ptr<MainWindow> window;
};

TEST_F(WindowTest, StartInitializesTheGameThenDealsOnTheRegisteredTable) {
  start();
  EXPECT_EQ(game->calls, (Calls{"InitializeGame", "mnuDeal_Click"}));
  // The last recorded handle is the deal's, the latest call.
  EXPECT_EQ(game->hdcs.back(), hdc());
  ASSERT_NE(window->table().surface(), nullptr);
  EXPECT_EQ(cards::surfaceFor(hdc()), window->table().surface());
}

TEST_F(WindowTest, EachTableHasAHandleOfItsOwn) {
  auto game1 = std::make_unique<RecordingComponent>();
  auto game2 = std::make_unique<RecordingComponent>();
  // Both tables are alive at once, so a handle given back by one cannot turn up again in the
  // other.
  TableWidget first(*game1);
  TableWidget second(*game2);
  EXPECT_NE(first.hdc(), second.hdc());
}

struct MenuCase {
  const char* action;
  int key;  // 0: the action has no key
  const char* call;
};

class MenuTest : public WindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuTest, ReachesItsMethodWithTheTablesHandle) {
  const MenuCase& c = GetParam();
  start();
  // Drops the calls start() made; otherwise InitializeGame and the first deal would head the list
  // compared below.
  game->clear();
  action(QString::fromLatin1(c.action))->trigger();
  EXPECT_EQ(game->calls, (Calls{c.call}));
  EXPECT_EQ(game->hdcs, (std::vector<std::int32_t>{hdc()}));
  if (c.key != 0) {
    game->clear();
    // The key goes to the window, not to the action, so the shortcut itself is under test.
    QTest::keyClick(window.get(), static_cast<Qt::Key>(c.key));
    EXPECT_EQ(game->calls, (Calls{c.call})) << "by its key";
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, MenuTest,
                         ::testing::Values(MenuCase{"actionDeal", Qt::Key_F2, "mnuDeal_Click"}),
                         [](const ::testing::TestParamInfo<MenuCase>& info) {
                           // gtest takes only letters, digits and underscores here: "actionDeal"
                           // fits, while a name like "actionZoom200%" would have to lose its
                           // percent sign.
                           return std::string(info.param.action);
                         });

TEST_F(WindowTest, ExitClosesTheWindow) {
  start();
  action(QStringLiteral("actionExit"))->trigger();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, MouseEventsReachTheGameInTheOrderTheFormDeliversThem) {
  start();
  const WindowDriver driver(*window);
  game->clear();
  QTest::mouseMove(driver.handle(), driver.at({100, 50}));
  QTest::mouseMove(driver.handle(), driver.at({120, 60}));
  // Pressed where the pointer already is, so no extra move enters the exact list below.
  QTest::mousePress(driver.handle(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                    driver.at({120, 60}));
  QTest::mouseMove(driver.handle(), driver.at({300, 200}));
  QTest::mouseRelease(driver.handle(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                      driver.at({300, 200}));
  // A double-click: its second press arrives as the double-click, not as a press.
  QTest::mouseDClick(driver.handle(), Qt::LeftButton, Qt::AltModifier, driver.at({300, 200}));
  // The arguments are button, shift, x and y. Left is 1 and right is 2; Shift adds 1, Ctrl 2 and
  // Alt 4, so Shift with Ctrl gives 3. The drag's move shows the held button 2 but shift 0,
  // because QTest's move is sent without modifiers.
  EXPECT_EQ(game->calls, (Calls{
                             "Form_MouseMove(0,0,100,50)",
                             "Form_MouseMove(0,0,120,60)",
                             "Form_MouseDown(2,3,120,60)",
                             "Form_MouseMove(2,0,300,200)",
                             "Form_MouseUp(2,3,300,200)",
                             "Form_MouseDown(1,4,300,200)",
                             "Form_MouseUp(1,4,300,200)",
                             "Form_DblClick",
                             "Form_MouseUp(1,4,300,200)",
                         }));
  for (const auto h : game->hdcs) EXPECT_EQ(h, hdc());
}

TEST_F(WindowTest, ANewZoomTakesEffectAtTheNextDeal) {
  start();
  const WindowDriver driver(*window);
  ASSERT_EQ(window->table().zoom(), 1.0);
  // Worked out at 100% and kept: calling at() again after the deal would scale by the new zoom and
  // give another place in the window.
  const QPoint point = driver.at({200, 100});
  // The table is laid out across the window's own width, not the screen's.
  const float screen = static_cast<float>(window->layoutWidth());
  EXPECT_EQ(window->layoutWidth(), window->table().width());

  action(QStringLiteral("actionZoom200%"))->trigger();
  game->clear();
  driver.click(point);
  // Moves are left out because a click may bring a pointer move before its press.
  EXPECT_EQ(game->callsWithoutMoves(),
            (Calls{"Form_MouseDown(1,0,200,100)", "Form_MouseUp(1,0,200,100)"}));
  // 15 twips to a pixel: a layout 640 pixels wide reads 9600 here, and 4800 once the zoom is 2.
  EXPECT_FLOAT_EQ(window->hostServices().screenWidthTwips(), screen * 15);

  action(QStringLiteral("actionDeal"))->trigger();
  EXPECT_EQ(window->table().zoom(), 2.0);
  // Twice as large: the same place of the window is half as far into the table, and the game
  // lays the table out across a screen half as wide.
  EXPECT_FLOAT_EQ(window->hostServices().screenWidthTwips(), screen / 2 * 15);
  game->clear();
  driver.click(point);
  EXPECT_EQ(game->callsWithoutMoves(),
            (Calls{"Form_MouseDown(1,0,100,50)", "Form_MouseUp(1,0,100,50)"}));
  const cards::Surface* surface = window->table().surface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->zoom(), 2.0);
  // At least, not exactly: an odd width has to round up. A table 641 pixels wide needs 321 table
  // pixels, which cover 642.
  EXPECT_GE(surface->tableSize().width * 2, window->table().width());
}

struct FailureCase {
  const char* method;
  bool byMouse;  // else by the menu
};

class FailureTest : public WindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, IsShownInTheStatusBarAndWrittenToStandardError) {
  const FailureCase& c = GetParam();
  start();
  // Set after start(), so the deal made while starting still succeeds.
  game->failing = c.method;
  game->failingNumber = 91;
  game->failingDescription = "Object variable or With block variable not set";
  // The failure comes part-way through a recycle, with the busy pointer up.
  game->inside = [this, &c](const std::string& method, std::int32_t) {
    if (method == c.method) window->hostServices().showBusyPointer();
  };
  const std::string expected =
      std::string(c.method) + " failed: error 91, Object variable or With block variable not set";
  ::testing::internal::CaptureStderr();
  if (c.byMouse) {
    const WindowDriver driver(*window);
    // Only the press falls within the capture; the release waits until the checks are done.
    QTest::mousePress(driver.handle(), Qt::LeftButton, {}, driver.at({50, 50}));
  } else {
    action(QStringLiteral("actionDeal"))->trigger();
  }
  // Ends the capture, so it comes before the checks, whose own output then goes to the usual
  // place.
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), expected);
  EXPECT_NE(stderrText.find(expected), std::string::npos) << stderrText;
  // The hook put the busy pointer up just before the failure, so handling the failure has to take
  // it down again.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  if (c.byMouse) {
    QTest::mouseRelease(WindowDriver(*window).handle(), Qt::LeftButton, {},
                        WindowDriver(*window).at({50, 50}));
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, FailureTest,
                         ::testing::Values(FailureCase{"Form_MouseDown", true},
                                           FailureCase{"mnuDeal_Click", false}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.method);
                         });

TEST_F(WindowTest, RemembersTheZoomAndTheWindowBetweenRuns) {
  start();
  action(QStringLiteral("actionZoom150%"))->trigger();
  // A maximized window would not take the rectangle below as its normal geometry.
  window->showNormal();
  const QRect placed(40, 30, 700, 520);
  window->setGeometry(placed);
  // The window system may apply a new geometry later, so closing at once could store the old one.
  ASSERT_TRUE(testing::waitFor([&] { return window->geometry() == placed; }));
  window->close();
  window.reset();

  // SetUp ran once for the whole test, so this second window reads what the first one stored.
  start();
  EXPECT_EQ(window->zoomChoice(), ZoomChoice::Percent150);
  EXPECT_TRUE(action(QStringLiteral("actionZoom150%"))->isChecked());
  // Already 1.5 without another deal, since start() deals after the stored choice is read.
  EXPECT_EQ(window->table().zoom(), 1.5);
  EXPECT_EQ(window->geometry(), placed);
}

TEST_F(WindowTest, StartsAtFitOnAScreenWiderThanTheTable) {
  // Removes the 100% that SetUp stored; with it the default choice would never be made.
  QSettings().remove(QStringLiteral("view/zoom"));
  start({.screenWidth = 1280});
  EXPECT_EQ(window->zoomChoice(), ZoomChoice::Fit);
  EXPECT_TRUE(action(QStringLiteral("actionZoomFit"))->isChecked());
  // No exact factor, because Fit also depends on the height: the width alone allows 1280 / 640 =
  // 2, and a low window gives less.
  EXPECT_GT(window->table().zoom(), 1.0);
}

TEST_F(WindowTest, AGivenScreenWidthOpensANarrowWindowForIt) {
  start({.screenWidth = 640});
  EXPECT_EQ(window->width(), 640);
  EXPECT_FLOAT_EQ(window->hostServices().screenWidthTwips(), 640.0F * 15);
  window->close();
  // Not the window to come back to on a normal start.
  EXPECT_TRUE(QSettings().value(QStringLiteral("window/geometry")).isNull());
}

TEST_F(WindowTest, TheWinningDisplayPlaysAfterTheWinningReleaseUntilAPressOrADeal) {
  engine = std::make_shared<cards::CardEngineObject>();
  // Two kings on the foundations, the last moves of a won game.
  engine->model().setFaceUp(13, true);
  engine->model().dealCard(13, {400, 10});
  engine->model().setFaceUp(26, true);
  engine->model().dealCard(26, {500, 10});
  start();
  // Every release wins, so each full click in this test starts the display anew. The engine's
  // sequence is started before the game reports the win.
  game->inside = [this](const std::string& method, std::int32_t hdc) {
    if (method != "Form_MouseUp") return;
    std::vector<automation::Value> args{automation::Value(hdc)};
    engine->invoke(engine->idOfName("WinSequence"), args);
    game->win();
  };
  const WindowDriver driver(*window);
  int changes = 0;
  QObject::connect(&window->table(), &TableWidget::surfaceChanged, [&changes] { ++changes; });

  driver.click(driver.at({50, 300}));
  EXPECT_TRUE(window->table().isWinDisplayPlaying());
  // The display moves on by itself, frame by frame.
  EXPECT_TRUE(testing::waitFor([&] { return changes > 5; }));
  // Press and release are sent apart so that the stopped state can be seen between them; the
  // release wins again.
  QTest::mousePress(driver.handle(), Qt::LeftButton, {}, driver.at({50, 300}));
  EXPECT_FALSE(window->table().isWinDisplayPlaying());
  QTest::mouseRelease(driver.handle(), Qt::LeftButton, {}, driver.at({50, 300}));
  // ASSERT, because the check after the deal would prove nothing if no display were playing.
  ASSERT_TRUE(window->table().isWinDisplayPlaying()) << "a new win after the release";
  action(QStringLiteral("actionDeal"))->trigger();
  EXPECT_FALSE(window->table().isWinDisplayPlaying());

  // Left alone, it ends once both cards have left the table.
  driver.click(driver.at({50, 300}));
  // Allows 20 seconds instead of the usual 5, as the display has to run to its end.
  EXPECT_TRUE(testing::waitFor([&] { return !window->table().isWinDisplayPlaying(); }, 20000));
  EXPECT_TRUE(engine->model().winDisplay().hasFinished());
}

}  // namespace
}  // namespace kestrance::desktop
