// SPDX-License-Identifier: MIT
#include "cli/solve_memory.h"

#include <unistd.h>

namespace kestrance::cli {

namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

}  // namespace

MemoryShare shareMemory(std::int64_t mebibytes, int jobs, std::size_t machineBytes) {
  MemoryShare share;
  const std::string asked = "--memory " + std::to_string(mebibytes) + " MiB";
  // Tested before the casts and the division below: a negative budget would turn into a huge
  // unsigned one, and zero jobs would divide by zero.
  if (mebibytes < 1 || jobs < 1) {
    share.fault = asked + " for " + std::to_string(jobs) + " jobs is not a memory budget";
    return share;
  }
  const auto whole = static_cast<std::size_t>(mebibytes);
  // The machine's bytes are divided rather than the request multiplied, since a very large request
  // in bytes could overflow and pass.
  if (machineBytes > 0 && whole > machineBytes / kMebibyte) {
    share.fault = asked + " is more than this machine has (" +
                  std::to_string(machineBytes / kMebibyte) + " MiB)";
    return share;
  }
  // Rounded down, so the shares never add up to more than the budget: 100 MiB for 3 jobs is 33
  // each, with 1 left over.
  const std::size_t each = whole / static_cast<std::size_t>(jobs);
  if (each < static_cast<std::size_t>(kLeastSearchMebibytes)) {
    share.fault = asked + " leaves " + std::to_string(each) + " MiB to each of " +
                  std::to_string(jobs) + " jobs; a search needs at least " +
                  std::to_string(kLeastSearchMebibytes) +
                  " MiB: give fewer --jobs or more --memory";
    return share;
  }
  share.bytesPerSearch = each * kMebibyte;
  return share;
}

std::size_t physicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 for what it cannot tell; the 0 returned then makes shareMemory skip its
  // comparison with the machine.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

}  // namespace kestrance::cli
