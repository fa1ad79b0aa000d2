// SPDX-License-Identifier: MIT
#include "kestrance/solver/notation.h"

namespace kestrance::solver {

// Builds the short text for piles and steps. stepText picks the wording from the step's kind and
// calls pileText for each pile it names; only a Move goes past the switch to the line with the
// card and both piles.
std::string pileText(int pile) {
  // Appending, not "c" + text: GCC 12 warns falsely about the inlined concatenation.
  std::string text;
  if (pile >= 1 && pile <= kColumnCount) return text.append("c").append(std::to_string(pile));
  if (pile == kStockPile) return "stock";
  if (pile == kWastePile) return "waste";
  if (pile >= kFirstFoundationPile && pile < kFirstFoundationPile + kFoundationCount) {
    // Foundations are numbered from 1 in the text, so kFirstFoundationPile itself gives "f1".
    return text.append("f").append(std::to_string(pile - kFirstFoundationPile + 1));
  }
  // A number that names no pile still gives text, with the number kept.
  return text.append("pile").append(std::to_string(pile));
}

std::string stepText(const Step& step) {
  switch (step.kind) {
    case StepKind::Draw:
      return "draw";
    case StepKind::Recycle:
      return "recycle";
    case StepKind::Turn:
      return std::string("turn ").append(pileText(step.from));
    case StepKind::Move:
      break;
  }
  return cardText(step.card)
      .append(" ")
      .append(pileText(step.from))
      .append(">")
      .append(pileText(step.to));
}

}  // namespace kestrance::solver
