// SPDX-License-Identifier: MIT
#pragma once

#include <istream>
#include <ostream>
#include <string_view>

#include "cli/session.h"

namespace kestrance::cli {

// What a run ends with, as the process's exit status.
enum class RunOutcome : int {
  Completed = 0,        // every line ran (methods that failed said so, and the run went on)
  ScriptFailed = 1,     // a line did not parse, or a picture could not be written
  InvariantBroken = 2,  // the auditor stopped the run
};

// Runs a script on the session, one command a line, as the lines arrive. Board dumps, message
// boxes and the status of every method that does not succeed go to out; what stops the run goes
// to err, naming the source and the line.
RunOutcome runScript(Session& session, std::istream& in, std::string_view source, std::ostream& out,
                     std::ostream& err);

}  // namespace kestrance::cli
