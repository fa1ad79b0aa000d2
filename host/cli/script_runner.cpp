// SPDX-License-Identifier: MIT
#include "cli/script_runner.h"

#include <cstdio>
#include <string>

#include "cli/board_dump.h"
#include "cli/script.h"
#include "cli/table_png.h"
#include "common/saved_game.h"
#include "kestrance/automation/status.h"

namespace kestrance::cli {

namespace {

// What a command came to. A default Outcome is a success, which is what the host's own commands
// return when they do not throw.
struct Outcome {
  std::string_view method;  // empty for the host's own commands
  Status status = automation::kSuccess;
};

// Maps a parsed command to a session call. Calls that give a status return it with a name for the
// failure message; the host's own commands report trouble by throwing.
Outcome execute(Session& session, const Command& command, std::ostream& out) {
  switch (command.kind) {
    case CommandKind::Init:
      return {"InitializeGame", session.initializeGame()};
    case CommandKind::Deal:
      return {"mnuDeal_Click", session.deal()};
    case CommandKind::Shuffle:
      return {"Shuffle", session.shuffle(command.deckSize)};
    case CommandKind::Down:
      return {"Form_MouseDown", session.press(command.x, command.y, command.button, command.shift)};
    case CommandKind::Move:
      return {"Form_MouseMove", session.move(command.x, command.y)};
    case CommandKind::Up:
      return {"Form_MouseUp", session.release(command.x, command.y)};
    case CommandKind::DblClick:
      return {"Form_DblClick", session.doubleClick()};
    case CommandKind::Instructions:
      return {"mnuInstructions_Click", session.instructions()};
    case CommandKind::Settings:
      return {"mnuSettings_Click", session.settings()};
    case CommandKind::Board:
      out << boardDump(session.table()).dump() << '\n';
      return {};
    case CommandKind::Png: {
      // Drawn when the session has no table yet, so png works before the first deal.
      static const cards::TableModel kBareTable;
      const cards::TableModel* table = session.table();
      writeTablePng(table ? *table : kBareTable, session.options().screenWidthPixels, command.path);
      return {};
    }
    case CommandKind::Undo:
      return {"undo", session.undo()};
    case CommandKind::Redo:
      return {"redo", session.redo()};
    case CommandKind::Restart:
      return {"restart", session.restart()};
    case CommandKind::Save:
      // A failed save becomes a ScriptError and so ends the script. load lets its SavedGameError
      // through, which runScript prints before it goes on.
      try {
        session.save(command.path);
      } catch (const hostkit::SavedGameError& e) {
        throw ScriptError(e.what());
      }
      return {};
    case CommandKind::Load:
      return {"load", session.load(command.path)};
  }
  return {};
}

void reportFailure(const Outcome& outcome, long line, std::ostream& out) {
  // Read before another session call, so that it still describes the failure being reported.
  const auto& error = automation::lastError();
  char status[16];
  // "0x", eight digits and the closing zero take 11 of the 16 bytes. The cast shows a negative
  // status by its bits: -1 prints as 0xFFFFFFFF.
  std::snprintf(status, sizeof status, "0x%08X", static_cast<unsigned>(outcome.status));
  out << "line " << line << ": " << outcome.method << " failed with " << status << ": error "
      << error.number << ", " << error.description << '\n';
}

}  // namespace

// Reads, parses and executes one line at a time, so lines before a faulty one have already taken
// effect. A ScriptError, a PngError or a broken invariant ends the run with a message on err; a
// failed call is only reported on out, and a script with such failures still ends as Completed.
RunOutcome runScript(Session& session, std::istream& in, std::string_view source, std::ostream& out,
                     std::ostream& err) {
  std::string text;
  long line = 0;
  while (std::getline(in, text)) {
    // Blank lines and comments are counted too, so the number matches the line in an editor.
    ++line;
    const auto where = [&] { return std::string(source) + ": line " + std::to_string(line); };
    try {
      const auto command = parseLine(text);
      if (!command) continue;
      const Outcome outcome = execute(session, *command, out);
      if (outcome.status != automation::kSuccess) reportFailure(outcome, line, out);
    } catch (const ScriptError& e) {
      err << where() << ": " << e.what() << '\n';
      return RunOutcome::ScriptFailed;
    } catch (const PngError& e) {
      err << where() << ": " << e.what() << '\n';
      return RunOutcome::ScriptFailed;
    } catch (const hostkit::SavedGameError& e) {
      // Refused before anything was touched: the game goes on as it was.
      out << "line " << line << ": " << e.what() << '\n';
    } catch (const BrokenInvariant& e) {
      err << where() << ": " << e.what() << '\n';
      return RunOutcome::InvariantBroken;
    }
  }
  // The end of the text, or a read that failed (a folder, a device error, a line too long for
  // memory): only the first is a script run to its end.
  if (in.bad()) {
    err << source << ": line " << line + 1 << ": cannot be read\n";
    return RunOutcome::ScriptFailed;
  }
  return RunOutcome::Completed;
}

}  // namespace kestrance::cli
