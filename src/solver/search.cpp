// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "compact_state.h"
#include "kestrance/game/rules.h"
#include "kestrance/solver/solver.h"
#include "macro_move.h"
#include "transposition_table.h"

namespace kestrance::solver {

namespace detail {

namespace {

constexpr int kKing = 13;
constexpr int kMostMoves = 192;
constexpr std::int64_t kClockEvery = 1024;  // states between two looks at the clock
constexpr std::int64_t kFirstRoundBudget = 1'000;
constexpr std::int64_t kRoundGrowth = 20;  // each round's budget is a twentieth more than the last
constexpr int kShake = 1000;               // the most a round's seed moves a move's score
constexpr std::size_t kStackShare = 4;     // a quarter of the memory budget for the stack

bool fitsHome(const CompactState& s, unsigned card) {
  return s.foundation[static_cast<std::size_t>(suitOfId(card))] == valueOfId(card) - 1;
}

bool fitsOn(unsigned lower, unsigned upper) {
  return game::buildsOn(static_cast<game::CardId>(lower), static_cast<game::CardId>(upper));
}

bool isWonState(const CompactState& s) {
  return std::all_of(s.foundation.begin(), s.foundation.end(),
                     [](std::uint8_t f) { return f == kKing; });
}

class Search {
 public:
  Search(const Talon& talon, const Limits& limits)
      : talon_(talon),
        limits_(limits),
        start_(std::chrono::steady_clock::now()),
        table_(limits.bytes - limits.bytes / kStackShare),
        mostFrames_(limits.bytes / kStackShare / (3 * sizeof(Frame))) {}

  Verdict run(const CompactState& root, std::vector<MacroMove>& line);
  [[nodiscard]] std::int64_t states() const { return states_; }
  [[nodiscard]] std::int64_t evicted() const { return table_.evicted(); }
  [[nodiscard]] std::size_t peakBytes() const {
    return table_.peakBytes() + peakFrames_ * sizeof(Frame) + autos_.capacity() * sizeof(MacroMove);
  }

 private:
  struct Frame {
    CompactState state;
    std::array<MacroMove, kMostMoves> moves;
    int count = 0;
    int next = 0;
    std::size_t autoBegin = 0;  // where this frame's forced moves start in autos_
    Hash identity;
  };

  enum class Round : std::uint8_t { Won, Exhausted, OverBudget, OutOfLimits };
  Round searchRound(const CompactState& root, std::int64_t budget, std::vector<MacroMove>& line);

  void play(CompactState& s, const MacroMove& m) const;
  void settle(CompactState& s);
  void generate(Frame& frame) const;
  bool limitReached();

