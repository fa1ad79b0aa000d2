// SPDX-License-Identifier: MIT
#include "common/saved_game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "common/atomic_file.h"
#include "common/game_id.h"
#include "common/move_names.h"
#include "common/numbered_deal.h"
#include "kestrance/game/dealt_board.h"

namespace kestrance::hostkit {

namespace {

using nlohmann::json;

// Turns a game into JSON text and back, and takes that text to and from the disk. Reading checks
// the shape of the JSON, then the type and range of each field, and at last plays the moves on a
// dealt board, so a game that parseSavedGame returns has a full deck and a legal history. What
// fails a check is thrown by refuse as a SavedGameError. savedGameOf and restoreSavedGame join
// this to the DealJournal, which expects moves that were checked before.
constexpr std::string_view kFormatName = "kestrance-saved-game";

// Does not return, so the code after a failed check may use the value as if the check had an else.
[[noreturn]] void refuse(const std::string& why) {
  throw SavedGameError("the saved game cannot be used: " + why);
}

json jsonOf(const game::Move& move) {
  // The library makes a braced list an object only when each element is a pair that starts with a
  // string; otherwise it becomes an array.
  return {{"kind", nameOf(move.kind)}, {"from", move.from}, {"to", move.to}, {"count", move.count}};
}

json jsonOf(const std::vector<game::Move>& moves) {
  json list = json::array();
  for (const auto& move : moves) list.push_back(jsonOf(move));
  return list;
}

// The reference points into object, which must outlive it. Only an absent name is refused: a null
// value is returned for the caller to judge.
const json& field(const json& object, const char* name, const std::string& where) {
  const auto it = object.find(name);
  if (it == object.end()) refuse(where + " has no \"" + name + "\"");
  return *it;
}

// Refusals read "<where>: <field> <value> is not a <noun> (<lowest> to <highest>)", e.g.
// "move 1: from-pile 99 is not a pile (1 to 13)"; field may be empty.
int wholeNumber(const json& value, const std::string& where, const std::string& fieldName,
                const char* noun, int lowest, int highest) {
  const std::string subject = where + ": " + (fieldName.empty() ? "it" : fieldName);
  // This goes by how the number was written: 3.0 is refused, and so is an integer too long for 64
  // bits, which the parser keeps as floating point.
  if (!value.is_number_integer()) refuse(subject + " is not a whole number");
  // Read as the widest kind of the library, so a huge number is out of range, not wrapped.
  const bool negative = value.is_number_unsigned() ? false : value.get<std::int64_t>() < 0;
  // A value that is not negative meets highest as unsigned first, since 18446744073709551615 read
  // as signed would be -1. highest itself must not be negative, or its cast would turn it into a
  // huge limit.
  const bool outside = negative
                           ? value.get<std::int64_t>() < lowest
                           : value.get<std::uint64_t>() > static_cast<std::uint64_t>(highest) ||
                                 value.get<std::int64_t>() < lowest;
  if (outside) {
    refuse(where + ": " + (fieldName.empty() ? "" : fieldName + " ") + value.dump() + " is not a " +
           noun + " (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")");
  }
  return static_cast<int>(value.get<std::int64_t>());
}

// The cast loses nothing while both bounds fit in 16 bits. Deal numbers can be larger than that,
// so they go through wholeNumber directly.
std::int16_t smallInteger(const json& value, const std::string& where, const std::string& fieldName,
                          const char* noun, int lowest, int highest) {
  return static_cast<std::int16_t>(wholeNumber(value, where, fieldName, noun, lowest, highest));
}

// Checks the form and the ranges only; whether the move can be made on the table is left to
// checkLegal.
game::Move moveOf(const json& value, const std::string& what) {
  if (!value.is_object()) refuse(what + " is not an object");
  const json& kind = field(value, "kind", what);
  if (!kind.is_string()) refuse(what + ": its kind is not a text");
  // get_ref throws the library's own exception for a value that is no string, so the type test has
  // to come first.
  const auto named = moveKindNamed(kind.get_ref<const std::string&>());
  if (!named) refuse(what + ": no move is called \"" + kind.get<std::string>() + "\"");
  game::Move move;
  move.kind = *named;
  move.from =
      smallInteger(field(value, "from", what), what, "from-pile", "pile", 1, game::kPileTotal);
  move.to = smallInteger(field(value, "to", what), what, "to-pile", "pile", 1, game::kPileTotal);
  move.count = smallInteger(field(value, "count", what), what, "card count", "count of cards", 1,
                            game::kDeckSize);
  return move;
}

// label names one move of the list: "move", "undone move".
std::vector<game::Move> movesOf(const json& root, const char* name, const char* label) {
  const json& list = field(root, name, "the file");
  if (!list.is_array()) refuse(std::string("\"") + name + "\" is not a list");
  // Tested before the reserve, so an overlong list is refused before memory is taken for its
  // moves.
  if (list.size() > SavedGame::kMaxMoves) {
    refuse(std::string("\"") + name + "\" holds " + std::to_string(list.size()) +
           " moves, more than any game makes");
  }
  std::vector<game::Move> moves;
  moves.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    moves.push_back(moveOf(list[i], std::string(label) + " " + std::to_string(i + 1)));
  }
  return moves;
}

game::DeckOrder deckOf(const json& root) {
  const json& list = field(root, "deck", "the file");
  if (!list.is_array() || list.size() != game::DeckOrder{}.size()) {
    refuse("\"deck\" is not a list of 52 cards");
  }
  game::DeckOrder deck{};
  // Indexed by card id, so entry 0 stays unused. 52 ids from 1 to 52 with none twice are the full
  // deck, which is why no test for a missing card is needed.
  std::array<bool, game::kDeckSize + 1> seen{};
  for (std::size_t i = 0; i < deck.size(); ++i) {
    const std::int16_t card = smallInteger(list[i], "deck position " + std::to_string(i + 1), "",
                                           "card", 1, game::kDeckSize);
    if (seen[static_cast<std::size_t>(card)]) {
      refuse("the deck holds card " + std::to_string(card) + " twice");
    }
    seen[static_cast<std::size_t>(card)] = true;
    deck[i] = card;
  }
  return deck;
}

constexpr std::array<std::pair<game::Scoring, std::string_view>, 3> kScoringNames{{
    {game::Scoring::None, "none"},
    {game::Scoring::Standard, "standard"},
    {game::Scoring::Vegas, "vegas"},
}};

json jsonOf(const game::Rules& rules) {
  // Stays null if the kind is not in the table, and rulesOf would refuse that.
  json scoring;
  for (const auto& [kind, name] : kScoringNames) {
    if (kind == rules.scoring) scoring = name;
  }
  return {{"draw", rules.drawCount},
          {"redeals",
           rules.redeals == game::Rules::kUnlimitedRedeals ? json(nullptr) : json(rules.redeals)},
          {"scoring", scoring},
          {"turnAutomatically", rules.turnAutomatically}};
}

// The game's rules; the default rules for a file written before games had any.
game::Rules rulesOf(const json& root) {
  const auto it = root.find("rules");
  if (it == root.end()) return {};
  const json& value = *it;
  if (!value.is_object()) refuse("\"rules\" is not an object");
  const std::string where = "the rules";
  game::Rules rules;
  rules.drawCount = smallInteger(field(value, "draw", where), where, "draw", "draw", 1, 3);
  // Null stands for no limit, while a missing "redeals" is refused by field, so the two cannot be
  // confused.
  const json& redeals = field(value, "redeals", where);
  rules.redeals = redeals.is_null() ? game::Rules::kUnlimitedRedeals
                                    : smallInteger(redeals, where, "redeals", "redeal limit", 0, 2);
  const json& scoring = field(value, "scoring", where);
  const auto named = std::find_if(kScoringNames.begin(), kScoringNames.end(), [&](const auto& n) {
    // A value that is no string matches no name and gets the same refusal as an unknown one.
    return scoring.is_string() && scoring.get_ref<const std::string&>() == n.second;
  });
  if (named == kScoringNames.end()) refuse(where + ": no scoring is called " + scoring.dump());
  rules.scoring = named->first;
  const json& turning = field(value, "turnAutomatically", where);
  if (!turning.is_boolean()) refuse(where + ": \"turnAutomatically\" is not true or false");
  rules.turnAutomatically = turning.get<bool>();
  // Each field is in its own range by now; this judges them together.
  if (!game::isPlayable(rules)) refuse(where + " are not a set a player can choose");
  return rules;
}

// Every move must be one the rules allow where it is made: the moves from the deal, then the
// redo list from its end.
void checkLegal(const SavedGame& game) {
  game::Board board = game::dealtBoard(game.deck, game.rules);
  const auto play = [&](const game::Move& move, const std::string& what) {
    // The move is judged on the board that the moves before it left, so it must be looked up
    // before it is applied.
    if (!game::legalMoves(board).contains(move)) refuse(what + " is not a legal move there");
    game::apply(board, move);
  };
  for (std::size_t i = 0; i < game.moves.size(); ++i) {
    play(game.moves[i], "move " + std::to_string(i + 1));
  }
  // Carries on from the board after the last move made. The next move to redo is at the end of the
  // list, so three entries are played as 3, 2, 1.
  for (std::size_t i = game.undone.size(); i-- > 0;) {
    play(game.undone[i], "undone move " + std::to_string(i + 1));
  }
}

}  // namespace

