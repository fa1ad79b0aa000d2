// SPDX-License-Identifier: MIT
#include "common/numbered_deal.h"

#include <charconv>

namespace kestrance::hostkit {

// Makes decks from deal numbers, and gets the numbers from text or by chance.
game::DeckOrder numberedDeal(int number) {
  return game::dealOrder(game::orderedDeck(), static_cast<float>(number));
}

std::optional<int> parseDealNumber(std::string_view text) noexcept {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12a" yields 12 but stops before the end, so it is refused.
  if (error != std::errc{} || stop != end || value < 0 || value >= kDealCount) return std::nullopt;
  return value;
}

int randomDealNumber() {
  // Seeded once per thread, at its first draw.
  static thread_local std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, kDealCount - 1)(random);
}

}  // namespace kestrance::hostkit
