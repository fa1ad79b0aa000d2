// SPDX-License-Identifier: MIT
#include "cli/tracing_object.h"

#include <string>
#include <utility>

#include "cli/value_text.h"
#include "kestrance/automation/errors.h"

namespace kestrance::cli {

TracingObject::TracingObject(automation::ObjectRef engine, std::ostream& out)
    : engine_(std::move(engine)), out_(out) {
  for (const auto& entry : game::kOperations) {
    try {
      ids_[static_cast<std::size_t>(entry.operation)] = engine_->idOfName(entry.name);
    } catch (const automation::RuntimeError&) {
      // An engine without the operation: a call of it fails in the engine, as it would untraced.
    }
  }
}

automation::DispId TracingObject::idOfName(std::string_view name) const {
  return engine_->idOfName(name);
}

std::string_view TracingObject::nameOf(automation::DispId id) const {
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) return game::kOperations[i].name;
  }
  return "?";
}

automation::Value TracingObject::invoke(automation::DispId id, std::span<automation::Value> args) {
  // The arguments are written before the call: by-reference arguments may change during it.
  std::string line(nameOf(id));
  line += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) line += ", ";
    line += valueText(args[i]);
  }
  line += ") -> ";
  try {
    automation::Value result = engine_->invoke(id, args);
    out_ << line << valueText(result) << '\n';
    return result;
  } catch (const automation::RuntimeError& error) {
    out_ << line << "error " << error.number() << ": " << error.description() << '\n';
    throw;
  }
}

}  // namespace kestrance::cli
