// SPDX-License-Identifier: MIT
#include "recording_engine_view.h"

namespace kestrance::testing {

// Builds the auditor's card afresh from the engine's current record on each call. Value, suit and
// colour are worked out from the id alone, so they hold even for an id without a record.
audit::EngineCard RecordingEngineView::card(std::int16_t id) const {
  const auto& s = engine_.state(id);
  audit::EngineCard card{s.faceUp,
                         s.disabled,
                         s.blocked,
                         s.user3,
                         s.user4,
                         RecordingEngine::valueOf(id),
                         RecordingEngine::suitOf(id)};
  card.colour = RecordingEngine::colorOf(id);
  card.placed = s.placed;
  card.x = s.x;
  card.y = s.y;
  return card;
}

}  // namespace kestrance::testing
