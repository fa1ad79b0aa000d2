// SPDX-License-Identifier: MIT
#include "cli/solve_command.h"

#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "kestrance/solver/deals.h"
#include "kestrance/solver/notation.h"
#include "kestrance/solver/verdict_table.h"

namespace kestrance::cli {

namespace {

// The deck of the request, or the reason there is none.
std::optional<solver::Deck> deckOf(const SolveRequest& request, std::string& fault) {
  // When several are set, the deal number wins over the clock, and the clock over the written
  // deck. Neither of these two branches sets a fault.
  if (request.deal) return solver::numberedDeck(*request.deal);
  if (request.clock) {
    return solver::shuffledDeck(solver::orderedDeck(), static_cast<float>(*request.clock));
  }
  std::string text = request.deck;
  // Commas become spaces so that one stream extraction splits at both: "1,2 3" gives three words,
  // and "1, 2" gives two.
  for (char& c : text) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(text);
  solver::Deck deck{};
  // One slot more than the cards, so that ids 1 to 52 index it directly; slot 0 stays unused.
  std::array<bool, 53> seen{};
  std::size_t n = 0;
  for (std::string word; in >> word;) {
    std::size_t used = 0;
    int id = 0;
    try {
      id = std::stoi(word, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stoi stops at the first character that is no digit: "12x" gives 12 with used 2 against a
    // size of 3, and is refused. A word it throws on, without a number or too large for an int,
    // comes here with used 0, which no extracted word's size equals.
    if (used != word.size() || id < 1 || id > 52) {
      fault = "the deck holds '" + word + "', not a card id from 1 to 52";
      return std::nullopt;
    }
    // This must come before the write below, which would otherwise pass the deck's end. It also
    // precedes the duplicate test: a 53rd valid id is bound to repeat one, and is reported as one
    // card too many.
    if (n == deck.size()) {
      fault = "the deck holds more than 52 cards";
      return std::nullopt;
    }
    if (seen[static_cast<std::size_t>(id)]) {
      fault = "the deck holds card " + word + " twice";
      return std::nullopt;
    }
    seen[static_cast<std::size_t>(id)] = true;
    deck[n++] = static_cast<solver::Card>(id);
  }
  // Only too few cards can fail here. The ids kept are in range and distinct, so 52 of them are
  // each card exactly once.
  if (n != deck.size()) {
    fault = "the deck holds " + std::to_string(n) + " cards, not 52";
    return std::nullopt;
  }
  return deck;
}

}  // namespace

int solveOne(const SolveRequest& request, std::ostream& out, std::ostream& errors) {
  std::string fault;
  const std::optional<solver::Deck> deck = deckOf(request, fault);
  if (!deck) {
    errors << "kestrance solve: " << fault << '\n';
    return 2;
  }
  if (request.deal && !request.search) {
    // A numbered deal is answered from the census's table at once, with no line; one it left
    // undecided says so and searches only when asked.
    const solver::Verdict known = solver::verdictIn(request.verdicts, *request.deal);
    const bool decided = known != solver::Verdict::Undecided;
    if (request.json) {
      out << nlohmann::json{{"verdict", solver::verdictName(known)}, {"from", "table"}}.dump()
          << '\n';
    } else if (decided) {
      out << "verdict: " << solver::verdictName(known)
          << "\nfrom the table of numbered deals (--search for a winning line)\n";
    } else {
      out << "verdict: undecided\nthe table of numbered deals has not decided deal "
          << *request.deal << " yet (--search to search for a verdict)\n";
    }
    // The status follows the table's answer in both output forms, so a script can tell an
    // undecided deal without reading the text.
    return decided ? 0 : 1;
  }
  const solver::Result result = solver::solve(solver::dealtPosition(*deck), request.limits);
  std::vector<std::string> moves;
  moves.reserve(result.steps.size());
  for (const solver::Step& step : result.steps) moves.push_back(solver::stepText(step));
  if (request.json) {
    // A braced list of pairs that each begin with a string becomes a JSON object; dump without an
    // indent keeps it on one line. With no steps, "moves" is an empty array, where the text form
    // leaves the heading out.
    nlohmann::json j = {{"verdict", solver::verdictName(result.verdict)},
                        {"moves", moves},
                        {"states", result.states},
                        {"seconds", result.seconds}};
    out << j.dump() << '\n';
  } else {
    out << "verdict: " << solver::verdictName(result.verdict) << '\n';
    if (!moves.empty()) {
      out << "moves (" << moves.size() << "):";
      for (std::size_t i = 0; i < moves.size(); ++i) {
        // Ten moves to a line: the break at i = 0 ends the heading's line, and the one at i = 10
        // puts move 11 at the start of the next.
        out << (i % 10 == 0 ? "\n  " : "  ") << i + 1 << ". " << moves[i];
      }
      out << '\n';
    }
    out << "states: " << result.states << '\n'
        << "time: " << std::fixed << std::setprecision(1) << result.seconds * 1000 << " ms\n";
  }
  return result.verdict == solver::Verdict::Undecided ? 1 : 0;
}

}  // namespace kestrance::cli
