// SPDX-License-Identifier: MIT
// The C library's allocator behind a counter. A program that defines malloc and its kin replaces
// them for every library it loads (glibc documents this as "replacing malloc"); these forward to
// glibc's own entry points, so only the count is added.
#include "allocation_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's own entry points, under its reserved names.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

namespace {

std::atomic<std::uint64_t> allocations{0};

void* counted(void* block) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return block;
}

bool isPowerOfTwo(std::size_t n) noexcept { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

namespace kestrance::bench {

std::uint64_t allocationCount() noexcept { return allocations.load(std::memory_order_relaxed); }

}  // namespace kestrance::bench

// The names and exception specifications are the C library's own, so clang-tidy's naming rules
// and GCC's builtin declarations have to take them as they are.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" {

void* malloc(std::size_t size) noexcept { return counted(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) noexcept {
  return counted(__libc_calloc(count, size));
}

// A realloc that shrinks or grows a block in place still asks the allocator for room.
void* realloc(void* block, std::size_t size) noexcept {
  return counted(__libc_realloc(block, size));
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
  if (!isPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *block = counted(p);
  return 0;
}

void* valloc(std::size_t size) noexcept { return counted(__libc_valloc(size)); }

void* pvalloc(std::size_t size) noexcept { return counted(__libc_pvalloc(size)); }

void free(void* block) noexcept { __libc_free(block); }

}  // extern "C"
// NOLINTEND(readability-identifier-naming)
