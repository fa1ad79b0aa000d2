// SPDX-License-Identifier: MIT
#include "table_audit.h"

#include "common/cards/table_engine_view.h"

namespace kestrance::web {

// Wraps the engine's table in a temporary view that lives until the shared board auditor returns.
std::optional<std::string> auditTable(const cards::TableModel& table, audit::Moment moment) {
  return audit::auditBoard(hostkit::TableEngineView(table), moment);
}

}  // namespace kestrance::web
