// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <random>
#include <string_view>

#include "kestrance/game/deal_order.h"

namespace kestrance::hostkit {

// Deal number N (0 <= N < kDealCount) is the deck that the shuffle makes with the clock at N
// seconds from the ordered deck 1 to 52, as InitializeGame leaves it. The shuffle's own code makes
// it, so a number gives the same deal on every machine and in every later version.
inline constexpr int kDealCount = game::kSecondsPerDay;

[[nodiscard]] game::DeckOrder numberedDeal(int number);

// A deal number written as a plain decimal whole number in range; nothing for anything else.
[[nodiscard]] std::optional<int> parseDealNumber(std::string_view text) noexcept;

// A number drawn at random, for a new deal.
[[nodiscard]] int randomDealNumber();

}  // namespace kestrance::hostkit
