// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "kestrance/audit/board_audit.h"
#include "kestrance/cards/table_model.h"

namespace kestrance::web {

// The board auditor run against our engine's table at a moment of the calling order: the first
// broken invariant, or nothing.
std::optional<std::string> auditTable(const cards::TableModel& table, audit::Moment moment);

}  // namespace kestrance::web
