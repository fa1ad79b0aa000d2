// SPDX-License-Identifier: MIT
// The window's history on the real game: numbered deals and the title, undo and redo by key and
// menu (the table after an undo is the table the moves left), restart, a game kept at quit and
// resumed at the next start, a damaged saved game refused, the statistics (a damaged file kept
// aside, a failed write reported), every action that replaces a game asking first, and the table
// laid out again for a new width or zoom with the moves kept.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/numbered_deal.h"
#include "common/saved_game.h"
#include "common/statistics_file.h"
#include "desktop/desktop_host_services.h"
#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/statistics_dialog.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface.h"
#include "kestrance/game/session.h"
#include "window_driver.h"

namespace kestrance::desktop::testing {
namespace {

constexpr int kDeal = 4321;

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSettings();
    ASSERT_TRUE(data_.isValid());
    open(kDeal);
  }

  // A window on the data folder of this test (or the one given); dealing deal N, or resuming
  // without one.
  void open(std::optional<int> deal, const std::optional<std::filesystem::path>& dataFolder = {}) {
    window_.reset();
    WindowOptions options;
    options.screenWidth = 900;
    options.dealNumber = deal;
    options.dataFolder = dataFolder.value_or(folder());
    window_ = std::make_unique<MainWindow>(makeGamePlayComponent(), options);
    window_->start();
    ASSERT_TRUE(exposedAndSettled(*window_));
  }

  [[nodiscard]] std::filesystem::path folder() const { return data_.path().toStdString(); }
  [[nodiscard]] GameHistory& history() const { return *window_->history(); }
  [[nodiscard]] QAction* action(const char* name) const {
    return window_->findChild<QAction*>(QString::fromLatin1(name));
  }

  // Every id of the engine: place, z, face, flags and user values.
  [[nodiscard]] std::string table() const {
    const auto& model = window_->game().cardEngine()->model();
    std::string text;
    for (int id = 1; id <= 126; ++id) {
      if (id > 52 && id < 114) continue;
      const auto& s = model.state(static_cast<cards::CardId>(id));
      text += std::to_string(id) + ":" + std::to_string(s.place.x) + "," +
              std::to_string(s.place.y) + "," + std::to_string(s.z) + (s.faceUp ? "u" : "d") +
              (s.disabled ? "x" : "") + (s.blocked ? "b" : "") + std::to_string(s.user3) + "/" +
              std::to_string(s.user4) + " ";
    }
    return text;
  }

  // Plays count legal moves (the first legal one each time) as a gesture would make them.
  std::vector<std::string> play(int count) {
    std::vector<std::string> seen{table()};
    game::Session session;
    for (int i = 0; i < count; ++i) {
      const auto legal = session.legalMoves();
      if (legal.empty()) break;
      EXPECT_EQ(session.perform(window_->table().hdc(), legal[legal.size() / 2]),
                automation::kSuccess);
      seen.push_back(table());
    }
    return seen;
  }

  void press(const QKeySequence& keys) {
    QTest::keySequence(window_->windowHandle(), keys);
    QCoreApplication::processEvents();
  }

  [[nodiscard]] QString status() const {
    return window_->findChild<QLabel*>(QStringLiteral("gameStatus"))->text();
  }
  [[nodiscard]] std::string message() const {
    return window_->statusBar()->currentMessage().toStdString();
  }

  QTemporaryDir data_;
  std::unique_ptr<MainWindow> window_;
};

// bestSeconds 1e300 in a record showed "Best time -30:-8": the cut to whole seconds overflowed.
TEST(ClockTextTest, ShowsEveryTimeAndNoneBeyondTheLongestAsNonsense) {
  const struct {
    double seconds;
    const char* shown;
  } cases[] = {
      {0, "0:00"},
      {65.9, "1:05"},
      {43209, "12:00:09"},
      {999'999'999, "277777:46:39"},
      {1e9, "over 277777 hours"},
      {1e300, "over 277777 hours"},
      {-5, "0:00"},
      {std::nan(""), "0:00"},
  };
  for (const auto& [seconds, shown] : cases) {
    EXPECT_EQ(clockText(seconds).toStdString(), shown) << seconds;
  }
}

TEST_F(HistoryTest, ANumberedDealIsItsDeckAndItsNumberIsInTheTitle) {
  EXPECT_EQ(history().journal().deck(), hostkit::numberedDeal(kDeal));
  EXPECT_TRUE(window_->windowTitle().contains(QStringLiteral("Deal 4321")))
      << window_->windowTitle().toStdString();
  window_->dealNumbered(7);
  EXPECT_EQ(history().journal().deck(), hostkit::numberedDeal(7));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Deal 7"));  // the system adds the name
}

