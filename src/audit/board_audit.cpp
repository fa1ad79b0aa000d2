#include "audit/board_audit.h"

#include <array>
#include <sstream>

#include "board/module1.h"
#include "board/piles.h"

namespace kestrance::audit {

namespace {

using namespace Module1;
using board::kDeckSize;
using board::kPileTotal;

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

void checkCounts(Findings& findings) {
  int total = 0;
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    const int n = PileCount(p);
    if (n < 0 || n > kDeckSize) findings.fail("pile ", p, " has count ", n);
    total += n;
  }
  if (total != kDeckSize) findings.fail("the pile counts add up to ", total, ", not 52");
}

void checkEveryCardOnce(Findings& findings) {
  std::array<int, kDeckSize + 1> seen{};
  for (std::int16_t p = 1; p <= kPileTotal && !findings.failed(); ++p) {
    if (Piles(p, 0) != board::slotSymbolOf(p)) {
      findings.fail("Piles(", p, ", 0) is ", Piles(p, 0), ", not its slot symbol ",
                    board::slotSymbolOf(p));
    }
    for (std::int16_t i = 1; i <= PileCount(p); ++i) {
      const std::int16_t c = Piles(p, i);
      if (c < 1 || c > kDeckSize) {
        findings.fail("Piles(", p, ", ", i, ") holds ", c, ", which is no card");
      } else if (++seen[static_cast<std::size_t>(c)] > 1) {
        findings.fail("card ", c, " stands twice, again at Piles(", p, ", ", i, ")");
      }
    }
  }
}

void checkUserValues(Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    const auto symbol = engine.card(board::slotSymbolOf(p));
    if (symbol.user3 != p || symbol.user4 != 0) {
      findings.fail("slot symbol ", board::slotSymbolOf(p), " has user values ", symbol.user3, ", ",
                    symbol.user4, " instead of ", p, ", 0");
    }
    for (std::int16_t i = 1; i <= PileCount(p); ++i) {
      const std::int16_t c = Piles(p, i);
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
void checkFlags(Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    const std::int16_t count = PileCount(p);
    const std::int16_t top = Piles(p, count);
    const auto topState = engine.card(top);
    if (topState.disabled || topState.blocked) {
      findings.fail("the top of pile ", p, " (id ", top, ") is ",
                    topState.disabled ? "disabled" : "blocked");
    }
    for (std::int16_t i = 1; i < count; ++i) {
      const std::int16_t c = Piles(p, i);
      const auto card = engine.card(c);
      const bool stockOrWaste = p == board::kStock || p == board::kWaste;
      if (stockOrWaste ? !card.disabled : !(card.disabled || card.blocked)) {
        findings.fail("covered card ", c, " at Piles(", p, ", ", i, ") can still be pressed");
      }
    }
  }
}

// Faces and order as the rules build them: the stock face down, the waste and foundations face
// up, each foundation one suit from the ace up, and every column face down below face up.
void checkFacesAndOrder(Findings& findings, const EngineView& engine) {
  for (std::int16_t p = 1; p <= kPileTotal; ++p) {
    bool faceUpSeen = false;
    for (std::int16_t i = 1; i <= PileCount(p); ++i) {
      const std::int16_t c = Piles(p, i);
      const auto card = engine.card(c);
      if (p == board::kStock && card.faceUp) findings.fail("stock card ", c, " is face up");
      if ((p == board::kWaste || board::isFoundation(p)) && !card.faceUp) {
        findings.fail("card ", c, " on pile ", p, " is face down");
      }
      if (board::isColumn(p)) {
        if (faceUpSeen && !card.faceUp) {
          findings.fail("face-down card ", c, " lies on a face-up card in column ", p);
        }
        faceUpSeen = faceUpSeen || card.faceUp;
      }
      if (board::isFoundation(p)) {
        const auto bottom = engine.card(Piles(p, 1));
        if (card.value != i || card.suit != bottom.suit) {
          findings.fail("foundation ", p, " holds card ", c, " out of order at position ", i);
        }
      }
    }
  }
}

}  // namespace

std::optional<std::string> auditBoardRecord() {
  Findings findings;
  checkCounts(findings);
  if (!findings.failed()) checkEveryCardOnce(findings);
  return std::move(findings).result();
}

std::optional<std::string> auditBoard(const EngineView& engine) {
  Findings findings;
  checkCounts(findings);
  if (!findings.failed()) checkEveryCardOnce(findings);
  if (!findings.failed()) checkUserValues(findings, engine);
  if (!findings.failed()) checkFlags(findings, engine);
  if (!findings.failed()) checkFacesAndOrder(findings, engine);
  return std::move(findings).result();
}

}  // namespace kestrance::audit
