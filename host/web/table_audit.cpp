// SPDX-License-Identifier: MIT
#include "table_audit.h"

namespace kestrance::web {

namespace {

// Hosts may see the auditor and our engine, but not each other, so each host that audits our
// engine has its own view of it.
class TableView final : public audit::EngineView {
 public:
  explicit TableView(const cards::TableModel& table) : table_(table) {}
  [[nodiscard]] audit::EngineCard card(std::int16_t id) const override {
    const cards::IdState& s = table_.state(id);
    audit::EngineCard card{s.faceUp, s.disabled,           s.blocked,          s.user3,
                           s.user4,  cards::cardValue(id), cards::cardSuit(id)};
    card.colour = static_cast<std::int16_t>(cards::cardColour(id));
    card.placed = s.isPlaced();
    card.x = s.place.x;
    card.y = s.place.y;
    return card;
  }

 private:
  const cards::TableModel& table_;
};

}  // namespace

std::optional<std::string> auditTable(const cards::TableModel& table, audit::Moment moment) {
  return audit::auditBoard(TableView(table), moment);
}

}  // namespace kestrance::web
