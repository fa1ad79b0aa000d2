// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrance::cli {

// One line of a script: a host event for the component, or a request to the host.
enum class CommandKind {
  Init,          // init
  Deal,          // deal
  Shuffle,       // shuffle N
  Down,          // down X Y [BUTTON [SHIFT]]
  Move,          // move X Y
  Up,            // up X Y
  DblClick,      // dblclick
  Instructions,  // instructions
  Settings,      // settings
  Board,         // board: the board and the engine's ids as one line of JSON
  Png,           // png FILE: the table as the player sees it
  Undo,          // undo: takes back the latest move
  Redo,          // redo: makes the move undone last again
  Restart,       // restart: the same deal from the start (every move can be redone)
  Save,          // save FILE: the game in progress, to resume later
  Load,          // load FILE: resumes a saved game, or refuses it and keeps the game as it is
};

struct Command {
  CommandKind kind = CommandKind::Init;
  float x = 0;
  float y = 0;
  std::int16_t button = 1;
  std::int16_t shift = 0;
  std::int16_t deckSize = 0;
  std::string path;
};

// A line that is not a command, with what is wrong with it.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one line; nothing for a blank line or a comment. '#' starts a comment anywhere on a line.
// Throws ScriptError for a line that does not parse.
std::optional<Command> parseLine(std::string_view line);

}  // namespace kestrance::cli
