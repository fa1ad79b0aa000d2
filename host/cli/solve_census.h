// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kestrance/solver/solver.h"

// `kestrance solve` over a range of numbered deals: one line a deal in a result file, and the
// statistics and the histogram of time to a verdict made from any number of such files.
namespace kestrance::cli {

class CensusError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DealRecord {
  int deal = 0;
  solver::Verdict verdict = solver::Verdict::Undecided;
  std::int64_t states = 0;
  double seconds = 0;
  std::size_t steps = 0;
  std::size_t peakBytes = 0;
};

struct CensusRange {
  int first = 0;
  int count = 0;
  int shard = 0;  // this run takes the deals whose index in the range is shard mod shards
  int shards = 1;
};

// Solves the range's deals of this shard on `jobs` threads, a progress line on progress; the
// records come back in deal order, whatever the number of jobs.
std::vector<DealRecord> runCensus(const CensusRange& range, const solver::Limits& limits, int jobs,
                                  std::ostream* progress);

void writeRecords(const std::vector<DealRecord>& records, const solver::Limits& limits,
                  std::ostream& out);
// Reads one result file; throws CensusError naming the line that is not a record (a field out of
// range included: a deal outside 0 to 86399, a negative count or time).
std::vector<DealRecord> readRecords(std::istream& in, const std::string& name);
// The same from a file, read whole and checked (a read error, a folder, a device and a file of
// more than 64 MB are refused, naming the file and why).
std::vector<DealRecord> readRecordsFile(const std::string& name);
// writeRecords into a file, through the hosts' one durable writer; throws CensusError.
void writeRecordsFile(const std::vector<DealRecord>& records, const solver::Limits& limits,
                      const std::string& path);
// Throws CensusError when a result or a picture could not be written to path: checked before the
// work, so that hours of solving are not lost to a mistyped folder.
void checkOutput(const std::string& path);
// All records of several files, by deal, each deal once (the same deal twice must agree).
std::vector<DealRecord> mergeRecords(const std::vector<std::vector<DealRecord>>& files);

struct CensusFigures {
  std::size_t deals = 0, winnable = 0, unwinnable = 0, undecided = 0;
  std::size_t decidedWithinOneSecond = 0;
  double winnableShare = 0, low95 = 0, high95 = 0;  // of the decided deals, Wilson interval
  double medianSecondsToVerdict = 0, p99Seconds = 0, maxSeconds = 0, meanSeconds = 0;
  std::int64_t medianStates = 0, maxStates = 0;
  double meanStates = 0;
  std::size_t peakBytes = 0;
};

// Wilson's score interval at 95% for a share of successes in n trials.
struct ShareInterval {
  double share = 0, low = 0, high = 0;
};
ShareInterval wilsonInterval(std::size_t successes, std::size_t n);

CensusFigures figuresOf(const std::vector<DealRecord>& records);
void writeFigures(const CensusFigures& figures, std::ostream& out);
void writeFiguresJson(const CensusFigures& figures, std::ostream& out);
// A histogram of the time to a verdict on a logarithmic scale, winnable and unwinnable stacked,
// the undecided deals in a bar of their own.
void writeHistogramSvg(const std::vector<DealRecord>& records, const std::filesystem::path& path);

}  // namespace kestrance::cli
