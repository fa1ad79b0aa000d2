// SPDX-License-Identifier: MIT
// kestrance: the game played headless. `run` forwards a script of host events to the component,
// `bot` plays whole games through gestures, `render` deals and writes the table as a PNG, `decks`
// lists the card decks found and `cards` draws one of them.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/bot.h"
#include "cli/deck_choice.h"
#include "cli/fair_bot.h"
#include "cli/rule_options.h"
#include "cli/script_runner.h"
#include "cli/server_command.h"
#include "cli/session.h"
#include "cli/solve_census.h"
#include "cli/solve_command.h"
#include "cli/solve_memory.h"
#include "cli/table_png.h"
#include "cli/verdict_table_file.h"
#include "common/numbered_deal.h"
#include "common/solver_rules.h"
#include "kestrance/version.h"

namespace {

using namespace kestrance;
using namespace kestrance::cli;

// The settings that run, bot and render share; main keeps a separate one for each, so an option of
// one command does not touch another. CLI11 fills the fields while parsing. Afterwards the deck
// goes to chooseDeckOf, before a session exists, and sessionOptions translates the rest into what
// a Session takes.
struct TableOptions {
  int screenWidth = 800;
  // Unset has to stay apart from 0, because 0 is midnight and a valid clock.
  std::optional<double> clock;
  std::string deck;  // empty: the default deck
  // The bot command registers no --deal, so this stays unset there; --first picks the deals of a
  // --fair run.
  std::optional<int> deal;
  RuleOptions rules;
};

// A time of day in seconds, written as a plain decimal number from 0 to 86400: not a number, an
// infinity, a hexadecimal float or a value outside the day is refused with the reason.
CLI::Validator secondsSinceMidnight() {
  // CLI11 takes an empty string from a validator as acceptance and other text as the error to
  // show, so each refusal returns its message.
  return {[](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            // from_chars ignores the locale, skips no blanks and stops at the first character it
            // cannot use. "0x10" therefore reads as 0 and stops at the x, which the test of stop
            // against end refuses below.
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // Tested before the general error, so that 1e999 is told it lies outside the day, not
            // that it is no number.
            if (error == std::errc::result_out_of_range) {
              return "'" + text + "' lies outside the day: give 0 to 86400 seconds";
            }
            // from_chars accepts "inf" and "nan" without an error, so the finite test is what
            // refuses them.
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

// A plain decimal number within [minimum, maximum] (above minimum when it is exclusive). Unlike
// CLI::Range, it refuses NaN, which every comparison lets through.
CLI::Validator finiteNumber(double minimum, double maximum, bool minimumExcluded = false) {
  // The bounds are captured by value because the validator is called during parsing, long after
  // this function has returned.
  return {[=](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // A value out of range for a double is let through to the range message below, as is
            // "inf", which fails there against the maximum.
            if (error == std::errc::invalid_argument || stop != end || std::isnan(value)) {
              return "'" + text + "' is not a number";
            }
            // With a minimum of 0 excluded, "0" is refused because 0 > 0 is false; with 0.25
            // included, "0.25" passes because 0.25 < 0.25 is false.
            const bool belowMinimum = minimumExcluded ? !(value > minimum) : value < minimum;
            // The error code has to be tested as well as the value: on 1e999 from_chars leaves
            // value at 0, which may lie inside the bounds.
            if (error == std::errc::result_out_of_range || belowMinimum || value > maximum) {
              std::ostringstream range;
              range << "'" << text << "' lies outside " << (minimumExcluded ? "(" : "[") << minimum
                    << " - " << maximum << "]";
              return range.str();
            }
            return {};
          },
          "FLOAT"};
}

// Shared by the table commands and cards. The name is not checked while parsing; chooseDeckOf
// resolves it later. CLI11 keeps a reference to the string, so the string must outlive the parse.
void addDeckOption(CLI::App& command, std::string& deck) {
  command.add_option("--card-deck", deck,
                     "The card deck pictures are drawn from: a key, name or path that `kestrance "
                     "decks` lists (default: the handsomest installed deck)");
}

// Chooses the deck given on the command line; false, having said why, when there is none.
bool chooseDeckOf(const std::string& deck, const char* command) {
  // No name means no choice is made and the default deck stands, which counts as success.
  if (deck.empty()) return true;
  try {
    chooseDeck(deck);
    return true;
  } catch (const PngError& e) {
    std::cerr << "kestrance " << command << ": " << e.what() << '\n';
    return false;
  }
}

// Picks the deck first, since the sheet is drawn from it, then writes the PNG. Either failure puts
// one line on standard error and returns the ScriptFailed status; the scale has already been held
// to 0.25 to 8 by the option's validator.
int cardSheet(const std::string& deck, double scale, const std::string& output) {
  if (!chooseDeckOf(deck, "cards")) return static_cast<int>(RunOutcome::ScriptFailed);
  try {
    writeDeckSheetPng(output, scale);
  } catch (const PngError& e) {
    std::cerr << "kestrance cards: " << e.what() << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  return 0;
}

// Holds only what run, bot and render have in common. --deal and the rule options are added apart,
// because bot takes no --deal and render takes no rules and so deals under the RuleOptions
// defaults.
void addTableOptions(CLI::App& command, TableOptions& options) {
  // capture_default_str records the value the field holds at this moment for the help text, so the
  // field must have its default before this call.
  command.add_option("--screen-width", options.screenWidth, "Screen width in pixels")
      ->check(CLI::Range(1, 30000))
      ->capture_default_str();
  command
      .add_option("--clock", options.clock,
                  "Seconds since midnight that the shuffle reads (default: the real clock), so a "
                  "deal is reproducible")
      ->check(secondsSinceMidnight());
  addDeckOption(command, options.deck);
}

// --deal N: the first deal is numbered deal N (the same on every machine) instead of a shuffle.
void addDealOption(CLI::App& command, TableOptions& options) {
  command
      .add_option("--deal", options.deal,
                  "The first deal is numbered deal N (0 to 86399): the deck the shuffle makes "
                  "from the ordered deck with the clock at N seconds")
      ->check(CLI::Range(0, 86399));
}

// Translates parsed options into session options and leaves tracing and auditing alone; callers
// that want them set them on the result before they construct the Session.
SessionOptions sessionOptions(const TableOptions& table) {
  SessionOptions options;
  options.screenWidthPixels = table.screenWidth;
  options.dealNumber = table.deal;
  options.rules = rulesOf(table.rules);
  // Assigned only when given, so that otherwise the session's own default clock stands. Narrowing
  // to float leaves steps of 1/128 second late in the day: 86399.999 becomes 86400.
  if (table.clock) options.clock = static_cast<float>(*table.clock);
  return options;
}

// Builds one Session and feeds it the script from standard input or from a file; the exit status
// is the RunOutcome of runScript, or ScriptFailed when the file cannot be opened.
int run(const TableOptions& table, const std::string& script, bool trace, bool audit) {
  SessionOptions options = sessionOptions(table);
  options.tracing = trace ? Tracing::EveryEngineCall : Tracing::Off;
  options.auditing = audit ? Auditing::AfterEveryCall : Auditing::Off;
  Session session(options, std::cout, std::cerr);
  // An absent SCRIPT leaves the string empty, so both spellings of standard input meet here.
  // "<stdin>" takes the place of the file name in error messages.
  if (script.empty() || script == "-") {
    return static_cast<int>(runScript(session, std::cin, "<stdin>", std::cout, std::cerr));
  }
  // A folder opens as a stream and then reads as empty: it would pass for an empty script.
  std::error_code folderError;
  // The error_code overload does not throw for a path that does not exist; it yields false, and
  // the open below then reports the reason.
  if (std::filesystem::is_directory(script, folderError)) {
    std::cerr << "kestrance: cannot read " << script << ": " << std::strerror(EISDIR) << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  std::ifstream in(script);
  if (!in) {
    std::cerr << "kestrance: cannot read " << script << ": " << std::strerror(errno) << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  return static_cast<int>(runScript(session, in, script, std::cout, std::cerr));
}

// Runs a bot command: its exit status, or, when it fails, a line on standard error and the exit
// status that says how (a broken invariant, or a game that could not go on or be drawn).
template <class Command>
int botCommand(Command&& command) {
  // The callable plays the games and prints its own figures, so bot and fairBot share these
  // handlers and differ only in what they run. An exception leaves the callable before the figures
  // are printed.
  try {
    return command();
  } catch (const BrokenInvariant& e) {
    std::cerr << "kestrance bot: " << e.what() << '\n';
    return static_cast<int>(RunOutcome::InvariantBroken);
  } catch (const BotError& e) {
    std::cerr << "kestrance bot: " << e.what() << '\n';
  } catch (const PngError& e) {
    std::cerr << "kestrance bot: " << e.what() << '\n';
  }
  // Reached from the BotError and PngError handlers, which print and fall out of the try; a broken
  // invariant has already returned its own status, so a caller can tell the two apart.
  return static_cast<int>(RunOutcome::ScriptFailed);
}

// What --fair adds to the bot command. The flag chooses between fairBot and bot in main; the other
// two fields are read only by fairBot.
struct FairRequest {
  bool fair = false;
  int first = 0;
  int samples = 8;
};

// Plays numbered deals from request.first on, then prints the share won with its interval, the
// time and the moves per game. The rules are tested before a Session is built, so a refusal costs
// no play.
int fairBot(const TableOptions& table, int games, const FairRequest& request) {
  // Each move rests on solving samples of the unseen cards, so rules that the solver refuses rule
  // out this bot too.
  if (const auto refusal = hostkit::solverRefusal(rulesOf(table.rules))) {
    std::cerr << "kestrance bot --fair: " << *refusal << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  SessionOptions options = sessionOptions(table);
  // Must be set before the Session is constructed from these options. The audit is on for both
  // bots, whatever the command line says, so the times they print include it.
  options.auditing = Auditing::AfterEveryCall;
  Session session(options, std::cout, std::cerr);
  FairBot::Options fair;
  fair.samples = request.samples;
  return botCommand([&] {
    const FairRun run = playFairGames(session, request.first, games, fair, std::cout);
    // Held as a double so that the averages below are not cut to whole numbers by integer
    // division.
    const double n = run.played;
    // The Wilson interval stays between 0 and 1 and keeps a useful width even at the extremes: 0
    // wins in 10 games gives about 0% to 28%, where the plain normal estimate would give no width
    // at all.
    const ShareInterval won =
        wilsonInterval(static_cast<std::size_t>(run.won), static_cast<std::size_t>(run.played));
    // Precision stays set on the stream until it is changed: one decimal for the percentages, then
    // none for the milliseconds and also for the moves, so 123.6 moves per game prints as 124.
    std::cout << "games played: " << run.played << "\n"
              << "games won: " << run.won << std::fixed << std::setprecision(1) << " ("
              << 100 * won.share << "%, 95% interval " << 100 * won.low << "% to " << 100 * won.high
              << "%)\n"
              << "time per game: " << std::setprecision(0) << run.seconds * 1000 / n << " ms\n"
              << "moves per game: " << static_cast<double>(run.moves) / n << '\n';
    return 0;
  });
}

// Plays the given number of games through gestures and prints totals. It reads nothing from the
// fair options, and each failure inside playGames becomes an exit status through botCommand when
// it is one of the three types caught there.
int bot(const TableOptions& table, int games, const std::string& pngDir) {
  SessionOptions options = sessionOptions(table);
  options.auditing = Auditing::AfterEveryCall;
  Session session(options, std::cout, std::cerr);
  return botCommand([&] {
    // An empty folder name becomes nullopt, which asks for no pictures; a given folder has been
    // checked to exist while parsing.
    const BotRun result = playGames(
        session, games,
        pngDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(pngDir), std::cout);
    // Seconds times a million over the gestures: 0.5 s for 10,000 gestures prints 50.00 us. With
    // no gestures the figure is 0.0 rather than a division by zero.
    std::cout << "games played: " << result.played << "\n"
              << "games won: " << result.won << "\n"
              << "gestures: " << result.gestures << "\n"
              << "time per gesture: " << std::fixed << std::setprecision(2)
              << (result.gestures > 0 ? result.seconds * 1e6 / static_cast<double>(result.gestures)
                                      : 0.0)
              << " us (the auditor after every call included)\n";
    return 0;
  });
}

int render(const TableOptions& table, const std::string& output) {
  Session session(sessionOptions(table), std::cout, std::cerr);
  // The order matters: the game is initialized before it is dealt, and || stops at the first
  // failure, so lastError describes the call that failed.
  if (session.initializeGame() != automation::kSuccess || session.deal() != automation::kSuccess) {
    std::cerr << "kestrance render: the deal failed: " << automation::lastError().description
              << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  try {
    // The table pointer may be dereferenced here only because both calls above succeeded.
    writeTablePng(*session.table(), table.screenWidth, output);
  } catch (const PngError& e) {
    std::cerr << "kestrance render: " << e.what() << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  return 0;
}

// Serves both `solve --deals` and `solve-merge`, which bind their options to the same object in
// main; only one subcommand runs, so they cannot collide. The range, shard, jobs and search limits
// steer the solving, the file names and json the reporting.
struct CensusRequest {
  // 0 means --deals was not given: the option accepts 1 and up, and main tells a census from a
  // single deal by this field.
  int deals = 0;
  int first = 0;
  std::string shard;  // I/K
  int jobs = 1;
  std::string out;
  std::string svg;
  bool json = false;
  std::int64_t states = 1'000'000;
  double seconds = 0;  // none: a state limit alone makes the verdicts the same on every machine
  // No option sets this directly; main fills it from the share of memory worked out for each job.
  std::size_t bytesPerSearch = 0;
  std::string verdicts;  // solve-merge: the two-bit verdict table to write
};

// A time of 0 stands for no limit and is turned into infinity here, so the solver does not see 0
// as a limit of no time.
solver::Limits censusLimits(const CensusRequest& request) {
  return {request.states, request.seconds > 0 ? request.seconds : INFINITY, request.bytesPerSearch};
}

// The figures first, then the files: a file that cannot be written costs no figure.
int reportCensus(const std::vector<DealRecord>& records, const CensusRequest& request) {
  // Computed once from the records, so the JSON and the plain text report the same numbers.
  const CensusFigures figures = figuresOf(records);
  if (request.json) {
    writeFiguresJson(figures, std::cout);
  } else {
    writeFigures(figures, std::cout);
  }
  if (!request.out.empty()) writeRecordsFile(records, censusLimits(request), request.out);
  if (!request.svg.empty()) {
    writeHistogramSvg(records, request.svg);
    // Left out under --json, so that standard output holds nothing but the JSON.
    if (!request.json) std::cout << "histogram: " << request.svg << '\n';
  }
  return 0;
}

// Every file a census writes is tried before the work.
void checkOutputs(const CensusRequest& request) {
  // An empty name means the file was not asked for. Both callers make this call inside their try
  // block, so a CensusError from it ends the command before a deal is solved or a file is read.
  if (!request.out.empty()) checkOutput(request.out);
  if (!request.svg.empty()) checkOutput(request.svg);
  if (!request.verdicts.empty()) checkOutput(request.verdicts);
}

// Checks the shard and the range, tries the output files, then solves and reports. Each failure it
// handles prints one line and returns ScriptFailed.
int census(const CensusRequest& request) {
  // Shard 0 of 1 is the whole range, which is what holds when --shard is absent.
  CensusRange range{request.first, request.deals, 0, 1};
  if (!request.shard.empty()) {
    char slash = 0;
    std::istringstream in(request.shard);
    if (!(in >> range.shard >> slash >> range.shards) || slash != '/' || range.shards < 1 ||
        range.shard < 0 || range.shard >= range.shards || !in.eof()) {
      std::cerr << "kestrance solve: --shard takes I/K with 0 <= I < K, not '" << request.shard
                << "'\n";
      return static_cast<int>(RunOutcome::ScriptFailed);
    }
  }
  // The last deal solved is first + deals - 1, so the sum may equal kDealCount: 50 deals from 100
  // cover 100 to 149. The option checks keep both numbers below 100,000, so the sum cannot
  // overflow.
  if (request.first + request.deals > hostkit::kDealCount) {
    std::cerr << "kestrance solve: --deals " << request.deals << " from --first " << request.first
              << " runs past the last deal, " << hostkit::kDealCount - 1 << "\n";
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
  try {
    checkOutputs(request);
    // What runCensus reports while it works goes to standard error, which keeps standard output to
    // the figures.
    return reportCensus(runCensus(range, censusLimits(request), request.jobs, &std::cerr), request);
  } catch (const CensusError& e) {
    std::cerr << "kestrance solve: " << e.what() << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
}

// Reads each result file into its own list, joins the lists with mergeRecords and reports them as
// a census would. No deal is solved here. A CensusError from one file ends the command before
// figures are printed.
int merge(const std::vector<std::string>& files, const CensusRequest& request) {
  try {
    checkOutputs(request);
    std::vector<std::vector<DealRecord>> read;
    read.reserve(files.size());
    for (const std::string& name : files) read.push_back(readRecordsFile(name));
    const std::vector<DealRecord> records = mergeRecords(read);
    const int outcome = reportCensus(records, request);
    // Written last, after the figures are out, so a CensusError here changes the exit status but
    // loses no figures.
    if (!request.verdicts.empty()) writeVerdictTable(records, request.verdicts);
    return outcome;
  } catch (const CensusError& e) {
    std::cerr << "kestrance solve-merge: " << e.what() << '\n';
    return static_cast<int>(RunOutcome::ScriptFailed);
  }
}

}  // namespace

// Declares the subcommands, parses, then dispatches to the one that was given. CLI11 holds
// references to the locals below, so they must stay in scope until the parse is done.
int main(int argc, char** argv) {
  CLI::App app{"Kestrance, the Klondike patience component, played headless."};
  // Exactly one subcommand is required, which is what lets the end of main take decks as the only
  // one left.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("kestrance ") + kestrance::kVersion,
                       "Prints the version and exits");

  TableOptions runTable, botTable, renderTable;

  auto* runCommand = app.add_subcommand(
      "run", "Forwards a script of host events and commands to the game, one a line");
  std::string script;
  bool trace = false, audit = false;
  // Not required: when absent, the string stays empty and run reads standard input.
  runCommand->add_option("SCRIPT", script, "The script; standard input when absent or -");
  addTableOptions(*runCommand, runTable);
  addDealOption(*runCommand, runTable);
  addRuleOptions(*runCommand, runTable.rules);
  runCommand->add_flag("--trace", trace,
                       "Writes every card-engine call, with its arguments and result, to "
                       "standard error");
  runCommand->add_flag("--audit", audit,
                       "Checks the board against the card engine after every call and stops at "
                       "the first broken invariant");

  // Inside main this name hides the function template botCommand, which is reached only through
  // bot and fairBot.
  auto* botCommand = app.add_subcommand("bot", "Plays whole games through gestures");
  int games = 1;
  std::string pngDir;
  botCommand->add_option("--games", games, "How many deals to play")
      ->required()
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  // Checked while parsing, so a mistyped folder is refused before a game is played.
  botCommand->add_option("--png-dir", pngDir, "Writes each game's final table there as a PNG")
      ->check(CLI::ExistingDirectory);
  addTableOptions(*botCommand, botTable);
  addRuleOptions(*botCommand, botTable.rules);
  FairRequest fairRequest;
  botCommand->add_flag("--fair", fairRequest.fair,
                       "Plays numbered deals seeing only what a player sees, by solving samples of "
                       "the unseen cards");
  botCommand->add_option("--first", fairRequest.first, "With --fair: the first numbered deal")
      ->check(CLI::Range(0, 86399));
  botCommand->add_option("--samples", fairRequest.samples, "With --fair: samples a move")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();

  auto* renderCommand = app.add_subcommand("render", "Deals and writes the table as a PNG");
  std::string output;
  renderCommand->add_option("-o,--output", output, "The PNG to write")->required();
  addTableOptions(*renderCommand, renderTable);
  addDealOption(*renderCommand, renderTable);

  auto* solveCommand = app.add_subcommand(
      "solve", "Decides whether a deal can be won, with the moves; or the figures of many deals");
  // A single deal and a census have separate requests. Options that both understand are bound to
  // the single one or to locals, and are copied across after parsing once it is known which was
  // asked for.
  SolveRequest solveRequest;
  CensusRequest censusRequest;
  auto* clockOption = solveCommand
                          ->add_option("--clock", solveRequest.clock,
                                       "The deal that the shuffle makes "
                                       "with the clock at these seconds")
                          ->check(secondsSinceMidnight());
  auto* dealOption = solveCommand->add_option("--deal", solveRequest.deal, "Numbered deal N")
                         ->check(CLI::Range(0, 86399));
  auto* deckOption = solveCommand->add_option("--deck", solveRequest.deck,
                                              "An explicit deck order: 52 card ids, Deck(1) first");
  auto* dealsOption = solveCommand
                          ->add_option("--deals", censusRequest.deals,
                                       "Solves this many numbered deals and prints their figures")
                          ->check(CLI::Range(1, 86400));
  // CLI11 applies an exclusion both ways, so each of the six pairs among the four sources is named
  // once. That no source at all was given is tested after the parse.
  clockOption->excludes(dealOption, deckOption, dealsOption);
  dealOption->excludes(deckOption, dealsOption);
  deckOption->excludes(dealsOption);
  solveCommand->add_option("--first", censusRequest.first, "The first deal of --deals")
      ->check(CLI::Range(0, 86399))
      ->needs(dealsOption);
  // Taken as plain text; census splits and checks it.
  solveCommand
      ->add_option("--shard", censusRequest.shard,
                   "I/K: solves only every K-th deal of the range, from its I-th")
      ->needs(dealsOption);
  solveCommand->add_option("--jobs", censusRequest.jobs, "Threads, one deal each at a time")
      ->check(CLI::Range(1, 1024))
      ->needs(dealsOption);
  solveCommand->add_option("--out", censusRequest.out, "Writes one line a deal to this file")
      ->needs(dealsOption);
  solveCommand->add_option("--svg", censusRequest.svg, "Writes the histogram of time to a verdict")
      ->needs(dealsOption);
  // This and solveStates start with the single-deal defaults, so a census must take them only when
  // the user gave the option.
  double solveSeconds = 1.0;
  std::int64_t solveStates = solver::Limits{}.states;
  // Zero is refused because CensusRequest uses 0 seconds to mean no time limit.
  solveCommand
      ->add_option("--seconds", solveSeconds,
                   "Time limit of a search (one deal: 1; --deals: none, so that the "
                   "verdicts do not depend on the machine)")
      ->check(finiteNumber(0.0, 1e9, true));
  solveCommand
      ->add_option("--states", solveStates,
                   "State limit of a search (one deal: 3000000; --deals: 1000000)")
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{100'000'000}));
  // Has no range check here: the value goes to shareMemory, whose fault text is printed after the
  // parse.
  std::int64_t solveMebibytes = 0;
  solveCommand->add_option("--memory", solveMebibytes,
                           "MiB a search may hold (one deal: 1024); for --deals, the whole run's, "
                           "shared by its jobs (4096)");
  solveCommand->add_flag("--json", solveRequest.json, "Writes the answer as one JSON object");
  RuleOptions solveRules;
  addRuleOptions(*solveCommand, solveRules);
  solveCommand
      ->add_flag("--search", solveRequest.search,
                 "Searches a numbered deal instead of answering from the shipped table")
      ->needs(dealOption);

  auto* mergeCommand = app.add_subcommand(
      "solve-merge", "The figures and the histogram from result files of `solve --deals --out`");
  std::vector<std::string> resultFiles;
  mergeCommand->add_option("FILES", resultFiles, "Result files, one a shard")->required();
  mergeCommand->add_option("--svg", censusRequest.svg, "Writes the histogram of time to a verdict");
  mergeCommand->add_option("--out", censusRequest.out, "Writes the merged results to this file");
  mergeCommand->add_flag("--json", censusRequest.json, "Writes the figures as one JSON object");
  mergeCommand->add_option("--verdicts", censusRequest.verdicts,
                           "Writes the verdicts of numbered deals, two bits a deal");

  // No handle is kept, since decks is recognized at the end of main by being the one not handled
  // before.
  app.add_subcommand("decks", "Lists the card decks found: key, name and licence");

  std::string serverLibrary;
  auto* registerCommand = app.add_subcommand(
      "register", "Registers an in-process server library (calls its DllRegisterServer)");
  registerCommand->add_option("LIBRARY", serverLibrary, "The library file")->required();
  auto* unregisterCommand = app.add_subcommand(
      "unregister", "Unregisters an in-process server library (calls its DllUnregisterServer)");
  unregisterCommand->add_option("LIBRARY", serverLibrary, "The library file")->required();

  auto* cardsCommand =
      app.add_subcommand("cards", "Writes every face and the back of a card deck as a PNG");
  std::string cardsOutput, cardsDeck;
  double cardsScale = 1.0;
  cardsCommand->add_option("-o,--output", cardsOutput, "The PNG to write")->required();
  cardsCommand->add_option("--scale", cardsScale, "How many times the table size")
      ->check(finiteNumber(0.25, 8.0))
      ->capture_default_str();
  addDeckOption(*cardsCommand, cardsDeck);

  // The macro returns from main when parsing fails, and also after --help or --version. Below this
  // line the values have passed their checks.
  CLI11_PARSE(app, argc, argv);
  if (*solveCommand) {
    // The solver searches draw one with unlimited redeals: under other rules its verdict could
    // be wrong, so it gives none.
    if (const auto refusal = hostkit::solverRefusal(rulesOf(solveRules))) {
      std::cerr << "kestrance solve: " << *refusal << '\n';
      return 2;  // a request it cannot answer, as a bad deck is
    }
    // Decides the defaults, the number of jobs and the exit status used for a fault in what
    // follows.
    const bool isCensus = censusRequest.deals > 0;
    // count tells an explicit --memory 0 from an absent option, so a given value reaches
    // shareMemory and is not replaced by a default. With the defaults in the help text, 1024 a
    // search and 4096 a run, 2 jobs ask for 2048 MiB together and 8 jobs for 4096.
    const MemoryShare memory = shareMemory(
        solveMebibytes > 0 || solveCommand->count("--memory") > 0
            ? solveMebibytes
            : (isCensus ? std::min(kDefaultCensusMebibytes,
                                   kDefaultSearchMebibytes * std::max(censusRequest.jobs, 1))
                        : kDefaultSearchMebibytes),
        isCensus ? censusRequest.jobs : 1, physicalMemoryBytes());
    if (!memory.fault.empty()) {
      std::cerr << "kestrance solve: " << memory.fault << '\n';
      return isCensus ? static_cast<int>(RunOutcome::ScriptFailed)
                      : 2;  // as solveOne's bad request
    }
    censusRequest.bytesPerSearch = memory.bytesPerSearch;
    if (isCensus) {
      // solve binds its --json flag to the single request, so the census has to be given a copy.
      censusRequest.json = solveRequest.json;
      // Copied only when given; otherwise the single-deal limits would replace the census defaults
      // of 1,000,000 states and no time limit, and the verdicts would depend on the speed of the
      // machine.
      if (solveCommand->count("--states") > 0) censusRequest.states = solveStates;
      if (solveCommand->count("--seconds") > 0) censusRequest.seconds = solveSeconds;
      return census(censusRequest);
    }
    // The exclusions have ruled out two sources at once; this rules out none.
    if (!solveRequest.clock && !solveRequest.deal && solveRequest.deck.empty()) {
      std::cerr << "kestrance solve: give --clock, --deal, --deck or --deals\n";
      return static_cast<int>(RunOutcome::ScriptFailed);
    }
    solveRequest.limits = {solveStates, solveSeconds, memory.bytesPerSearch};
    return solveOne(solveRequest, std::cout, std::cerr);
  }
  if (*mergeCommand) return merge(resultFiles, censusRequest);
  if (*registerCommand || *unregisterCommand) {
    return serverCommand(*registerCommand ? ServerAction::Register : ServerAction::Unregister,
                         serverLibrary, std::cout, std::cerr);
  }
  // A named object, so that it lives until main returns and covers the drawing below; a temporary
  // would end at its semicolon. The commands above have returned by now and do without it.
  const PaintingScope painting;
  if (*runCommand) {
    // The deck is chosen before the script starts, so an unknown deck stops the command before a
    // line has run.
    return chooseDeckOf(runTable.deck, "run") ? run(runTable, script, trace, audit)
                                              : static_cast<int>(RunOutcome::ScriptFailed);
  }
  if (*botCommand) {
    // Checked for both bots, even when no picture is asked for.
    if (!chooseDeckOf(botTable.deck, "bot")) return static_cast<int>(RunOutcome::ScriptFailed);
    return fairRequest.fair ? fairBot(botTable, games, fairRequest) : bot(botTable, games, pngDir);
  }
  if (*cardsCommand) return cardSheet(cardsDeck, cardsScale, cardsOutput);
  if (*renderCommand) {
    return chooseDeckOf(renderTable.deck, "render") ? render(renderTable, output)
                                                    : static_cast<int>(RunOutcome::ScriptFailed);
  }
  // Each other subcommand has returned above, so this is decks.
  listDecks(std::cout);
  return 0;
}
