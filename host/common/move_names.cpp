// SPDX-License-Identifier: MIT
#include "common/move_names.h"

#include <array>
#include <utility>

namespace kestrance::hostkit {

namespace {
// One table serves both directions, so a name written by nameOf is read back by moveKindNamed as
// the same kind.
constexpr std::array<std::pair<game::MoveKind, std::string_view>, 5> kNames{{
    {game::MoveKind::Turn, "turn"},
    {game::MoveKind::Deal, "deal"},
    {game::MoveKind::Recycle, "recycle"},
    {game::MoveKind::Block, "block"},
    {game::MoveKind::ToFoundation, "to-foundation"},
}};
}  // namespace

std::string_view nameOf(game::MoveKind kind) noexcept {
  for (const auto& [k, name] : kNames) {
    if (k == kind) return name;
  }
  // A kind missing from the table is written as "?", which moveKindNamed does not find.
  return "?";
}

std::optional<game::MoveKind> moveKindNamed(std::string_view name) noexcept {
  for (const auto& [k, n] : kNames) {
    if (n == name) return k;
  }
  return std::nullopt;
}

}  // namespace kestrance::hostkit
