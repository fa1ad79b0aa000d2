// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "kestrance/game/move.h"

namespace kestrance::hostkit {

// The name a file writes for a kind of move ("turn", "deal", "recycle", "block", "to-foundation").
[[nodiscard]] std::string_view nameOf(game::MoveKind kind) noexcept;
[[nodiscard]] std::optional<game::MoveKind> moveKindNamed(std::string_view name) noexcept;

}  // namespace kestrance::hostkit
