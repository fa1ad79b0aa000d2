// SPDX-License-Identifier: MIT
#include "cli/bot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "cli/table_png.h"
#include "cli/table_sight.h"
#include "kestrance/automation/status.h"
#include "kestrance/game/card_text.h"
#include "kestrance/game/rules.h"

namespace kestrance::cli {

namespace {

using cards::CardId;
using cards::cardValue;
using game::kKing;

constexpr int kMovesPerDrag = 4;
constexpr int kHalfWidth = cards::kCardWidth / 2;
constexpr int kHalfHeight = cards::kCardHeight / 2;
// A game of this many gestures has gone round in circles: the bot's choices always progress.
constexpr long kMostGestures = 5000;

bool fitsOnColumn(const TableSight& sight, CardId card, int column) {
  const CardId top = sight.top(column);
  return game::columnTakes(static_cast<std::int16_t>(sight.count(column)), top, sight.isFaceUp(top),
                           card);
}

bool fitsOnFoundation(const TableSight& sight, CardId card, int foundation) {
  return game::foundationTakes(static_cast<std::int16_t>(sight.count(foundation)),
                               sight.top(foundation), card);
}

// Columns count from 1, so 0 can mean "none" both ways: as the result when no column is empty, and
// as except when no column is to be left out.
int firstEmptyColumn(const TableSight& sight, int except) {
  for (int d = 1; d <= 7; ++d) {
    if (d != except && sight.count(d) == 0) return d;
  }
  return 0;
}

// A king that an empty column would take: one that has face-down cards under it, or the waste's.
bool kingWaits(const TableSight& sight) {
  for (int s = 1; s <= 7; ++s) {
    const int i = sight.firstFaceUp(s);
    if (i > 1 && cardValue(sight.at(s, i)) == kKing) return true;
  }
  return sight.count(TableSight::kWaste) > 0 && cardValue(sight.top(TableSight::kWaste)) == kKing;
}

std::string text(CardId card) {
  if (!cards::isCard(card)) return "symbol " + std::to_string(card);
  return game::cardText(card) + " (" + std::to_string(card) + ")";
}

}  // namespace

GameRecord Bot::play() {
  gestures_ = 0;
  bool progressThisPass = false;
  while (true) {
    if (gestures_ > kMostGestures) {
      throw BotError("no end after " + std::to_string(kMostGestures) + " gestures");
    }
    const cards::TableModel& table = *session_.table();
    const TableSight sight(table);
    if (sight.foundationCards() == cards::kLastCard) {
      if (!table.winDisplay().isRunning()) {
        throw BotError("the four foundations are complete but the winning display did not start");
      }
      return {GameEnd::Won, gestures_, cards::kLastCard};
    }
    if (playFoundationMove(sight) || playColumnMove(sight) || playWasteMove(sight) ||
        turnFaceDownTop(sight)) {
      progressThisPass = true;
      continue;
    }
    if (sight.count(TableSight::kStock) > 0) {
      const CardId card = sight.top(TableSight::kStock);
      click(middleOf(sight, card));
      expectOnPile(card, TableSight::kWaste, "dealing from the stock");
      continue;
    }
    const int waste = sight.count(TableSight::kWaste);
    // Once the rules' redeals are used up, the waste stays where it is.
    const game::Board& board = session_.board();
    if (waste == 0 || !progressThisPass || !game::mayRecycle(board.rules, board.recycles))
      return {GameEnd::Stuck, gestures_, sight.foundationCards()};
    progressThisPass = false;
    click(middleOf(sight, TableSight::symbolOf(TableSight::kStock)));
    const TableSight after(table);
    if (after.count(TableSight::kStock) != waste || after.count(TableSight::kWaste) != 0) {
      throw BotError("gesture " + std::to_string(gestures_) + ": recycling a waste of " +
                     std::to_string(waste) + " cards left " +
                     std::to_string(after.count(TableSight::kStock)) + " in the stock and " +
                     std::to_string(after.count(TableSight::kWaste)) + " on the waste");
    }
  }
}

// Candidates are the waste's top and the face-up tops of the seven columns, at most eight, which
// is the size of the array. The waste comes first, and the first candidate that fits a foundation
// is played at once.
bool Bot::playFoundationMove(const TableSight& sight) {
  std::array<CardId, 8> sources{};
  std::size_t n = 0;
  if (sight.count(TableSight::kWaste) > 0) sources[n++] = sight.top(TableSight::kWaste);
  for (int s = 1; s <= 7; ++s) {
    if (sight.count(s) > 0 && sight.isFaceUp(sight.top(s))) sources[n++] = sight.top(s);
  }
  for (std::size_t k = 0; k < n; ++k) {
    const CardId card = sources[k];
    // The double-click tries the foundations in order, so the first that fits is where it goes.
    for (int f = TableSight::kFirstFoundation; f <= TableSight::kLastFoundation; ++f) {
      if (!fitsOnFoundation(sight, card, f)) continue;
      const PointF grip = gripOf(sight, card);
      // Both ways a player sends a card home, taken in turn.
      if (foundationMoves_++ % 2 == 0) {
        doubleClick(grip);
        expectOnPile(card, f, "double-clicking");
      } else {
        drag(grip, dropPointFor(sight, card, grip, f));
        expectOnPile(card, f, "dropping on a foundation");
      }
      return true;
    }
  }
  return false;
}

// Looks at the whole face-up block of each column and picks the move that uncovers the most
// face-down cards. Only complete blocks move, never a part of one, so no sequence is split.
bool Bot::playColumnMove(const TableSight& sight) {
  int bestSource = 0, bestTarget = 0, bestUncovered = -1;
  // Moving a block that has nothing under it gains only an empty column. It is allowed just when a
  // king waits for one and none is free; otherwise two columns could pass the same block to and
  // fro without end.
  const bool emptyColumnWanted = kingWaits(sight) && firstEmptyColumn(sight, 0) == 0;
  for (int s = 1; s <= 7; ++s) {
    const int i = sight.firstFaceUp(s);
    if (i == 0) continue;
    const CardId card = sight.at(s, i);
    int target = 0;
    if (cardValue(card) == kKing) {
      // A king at the bottom of its column is where it belongs.
      if (i > 1) target = firstEmptyColumn(sight, s);
    } else if (i > 1 || emptyColumnWanted) {
      for (int d = 1; d <= 7 && target == 0; ++d) {
        if (d != s && sight.count(d) > 0 && fitsOnColumn(sight, card, d)) target = d;
      }
    }
    // The block starts at position i, so i - 1 cards lie under it: a block from position 4
    // uncovers 3. The best starts at -1 so that a move uncovering nothing still counts, and the
    // strict comparison keeps the lowest column on a tie.
    if (target != 0 && i - 1 > bestUncovered) {
      bestSource = s;
      bestTarget = target;
      bestUncovered = i - 1;
    }
  }
  if (bestSource == 0) return false;
  const CardId card = sight.at(bestSource, sight.firstFaceUp(bestSource));
  const PointF grip = gripOf(sight, card);
  drag(grip, dropPointFor(sight, card, grip, bestTarget));
  expectOnPile(card, bestTarget, "dragging a block between columns");
  return true;
}

// The lowest-numbered column that fits is taken; a king from the waste goes to an empty column by
// the same test.
bool Bot::playWasteMove(const TableSight& sight) {
  if (sight.count(TableSight::kWaste) == 0) return false;
  const CardId card = sight.top(TableSight::kWaste);
  for (int d = 1; d <= 7; ++d) {
    if (!fitsOnColumn(sight, card, d)) continue;
    const PointF grip = gripOf(sight, card);
    drag(grip, dropPointFor(sight, card, grip, d));
    expectOnPile(card, d, "dragging from the waste");
    return true;
  }
  return false;
}

// A column whose face-up block has left may end in a face-down card, which a click must turn. The
// result is read from the session's table after the click, not from the sight taken before it.
bool Bot::turnFaceDownTop(const TableSight& sight) {
  for (int s = 1; s <= 7; ++s) {
    if (sight.count(s) == 0 || sight.isFaceUp(sight.top(s))) continue;
    const CardId card = sight.top(s);
    click(gripOf(sight, card));
    if (!session_.table()->state(card).faceUp) {
      throw BotError("gesture " + std::to_string(gestures_) + ": pressing " + text(card) +
                     " did not turn it");
    }
    return true;
  }
  return false;
}

// A card is pressed where it shows: the strip that the next card of its column leaves visible,
// or anywhere on it when it tops its pile.
Bot::PointF Bot::gripOf(const TableSight& sight, CardId card) {
  const auto& s = sight.state(card);
  const int pile = s.user3;
  const int position = s.user4;
  // On a screen narrower than seven cards neighbouring columns overlap each card's edges by a few
  // pixels, the one on either side above it or below: aim within the middle that always shows.
  const int pitch =
      sight.state(TableSight::symbolOf(2)).place.x - sight.state(TableSight::symbolOf(1)).place.x;
  // Both edges may be covered, so twice the overlap is taken off the width, and 4 more pixels are
  // kept clear on each side. With cards 70 wide and 60 apart, the overlap is 10 and the spread (70
  // - 20) / 2 - 4 = 21 pixels either way from the middle.
  const int overlap = std::max(0, cards::kCardWidth - pitch);
  const int spread = std::clamp((cards::kCardWidth - 2 * overlap) / 2 - 4, 0, 25);
  const float x = static_cast<float>(s.place.x + kHalfWidth + jitter(spread));
  if (TableSight::isColumn(pile) && position < sight.count(pile)) {
    // The visible strip is the distance down to the next card's top edge. For a strip of 15, half
    // is 7 and the jitter at most 6, so the point falls 1 to 13 pixels below the card's edge and
    // stays off the next card.
    const int strip = sight.state(sight.at(pile, position + 1)).place.y - s.place.y;
    const int half = strip / 2;
    return {x, static_cast<float>(s.place.y + half + jitter(half - 1))};
  }
  return {x, static_cast<float>(s.place.y + kHalfHeight + jitter(30))};
}

// Takes symbols as well as cards, and adds no jitter.
Bot::PointF Bot::middleOf(const TableSight& sight, CardId id) const {
  const auto& place = sight.state(id).place;
  return {static_cast<float>(place.x + kHalfWidth), static_cast<float>(place.y + kHalfHeight)};
}

// Where the pointer lets go so that the block's first card, held where it was gripped, lands on
// the pile: a block spacing below a column's top card, or right on a foundation's top or an empty
// pile's symbol.
Bot::PointF Bot::dropPointFor(const TableSight& sight, CardId card, PointF grip, int pile) {
  const CardId top = sight.top(pile);
  cards::Point landing = sight.state(top).place;
  if (TableSight::isColumn(pile) && sight.count(pile) > 0) landing.y += cards::kBlockSpacing;
  const auto& from = sight.state(card).place;
  // The pointer travels exactly as far as the card has to, so the spot where it was gripped
  // cancels out: a card at x 100 gripped at 130 and bound for x 200 is let go at 230, give or take
  // 3 pixels of jitter.
  return {grip.x + static_cast<float>(landing.x - from.x + jitter(3)),
          grip.y + static_cast<float>(landing.y - from.y + jitter(3))};
}

// Returns a number from -spread to spread, both included: a spread of 3 takes the remainder by 7,
// which is 0 to 6, and subtracts 3. The same seed gives the same gestures again. The low 8 bits
// are dropped because they repeat after short periods in a generator of this kind, whose state
// wraps at 32 bits.
int Bot::jitter(int spread) {
  if (spread <= 0) return 0;
  random_ = random_ * 1664525u + 1013904223u;
  return static_cast<int>((random_ >> 8) % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
}

// The status alone says only that a call failed, so the message adds the method's name and the
// number and text of the last automation error.
void Bot::check(Status status, const char* method) {
  if (status == automation::kSuccess) return;
  const auto& error = automation::lastError();
  throw BotError("gesture " + std::to_string(gestures_) + ": " + method + " failed: error " +
                 std::to_string(error.number) + ", " + error.description);
}

void Bot::click(PointF at) {
  ++gestures_;
  check(session_.press(at.x, at.y), "Form_MouseDown");
  check(session_.release(at.x, at.y), "Form_MouseUp");
}

// As a form delivers it: the press and release of the first click, then the double-click in
// place of the second press, and its release.
void Bot::doubleClick(PointF at) {
  ++gestures_;
  check(session_.press(at.x, at.y), "Form_MouseDown");
  check(session_.release(at.x, at.y), "Form_MouseUp");
  check(session_.doubleClick(), "Form_DblClick");
  check(session_.release(at.x, at.y), "Form_MouseUp");
}

void Bot::drag(PointF from, PointF to) {
  ++gestures_;
  check(session_.press(from.x, from.y), "Form_MouseDown");
  // The moves go to 1/4, 2/4, 3/4 and the whole of the way, so the last one already reaches the
  // point where the button is released.
  for (int k = 1; k <= kMovesPerDrag; ++k) {
    const float t = static_cast<float>(k) / kMovesPerDrag;
    check(session_.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t),
          "Form_MouseMove");
  }
  check(session_.release(to.x, to.y), "Form_MouseUp");
}

// Reads the pile number from the table after the gesture; a sight taken earlier must not stand in
// for it. The what text says which gesture went wrong.
void Bot::expectOnPile(CardId card, int pile, const char* what) {
  const int actual = session_.table()->state(card).user3;
  if (actual == pile) return;
  throw BotError("gesture " + std::to_string(gestures_) + ": " + what + " " + text(card) +
                 " left it on pile " + std::to_string(actual) + ", not on pile " +
                 std::to_string(pile));
}

BotRun playGames(Session& session, int games, const std::optional<std::filesystem::path>& pngDir,
                 std::ostream& progress) {
  // Does for the calls outside a game what Bot::check does inside one, where there is a gesture
  // number to report.
  const auto succeed = [](Status status, const char* method) {
    if (status != automation::kSuccess) {
      throw BotError(std::string(method) + " failed: error " +
                     std::to_string(automation::lastError().number) + ", " +
                     automation::lastError().description);
    }
  };
  succeed(session.initializeGame(), "InitializeGame");
  BotRun run;
  for (int game = 1; game <= games; ++game) {
    // Each deal shuffles the one before, so a fixed clock still gives a new game every time.
    succeed(session.deal(), "mnuDeal_Click");
    // Each game has a seed made from its number alone, so game 5 gets the same jitter sequence in
    // every run. The unsigned product may wrap around, which does no harm here.
    Bot bot(session, static_cast<std::uint32_t>(game) * 2654435761u);
    const auto start = std::chrono::steady_clock::now();
    const GameRecord record = bot.play();
    // Only play() is timed; dealing and writing the picture are left out.
    run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++run.played;
    run.gestures += record.gestures;
    if (record.end == GameEnd::Won) ++run.won;

    progress << "game " << game << "/" << games << ": "
             << (record.end == GameEnd::Won ? "won" : "stuck") << " with " << record.foundationCards
             << " cards on the foundations after " << record.gestures << " gestures";
    if (pngDir) {
      char name[32];
      // Four digits with leading zeros keep the files in playing order when sorted by name: game 7
      // becomes game-0007.png.
      std::snprintf(name, sizeof name, "game-%04d.png", game);
      const std::filesystem::path path = *pngDir / name;
      writeTablePng(*session.table(), session.options().screenWidthPixels, path.string());
      progress << "; table in " << path.string();
    }
    progress << '\n';
  }
  return run;
}

}  // namespace kestrance::cli
