// SPDX-License-Identifier: MIT
#pragma once

#include "kestrance/audit/board_audit.h"
#include "recording_engine.h"

namespace kestrance::testing {

// The auditor's view of a recording engine.
class RecordingEngineView final : public audit::EngineView {
 public:
  explicit RecordingEngineView(const RecordingEngine& engine) : engine_(engine) {}
  [[nodiscard]] audit::EngineCard card(std::int16_t id) const override;

 private:
  const RecordingEngine& engine_;
};

}  // namespace kestrance::testing