std::string toJson(const SavedGame& game) {
  json root{{"format", kFormatName},
            {"version", SavedGame::kFormatVersion},
            {"deck", game.deck},
            {"rules", jsonOf(game.rules)},
            {"moves", jsonOf(game.moves)},
            {"undone", jsonOf(game.undone)},
            {"secondsPlayed", game.secondsPlayed}};
  // Written as null when there is no number, because parseSavedGame requires "deal"; "game" may be
  // left out.
  root["deal"] = game.dealNumber ? json(*game.dealNumber) : json(nullptr);
  if (game.gameId) root["game"] = *game.gameId;
  root["counted"] = game.counted;
  return root.dump() + "\n";
}

SavedGame parseSavedGame(std::string_view text) {
  if (text.size() > SavedGame::kMaxFileBytes) refuse("the file is too large to be one");
  // With false as the third argument a syntax error gives a discarded value instead of an
  // exception.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) refuse("it is not JSON (damaged or cut short)");
  if (!root.is_object()) refuse("it is not a saved game");
  const json& format = field(root, "format", "the file");
  if (!format.is_string() || format.get_ref<const std::string&>() != kFormatName) {
    refuse("it is not a saved game");
  }
  const json& version = field(root, "version", "the file");
  if (!version.is_number_integer()) refuse("its version is not a whole number");
  // Tested before the game's own fields, so a file in another format is refused for its version
  // and not for some field that differs.
  if (version.get<std::int64_t>() != SavedGame::kFormatVersion) {
    refuse("it was written by a version of the game this one cannot read (format " +
           version.dump() + "; this one reads " + std::to_string(SavedGame::kFormatVersion) + ")");
  }

  SavedGame game;
  game.deck = deckOf(root);
  const json& deal = field(root, "deal", "the file");
  if (!deal.is_null()) {
    game.dealNumber = wholeNumber(deal, "\"deal\"", "", "deal number", 0, kDealCount - 1);
    // The file holds both the number and the deck, and they must agree, or the game would be shown
    // under a number that deals other cards.
    if (numberedDeal(*game.dealNumber) != game.deck) refuse("the deck is not that deal's deck");
  }
  game.rules = rulesOf(root);
  game.moves = movesOf(root, "moves", "move");
  game.undone = movesOf(root, "undone", "undone move");
  const json& seconds = field(root, "secondsPlayed", "the file");
  // The type test must stand first, as get<double> throws for a text or null. Whole numbers pass
  // too, and both 0 and 1e9 are allowed.
  if (!seconds.is_number() || !std::isfinite(seconds.get<double>()) || seconds.get<double>() < 0 ||
      seconds.get<double>() > 1e9) {
    refuse("\"secondsPlayed\" is not a time");
  }
  game.secondsPlayed = seconds.get<double>();
  // Both are later additions: a file without them names no game and was not counted.
  if (const auto it = root.find("game"); it != root.end()) {
    if (!it->is_string() || !isGameId(it->get_ref<const std::string&>())) {
      refuse("\"game\" is not a game's name");
    }
    game.gameId = it->get<std::string>();
  }
  if (const auto it = root.find("counted"); it != root.end()) {
    if (!it->is_boolean()) refuse("\"counted\" is not true or false");
    game.counted = it->get<bool>();
  }
  // Comes last because it needs the deck, the rules and both lists already checked.
  checkLegal(game);
  return game;
}

