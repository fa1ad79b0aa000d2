// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kestrance/game/card_text.h"
#include "kestrance/solver/position.h"

// How the solver writes cards and steps for players: a card as the game writes it
// (game::cardText: "TH" the ten of hearts), piles as c1 to c7, stock, waste and f1 to f4, a step
// as "draw", "recycle", "turn c3" or "9H c3>c5".
namespace kestrance::solver {

using game::cardText;
std::string pileText(int pile);
std::string stepText(const Step& step);

}  // namespace kestrance::solver
