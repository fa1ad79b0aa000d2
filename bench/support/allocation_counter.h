// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kestrance::bench {

// How many blocks the process has asked the C library's allocator for since it started: malloc,
// calloc, realloc and the aligned forms, so operator new (which calls malloc) and every library's
// own allocations count too. Linking allocation_counter.cpp into a benchmark program puts the
// counting allocator in front of the C library's for the whole process.
std::uint64_t allocationCount() noexcept;

}  // namespace kestrance::bench
