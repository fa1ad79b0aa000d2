// SPDX-License-Identifier: MIT
#pragma once

#include "kestrance/cards/damage.h"
#include "kestrance/cards/table_model.h"

namespace kestrance::cards {

// The parts of the table whose picture differs between two states of it: the old and the new
// area of every id whose place, face, picture, flags or presence changed, and where two ids that
// overlap in both swapped their order, the area they share. A block in hand or a winning display
// in either, or changes the earlier one had not shown yet, count as the whole table. A renderer
// that showed `before` and is shown this damage shows `after` exactly.
[[nodiscard]] Damage damageBetween(const TableModel& before, const TableModel& after);

}  // namespace kestrance::cards
