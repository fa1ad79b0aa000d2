// SPDX-License-Identifier: MIT
#include "kestrance/audit/board_audit.h"

#include <array>
#include <cmath>
#include <sstream>

#include "kestrance/automation/conversions.h"
#include "kestrance/game/contract.h"
#include "kestrance/game/session.h"
#include "kestrance/game/table_layout.h"

namespace kestrance::audit {

namespace {

using game::kDeckSize;
using game::kPileTotal;

class Findings {
 public:
  template <class... Parts>
  void fail(const Parts&... parts) {
    if (first_) return;
    std::ostringstream text;
    (text << ... << parts);
    first_ = text.str();
  }
  [[nodiscard]] bool failed() const { return first_.has_value(); }
  std::optional<std::string> result() && { return std::move(first_); }

 private:
  std::optional<std::string> first_;
};

void checkCounts(const game::Board& b, Findings& findings) {
  int total = 0;
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    const int n = b.PileCount(p);
    if (n < 0 || n > kDeckSize) findings.fail("pile ", p, " has count ", n);
    total += n;
  }
  if (total != kDeckSize) findings.fail("the pile counts add up to ", total, ", not 52");
}

void checkEveryCardOnce(const game::Board& b, Findings& findings) {
  std::array<int, kDeckSize + 1> seen{};
  for (std::int16_t p = 1; p <= kPileTotal && !findings.failed(); ++p) {
    if (b.Piles(p, 0) != game::slotSymbolOf(p)) {
      findings.fail("Piles(", p, ", 0) is ", b.Piles(p, 0), ", not its slot symbol ",
                    game::slotSymbolOf(p));
    }
    for (std::int16_t i = 1; i <= b.PileCount(p); ++i) {
      const std::int16_t c = b.Piles(p, i);
      if (c < 1 || c > kDeckSize) {
        findings.fail("Piles(", p, ", ", i, ") holds ", c, ", which is no card");
      } else if (++seen[static_cast<std::size_t>(c)] > 1) {
        findings.fail("card ", c, " stands twice, again at Piles(", p, ", ", i, ")");
      }
    }
  }
}

void checkUserValues(const game::Board& b, Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    const auto symbol = engine.card(game::slotSymbolOf(p));
    if (symbol.user3 != p || symbol.user4 != 0) {
      findings.fail("slot symbol ", game::slotSymbolOf(p), " has user values ", symbol.user3, ", ",
                    symbol.user4, " instead of ", p, ", 0");
    }
    for (std::int16_t i = 1; i <= b.PileCount(p); ++i) {
      const std::int16_t c = b.Piles(p, i);
      const auto card = engine.card(c);
      if (card.user3 != p || card.user4 != i) {
        findings.fail("card ", c, " at Piles(", p, ", ", i, ") has user values ", card.user3, ", ",
                      card.user4);
      }
    }
  }
}

// Only what a press may act on is reachable: each pile's top is enabled and unblocked, every
// covered card is blocked or disabled, and in the stock and waste every covered card is disabled.
void checkFlags(const game::Board& b, Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    const std::int16_t count = b.PileCount(p);
    const std::int16_t top = b.Piles(p, count);
    const auto topState = engine.card(top);
    if (topState.disabled || topState.blocked) {
      findings.fail("the top of pile ", p, " (id ", top, ") is ",
                    topState.disabled ? "disabled" : "blocked");
    }
    for (std::int16_t i = 1; i < count; ++i) {
      const std::int16_t c = b.Piles(p, i);
      const auto card = engine.card(c);
      const bool stockOrWaste = p == game::kStock || p == game::kWaste;
      if (stockOrWaste ? !card.disabled : !(card.disabled || card.blocked)) {
        findings.fail("covered card ", c, " at Piles(", p, ", ", i, ") can still be pressed");
      }
    }
  }
}

// Faces and order as the rules build them: the stock face down, the waste and foundations face
// up, each foundation one suit from the ace up, and every column face down below face up.
void checkFacesAndOrder(const game::Board& b, Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    bool faceUpSeen = false;
    for (std::int16_t i = 1; i <= b.PileCount(p); ++i) {
      const std::int16_t c = b.Piles(p, i);
      const auto card = engine.card(c);
      if (p == game::kStock && card.faceUp) findings.fail("stock card ", c, " is face up");
      if ((p == game::kWaste || game::isFoundation(p)) && !card.faceUp) {
        findings.fail("card ", c, " on pile ", p, " is face down");
      }
      if (game::isColumn(p)) {
        if (i == b.PileCount(p) && !card.faceUp && b.rules.turnAutomatically) {
          findings.fail("column ", p, "'s top card ", c,
                        " is face down, though the rules turn it automatically");
        }
        if (faceUpSeen && !card.faceUp) {
          findings.fail("face-down card ", c, " lies on a face-up card in column ", p);
        }
        faceUpSeen = faceUpSeen || card.faceUp;
      }
      if (game::isFoundation(p)) {
        const auto bottom = engine.card(b.Piles(p, 1));
        if (card.value != i || card.suit != bottom.suit) {
          findings.fail("foundation ", p, " holds card ", c, " out of order at position ", i);
        }
      }
    }
  }
}