void writeSavedGame(const std::filesystem::path& path, const SavedGame& game,
                    MissingFolder folder) {
  // The text is complete before the write begins, and a failure returned by the writer becomes an
  // exception here.
  if (const auto failure = writeFileAtomically(path, toJson(game), folder)) {
    throw SavedGameError("cannot write the game to " + path.string() + ": " + *failure);
  }
}

SavedGame readSavedGame(const std::filesystem::path& path) {
  ReadFailure failure;
  const auto text = readSmallFile(path, SavedGame::kMaxFileBytes, &failure);
  if (!text) {
    // A different exception from that for bad content: the text was never seen, so nothing is
    // known against the file.
    throw SavedGameUnread("cannot read a saved game from " + path.string() + ": " + failure.why);
  }
  try {
    return parseSavedGame(*text);
  } catch (const SavedGameError& e) {
    // Puts the path in front of the reason, since parseSavedGame knows only the text.
    throw SavedGameError(path.string() + ": " + e.what());
  }
}

// Leaves gameId and counted at their defaults, as the journal holds neither; a caller that wants
// them in the file sets them on the result.
SavedGame savedGameOf(const DealJournal& journal, double secondsPlayed) {
  SavedGame saved;
  saved.dealNumber = journal.dealNumber();
  saved.deck = journal.deck();
  saved.rules = journal.rules();
  // The journal hands out views of its own lists, so they are copied to keep later moves out of
  // the saved game.
  saved.moves.assign(journal.moves().begin(), journal.moves().end());
  saved.undone.assign(journal.undone().begin(), journal.undone().end());
  saved.secondsPlayed = secondsPlayed;
  return saved;
}

// Passes on only what the journal keeps. The time played, gameId and counted are not handed over,
// so a caller that needs them must read them itself.
automation::Status restoreSavedGame(DealJournal& journal, std::int32_t hdc, SavedGame game) {
  return journal.restore(hdc, game.dealNumber, game.deck, std::move(game.moves),
                         std::move(game.undone), game.rules);
}

}  // namespace kestrance::hostkit
