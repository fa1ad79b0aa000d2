#pragma once

#include <ostream>
#include <utility>

#include "kestrance/automation/object.h"

namespace kestrance::cli {

// Stands between the game and its card engine and writes every call as one line,
// "Name(arguments) -> result", or "-> error N: description" when the call raises. The names come
// from the engine's own method table; the call itself is the engine's, unchanged.
class TracingObject final : public automation::Object {
 public:
  TracingObject(automation::ObjectRef engine, const automation::MethodTable& methods,
                std::ostream& out)
      : engine_(std::move(engine)), methods_(methods), out_(out) {}

  [[nodiscard]] automation::DispId idOfName(std::string_view name) const override;
  automation::Value invoke(automation::DispId id, std::span<automation::Value> args) override;

 private:
  [[nodiscard]] std::string_view nameOf(automation::DispId id) const;

  automation::ObjectRef engine_;
  const automation::MethodTable& methods_;
  std::ostream& out_;
};

}  // namespace kestrance::cli
