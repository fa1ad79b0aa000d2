// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "kestrance/cards/damage.h"
#include "kestrance/cards/geometry.h"
#include "kestrance/cards/table_model.h"

namespace kestrance::cards {

// What draws a table model on the drawing surface that a host registered under an hdc. On an hdc
// with no surface every call does nothing. The card engine calls it after each operation that
// draws; the model stays the truth, so anything painted outside it lasts only until the region is
// shown again.
class TableRenderer {
 public:
  virtual ~TableRenderer();

  // Shows the damaged parts of the table as the model has them now.
  virtual void show(std::int32_t hdc, const TableModel& table, const Damage& damage) = 0;
  // Paints a symbol picture over whatever the surface shows at place.
  virtual void paintPicture(std::int32_t hdc, SymbolPicture picture, Point place) = 0;
  // Prints the card (its face as the model has it) at each place, over what the surface shows.
  virtual void printCard(std::int32_t hdc, const TableModel& table, CardId id,
                         std::span<const Point> places) = 0;
  // The size of the table that the hdc's surface shows, if it has one.
  [[nodiscard]] virtual std::optional<Size> tableSize(std::int32_t hdc) const = 0;
  // Whether drawing on the hdc shows anything. While it does not, the engine keeps no record of
  // what changed; a renderer that cannot tell cheaply answers true.
  [[nodiscard]] virtual bool paintsOn(std::int32_t /*hdc*/) const { return true; }
};

}  // namespace kestrance::cards
