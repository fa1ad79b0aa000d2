// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>

#include "kestrance/automation/object.h"
#include "kestrance/game/contract.h"

namespace kestrance::game {

// The method table of an engine that numbers the operations as ours do (ourDispIdOf), with the
// names and argument counts of the contract.
inline automation::MethodTable ourEngineMethodTable() {
  std::array<automation::MethodTable::Method, kOperationCount> methods{};
  for (std::size_t i = 0; i < kOperationCount; ++i) {
    const auto& entry = kOperations[i];
    methods[i] = {entry.name, ourDispIdOf(entry.operation), entry.arity};
  }
  return automation::MethodTable(std::span<const automation::MethodTable::Method>(methods));
}

}  // namespace kestrance::game
