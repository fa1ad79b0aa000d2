// SPDX-License-Identifier: MIT
#include "cli/solve_census.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "common/atomic_file.h"
#include "common/numbered_deal.h"
#include "kestrance/solver/deals.h"

namespace kestrance::cli {

namespace {

using solver::Verdict;

// Solves numbered deals on several threads and turns the verdicts into records, result files,
// figures and a chart. The records of runCensus() are written as text by writeRecords() and parsed
// back by readRecords(), which checks the range of each number; mergeRecords() joins several sets
// into one, ordered by deal. figuresOf() condenses a set for writeFigures() and
// writeFiguresJson(), while writeHistogramSvg() works from the records themselves. Undecided deals
// are kept in the counts and rank as slower than any verdict, so leaving a hard deal unsolved does
// not improve the median. File errors and malformed lines are thrown as CensusError.
constexpr const char* kHeader =
    "# kestrance solve results: deal verdict states seconds steps bytes";

// The match is exact, capitals included. The names have to agree with those solver::verdictName()
// gives, or files from writeRecords() could not be read back.
Verdict verdictNamed(const std::string& name) {
  if (name == "winnable") return Verdict::Winnable;
  if (name == "unwinnable") return Verdict::Unwinnable;
  if (name == "undecided") return Verdict::Undecided;
  throw CensusError("unknown verdict '" + name + "'");
}

bool decided(const DealRecord& r) { return r.verdict != Verdict::Undecided; }

// A whole census of 86,400 deals takes about 4 MB; a larger file is no result file.
constexpr std::size_t kMaxResultFileBytes = 64u << 20;
// The most states a line may claim. It lies below 2^53, so a single count converts to double
// exactly in figuresOf(). The message in readRecords() spells the limit out and has to change with
// it.
constexpr std::int64_t kMaxRecordedStates = 1'000'000'000'000;

}  // namespace

std::vector<DealRecord> runCensus(const CensusRange& range, const solver::Limits& limits, int jobs,
                                  std::ostream* progress) {
  std::vector<int> deals;
  // Shards interleave: with first 100, count 10 and shards 4, shard 1 takes i = 1, 5 and 9, which
  // are deals 101, 105 and 109. Shards count from 0.
  for (int i = range.shard; i < range.count; i += range.shards) deals.push_back(range.first + i);
  // Sized in full before the threads start, so each search writes to a slot of its own without a
  // lock and the vector does not reallocate under them.
  std::vector<DealRecord> records(deals.size());
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::atomic<std::size_t> undecided{0};
  std::mutex progressLock;
  const auto start = std::chrono::steady_clock::now();
  const auto work = [&] {
    // Taking the next index is one atomic step, so no two threads solve the same deal, and a
    // thread held up by a hard deal leaves the rest to the others.
    for (std::size_t i = next++; i < deals.size(); i = next++) {
      const solver::Result result =
          solver::solve(solver::dealtPosition(solver::numberedDeck(deals[i])), limits);
      records[i] = {deals[i],       result.verdict,      result.states,
                    result.seconds, result.steps.size(), result.peakBytes};
      if (result.verdict == Verdict::Undecided) ++undecided;
      // Each thread gets a different value from the increment, so just one of them reports a given
      // multiple of 50 or the last deal.
      const std::size_t finished = ++done;
      if (progress != nullptr && (finished % 50 == 0 || finished == deals.size())) {
        // Keeps the progress lines of two threads from mixing on the stream.
        const std::lock_guard lock(progressLock);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        *progress << "\rdeals " << finished << "/" << deals.size() << ", " << undecided
                  << " undecided, " << std::fixed << std::setprecision(0) << spent.count() << " s"
                  << std::flush;
      }
    }
  };
  std::vector<std::thread> threads;
  // The calling thread is a worker too: jobs 4 starts three threads, and jobs 1 or less starts
  // none and still solves every deal.
  for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
  work();
  // The workers use locals of this function by reference, so all must have ended before it
  // returns.
  for (auto& t : threads) t.join();
  if (progress != nullptr) *progress << '\n';
  return records;
}

// Both heading lines start with '#', so readRecords() skips them and the limits are not read back.
// The order of the fields is the one readRecords() expects. Seconds keep six decimals, so a time
// under half a microsecond is written as zero.
void writeRecords(const std::vector<DealRecord>& records, const solver::Limits& limits,
                  std::ostream& out) {
  out << kHeader << "\n# limits: " << limits.states << " states, " << limits.seconds << " seconds, "
      << limits.bytes << " bytes a search\n";
  for (const DealRecord& r : records) {
    out << r.deal << ' ' << solver::verdictName(r.verdict) << ' ' << r.states << ' '
        << std::setprecision(6) << std::fixed << r.seconds << ' ' << r.steps << ' ' << r.peakBytes
        << '\n';
  }
}

// Stops with an error at the first bad line, so a caller gets all the records or none. A deal that
// occurs twice is kept twice; mergeRecords() settles that.
std::vector<DealRecord> readRecords(std::istream& in, const std::string& name) {
  std::vector<DealRecord> records;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Skipped lines still count in number, so an error names the line as an editor shows it.
    if (line.empty() || line[0] == '#') continue;
    const auto where = [&] { return name + ": line " + std::to_string(number); };
    std::istringstream fields(line);
    DealRecord r;
    std::string verdict, more;
    // Read signed, so that "-10" is refused, not wrapped into a huge count.
    std::int64_t steps = 0, bytes = 0;
    // Exactly six fields pass: reading into more succeeds only if there is a seventh. A number too
    // large for its type fails the extraction as well.
    if (!(fields >> r.deal >> verdict >> r.states >> r.seconds >> steps >> bytes) ||
        (fields >> more)) {
      throw CensusError(where() + " is not a deal's result");
    }
    // Caught and thrown again only to put the source and the line in front of the message.
    try {
      r.verdict = verdictNamed(verdict);
    } catch (const CensusError& e) {
      throw CensusError(where() + ": " + e.what());
    }
    // Throws each time it is called, so the checks below need no return. The range texts are
    // written by hand and must be changed together with the limits they describe.
    const auto outside = [&](const char* field, const std::string& value, const char* range) {
      throw CensusError(where() + ": " + field + " " + value + " lies outside " + range);
    };
    if (r.deal < 0 || r.deal >= hostkit::kDealCount) {
      outside("deal", std::to_string(r.deal), "0 to 86399");
    }
    if (r.states < 0 || r.states > kMaxRecordedStates) {
      outside("states", std::to_string(r.states), "0 to 10^12");
    }
    // NaN is neither below 0 nor above 1e9, so the two comparisons alone would let it through.
    if (!std::isfinite(r.seconds) || r.seconds < 0 || r.seconds > 1e9) {
      outside("seconds", std::to_string(r.seconds), "0 to 10^9");
    }
    if (steps < 0 || steps > 10'000'000) outside("steps", std::to_string(steps), "0 to 10^7");
    if (bytes < 0) outside("bytes", std::to_string(bytes), "0 and more");
    // Both values are known to be non-negative here, so the casts to an unsigned type keep them.
    r.steps = static_cast<std::size_t>(steps);
    r.peakBytes = static_cast<std::size_t>(bytes);
    records.push_back(r);
  }
  // getline ends the loop at the end of the input and on a read error alike; bad() tells the error
  // apart, so a partial read is not taken for a whole file.
  if (in.bad()) throw CensusError(name + ": cannot be read");
  return records;
}

