// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "desktop/game_component.h"
#include "kestrance/cards/table_model.h"

namespace kestrance::desktop {

// The repaint after a replay drawn on no surface (an undo, a restart, a new layout, a load): the
// engine's table is remembered before the replay and compared with it after, and only the ids
// that differ are drawn again, at their old and new places. An undo of one move so repaints a
// few cards, not the whole table.
class ChangedTableRepaint {
 public:
  // hdc: the table's surface, read when the repaint is made.
  ChangedTableRepaint(const GameComponent& game, std::function<std::int32_t()> hdc);

  void rememberTable();
  // Shows what changed since rememberTable, or the whole table when nothing was remembered.
  void showChanges();

 private:
  const GameComponent& game_;
  std::function<std::int32_t()> hdc_;
  std::optional<cards::TableModel> shown_;
};

}  // namespace kestrance::desktop
