// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kestrance/solver/position.h"

// How the solver writes cards and steps for players: a card as its rank and suit ("TH" the ten
// of hearts, suits C D H S for 0 to 3), piles as c1 to c7, stock, waste and f1 to f4, a step as
// "draw", "recycle", "turn c3" or "9H c3>c5".
namespace kestrance::solver {

std::string cardText(Card card);
std::string pileText(int pile);
std::string stepText(const Step& step);

}  // namespace kestrance::solver
