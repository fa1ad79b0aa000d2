// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The rules a game is played under, chosen before the deal and kept by the board for the whole
// game. The default is the game as it always was: one card at a time from the stock, as many
// passes through it as the player likes, no score, and a face-down card turned by a press.
namespace kestrance::game {

enum class Scoring : std::uint8_t {
  None,
  Standard,  // points for moves towards the foundations, a time bonus for a timed win
  Vegas,     // a deal costs 52, each card home earns 5; the bank adds up over games
};

struct Rules {
  static constexpr std::int16_t kUnlimitedRedeals = -1;

  std::int16_t drawCount = 1;                // cards dealt to the waste a press: 1 or 3
  std::int16_t redeals = kUnlimitedRedeals;  // times the waste may go back: unlimited, 2 or 0
  Scoring scoring = Scoring::None;
  bool turnAutomatically = false;  // a bared face-down column top turns itself

  friend bool operator==(const Rules&, const Rules&) = default;
};

// True for the draw counts and redeal limits players choose among.
[[nodiscard]] bool isPlayable(const Rules& rules) noexcept;

// How many times the waste may go back into the stock in one game; kUnlimitedRedeals for no
// limit. Vegas allows one pass in draw one and three in draw three, and a stricter choice of the
// player's own stands.
[[nodiscard]] std::int16_t redealLimit(const Rules& rules) noexcept;

// True when a game that has recycled `recycles` times may recycle once more.
[[nodiscard]] bool mayRecycle(const Rules& rules, std::int16_t recycles) noexcept;

// The rules as a short stable name, e.g. "draw1" for the default and "draw3-redeals2-vegas":
// draw, redeals and scoring, which change what a game is worth. Turning automatically is left
// out: it changes no game's outcome, so its statistics are the same game's.
[[nodiscard]] std::string statisticsKey(const Rules& rules);

// Words for players, e.g. "draw three, 2 redeals, Vegas scoring".
[[nodiscard]] std::string rulesText(const Rules& rules);

}  // namespace kestrance::game