// ---- Places ------------------------------------------------------------------------------------
// The deal lays the slot symbols out from the screen width, and every later move puts a card at a
// place read back from the engine with one of the game's fixed offsets. So each card's place
// follows from its pile's slot symbol, its position and those offsets: a column's cards go down
// from the symbol by the deal's step or a dropped block's, the stock's show at most three steps of
// 2 pixels, and the waste's and a foundation's lie on the symbol. The engine may round a fractional
// x to a whole pixel, so x is compared to within one pixel; y is always whole.
constexpr double kXTolerance = 1.0;
constexpr std::int16_t kBlockStep = 16;  // a block dropped on a card lies this far below it
constexpr double kStockStep = 2.0;

bool nearX(double a, double b) { return std::abs(a - b) <= kXTolerance; }

struct Place {
  double x = 0;
  double y = 0;
};

// Where the deal puts the slot symbol of pile p, with the gap read off the columns' symbols.
Place layoutPlace(std::int16_t p, const EngineView& engine) {
  const double first = engine.card(game::slotSymbolOf(game::kFirstColumn)).x;
  const double last = engine.card(game::slotSymbolOf(game::kLastColumn)).x;
  const double pitch = (last - first) / (game::kLastColumn - game::kFirstColumn);
  const auto columnX = [&](int k) { return first + pitch * (k - game::kFirstColumn); };
  if (game::isColumn(p)) return {columnX(p), game::kColumnTop};
  if (p == game::kStock) return {first - kStockStep, game::kStockSymbolY};
  if (p == game::kWaste) return {columnX(2), game::kTopRowY};
  return {columnX(p - game::kFirstFoundation + 4), game::kTopRowY};
}

void checkSymbolPlaces(Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    const std::int16_t id = game::slotSymbolOf(p);
    const auto symbol = engine.card(id);
    const Place expected = layoutPlace(p, engine);
    if (!symbol.placed) {
      findings.fail("slot symbol ", id, " is not on the table");
    } else if (!nearX(symbol.x, expected.x) || symbol.y != expected.y) {
      findings.fail("slot symbol ", id, " lies at (", symbol.x, ", ", symbol.y,
                    "), not where the layout puts it (", expected.x, ", ", expected.y, ")");
    }
  }
}

// Draw three fans the cards of a deal to the right of the waste's place, a step each, and squares
// the fan before the next: only the top three may lie off the place, each at most one step right
// of the card below it.
bool fannedAsDealt(const game::Board& b, std::int16_t i, double x, double belowX, double wasteX) {
  for (int step = 0; step <= 2; ++step) {
    const double stepX = wasteX + game::kWasteFanStep * step;
    if (!nearX(x, stepX)) continue;
    if (step == 0) return true;
    const bool nearTop = i > b.PileCount(game::kWaste) - 3;
    return nearTop && i > 1 && x <= belowX + game::kWasteFanStep + kXTolerance;
  }
  return false;
}

void checkCardPlaces(const game::Board& b, Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal && !findings.failed(); ++p) {
    const auto symbol = engine.card(game::slotSymbolOf(p));
    Place below{symbol.x, symbol.y};
    for (std::int16_t i = 1; i <= b.PileCount(p); ++i) {
      const std::int16_t c = b.Piles(p, i);
      const auto card = engine.card(c);
      if (!card.placed) {
        findings.fail("card ", c, " at Piles(", p, ", ", i, ") is not on the table");
        return;
      }
      bool there = nearX(card.x, symbol.x);
      if (game::isColumn(p)) {
        there = there &&
                (i == 1 ? card.y == symbol.y
                        : card.y == below.y + game::kColumnStep || card.y == below.y + kBlockStep);
      } else if (p == game::kStock) {
        const double step = i == 1 ? 0.0 : i == 2 ? kStockStep : 2 * kStockStep;
        there = nearX(card.x, symbol.x + step) && card.y == symbol.y + step;
      } else if (p == game::kWaste && b.rules.drawCount > 1) {
        there = card.y == symbol.y && fannedAsDealt(b, i, card.x, below.x, symbol.x);
      } else {
        there = there && card.y == symbol.y;
      }
      if (!there) {
        findings.fail("card ", c, " at Piles(", p, ", ", i, ") lies at (", card.x, ", ", card.y,
                      "), not where its pile puts it");
      }
      below = {card.x, card.y};
    }
  }
}