// The window's work for a move (the status, the saved game's timer, the statistics' file) runs
// once the release that made it has returned, not inside it, where the game still has the block
// in hand.
TEST_F(HistoryTest, TheWindowHearsOfADraggedMoveAfterTheReleaseReturns) {
  game::Session session;
  std::optional<game::Move> block;
  for (int number = 0; number < 200 && !block; ++number) {
    window_->dealNumbered(number);
    for (const game::Move& move : session.legalMoves()) {
      if (move.kind == game::MoveKind::Block && move.to >= 1 && move.to <= 7) block = move;
    }
  }
  ASSERT_TRUE(block);
  const game::Board& board = session.board();
  const std::int16_t card =
      board.Piles(block->from, board.PileCount(block->from) - block->count + 1);
  const game::Place from = board.placeOf(card);
  const game::Place to = board.placeOf(game::topOf(board, block->to));
  std::vector<bool> inHandWhenTold;
  QObject::connect(&history(), &GameHistory::changed,
                   [&] { inHandWhenTold.push_back(session.board().PickedUp != 0); });
  const WindowDriver driver(*window_);
  driver.drag(driver.onCard({from.x, from.y}), driver.onCard({to.x, to.y}));
  ASSERT_EQ(history().moveCount(), 1u);
  EXPECT_EQ(inHandWhenTold, std::vector<bool>{false});
}

TEST_F(HistoryTest, CtrlZTakesBackEachMoveToTheDealAndCtrlYAndCtrlShiftZMakeThemAgain) {
  const auto seen = play(12);
  ASSERT_EQ(seen.size(), 13u);
  EXPECT_TRUE(status().startsWith(QStringLiteral("Moves: 12"))) << status().toStdString();
  for (std::size_t i = seen.size() - 1; i-- > 0;) {
    press(QKeySequence::Undo);
    ASSERT_EQ(table(), seen[i]) << "after undoing to move " << i;
  }
  EXPECT_FALSE(action("actionUndo")->isEnabled());
  for (std::size_t i = 1; i < seen.size(); ++i) {
    press(i % 2 == 0 ? QKeySequence(Qt::CTRL | Qt::Key_Y)
                     : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    ASSERT_EQ(table(), seen[i]) << "after redoing move " << i;
  }
  EXPECT_FALSE(action("actionRedo")->isEnabled());
  action("actionRestart")->trigger();
  EXPECT_EQ(table(), seen.front());
  EXPECT_EQ(history().journal().undone().size(), 12u);
}

// An undo repaints only the cards that changed: the picture it leaves is the one a repaint of
// the whole table gives, after each move taken back and made again.
TEST_F(HistoryTest, AnUndoShowsTheSamePictureAsAFullRepaint) {
  const auto pixels = [&] { return window_->table().surface()->image().copy(); };
  const auto repainted = [&] {
    window_->table().redrawTable();
    return pixels();
  };
  const auto seen = play(30);
  for (std::size_t i = seen.size() - 1; i-- > 0;) {
    press(QKeySequence::Undo);
    const QImage shown = pixels();
    ASSERT_EQ(shown, repainted()) << "after undoing to move " << i;
  }
  action("actionRedo")->trigger();
  action("actionRedo")->trigger();
  action("actionRestart")->trigger();
  const QImage restarted = pixels();
  EXPECT_EQ(restarted, repainted());
}

TEST_F(HistoryTest, AQuitKeepsTheGameAndTheNextStartResumesIt) {
  const auto seen = play(9);
  action("actionUndo")->trigger();
  window_->close();
  ASSERT_TRUE(std::filesystem::exists(folder() / "saved-game.json"));

  open(std::nullopt);
  EXPECT_EQ(table(), seen[8]);
  EXPECT_EQ(history().dealNumber(), kDeal);
  EXPECT_EQ(history().moveCount(), 8u);
  action("actionRedo")->trigger();
  EXPECT_EQ(table(), seen[9]);
}

// The moves are kept as they are made, not only at a clean quit: a crash (the window gone with no
// close) resumes the latest game, and a game given up is counted once however often a crash
// brings it back, whether the saved game or only the statistics had heard that it was counted.
TEST_F(HistoryTest, TheGameInPlayIsKeptAfterEveryMoveAndCountedOnceHoweverOftenItComesBack) {
  const auto file = folder() / "saved-game.json";
  const auto savedMoves = [&] {
    try {
      return hostkit::readSavedGame(file).moves.size();
    } catch (const hostkit::SavedGameError&) {
      return std::size_t{0};
    }
  };
  play(3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return savedMoves() == 3; }, 5000));
  play(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return savedMoves() == 5; }, 5000));
  window_.reset();  // a crash

  open(std::nullopt);
  EXPECT_EQ(history().moveCount(), 5u);
  EXPECT_FALSE(history().isCounted());
  window_->dealNumbered(5);  // given up
  EXPECT_EQ(history().statistics().played, 1);
  window_.reset();  // a crash before the new deal was kept
  ASSERT_TRUE(hostkit::readSavedGame(file).counted);

  for (const bool savedGameSaysCounted : {true, false}) {
    if (!savedGameSaysCounted) {
      hostkit::SavedGame saved = hostkit::readSavedGame(file);
      saved.counted = false;
      hostkit::writeSavedGame(file, saved);
    }
    open(std::nullopt);
    EXPECT_EQ(history().moveCount(), 5u);
    EXPECT_TRUE(history().isCounted()) << savedGameSaysCounted;
    window_->dealNumbered(6);
    EXPECT_EQ(history().statistics().played, 1) << savedGameSaysCounted;
    window_.reset();
  }
  EXPECT_EQ(hostkit::readStatistics(folder() / "statistics.json").statistics.played, 1);
}