std::vector<DealRecord> readRecordsFile(const std::string& name) {
  hostkit::ReadFailure failure;
  const auto text = hostkit::readSmallFile(name, kMaxResultFileBytes, &failure);
  if (!text) throw CensusError("cannot read " + name + ": " + failure.why);
  std::istringstream in(*text);
  return readRecords(in, name);
}

// The whole text is built in memory first, so an error while formatting it leaves the file at path
// untouched.
void writeRecordsFile(const std::vector<DealRecord>& records, const solver::Limits& limits,
                      const std::string& path) {
  std::ostringstream text;
  writeRecords(records, limits, text);
  if (const auto why =
          hostkit::writeFileAtomically(path, text.str(), hostkit::MissingFolder::Refuse)) {
    throw CensusError("cannot write " + path + ": " + *why);
  }
}

// Gives the same message as writeRecordsFile(), so a bad path can be reported before a long census
// rather than after it.
void checkOutput(const std::string& path) {
  if (const auto why = hostkit::checkWritable(path)) {
    throw CensusError("cannot write " + path + ": " + *why);
  }
}

// The result is in ascending order of deal, as the map keeps it. When verdicts agree, the first
// record stays with its states and seconds. Undecided against winnable is a conflict like any
// other: the decided verdict does not replace the undecided one.
std::vector<DealRecord> mergeRecords(const std::vector<std::vector<DealRecord>>& files) {
  std::map<int, DealRecord> byDeal;
  for (const auto& file : files) {
    for (const DealRecord& r : file) {
      // emplace changes nothing when the deal is present, so it then points to the earlier record,
      // which is compared with r.
      const auto [it, added] = byDeal.emplace(r.deal, r);
      if (!added && it->second.verdict != r.verdict) {
        throw CensusError("deal " + std::to_string(r.deal) + " is " +
                          solver::verdictName(it->second.verdict) + " in one file and " +
                          solver::verdictName(r.verdict) + " in another");
      }
    }
  }
  std::vector<DealRecord> merged;
  merged.reserve(byDeal.size());
  for (const auto& entry : byDeal) merged.push_back(entry.second);
  return merged;
}

