// SPDX-License-Identifier: MIT
#include "desktop/changed_table_repaint.h"

#include <utility>

#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/table_difference.h"

namespace kestrance::desktop {

// Carries one copy of the engine's table from rememberTable to showChanges, which uses it up.
// Without an engine neither does anything.
ChangedTableRepaint::ChangedTableRepaint(const GameComponent& game,
                                         std::function<std::int32_t()> hdc)
    : game_(game), hdc_(std::move(hdc)) {}

void ChangedTableRepaint::rememberTable() {
  if (const auto engine = game_.cardEngine()) shown_ = engine->model();
}

void ChangedTableRepaint::showChanges() {
  const auto engine = game_.cardEngine();
  if (!engine) return;
  if (shown_) {
    engine->repaint(hdc_(), cards::damageBetween(*shown_, engine->model()));
  } else {
    engine->repaint(hdc_());
  }
  // Dropped so that a later call with no new rememberTable repaints everything instead of
  // comparing with an outdated table.
  shown_.reset();
}

}  // namespace kestrance::desktop
