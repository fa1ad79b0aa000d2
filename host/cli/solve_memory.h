// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How much memory the searches of `kestrance solve` may hold: `--memory` in MiB is the search's
// own for one deal, and the whole run's for a census, shared evenly by its jobs.
namespace kestrance::cli {

inline constexpr std::int64_t kDefaultSearchMebibytes = 1024;  // one deal
// A census, all its jobs together, and no more than kDefaultSearchMebibytes a job.
inline constexpr std::int64_t kDefaultCensusMebibytes = 4096;
inline constexpr std::int64_t kLeastSearchMebibytes = 16;

struct MemoryShare {
  std::size_t bytesPerSearch = 0;
  std::string fault;  // why the request is refused; empty when it is not
};

// Each of `jobs` searches' share of `mebibytes`; refused when the whole is more than the machine
// has (`machineBytes`, 0 when unknown) or a share is less than kLeastSearchMebibytes.
MemoryShare shareMemory(std::int64_t mebibytes, int jobs, std::size_t machineBytes);

// The machine's physical memory, 0 when it cannot be told.
std::size_t physicalMemoryBytes();

}  // namespace kestrance::cli