// The Wilson score interval, which unlike p plus or minus an error stays within 0 and 1 for small
// n and for shares near the ends. For 8 of 10, p is 0.8, the centre about 0.717 and half about
// 0.227, giving roughly 0.490 to 0.943. successes must not exceed n; with n 0 the result is the
// default ShareInterval.
ShareInterval wilsonInterval(std::size_t successes, std::size_t n) {
  if (n == 0) return {};
  const auto trials = static_cast<double>(n);
  const double p = static_cast<double>(successes) / trials;
  // The normal quantile for a two-sided 95% interval, which the names low95 and high95 and the
  // printed text rely on.
  const double z = 1.959964;
  const double centre = (p + z * z / (2 * trials)) / (1 + z * z / trials);
  const double half =
      z * std::sqrt(p * (1 - p) / trials + z * z / (4 * trials * trials)) / (1 + z * z / trials);
  return {p, centre - half, centre + half};
}

CensusFigures figuresOf(const std::vector<DealRecord>& records) {
  CensusFigures f;
  f.deals = records.size();
  std::vector<double> verdictTimes;
  std::vector<std::int64_t> states;
  double totalSeconds = 0, totalStates = 0;
  for (const DealRecord& r : records) {
    if (r.verdict == Verdict::Winnable) ++f.winnable;
    if (r.verdict == Verdict::Unwinnable) ++f.unwinnable;
    if (r.verdict == Verdict::Undecided) ++f.undecided;
    // A verdict after exactly one second still counts.
    if (decided(r) && r.seconds <= 1.0) ++f.decidedWithinOneSecond;
    // An undecided deal counts as never decided: its time to a verdict is beyond every other.
    verdictTimes.push_back(decided(r) ? r.seconds : INFINITY);
    states.push_back(r.states);
    // The mean and the maximum take the time really spent on undecided deals, unlike verdictTimes,
    // where those deals stand as infinity.
    totalSeconds += r.seconds;
    totalStates += static_cast<double>(r.states);
    f.maxSeconds = std::max(f.maxSeconds, r.seconds);
    f.peakBytes = std::max(f.peakBytes, r.peakBytes);
  }
  // Without records there is no element to index and nothing to divide by, so the other figures
  // keep their defaults.
  if (records.empty()) return f;
  std::sort(verdictTimes.begin(), verdictTimes.end());
  std::sort(states.begin(), states.end());
  // The upper of the two middle values when the count is even: of 4 times it is the third
  // smallest. No average is taken, so infinity is not mixed into a finite time.
  f.medianSecondsToVerdict = verdictTimes[verdictTimes.size() / 2];
  // With 200 times the index is 198, the second largest; with 50 it is 49, the largest.
  f.p99Seconds = verdictTimes[std::min(verdictTimes.size() - 1, verdictTimes.size() * 99 / 100)];
  f.meanSeconds = totalSeconds / static_cast<double>(records.size());
  f.medianStates = states[states.size() / 2];
  f.maxStates = states.back();
  f.meanStates = totalStates / static_cast<double>(records.size());
  // The share is of the decided deals only. With 60 winnable, 20 unwinnable and 20 undecided it is
  // 0.75, while writeFigures() also prints 60.00% for winnable, out of all deals.
  const ShareInterval winnable = wilsonInterval(f.winnable, f.winnable + f.unwinnable);
  f.winnableShare = winnable.share;
  f.low95 = winnable.low;
  f.high95 = winnable.high;
  return f;
}

