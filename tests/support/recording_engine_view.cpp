#include "recording_engine_view.h"

namespace kestrance::testing {

audit::EngineCard RecordingEngineView::card(std::int16_t id) const {
  const auto& s = engine_.state(id);
  return {s.faceUp,
          s.disabled,
          s.blocked,
          s.user3,
          s.user4,
          RecordingEngine::valueOf(id),
          RecordingEngine::suitOf(id)};
}

}  // namespace kestrance::testing
