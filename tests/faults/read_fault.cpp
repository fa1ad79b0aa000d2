// SPDX-License-Identifier: MIT
// A fault shim for LD_PRELOAD: read() fails with EIO, or write() with ENOSPC, once a process has
// moved a given number of bytes through files whose path holds a given text.
//   KESTRANCE_FAULT_READ=<text>:<bytes>   e.g. statistics.json:20
//   KESTRANCE_FAULT_WRITE=<text>:<bytes>  e.g. /data/:0 (a nameless file is "<folder>/#n
//   (deleted)")
// A read or a write that crosses the limit is cut short at it; the next one fails.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);
using WriteFunction = ssize_t (*)(int, const void*, size_t);

struct Fault {
  const char* variable;
  char text[512];
  long long limit;
  long long moved;
  int state;  // 0: not read yet, 1: armed, -1: off
};

Fault readFault{"KESTRANCE_FAULT_READ", {}, 0, 0, 0};
Fault writeFault{"KESTRANCE_FAULT_WRITE", {}, 0, 0, 0};

bool armed(Fault& fault) {
  if (fault.state == 0) {
    const char* value = std::getenv(fault.variable);
    const char* colon = value != nullptr ? std::strrchr(value, ':') : nullptr;
    fault.state = -1;
    if (colon != nullptr && static_cast<std::size_t>(colon - value) < sizeof fault.text) {
      std::memcpy(fault.text, value, static_cast<std::size_t>(colon - value));
      fault.text[colon - value] = '\0';
      fault.limit = std::atoll(colon + 1);
      fault.state = 1;
    }
  }
  return fault.state == 1;
}

bool matches(const Fault& fault, int fd) {
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return std::strstr(path, fault.text) != nullptr;
}

// How many of count bytes may move now; -1 (errno set) when none may.
ssize_t allowed(Fault& fault, int fd, size_t count, int error) {
  if (!armed(fault) || !matches(fault, fd)) return static_cast<ssize_t>(count);
  const long long left = fault.limit - fault.moved;
  if (left <= 0) {
    errno = error;
    return -1;
  }
  return static_cast<ssize_t>(static_cast<size_t>(left) < count ? static_cast<size_t>(left)
                                                                : count);
}

void count(Fault& fault, int fd, ssize_t moved) {
  if (moved > 0 && fault.state == 1 && matches(fault, fd)) fault.moved += moved;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  static const auto real = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
  const ssize_t now = allowed(readFault, fd, size, EIO);
  if (now < 0) return -1;
  const ssize_t n = real(fd, buffer, static_cast<size_t>(now));
  count(readFault, fd, n);
  return n;
}

extern "C" ssize_t write(int fd, const void* buffer, size_t size) {
  static const auto real = reinterpret_cast<WriteFunction>(::dlsym(RTLD_NEXT, "write"));
  const ssize_t now = allowed(writeFault, fd, size, ENOSPC);
  if (now < 0) return -1;
  const ssize_t n = real(fd, buffer, static_cast<size_t>(now));
  count(writeFault, fd, n);
  return n;
}
