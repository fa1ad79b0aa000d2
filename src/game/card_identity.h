#pragma once

#include <cstdint>

// Who a card of our engine is, from its id alone: ids 1 to 52 run through the suits 0 to 3 in
// thirteen values each, ace to king. Suits 0 and 3 are black, 1 and 2 red. Anything that is no
// card (a slot symbol) has value 0, suit 4 and colour 2, which no card has, so no rule takes it
// for one.
namespace kestrance::game::identity {

constexpr bool isCard(int id) noexcept { return id >= 1 && id <= 52; }
constexpr std::int16_t valueOf(int id) noexcept {
  return isCard(id) ? static_cast<std::int16_t>((id - 1) % 13 + 1) : std::int16_t{0};
}
constexpr std::int16_t suitOf(int id) noexcept {
  return isCard(id) ? static_cast<std::int16_t>((id - 1) / 13) : std::int16_t{4};
}
constexpr std::int16_t colourOf(int id) noexcept {
  if (!isCard(id)) return 2;
  const std::int16_t suit = suitOf(id);
  return suit == 1 || suit == 2 ? std::int16_t{1} : std::int16_t{0};
}

}  // namespace kestrance::game::identity
