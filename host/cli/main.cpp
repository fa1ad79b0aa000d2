// kestrance: the game played headless. `run` forwards a script of host events to the component,
// `bot` plays whole games through gestures, `render` deals and writes the table as a PNG.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

#include "cli/bot.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "cli/table_png.h"

namespace {

using namespace kestrance;
using namespace kestrance::cli;

struct TableOptions {
  int screenWidth = 800;
  std::optional<double> clock;
};

// A time of day in seconds, written as a plain decimal number from 0 to 86400: not a number, an
// infinity, a hexadecimal float or a value outside the day is refused with the reason.
CLI::Validator secondsSinceMidnight() {
  return {[](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc::result_out_of_range) {
              return "'" + text + "' lies outside the day: give 0 to 86400 seconds";
            }
            if (error != std::errc{} || stop != end || !std::isfinite(value)) {
              return "'" + text + "' is not a number of seconds";
            }
            if (value < 0.0 || value > 86400.0) {
              return "'" + text + "' lies outside the day: give 0 to 86400 seconds";
            }
            return {};
          },
          "FLOAT in [0 - 86400]"};
}

void addTableOptions(CLI::App& command, TableOptions& options) {
  command.add_option("--screen-width", options.screenWidth, "Screen width in pixels")
      ->check(CLI::Range(1, 30000))
      ->capture_default_str();
  command
      .add_option("--clock", options.clock,
                  "Seconds since midnight that the shuffle reads (default: the real clock), so a "
                  "deal is reproducible")
      ->check(secondsSinceMidnight());
}

SessionOptions sessionOptions(const TableOptions& table) {
  SessionOptions options;
  options.screenWidthPixels = table.screenWidth;
  if (table.clock) options.clock = static_cast<float>(*table.clock);
  return options;
}

int run(const TableOptions& table, const std::string& script, bool trace, bool audit) {
  SessionOptions options = sessionOptions(table);
  options.tracing = trace ? Tracing::EveryEngineCall : Tracing::Off;
  options.auditing = audit ? Auditing::AfterEveryCall : Auditing::Off;
  Session session(options, std::cout, std::cerr);
  if (script.empty() || script == "-") {
    return static_cast<int>(runScript(session, std::cin, "<stdin>", std::cout, std::cerr));
  }
  std::ifstream in(script);
  if (!in) {
    std::cerr << "kestrance: cannot read " << script << ": " << std::strerror(errno) << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  return static_cast<int>(runScript(session, in, script, std::cout, std::cerr));
}

int bot(const TableOptions& table, int games, const std::string& pngDir) {
  SessionOptions options = sessionOptions(table);
  options.auditing = Auditing::AfterEveryCall;
  Session session(options, std::cout, std::cerr);
  try {
    const BotRun result = playGames(
        session, games,
        pngDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(pngDir), std::cout);
    std::cout << "games played: " << result.played << "\n"
              << "games won: " << result.won << "\n"
              << "gestures: " << result.gestures << "\n"
              << "time per gesture: " << std::fixed << std::setprecision(2)
              << (result.gestures > 0 ? result.seconds * 1e6 / static_cast<double>(result.gestures)
                                      : 0.0)
              << " us (the auditor after every call included)\n";
    return 0;
  } catch (const BrokenInvariant& e) {
    std::cerr << "kestrance bot: " << e.what() << '\n';
    return static_cast<int>(RunOutcome::InvariantBroken);
  } catch (const BotError& e) {
    std::cerr << "kestrance bot: " << e.what() << '\n';
  } catch (const PngError& e) {
    std::cerr << "kestrance bot: " << e.what() << '\n';
  }
  return static_cast<int>(RunOutcome::ScriptFailed);
}

int render(const TableOptions& table, const std::string& output) {
  Session session(sessionOptions(table), std::cout, std::cerr);
  if (session.initializeGame() != automation::kSuccess || session.deal() != automation::kSuccess) {
    std::cerr << "kestrance render: the deal failed: " << automation::lastError().description
              << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  try {
    writeTablePng(*session.table(), table.screenWidth, output);
  } catch (const PngError& e) {
    std::cerr << "kestrance render: " << e.what() << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kestrance, the Klondike patience component, played headless."};
  app.require_subcommand(1);

  TableOptions runTable, botTable, renderTable;

  auto* runCommand = app.add_subcommand(
      "run", "Forwards a script of host events and commands to the game, one a line");
  std::string script;
  bool trace = false, audit = false;
  runCommand->add_option("SCRIPT", script, "The script; standard input when absent or -");
  addTableOptions(*runCommand, runTable);
  runCommand->add_flag("--trace", trace,
                       "Writes every card-engine call, with its arguments and result, to "
                       "standard error");
  runCommand->add_flag("--audit", audit,
                       "Checks the board against the card engine after every call and stops at "
                       "the first broken invariant");

  auto* botCommand = app.add_subcommand("bot", "Plays whole games through gestures");
  int games = 1;
  std::string pngDir;
  botCommand->add_option("--games", games, "How many deals to play")
      ->required()
      ->check(CLI::PositiveNumber);
  botCommand->add_option("--png-dir", pngDir, "Writes each game's final table there as a PNG")
      ->check(CLI::ExistingDirectory);
  addTableOptions(*botCommand, botTable);

  auto* renderCommand = app.add_subcommand("render", "Deals and writes the table as a PNG");
  std::string output;
  renderCommand->add_option("-o,--output", output, "The PNG to write")->required();
  addTableOptions(*renderCommand, renderTable);

  CLI11_PARSE(app, argc, argv);
  const PaintingScope painting;
  if (*runCommand) return run(runTable, script, trace, audit);
  if (*botCommand) return bot(botTable, games, pngDir);
  return render(renderTable, output);
}
