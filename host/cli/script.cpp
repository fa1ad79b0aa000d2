// SPDX-License-Identifier: MIT
#include "cli/script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace kestrance::cli {

namespace {

// Splits at blanks. The words are views into the line, not copies, so they last only as long as
// its text. A carriage return counts as a blank, which lets scripts with CRLF line ends parse.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = line.find_first_of(" \t\r", at);
    // Without a blank after it, the word runs to the end of the line.
    words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) break;
    at = end;
  }
  return words;
}

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

float pixelsOf(std::string_view word) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up, so "12px" is refused; "inf" and "nan" parse without error and
  // are refused by the finite test.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
    throw ScriptError(quoted(word) + " is not a number");
  }
  return value;
}

std::int16_t int16Of(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Read as an int first, so that 40000 and 99999999999 both get the 16-bit message, while "3.5",
  // which stops at the point, gets the one about whole numbers.
  if (error == std::errc::result_out_of_range ||
      (error == std::errc{} && (value < INT16_MIN || value > INT16_MAX))) {
    throw ScriptError(quoted(word) + " is not a 16-bit integer");
  }
  if (error != std::errc{} || end != word.data() + word.size()) {
    throw ScriptError(quoted(word) + " is not a whole number");
  }
  return static_cast<std::int16_t>(value);
}

// One command of the language. The argument counts leave out the command word, and usage is the
// text shown when the count is wrong.
struct Syntax {
  std::string_view name;
  CommandKind kind;
  std::size_t minArgs;
  std::size_t maxArgs;
  std::string_view usage;
};

constexpr std::array kSyntax{
    Syntax{"init", CommandKind::Init, 0, 0, "init"},
    Syntax{"deal", CommandKind::Deal, 0, 0, "deal"},
    Syntax{"shuffle", CommandKind::Shuffle, 1, 1, "shuffle N"},
    Syntax{"down", CommandKind::Down, 2, 4, "down X Y [BUTTON [SHIFT]]"},
    Syntax{"move", CommandKind::Move, 2, 2, "move X Y"},
    Syntax{"up", CommandKind::Up, 2, 2, "up X Y"},
    Syntax{"dblclick", CommandKind::DblClick, 0, 0, "dblclick"},
    Syntax{"instructions", CommandKind::Instructions, 0, 0, "instructions"},
    Syntax{"settings", CommandKind::Settings, 0, 0, "settings"},
    Syntax{"board", CommandKind::Board, 0, 0, "board"},
    Syntax{"png", CommandKind::Png, 1, 1, "png FILE"},
    Syntax{"undo", CommandKind::Undo, 0, 0, "undo"},
    Syntax{"redo", CommandKind::Redo, 0, 0, "redo"},
    Syntax{"restart", CommandKind::Restart, 0, 0, "restart"},
    Syntax{"save", CommandKind::Save, 1, 1, "save FILE"},
    Syntax{"load", CommandKind::Load, 1, 1, "load FILE"},
};

}  // namespace

std::optional<Command> parseLine(std::string_view line) {
  // Without a '#' the whole line is kept. A file name in a script can hold neither '#' nor a
  // blank, as there is no quoting.
  line = line.substr(0, line.find('#'));
  const auto words = wordsOf(line);
  if (words.empty()) return std::nullopt;

  const Syntax* syntax = nullptr;
  // The names in the table are distinct, so at most one matches.
  for (const auto& s : kSyntax) {
    if (s.name == words[0]) syntax = &s;
  }
  if (syntax == nullptr) throw ScriptError("unknown command " + quoted(words[0]));
  const std::size_t args = words.size() - 1;
  if (args < syntax->minArgs || args > syntax->maxArgs) {
    throw ScriptError("expected " + std::string(syntax->usage));
  }

  // Optional arguments keep the defaults of Command: "down 10 20" presses with button 1 and shift
  // 0.
  Command command;
  command.kind = syntax->kind;
  switch (command.kind) {
    case CommandKind::Shuffle:
      command.deckSize = int16Of(words[1]);
      break;
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
      command.x = pixelsOf(words[1]);
      command.y = pixelsOf(words[2]);
      // Only down gets this far with three or four arguments; the table holds move and up to two.
      if (args >= 3) command.button = int16Of(words[3]);
      if (args >= 4) command.shift = int16Of(words[4]);
      break;
    case CommandKind::Png:
    case CommandKind::Save:
    case CommandKind::Load:
      // Copied into the command, since the words point into the caller's line.
      command.path = std::string(words[1]);
      break;
    default:
      break;
  }
  return command;
}

}  // namespace kestrance::cli
