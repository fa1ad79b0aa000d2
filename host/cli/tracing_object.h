// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <ostream>

#include "kestrance/automation/object.h"
#include "kestrance/game/contract.h"

namespace kestrance::cli {

// Stands between the game and its card engine and writes every call as one line,
// "Name(arguments) -> result", or "-> error N: description" when the call raises. The names are
// the contract's operations, each as the engine itself numbers it; the call itself is the
// engine's, unchanged.
class TracingObject final : public automation::Object {
 public:
  TracingObject(automation::ObjectRef engine, std::ostream& out);

  [[nodiscard]] automation::DispId idOfName(std::string_view name) const override;
  automation::Value invoke(automation::DispId id, std::span<automation::Value> args) override;

 private:
  [[nodiscard]] std::string_view nameOf(automation::DispId id) const;

  automation::ObjectRef engine_;
  // The engine's id of each operation it knows.
  std::array<std::optional<automation::DispId>, game::kOperationCount> ids_{};
  std::ostream& out_;
};

}  // namespace kestrance::cli
