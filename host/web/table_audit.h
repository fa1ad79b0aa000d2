#pragma once

#include <optional>
#include <string>

#include "kestrance/cards/table_model.h"

namespace kestrance::web {

// The board auditor run against our engine's table: the first broken invariant, or nothing.
std::optional<std::string> auditTable(const cards::TableModel& table);

}  // namespace kestrance::web