TEST_F(HistoryTest, ADamagedSavedGameIsRefusedWithTheReasonAndANewGameDealt) {
  play(5);
  window_->close();
  const auto file = folder() / "saved-game.json";
  std::string text;
  std::getline(std::ifstream(file), text);
  std::ofstream(file) << text.substr(0, text.size() / 2);

  open(std::nullopt);
  EXPECT_TRUE(window_->statusBar()->currentMessage().contains(QStringLiteral("cannot be used")))
      << window_->statusBar()->currentMessage().toStdString();
  EXPECT_EQ(history().moveCount(), 0u);
  EXPECT_TRUE(history().dealNumber().has_value());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(folder() / "saved-game.json.refused"));
}

TEST_F(HistoryTest, AGameGivenUpCountsAsPlayedAndLostAndTheFiguresAreKeptAndReset) {
  window_->dealNumbered(8);  // no move yet: not a game played
  play(3);
  window_->dealNumbered(9);
  EXPECT_EQ(history().statistics().played, 1);
  EXPECT_EQ(history().statistics().won, 0);

  open(10);
  EXPECT_EQ(history().statistics().played, 1);
  {
    StatisticsDialog dialog(history(), window_.get());
    const auto* figures = dialog.findChild<QLabel*>(QStringLiteral("statisticsFigures"));
    EXPECT_TRUE(
        figures->text().contains(QStringLiteral("Games played</td><td align=right>&nbsp;&nbsp;1<")))
        << figures->text().toStdString();
    // Enter closes the dialog and keeps the figures; Reset asks first, and No keeps them too.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(history().statistics().played, 1);
    const auto resetAnswering = [&](QMessageBox::StandardButton answer) {
      QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(answer)->click();
      });
      dialog.findChild<QAbstractButton*>(QStringLiteral("resetStatistics"))->click();
    };
    resetAnswering(QMessageBox::No);
    EXPECT_EQ(history().statistics().played, 1);
    resetAnswering(QMessageBox::Yes);
    EXPECT_EQ(history().statistics().played, 0);
  }
  open(11);
  EXPECT_EQ(history().statistics().played, 0);
}

// Answers the question boxes opened while it lives: the first with the given answer, after noting
// its text; any other dialog (one that should not have opened) is noted by its class and closed.
class Answerer {
 public:
  explicit Answerer(QMessageBox::StandardButton answer) : answer_(answer) {
    QObject::connect(&look_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box != nullptr && seen.empty()) {
        seen.push_back(box->text().toStdString());
        box->button(answer_)->click();
      } else {
        seen.push_back(std::string("and then a ") + modal->metaObject()->className());
        modal->close();
      }
    });
    look_.start(5);
  }

  std::vector<std::string> seen;

 private:
  QMessageBox::StandardButton answer_;
  QTimer look_;
};