// The game keeps its own record of each face and place it gave, which the session API, undo and
// the solver read without asking the engine: it must be what the engine shows.
void checkBoardsOwnRecord(const game::Board& b, Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal && !findings.failed(); ++p) {
    for (std::int16_t i = 0; i <= b.PileCount(p); ++i) {
      const std::int16_t id = b.Piles(p, i);
      const auto shown = engine.card(id);
      const game::Place given = b.placeOf(id);
      if (!nearX(shown.x, given.x) || shown.y != given.y) {
        findings.fail("id ", id, " lies at (", shown.x, ", ", shown.y, ") in the engine, at (",
                      given.x, ", ", given.y, ") in the board's record");
      } else if (i > 0 && shown.faceUp != b.faceUp(id)) {
        findings.fail("card ", id, " is face ", shown.faceUp ? "up" : "down",
                      " in the engine, face ", b.faceUp(id) ? "up" : "down",
                      " in the board's record");
      }
    }
  }
}

// ---- The gesture -------------------------------------------------------------------------------
// A card picked up lies, face up, where the board and its user values have it and where b.SourceX
// and b.SourceY say; a block being dragged is that card and every card above it, then a 0. With no
// card picked up there is no drag and b.DragCards is down to its one entry.
// The gesture as the board alone has it: no flag after its end, no drag without a pick-up, and
// DragCards down to its one entry with nothing picked up. True when a card is picked up.
bool checkGestureFlags(const game::Board& b, Findings& findings, Moment moment) {
  const bool pickedUp = b.PickedUp != automation::kFalse;
  const bool dragging = b.Dragging != automation::kFalse;
  if (moment == Moment::GestureEnded && (pickedUp || dragging)) {
    findings.fail("the gesture's flags survive its end (PickedUp ", b.PickedUp, ", Dragging ",
                  b.Dragging, ")");
    return false;
  }
  if (!pickedUp) {
    if (dragging) findings.fail("Dragging is set with nothing picked up");
    if (!b.DragCards.hasStorage() || b.DragCards.lowerBound() != 0 ||
        b.DragCards.upperBound() != 0) {
      findings.fail("DragCards keeps a block with no gesture under way");
    }
  }
  return pickedUp;
}

void checkGesture(const game::Board& b, Findings& findings, const EngineView& engine,
                  Moment moment) {
  if (!checkGestureFlags(b, findings, moment) || findings.failed()) return;
  const auto current = engine.card(b.CurrentCard);
  const bool atItsPlace = game::isPile(current.user3) && current.user4 >= 1 &&
                          current.user4 <= b.PileCount(current.user3) &&
                          b.Piles(current.user3, current.user4) == b.CurrentCard;
  if (!atItsPlace) {
    findings.fail("the picked-up card ", b.CurrentCard, " is not at Piles(", current.user3, ", ",
                  current.user4, ")");
    return;
  }
  if (!current.faceUp) findings.fail("the picked-up card ", b.CurrentCard, " is face down");
  if (!nearX(b.SourceX, current.x) || b.SourceY != current.y) {
    findings.fail("the picked-up card ", b.CurrentCard, " lies at (", current.x, ", ", current.y,
                  "), not at SourceX, SourceY (", b.SourceX, ", ", b.SourceY, ")");
  }
  if (b.Dragging == automation::kFalse) return;
  const std::int16_t p = current.user3;
  const std::int16_t n = current.user4;
  const int size = b.PileCount(p) - n + 1;
  bool whole = b.DragCount == size && b.DragCards.hasStorage() && b.DragCards.lowerBound() == 0 &&
               b.DragCards.upperBound() == size && b.DragCards(size) == 0;
  for (int k = 0; whole && k < size; ++k) whole = b.DragCards(k) == b.Piles(p, n + k);
  if (!whole) {
    findings.fail("the dragged block is not card ", b.CurrentCard, " and every card above it");
  }
}
}  // namespace

std::optional<std::string> auditBoardRecord(const game::Board& b, Moment moment) {
  Findings findings;
  checkCounts(b, findings);
  if (!findings.failed()) checkEveryCardOnce(b, findings);
  if (!findings.failed()) checkGestureFlags(b, findings, moment);
  return std::move(findings).result();
}

std::optional<std::string> auditBoard(const game::Board& b, const EngineView& engine,
                                      Moment moment) {
  Findings findings;
  checkCounts(b, findings);
  if (!findings.failed()) checkEveryCardOnce(b, findings);
  if (!findings.failed()) checkUserValues(b, findings, engine);
  if (!findings.failed()) checkFlags(b, findings, engine);
  if (!findings.failed()) checkFacesAndOrder(b, findings, engine);
  if (!findings.failed()) checkSymbolPlaces(findings, engine);
  if (!findings.failed()) checkCardPlaces(b, findings, engine);
  if (!findings.failed()) checkBoardsOwnRecord(b, findings, engine);
  if (!findings.failed()) checkGesture(b, findings, engine, moment);
  return std::move(findings).result();
}

std::optional<std::string> auditBoard(const EngineView& engine, Moment moment) {
  return auditBoard(game::Session().board(), engine, moment);
}

std::optional<std::string> auditBoardRecord(Moment moment) {
  return auditBoardRecord(game::Session().board(), moment);
}

}  // namespace kestrance::audit
