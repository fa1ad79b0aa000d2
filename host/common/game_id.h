// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kestrance::hostkit {

// A game's name, drawn when it is dealt: the saved game and the statistics both name the game they
// speak of, so a game resumed after a crash that had been counted already is not counted again.
[[nodiscard]] std::string newGameId();
// 1 to 32 letters and digits.
[[nodiscard]] bool isGameId(std::string_view text) noexcept;

}  // namespace kestrance::hostkit