  const Talon& talon_;
  Limits limits_;
  std::chrono::steady_clock::time_point start_;
  TranspositionTable table_;
  std::size_t mostFrames_;  // the stack's share of the budget, counting a copy while it grows
  std::size_t peakFrames_ = 0;
  std::vector<Frame> frames_;
  std::vector<MacroMove> autos_;
  std::int64_t states_ = 0;    // positions entered, over all rounds
  std::uint32_t shuffle_ = 0;  // 0 in the first round: the order as scored; else a seed
};

void Search::play(CompactState& s, const MacroMove& m) const {
  switch (m.kind) {
    case MacroKind::Turn:
      s.columns[m.a].down = static_cast<std::uint8_t>(s.columns[m.a].size - 1);
      rehashColumn(s, m.a);
      return;
    case MacroKind::ColumnToHome: {
      Column& c = s.columns[m.a];
      ++s.foundation[static_cast<std::size_t>(suitOfId(c.top()))];
      --c.size;
      rehashColumn(s, m.a);
      return;
    }
    case MacroKind::TalonToHome:
      ++s.foundation[static_cast<std::size_t>(suitOfId(talon_.cards[m.a]))];
      s.talon &= ~(1u << m.a);
      return;
    case MacroKind::TalonToColumn: {
      Column& c = s.columns[m.b];
      c.cards[c.size++] = talon_.cards[m.a];
      s.talon &= ~(1u << m.a);
      rehashColumn(s, m.b);
      return;
    }
    case MacroKind::ColumnToColumn: {
      Column& from = s.columns[m.a];
      Column& to = s.columns[m.c];
      for (std::size_t i = m.b; i < from.size; ++i) to.cards[to.size++] = from.cards[i];
      from.size = m.b;
      rehashColumn(s, m.a);
      rehashColumn(s, m.c);
      return;
    }
    case MacroKind::HomeToColumn: {
      Column& c = s.columns[m.b];
      c.cards[c.size++] = static_cast<std::uint8_t>(m.a * 13 + s.foundation[m.a]);
      --s.foundation[m.a];
      rehashColumn(s, m.b);
      return;
    }
  }
}

// Plays what costs nothing: turning face-down tops, and the cards that may go home for good.
void Search::settle(CompactState& s) {
  for (bool changed = true; changed;) {
    changed = false;
    for (std::uint8_t k = 0; k < kColumnCount; ++k) {
      Column& c = s.columns[k];
      if (c.size > 0 && c.down == c.size) {
        const MacroMove turn{MacroKind::Turn, k};
        play(s, turn);
        autos_.push_back(turn);
      }
      if (c.size > 0 && fitsHome(s, c.top()) && safeHome(s, c.top())) {
        const MacroMove home{MacroKind::ColumnToHome, k};
        play(s, home);
        autos_.push_back(home);
        changed = true;
      }
    }
    for (std::uint32_t rest = s.talon; rest != 0; rest &= rest - 1) {
      const auto t = static_cast<std::uint8_t>(std::countr_zero(rest));
      const unsigned card = talon_.cards[t];
      if (fitsHome(s, card) && safeHome(s, card)) {
        const MacroMove home{MacroKind::TalonToHome, t};
        play(s, home);
        autos_.push_back(home);
        changed = true;
      }
    }
  }
}

// Every move worth trying, the likeliest first: those that uncover a face-down card, then the
// foundations' and the talon's, then the rest; a foundation's card comes back down last.
void Search::generate(Frame& frame) const {
  const CompactState& s = frame.state;
  std::array<int, kMostMoves> scores{};
  int n = 0;
  const auto add = [&](MacroMove m, int score) {
    if (n == kMostMoves) throw std::logic_error("solver: more moves than a position can have");
    frame.moves[static_cast<std::size_t>(n)] = m;
    scores[static_cast<std::size_t>(n)] = score;
    ++n;
  };
  int firstEmpty = -1;
  for (int k = 0; k < kColumnCount; ++k) {
    if (s.columns[static_cast<std::size_t>(k)].size == 0) {
      firstEmpty = k;
      break;
    }
  }

  for (std::uint8_t k = 0; k < kColumnCount; ++k) {
    const Column& from = s.columns[k];
    if (from.size == 0) continue;
    // The top card home.
    if (fitsHome(s, from.top())) {
      const bool uncovers = from.size - 1 == from.down && from.down > 0;
      add(MacroMove{MacroKind::ColumnToHome, k}, uncovers ? 1100 + from.down : 600);
    }
    // The face-up cards from some index on, onto another column.
    const unsigned base = from.cards[from.down];
    for (std::uint8_t d = 0; d < kColumnCount; ++d) {
      if (d == k) continue;
      const Column& to = s.columns[d];
      int index = -1;
      if (to.size == 0) {
        // A king already at the bottom gains nothing on another empty column.
        if (d == firstEmpty && valueOfId(base) == kKing && from.down > 0) index = from.down;
      } else {
        const int wanted = valueOfId(to.top()) - 1;
        const int i = from.down + valueOfId(base) - wanted;
        if (i >= from.down && i < from.size &&
            fitsOn(to.top(), from.cards[static_cast<std::size_t>(i)])) {
          index = i;
        }
      }
      if (index < 0) continue;
      int score = 0;
      if (index == from.down) {
        score = from.down > 0 ? 1000 + from.down : 300;  // uncovers a card, or empties the column
      } else {
        // Splitting a face-up run is needed only when the card it bares can go home: otherwise
        // the two columns' ends are the same two cards of one value and colour, swapped, and
        // whatever a line does with the split it can do without it (partial-pile dominance).
        if (!fitsHome(s, from.cards[static_cast<std::size_t>(index - 1)])) continue;
        score = 650;
      }
      add(MacroMove{MacroKind::ColumnToColumn, k, static_cast<std::uint8_t>(index), d}, score);
    }
  }
  for (std::uint32_t rest = s.talon; rest != 0; rest &= rest - 1) {
    const auto t = static_cast<std::uint8_t>(std::countr_zero(rest));
    const unsigned card = talon_.cards[t];
    if (fitsHome(s, card)) add(MacroMove{MacroKind::TalonToHome, t}, 700);
    for (std::uint8_t d = 0; d < kColumnCount; ++d) {
      const Column& to = s.columns[d];
      const bool fits =
          to.size == 0 ? d == firstEmpty && valueOfId(card) == kKing : fitsOn(to.top(), card);
      if (fits) add(MacroMove{MacroKind::TalonToColumn, t, d}, 500);
    }
  }
  for (std::uint8_t suit = 0; suit < 4; ++suit) {
    const int value = s.foundation[suit];
    if (value < 3) continue;
    const auto card = static_cast<unsigned>(suit * 13 + value);
    CompactState below = s;
    --below.foundation[suit];
    if (safeHome(below, card)) continue;  // it would go straight back
    for (std::uint8_t d = 0; d < kColumnCount; ++d) {
      const Column& to = s.columns[d];
      const bool fits = to.size == 0 ? d == firstEmpty && value == kKing : fitsOn(to.top(), card);
      if (fits) add(MacroMove{MacroKind::HomeToColumn, suit, d}, 50);
    }
  }

  // After the first round each round breaks the order differently, so that one bad early choice
  // cannot hold every round in the same large lost subtree.
  if (shuffle_ != 0) {
    std::uint32_t x = shuffle_ ^ static_cast<std::uint32_t>(frame.state.columnHash[0].a);
    for (int i = 0; i < n; ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      scores[static_cast<std::size_t>(i)] += static_cast<int>(x % (2 * kShake + 1)) - kShake;
    }
  }
  // A stable insertion sort, best first: the lists are short.
  for (int i = 1; i < n; ++i) {
    const MacroMove m = frame.moves[static_cast<std::size_t>(i)];
    const int score = scores[static_cast<std::size_t>(i)];
    int j = i;
    for (; j > 0 && scores[static_cast<std::size_t>(j - 1)] < score; --j) {
      frame.moves[static_cast<std::size_t>(j)] = frame.moves[static_cast<std::size_t>(j - 1)];
      scores[static_cast<std::size_t>(j)] = scores[static_cast<std::size_t>(j - 1)];
    }
    frame.moves[static_cast<std::size_t>(j)] = m;
    scores[static_cast<std::size_t>(j)] = score;
  }
  frame.count = n;
  frame.next = 0;
}

bool Search::limitReached() {
  if (states_ >= limits_.states) return true;
  if (states_ % kClockEvery != 0) return false;
  if (limits_.stop != nullptr && limits_.stop->load(std::memory_order_relaxed)) return true;
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
  return spent.count() >= limits_.seconds;
}

// Rounds of growing budgets. A position that a round searched to the end is lost for good and
// stays in the table until the table lets it go for memory; those still on the stack when a
// round runs out of budget are taken out again, so that a later round searches them anew, in
// another order.
Verdict Search::run(const CompactState& root, std::vector<MacroMove>& line) {
  for (std::int64_t budget = kFirstRoundBudget, round = 0;;
       budget += budget / kRoundGrowth, ++round) {
    shuffle_ = round == 0 ? 0 : static_cast<std::uint32_t>(round) * 0x9e3779b9u;
    switch (searchRound(root, budget, line)) {
      case Round::Won:
        return Verdict::Winnable;
      case Round::Exhausted:
        return Verdict::Unwinnable;
      case Round::OutOfLimits:
        return Verdict::Undecided;
      case Round::OverBudget:
        for (const Frame& frame : frames_) table_.erase(frame.identity);
        frames_.clear();
        autos_.clear();
        break;
    }
  }
}

Search::Round Search::searchRound(const CompactState& root, std::int64_t budget,
                                  std::vector<MacroMove>& line) {
  const std::int64_t stop = states_ + budget;
  frames_.reserve(256);
  peakFrames_ = std::max(peakFrames_, frames_.capacity());
  frames_.emplace_back();
  frames_.back().state = root;
  settle(frames_.back().state);
  const auto winningLine = [&](std::size_t lastAutos) {
    line.clear();
    for (std::size_t f = 0; f < frames_.size(); ++f) {
      const std::size_t end = f + 1 < frames_.size() ? frames_[f + 1].autoBegin : lastAutos;
      line.insert(line.end(), autos_.begin() + static_cast<std::ptrdiff_t>(frames_[f].autoBegin),
                  autos_.begin() + static_cast<std::ptrdiff_t>(end));
      // Each frame's move under way is the one that led on, the top frame's to the win.
      line.push_back(frames_[f].moves[static_cast<std::size_t>(frames_[f].next - 1)]);
    }
    line.insert(line.end(), autos_.begin() + static_cast<std::ptrdiff_t>(lastAutos), autos_.end());
    return Round::Won;
  };
  if (isWonState(frames_.back().state)) {
    line.assign(autos_.begin(), autos_.end());
    return Round::Won;
  }
  frames_.back().identity = identityOf(frames_.back().state);
  if (table_.insert(frames_.back().identity) == TranspositionTable::Added::New) ++states_;
  generate(frames_.back());

  while (!frames_.empty()) {
    Frame& top = frames_.back();
    if (top.next == top.count) {
      table_.unpin(top.identity);  // searched to the end: lost, and no longer on the path
      autos_.resize(top.autoBegin);
      frames_.pop_back();
      continue;
    }
    const MacroMove move = top.moves[static_cast<std::size_t>(top.next++)];
    CompactState child = top.state;
    play(child, move);
    const std::size_t autoBegin = autos_.size();
    settle(child);
    if (isWonState(child)) return winningLine(autoBegin);
    const Hash identity = identityOf(child);
    const TranspositionTable::Added added = table_.insert(identity);
    if (added == TranspositionTable::Added::Full) return Round::OutOfLimits;
    if (added == TranspositionTable::Added::Seen) {
      autos_.resize(autoBegin);
      continue;
    }
    ++states_;
    if (limitReached() || frames_.size() >= mostFrames_) return Round::OutOfLimits;
    if (frames_.size() == frames_.capacity()) {
      peakFrames_ = std::max(peakFrames_, frames_.capacity() * 3);  // the old and the new, twice
    }
    frames_.emplace_back();
    Frame& next = frames_.back();
    next.state = child;
    next.autoBegin = autoBegin;
    next.identity = identity;
    generate(next);
    if (states_ >= stop) return Round::OverBudget;
  }
  return Round::Exhausted;
}

}  // namespace

}  // namespace detail

Result solve(const Position& position, const Limits& limits) {
  if (auto fault = validate(position)) throw std::invalid_argument(*fault);
  if (limits.bytes < kLeastBytes) {
    throw std::invalid_argument("solver: a search needs at least " + std::to_string(kLeastBytes) +
                                " bytes");
  }
  const auto start = std::chrono::steady_clock::now();
  detail::Talon talon;
  const detail::CompactState root = detail::compactOf(position, talon);
  detail::Search search(talon, limits);
  std::vector<detail::MacroMove> line;
  Result result;
  result.verdict = search.run(root, line);
  result.states = search.states();
  result.peakBytes = search.peakBytes();
  result.evicted = search.evicted();
  if (result.verdict == Verdict::Winnable) result.steps = detail::expandLine(position, talon, line);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

const char* verdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Winnable:
      return "winnable";
    case Verdict::Unwinnable:
      return "unwinnable";
    case Verdict::Undecided:
      return "undecided";
  }
  return "undecided";
}

}  // namespace kestrance::solver