void writeFigures(const CensusFigures& f, std::ostream& out) {
  // Formats in a stream of its own, so its two decimals do not change the precision set on out.
  // With no deals it gives 0.00% instead of dividing by zero.
  const auto share = [&](std::size_t k) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2)
      << (f.deals > 0 ? 100.0 * static_cast<double>(k) / static_cast<double>(f.deals) : 0.0) << "%";
    return s.str();
  };
  out << std::fixed << std::setprecision(4) << "deals: " << f.deals << "\n"
      << "winnable: " << f.winnable << " (" << share(f.winnable) << ")\n"
      << "unwinnable: " << f.unwinnable << " (" << share(f.unwinnable) << ")\n"
      << "undecided: " << f.undecided << " (" << share(f.undecided) << ")\n"
      << "decided within 1 s: " << f.decidedWithinOneSecond << " ("
      << share(f.decidedWithinOneSecond) << ")\n"
      << std::setprecision(2) << "winnable of the decided: " << 100 * f.winnableShare
      << "% (95% interval " << 100 * f.low95 << "% to " << 100 * f.high95 << "%)\n"
      << std::setprecision(4) << "median time to a verdict: ";
  // Infinity here means that the middle place fell on an undecided deal; of 4 deals, 2 undecided
  // are enough.
  if (std::isinf(f.medianSecondsToVerdict)) {
    out << "none (most deals undecided)\n";
  } else {
    out << f.medianSecondsToVerdict * 1000 << " ms\n";
  }
  out << "99th percentile of the time to a verdict: ";
  // Of 200 deals, 2 undecided make this infinite, while 1 leaves it finite.
  if (std::isinf(f.p99Seconds)) {
    out << "beyond the limit (undecided)\n";
  } else {
    out << f.p99Seconds * 1000 << " ms\n";
  }
  out << "time per deal: mean " << f.meanSeconds * 1000 << " ms, most " << f.maxSeconds * 1000
      << " ms\n"
      << std::setprecision(0) << "states per deal: median " << f.medianStates << ", mean "
      << f.meanStates << ", most " << f.maxStates << "\n"
      << std::setprecision(1)
      << "peak memory of a search: " << static_cast<double>(f.peakBytes) / (1024.0 * 1024.0)
      << " MB\n";
}

