// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/automation/status.h"

namespace kestrance {

using automation::Status;

// The game component's one public class. It holds no data of its own: every object works on the
// board and card engine of the thread that calls it, as module-level data of an apartment-model
// server: objects on one thread share one game, objects on two threads play two. Each method
// returns 0 or 0x800A0000 | error number; after a failure automation::lastError() holds the number
// and text, for the calling thread.
//
// The names are the host's menu and form event names, kept as hosts know them.
class GamePlay {
 public:
  GamePlay() = default;
  ~GamePlay() = default;
  GamePlay(const GamePlay&) = delete;
  GamePlay& operator=(const GamePlay&) = delete;

  Status mnuDeal_Click(std::int32_t hdc);
  Status Shuffle(std::int16_t nDeckSize);
  Status InitializeGame();
  Status Form_MouseDown(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                        float& Y);
  Status Form_MouseUp(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                      float& Y);
  Status Form_MouseMove(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                        float& Y);
  Status Form_DblClick(std::int32_t hdc);
  Status mnuInstructions_Click(std::int32_t hdc);
  Status mnuSettings_Click(std::int32_t hdc);
};

}  // namespace kestrance
