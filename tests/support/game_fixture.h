// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/apartment.h"
#include "fake_host.h"
#include "kestrance/component/game_play.h"
#include "recording_engine_view.h"

namespace kestrance::testing {

using automation::kSuccess;

// This thread's board, as the game holds it.
inline game::Board& gameBoard() { return board::apartment().board; }

// A process with a fresh board, a fake host and the recording engine registered as
// "QCard.Class1". Gestures name the id the engine reports under the pointer.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // InitializeGame and a deal, then the call log cleared.
  void initializeAndDeal();
  // The engine the latest InitializeGame created.
  RecordingEngine& engine();

  Status pressOn(std::int16_t id);
  Status move();
  Status releaseOn(std::int16_t target);
  Status release();  // with nothing queued for EndBlockDrag
  // Press, one move and a release on the target.
  void dragOnto(std::int16_t id, std::int16_t target);
  Status doubleClick();

  // The board audit against the recording engine; empty when sound.
  std::string auditFindings() const;

  // Moves a card of the deal to a given pile top, keeping board and engine in step, to set up a
  // position without playing to it.
  void placeOnTop(std::int16_t card, std::int16_t pile, bool faceUp = true);
  // A table staged in the engine by hand: the board's own record of faces and places takes it,
  // as though the game had placed every id there itself. placeOnTop does this; a test that sets
  // an engine state directly calls it after.
  void recordStagedTable();

  GamePlay game;
  std::shared_ptr<FakeHost> host;
  std::vector<std::shared_ptr<RecordingEngine>> engines;
  std::int32_t hdc = 77;
  std::int16_t button = 1;
  std::int16_t shift = 0;
  float x = 100.0f;
  float y = 200.0f;
};

}  // namespace kestrance::testing