// Times stay in seconds and shares stay fractions of 1, where writeFigures() prints milliseconds
// and percentages.
void writeFiguresJson(const CensusFigures& f, std::ostream& out) {
  // JSON has no infinity, so a median or percentile that falls on an undecided deal becomes null.
  const auto finite = [](double x) { return std::isinf(x) ? nlohmann::json() : nlohmann::json(x); };
  // A braced list becomes an object only if each item is a pair that starts with a string, so the
  // two bounds of the interval become an array.
  nlohmann::json j = {{"deals", f.deals},
                      {"winnable", f.winnable},
                      {"unwinnable", f.unwinnable},
                      {"undecided", f.undecided},
                      {"decidedWithinOneSecond", f.decidedWithinOneSecond},
                      {"winnableOfDecided", f.winnableShare},
                      {"winnableOfDecided95", {f.low95, f.high95}},
                      {"medianSecondsToVerdict", finite(f.medianSecondsToVerdict)},
                      {"p99SecondsToVerdict", finite(f.p99Seconds)},
                      {"meanSeconds", f.meanSeconds},
                      {"maxSeconds", f.maxSeconds},
                      {"medianStates", f.medianStates},
                      {"meanStates", f.meanStates},
                      {"maxStates", f.maxStates},
                      {"peakBytes", f.peakBytes}};
  out << j.dump(2) << '\n';
}

