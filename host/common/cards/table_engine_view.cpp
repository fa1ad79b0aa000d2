// SPDX-License-Identifier: MIT
#include "common/cards/table_engine_view.h"

namespace kestrance::hostkit {

// Reads the card's state from the table model afresh on each call, and works out its value, suit
// and colour from the id alone.
audit::EngineCard TableEngineView::card(std::int16_t id) const {
  const cards::IdState& s = table_.state(id);
  audit::EngineCard card{s.faceUp, s.disabled,           s.blocked,          s.user3,
                         s.user4,  cards::cardValue(id), cards::cardSuit(id)};
  card.colour = static_cast<std::int16_t>(cards::cardColour(id));
  card.placed = s.isPlaced();
  card.x = s.place.x;
  card.y = s.place.y;
  return card;
}

}  // namespace kestrance::hostkit
