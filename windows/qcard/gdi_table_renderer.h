// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "kestrance/cards/table_renderer.h"

namespace kestrance::windows {

// Draws the card engine's table with GDI on the device context that the host's hdc names: felt
// green, white rounded cards with their rank and suit in the corners, a patterned back, and slot
// outlines with their picture. A handle that is not a device context draws nothing. Each shown
// region is composed off-screen and copied at once, so a drag does not flicker.
class GdiTableRenderer final : public cards::TableRenderer {
 public:
  void show(std::int32_t hdc, const cards::TableModel& table, const cards::Damage& damage) override;
  void paintPicture(std::int32_t hdc, cards::SymbolPicture picture, cards::Point place) override;
  void printCard(std::int32_t hdc, const cards::TableModel& table, cards::CardId id,
                 std::span<const cards::Point> places) override;
  [[nodiscard]] std::optional<cards::Size> tableSize(std::int32_t hdc) const override;
};

// The device context a host's 32-bit hdc names; GDI handles keep their meaning in 32 bits, sign
// extended, on 64-bit Windows too. nullptr when it names none.
HDC deviceContextOf(std::int32_t hdc) noexcept;

}  // namespace kestrance::windows
