#include "table_audit.h"

#include "audit/board_audit.h"

namespace kestrance::web {

namespace {

class TableView final : public audit::EngineView {
 public:
  explicit TableView(const cards::TableModel& table) : table_(table) {}
  [[nodiscard]] audit::EngineCard card(std::int16_t id) const override {
    const cards::IdState& s = table_.state(id);
    return {s.faceUp, s.disabled,           s.blocked,          s.user3,
            s.user4,  cards::cardValue(id), cards::cardSuit(id)};
  }

 private:
  const cards::TableModel& table_;
};

}  // namespace

std::optional<std::string> auditTable(const cards::TableModel& table) {
  return audit::auditBoard(TableView(table));
}

}  // namespace kestrance::web
