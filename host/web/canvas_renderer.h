// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "kestrance/cards/table_renderer.h"

namespace kestrance::web {

// Our card engine's renderer on the page's canvas: the table model drawn from the sprite sheet of
// the desktop renderer's own pictures. It draws for one hdc, the page's table.
class CanvasRenderer final : public cards::TableRenderer {
 public:
  explicit CanvasRenderer(std::int32_t hdc) : hdc_(hdc) {}

  void show(std::int32_t hdc, const cards::TableModel& table, const cards::Damage& damage) override;
  void paintPicture(std::int32_t hdc, cards::SymbolPicture picture, cards::Point place) override;
  void printCard(std::int32_t hdc, const cards::TableModel& table, cards::CardId id,
                 std::span<const cards::Point> places) override;
  [[nodiscard]] std::optional<cards::Size> tableSize(std::int32_t hdc) const override;

  // The canvas lost what it showed (it was resized): the next drawing call repaints all of it.
  void forgetShown() noexcept { shown_ = nullptr; }

  // Cards on their way to their places (card_slide.h): drawn where they are, over the table, and
  // not at their places, until the list is emptied.
  struct CardInFlight {
    cards::CardId id;
    double x;  // table pixels, fractions allowed
    double y;
  };
  void setInFlight(std::vector<CardInFlight> cards) { inFlight_ = std::move(cards); }

 private:
  void compose(const cards::TableModel& table, const cards::Rect& region) const;

  std::int32_t hdc_;
  const cards::TableModel* shown_ = nullptr;  // the table that the canvas shows now
  std::vector<CardInFlight> inFlight_;
};

}  // namespace kestrance::web