// Counts the records into bins, scales the height to the tallest bar and then draws the SVG as
// text. Without records the axes are still drawn, with no bars.
void writeHistogramSvg(const std::vector<DealRecord>& records, const std::filesystem::path& path) {
  // Bins of a quarter decade from 10 microseconds to 100 seconds, and one for the undecided.
  constexpr double kFirstDecade = -5;
  constexpr int kPerDecade = 4;
  constexpr int kBins = 7 * kPerDecade;
  std::vector<std::size_t> won(kBins), lost(kBins);
  std::size_t undecided = 0;
  for (const DealRecord& r : records) {
    if (!decided(r)) {
      ++undecided;
      continue;
    }
    // For 0.002 s, log10 is about -2.70, so at is (-2.70 + 5) * 4, about 9.2, and the deal goes to
    // bin 9. The floor of 1e-6 keeps a recorded time of 0 from becoming minus infinity.
    const double at = (std::log10(std::max(r.seconds, 1e-6)) - kFirstDecade) * kPerDecade;
    // Clamped before the cast, because converting a negative double to an unsigned type is
    // undefined. Times off the scale are counted in the first or the last bin.
    const auto bin = static_cast<std::size_t>(std::clamp(at, 0.0, double{kBins - 1}));
    (r.verdict == Verdict::Winnable ? won : lost)[bin] += 1;
  }
  // At least 1, since y() divides by it.
  std::size_t tallest = std::max<std::size_t>(undecided, 1);
  for (int b = 0; b < kBins; ++b) {
    tallest =
        std::max(tallest, won[static_cast<std::size_t>(b)] + lost[static_cast<std::size_t>(b)]);
  }
  // The width holds 31 slots of about 20.6 units: 28 bins, two left empty as a gap, and the last
  // for the undecided.
  constexpr double kLeft = 70, kTop = 40, kWidth = 640, kHeight = 300, kBar = kWidth / (kBins + 3);
  std::ostringstream svg;
  svg << std::fixed << std::setprecision(1)
      << "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='420' "
         "font-family='DejaVu Sans, sans-serif' font-size='12'>\n"
      << "<rect width='800' height='420' fill='white'/>\n"
      << "<text x='400' y='22' text-anchor='middle' font-size='15'>Time to a verdict, "
      << records.size() << " deals</text>\n";
  // SVG measures y downwards, so a count of 0 lies at 340, on the axis, and the tallest bar ends
  // at 40.
  const auto y = [&](std::size_t count) {
    return kTop + kHeight - kHeight * static_cast<double>(count) / static_cast<double>(tallest);
  };
  // Draws the part of a column between two counts, which lets colours be stacked: with 3 won and 2
  // lost, the first call covers 0 to 3 and the second 3 to 5. The bar is one unit narrower than
  // its slot to part it from the next.
  const auto bar = [&](double x, std::size_t from, std::size_t to, const char* colour) {
    if (to == from) return;
    svg << "<rect x='" << x << "' y='" << y(to) << "' width='" << kBar - 1 << "' height='"
        << y(from) - y(to) << "' fill='" << colour << "'/>\n";
  };
  for (int b = 0; b < kBins; ++b) {
    const double x = kLeft + kBar * b;
    const auto i = static_cast<std::size_t>(b);
    bar(x, 0, won[i], "#3a7d44");
    bar(x, won[i], won[i] + lost[i], "#b03a2e");
  }
  const double undecidedX = kLeft + kBar * (kBins + 2);
  bar(undecidedX, 0, undecided, "#888888");
  svg << "<text x='" << undecidedX + kBar / 2 << "' y='" << kTop + kHeight + 16
      << "' text-anchor='middle'>none</text>\n";
  // Axes, decade labels and counts.
  svg << "<line x1='" << kLeft << "' y1='" << kTop + kHeight << "' x2='" << kLeft + kWidth
      << "' y2='" << kTop + kHeight << "' stroke='black'/>\n"
      << "<line x1='" << kLeft << "' y1='" << kTop << "' x2='" << kLeft << "' y2='"
      << kTop + kHeight << "' stroke='black'/>\n";
  const char* decades[] = {"10 us", "100 us", "1 ms", "10 ms", "100 ms", "1 s", "10 s", "100 s"};
  // A tick stands at the left edge of every fourth bin, and the last, at d = 7, closes the final
  // bin. The labels must match the first decade and the number of decades set above.
  for (int d = 0; d <= 7; ++d) {
    const double x = kLeft + kBar * kPerDecade * d;
    svg << "<line x1='" << x << "' y1='" << kTop + kHeight << "' x2='" << x << "' y2='"
        << kTop + kHeight + 5 << "' stroke='black'/>\n"
        << "<text x='" << x << "' y='" << kTop + kHeight + 18 << "' text-anchor='middle'>"
        << decades[d] << "</text>\n";
  }
  // Integer division rounds the label down, and the label is placed at the rounded count, so it
  // stays true to the scale: a tallest bar of 10 gives 0, 2, 5, 7 and 10.
  for (int t = 0; t <= 4; ++t) {
    const std::size_t count = tallest * static_cast<std::size_t>(t) / 4;
    svg << "<text x='" << kLeft - 6 << "' y='" << y(count) + 4 << "' text-anchor='end'>" << count
        << "</text>\n";
  }
  // The legend repeats the fill colours of the bars as literals, so a colour changed in the calls
  // to bar() has to be changed here too.
  svg << "<text x='" << kLeft + kWidth / 2 << "' y='" << kTop + kHeight + 38
      << "' text-anchor='middle'>time to a verdict (a quarter decade a bar)</text>\n"
      << "<text transform='translate(18 " << kTop + kHeight / 2
      << ") rotate(-90)' text-anchor='middle'>deals</text>\n"
      << "<rect x='560' y='48' width='12' height='12' fill='#3a7d44'/><text x='578' y='58'>"
         "winnable</text>\n"
      << "<rect x='560' y='66' width='12' height='12' fill='#b03a2e'/><text x='578' y='76'>"
         "unwinnable</text>\n"
      << "<rect x='560' y='84' width='12' height='12' fill='#888888'/><text x='578' y='94'>"
         "undecided at the limit</text>\n"
      << "</svg>\n";
  if (const auto why =
          hostkit::writeFileAtomically(path, svg.str(), hostkit::MissingFolder::Refuse)) {
    throw CensusError("cannot write " + path.string() + ": " + *why);
  }
}

}  // namespace kestrance::cli
