// SPDX-License-Identifier: MIT
#pragma once

#include "kestrance/audit/board_audit.h"
#include "kestrance/cards/table_model.h"

namespace kestrance::hostkit {

// The auditor's view of our card engine: the per-id state of its table model, for every host that
// audits it (the headless host, the web page, the fuzzer).
class TableEngineView final : public audit::EngineView {
 public:
  explicit TableEngineView(const cards::TableModel& table) : table_(table) {}
  [[nodiscard]] audit::EngineCard card(std::int16_t id) const override;

 private:
  const cards::TableModel& table_;
};

}  // namespace kestrance::hostkit
