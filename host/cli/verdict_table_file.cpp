// SPDX-License-Identifier: MIT
#include "cli/verdict_table_file.h"

#include <string_view>
#include <utility>

#include "common/atomic_file.h"
#include "kestrance/solver/verdict_table.h"

namespace kestrance::cli {

void writeVerdictTable(const std::vector<DealRecord>& records, const std::string& path) {
  std::vector<std::pair<int, solver::Verdict>> verdicts;
  verdicts.reserve(records.size());
  for (const DealRecord& r : records) {
    // The records are all checked before the file is touched, so one bad deal number leaves an
    // earlier table as it was.
    if (r.deal < 0 || r.deal >= solver::kNumberedDeals) {
      throw CensusError("deal " + std::to_string(r.deal) + " is not a numbered deal (0 to 86399)");
    }
    verdicts.emplace_back(r.deal, r.verdict);
  }
  const std::vector<std::uint8_t> table = solver::packVerdicts(verdicts);
  // A view of the table's own bytes, not a copy: the table has to outlive the write.
  const std::string_view bytes(reinterpret_cast<const char*>(table.data()), table.size());
  // The writer returns a reason only when it fails, so a value here means an error. A missing
  // folder counts as one and is not made.
  if (const auto failure =
          hostkit::writeFileAtomically(path, bytes, hostkit::MissingFolder::Refuse)) {
    throw CensusError("cannot write " + path + ": " + *failure);
  }
}

}  // namespace kestrance::cli