TEST_F(HistoryTest, StatisticsThatCannotBeUsedAreKeptAsideWithTheReasonAndStartAfresh) {
  const auto file = folder() / "statistics.json";
  // Each damaged file gets a name of its own: the second never goes over the first.
  const struct {
    const char* text;
    const char* reason;
    const char* aside;
  } damaged[] = {
      {R"({"version":1,"played":40,"won":1)", "it is not JSON", "statistics.json.damaged"},
      {R"({"version":2,"played":40,"won":1,"currentStreak":0,"bestStreak":1})",
       "it was written by a later version (version 2)", "statistics.json.damaged.2"},
  };
  for (const auto& [text, reason, aside] : damaged) {
    std::ofstream(file) << text;
    open(kDeal);
    EXPECT_NE(message().find(reason), std::string::npos) << message();
    EXPECT_NE(message().find(std::string("kept as ") + aside), std::string::npos) << message();
    EXPECT_EQ(history().statistics(), hostkit::Statistics{});
    play(3);
    window_->dealNumbered(5);
    const hostkit::StatisticsRead written = hostkit::readStatistics(file);
    EXPECT_EQ(written.refused, std::nullopt);
    EXPECT_EQ(written.statistics.played, 1);
  }
  for (const auto& [text, reason, aside] : damaged) {
    std::string kept;
    std::getline(std::ifstream(folder() / aside), kept);
    EXPECT_EQ(kept, text);
  }
}

// A read that fails is the system's error, not damage: the file stays where it is, untouched,
// and the record is not written over (here the read of /proc/self/mem at 0, which fails with EIO).
TEST_F(HistoryTest, StatisticsThatCannotBeReadAreLeftWhereTheyAreAndNeverWrittenOver) {
  window_.reset();
  const auto file = folder() / "statistics.json";
  std::filesystem::create_symlink("/proc/self/mem", file);
  open(kDeal);
  EXPECT_NE(message().find("the statistics could not be read: Input/output error; "
                           "statistics.json is left as it is"),
            std::string::npos)
      << message();
  play(3);
  window_->dealNumbered(5);
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(std::filesystem::read_symlink(file), "/proc/self/mem");
  EXPECT_FALSE(std::filesystem::exists(folder() / "statistics.json.damaged"));
}

TEST_F(HistoryTest, ASavedGameThatCannotBeReadIsKeptUnderANameOfItsOwn) {
  window_.reset();
  const auto file = folder() / "saved-game.json";
  std::filesystem::create_symlink("/proc/self/mem", file);
  std::ofstream(folder() / "saved-game.json.unread") << "an earlier one";
  open(std::nullopt);
  EXPECT_NE(message().find("Input/output error; it is kept as saved-game.json.unread.2"),
            std::string::npos)
      << message();
  EXPECT_EQ(std::filesystem::read_symlink(folder() / "saved-game.json.unread.2"), "/proc/self/mem");
  std::string earlier;
  std::getline(std::ifstream(folder() / "saved-game.json.unread"), earlier);
  EXPECT_EQ(earlier, "an earlier one");
}

TEST_F(HistoryTest, StatisticsThatCannotBeUsedNorRenamedAreNeverWrittenOver) {
  const std::string text = R"({"version":2,"played":40})";
  std::ofstream(folder() / "statistics.json") << text;
  // Every name a damaged file may be kept under is taken.
  std::ofstream(folder() / "statistics.json.damaged") << "taken";
  for (int n = 2; n <= 99; ++n) {
    std::ofstream(folder() / ("statistics.json.damaged." + std::to_string(n))) << "taken";
  }
  open(kDeal);
  EXPECT_NE(message().find("left as it is"), std::string::npos) << message();
  play(3);
  window_->dealNumbered(5);
  EXPECT_EQ(history().statistics().played, 1);
  std::string kept;
  std::getline(std::ifstream(folder() / "statistics.json"), kept);
  EXPECT_EQ(kept, text);
}

TEST_F(HistoryTest, AStatisticsFileThatCannotBeWrittenIsReported) {
  const auto occupied = folder() / "occupied";
  std::ofstream(occupied) << "a file where the data folder should be";
  open(kDeal, occupied);
  EXPECT_EQ(message(), "");
  play(3);
  window_->dealNumbered(5);
  const std::string expected =
      "the statistics could not be written to " + (occupied / "statistics.json").string() + ": ";
  EXPECT_EQ(message().rfind(expected, 0), 0u) << message();
  EXPECT_GT(message().size(), expected.size()) << "with the reason";
}

