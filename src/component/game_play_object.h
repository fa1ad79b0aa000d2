// SPDX-License-Identifier: MIT
#pragma once

#include "kestrance/automation/object.h"
#include "kestrance/automation/server.h"
#include "kestrance/component/game_play.h"

namespace kestrance::component {

// GamePlay called late: by name or by dispatch id, as an automation client calls it. A method's
// failure status becomes a runtime error raised to the caller with the same number and text.
class GamePlayObject final : public automation::Object {
 public:
  GamePlayObject();
  ~GamePlayObject() override;
  GamePlayObject(const GamePlayObject&) = delete;
  GamePlayObject& operator=(const GamePlayObject&) = delete;

  [[nodiscard]] automation::DispId idOfName(std::string_view name) const override;
  automation::Value invoke(automation::DispId id, std::span<automation::Value> args) override;

 private:
  GamePlay game_;
};

// Live objects and factory locks of this library, for DllCanUnloadNow.
automation::ServerCounter& serverCounter() noexcept;

// The class factory that DllGetClassObject hands out.
automation::ClassFactory& gamePlayFactory() noexcept;

}  // namespace kestrance::component
