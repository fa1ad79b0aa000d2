// SPDX-License-Identifier: MIT
// The desktop window's resident memory over a fixed game, as scripts/measure-memory.sh reads it:
// the window opened as the program opens it (maximised, a numbered deal, the same allocator
// settings), then
//   start    once the first table is painted and the window has settled,
//   slides   after 40 clicks on the stock, 20 undos and 20 redos, each a card slide seen through,
//   play     after a fixed number of further actions: moves the game offers, undos, redos and a
//            new numbered deal when a game is stuck or long,
// each line "<name> VmRSS <kB> VmHWM <kB>", then the resident memory's parts (RssAnon, RssFile,
// RssShmem: the X server's shared picture of the window), from /proc/self/status. Every action
// waits until its slide has ended, as a player's next click would come after it.
//   kestrance_desktop_memory [--deal N] [--play ACTIONS]
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "desktop/card_slide.h"
#include "desktop/game_component.h"
#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/memory_policy.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/game/contract.h"
#include "kestrance/game/session.h"

namespace {

using namespace kestrance;

// Longer than the window waits after its size last changed before it lays the table out again.
constexpr int kSettleMs = 400;
constexpr int kActionLimitMs = 5000;

// A field of /proc/self/status in kB, or -1.
long statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ')[0].toLong();
  }
  return -1;
}

void report(const char* name) {
  std::printf("%s VmRSS %ld VmHWM %ld RssAnon %ld RssFile %ld RssShmem %ld\n", name,
              statusKb("VmRSS"), statusKb("VmHWM"), statusKb("RssAnon"), statusKb("RssFile"),
              statusKb("RssShmem"));
  std::fflush(stdout);
}

class Player {
 public:
  explicit Player(desktop::MainWindow& window)
      : window_(window), slide_(*window.findChild<desktop::CardSlide*>()) {}

  // How many actions so far started a slide.
  [[nodiscard]] int slid() const noexcept { return slid_; }

  // Lets the slide the last action started run to its end, and the paints after it.
  bool settle() {
    if (slide_.isSliding()) ++slid_;
    const bool ended = QTest::qWaitFor([&] { return !slide_.isSliding(); }, kActionLimitMs);
    QTest::qWait(5);
    return ended;
  }

  bool clickStock() {
    const auto engine = window_.game().cardEngine();
    const cards::Point symbol = engine->model().state(game::slotSymbolOf(game::kStock)).place;
    desktop::TableWidget& table = window_.table();
    const QPoint at = (QPointF(symbol.x + 30, symbol.y + 40) * table.zoom()).toPoint();
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, table.mapTo(&window_, at));
    return settle();
  }

  bool trigger(const char* name) {
    auto* action = window_.findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) return false;
    action->trigger();
    return settle();
  }

  // One action of a game played on: mostly a move the game offers, sometimes an undo or a redo,
  // and a new deal when no move is left or the game has gone on long.
  bool playOne(std::mt19937& random) {
    game::Session session;
    const auto legal = session.legalMoves();
    const unsigned roll = random() % 100;
    if (legal.empty() || movesInGame_ >= kMovesPerGame) {
      movesInGame_ = 0;
      window_.dealNumbered(static_cast<int>(random() % 86400));
      return settle();
    }
    ++movesInGame_;
    if (roll < 10) return trigger("actionUndo");
    if (roll < 13) return trigger("actionRedo");
    const auto& move = legal[random() % legal.size()];
    if (session.perform(window_.table().hdc(), move) != automation::kSuccess) return false;
    return settle();
  }

 private:
  static constexpr int kMovesPerGame = 150;
  desktop::MainWindow& window_;
  desktop::CardSlide& slide_;
  int movesInGame_ = 0;
  int slid_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // As the program does (host/qt/main.cpp).
  desktop::giveLargeBlocksTheirOwnMappings();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrance"));
  QApplication::setApplicationName(QStringLiteral("kestrance-solitaire"));
  int deal = 4242;
  int play = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--deal") {
      deal = std::atoi(argv[i + 1]);
    } else if (option == "--play") {
      play = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: kestrance_desktop_memory [--deal N] [--play ACTIONS]\n");
      return 2;
    }
  }

  desktop::WindowOptions options;
  options.dealNumber = deal;
  desktop::MainWindow window(desktop::makeGamePlayComponent(), options);
  window.start();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "the window did not come up\n");
    return 1;
  }
  QTest::qWait(kSettleMs);
  report("start");

  Player player(window);
  bool ok = true;
  for (int i = 0; i < 40; ++i) ok = player.clickStock() && ok;
  for (int i = 0; i < 20; ++i) ok = player.trigger("actionUndo") && ok;
  for (int i = 0; i < 20; ++i) ok = player.trigger("actionRedo") && ok;
  report("slides");
  std::printf("slides of those 80 actions: %d\n", player.slid());

  std::mt19937 random(deal);
  for (int i = 0; i < play; ++i) ok = player.playOne(random) && ok;
  if (play > 0) report("play");
  if (!ok) {
    std::fprintf(stderr, "an action failed or its slide did not end\n");
    return 1;
  }
  return 0;
}