// A quit whose save fails (here a folder in the saved game's place, as a full disk would) says
// so in the window: Retry tries again, Keep playing keeps the window, Quit without saving quits.
TEST_F(HistoryTest, AQuitThatCannotSaveAsksToRetryPlayOnOrQuit) {
  play(3);
  const auto file = folder() / "saved-game.json";
  std::filesystem::create_directories(file / "in-the-way");
  {
    const Answerer answerer(QMessageBox::Retry);  // and the second box, closed: Keep playing
    window_->close();
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_NE(answerer.seen[0].find("could not be saved: cannot write the game to " +
                                    file.string() + ": Is a directory"),
              std::string::npos)
        << answerer.seen[0];
  }
  EXPECT_TRUE(window_->isVisible());
  {
    const Answerer answerer(QMessageBox::Discard);
    window_->close();
    EXPECT_EQ(answerer.seen.size(), 1u);
  }
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(std::filesystem::is_directory(file / "in-the-way"));

  open(kDeal);
  play(3);
  std::filesystem::remove_all(file);
  {
    const Answerer answerer(QMessageBox::Cancel);
    window_->close();
    EXPECT_EQ(answerer.seen, std::vector<std::string>{}) << "a save that works asks nothing";
  }
  EXPECT_EQ(hostkit::readSavedGame(file).moves.size(), 3u);
}

TEST_F(HistoryTest, F2AsksOnlyOnceAMoveIsMadeAndYesGivesTheGameUp) {
  window_->hostServices().fixTimeOfDay(1.0f);  // F2 deals numbered deal 1
  {
    const Answerer answerer(QMessageBox::Yes);
    press(QKeySequence(Qt::Key_F2));
    EXPECT_EQ(answerer.seen, std::vector<std::string>{}) << "a deal with no move asks nothing";
  }
  ASSERT_EQ(history().dealNumber(), 1);
  play(3);
  action("actionRestart")->trigger();  // back to the deal; the moves can be redone
  {
    const Answerer answerer(QMessageBox::Yes);
    press(QKeySequence(Qt::Key_F2));
    EXPECT_EQ(answerer.seen,
              std::vector<std::string>{
                  "Give up this game and deal a new one? It counts as a game lost."});
  }
  EXPECT_FALSE(history().canRedo());
  EXPECT_EQ(history().statistics().played, 1);
}

TEST_F(HistoryTest, SaveGameAsWritesAGameThatLoadsBackAsItWas) {
  const auto seen = play(3);
  const auto copy = folder() / "copy.json";
  EXPECT_EQ(history().saveAs(copy), std::nullopt);
  play(2);
  EXPECT_EQ(history().load(window_->table().hdc(), copy), std::nullopt);
  EXPECT_EQ(history().moveCount(), 3u);
  EXPECT_EQ(table(), seen.back());
  const auto refused = history().saveAs(folder() / "no such folder" / "copy.json");
  ASSERT_TRUE(refused.has_value());
  EXPECT_TRUE(refused->startsWith(QStringLiteral("cannot write the game to ")))
      << refused->toStdString();
}

// Each item of the Game menu has an access key of its own, and Save game as... follows Load game...
TEST_F(HistoryTest, TheGameMenuHasNoSharedAccessKeyAndSaveFollowsLoad) {
  const QList<QAction*> items =
      action("actionDeal")->associatedObjects().isEmpty()
          ? QList<QAction*>{}
          : qobject_cast<QMenu*>(action("actionDeal")->associatedObjects().front())->actions();
  ASSERT_FALSE(items.isEmpty());
  std::set<QChar> keys;
  for (const QAction* item : items) {
    const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
    if (amp < 0) continue;
    const QChar key = item->text().at(amp + 1).toLower();
    EXPECT_TRUE(keys.insert(key).second)
        << "shared key " << key.toLatin1() << " of " << item->text().toStdString();
  }
  const auto at = [&](const char* name) { return items.indexOf(action(name)); };
  EXPECT_EQ(at("actionSaveGameAs"), at("actionLoadGame") + 1);
}

TEST_F(HistoryTest, TheWindowShrinksNoFurtherThanTheTableAt100Percent) {
  window_->showNormal();
  window_->resize(300, 250);
  QCoreApplication::processEvents();
  EXPECT_GE(window_->table().width(), 640);
  EXPECT_GE(window_->table().height(), 460);
}

TEST_F(HistoryTest, TheStatisticsDialogIsAsLargeAsItsFiguresAndItsTitle) {
  StatisticsDialog dialog(history(), window_.get());
  static_cast<QDialog&>(dialog).show();
  QCoreApplication::processEvents();
  const auto* figures = dialog.findChild<QLabel*>(QStringLiteral("statisticsFigures"));
  EXPECT_GE(dialog.width(), figures->sizeHint().width());
  EXPECT_GE(dialog.height(), figures->sizeHint().height());
  EXPECT_GT(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 100);
}

