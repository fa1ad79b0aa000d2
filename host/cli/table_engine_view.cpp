/*
 * Reads a card's state from the table and adds the value and suit worked out from its id.
 */
#include "cli/table_engine_view.h"

namespace kestrance::cli {

audit::EngineCard TableEngineView::card(std::int16_t id) const {
  const cards::IdState& s = table_.state(id);
  return {s.faceUp, s.disabled,           s.blocked,          s.user3,
          s.user4,  cards::cardValue(id), cards::cardSuit(id)};
}

}  // namespace kestrance::cli