TEST_F(HistoryTest, EnterOnTheGiveUpQuestionKeepsTheGame) {
  play(3);
  bool asked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000));
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    asked = true;
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    QTest::keyClick(box, Qt::Key_Return);
  });
  action("actionDeal")->trigger();
  EXPECT_TRUE(asked);
  EXPECT_EQ(history().moveCount(), 3u);
  EXPECT_EQ(history().statistics().played, 0);
}

// Every action that puts another game on the table asks first while a game has moves, and No
// leaves the game as it was: no dialog after the question, no search, nothing counted.
class ReplacingActionTest : public HistoryTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(ReplacingActionTest, AsksFirstAndNoKeepsTheGame) {
  const auto seen = play(3);
  window_->statusBar()->clearMessage();
  {
    const Answerer answerer(QMessageBox::No);
    action(GetParam())->trigger();
    ASSERT_TRUE(waitFor([&] { return !answerer.seen.empty(); }, 2000)) << "no question";
    ASSERT_EQ(answerer.seen.size(), 1u) << answerer.seen.back();
    EXPECT_EQ(answerer.seen[0].rfind("Give up this game and ", 0), 0u) << answerer.seen[0];
  }
  EXPECT_EQ(table(), seen.back());
  EXPECT_EQ(history().moveCount(), 3u);
  EXPECT_EQ(history().dealNumber(), kDeal);
  EXPECT_EQ(history().statistics().played, 0);
  EXPECT_EQ(message(), "");
}

INSTANTIATE_TEST_SUITE_P(Game, ReplacingActionTest,
                         ::testing::Values("actionDeal", "actionSelectDeal", "actionLoadGame",
                                           "actionDealWinnable"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(HistoryTest, ANewZoomLaysTheGameInPlayOutAgainWithEveryMoveKept) {
  play(8);
  const std::vector<game::Move> moves(history().journal().moves().begin(),
                                      history().journal().moves().end());
  ASSERT_EQ(moves.size(), 8u);
  // Each pile's cards and faces, bottom first: what a new layout must not change.
  const auto piles = [] {
    const game::Board& board = game::Session().board();
    std::string text;
    for (std::int16_t p = 1; p <= game::kPileTotal; ++p) {
      for (std::int16_t i = 1; i <= board.PileCount(p); ++i) {
        const std::int16_t id = board.Piles(p, i);
        text += std::to_string(id) + (board.faceUp(id) ? "u " : "d ");
      }
      text += "| ";
    }
    return text;
  };
  const std::string before = piles();
  const int columnSeven = window_->game().cardEngine()->model().state(120).place.x;
  ASSERT_EQ(window_->table().zoom(), 1.0);

  action("actionZoom200%")->trigger();
  EXPECT_EQ(window_->table().zoom(), 2.0);
  EXPECT_LT(window_->game().cardEngine()->model().state(120).place.x, columnSeven)
      << "laid out across a screen half as wide";
  EXPECT_EQ(piles(), before);
  EXPECT_TRUE(std::ranges::equal(history().journal().moves(), moves));
  press(QKeySequence::Undo);
  EXPECT_EQ(history().moveCount(), 7u);
}

TEST_F(HistoryTest, ANarrowerWindowLaysTheSameGameOutAgainAcrossItsWidth) {
  // No given screen width: the window's own. One window at a time: a thread has one game.
  window_.reset();
  WindowOptions options;
  options.dataFolder = folder();
  options.dealNumber = kDeal;
  window_ = std::make_unique<MainWindow>(makeGamePlayComponent(), options);
  window_->start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->showNormal();
  window_->resize(1000, 700);
  play(6);
  const auto x = [&] { return window_->game().cardEngine()->model().state(120).place.x; };
  ASSERT_TRUE(waitFor([&] { return window_->table().width() == 1000; }));
  QTest::qWait(250);
  const int wide = x();
  window_->resize(700, 700);
  ASSERT_TRUE(waitFor([&] { return x() < wide; })) << "column 7 stays at " << wide;
  EXPECT_EQ(history().moveCount(), 6u);
  EXPECT_EQ(history().journal().deck(), hostkit::numberedDeal(kDeal));
}

}  // namespace
}  // namespace kestrance::desktop::testing
