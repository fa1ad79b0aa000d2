// SPDX-License-Identifier: MIT
#include "desktop/memory_policy.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's headers

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrance::desktop {

void giveLargeBlocksTheirOwnMappings() noexcept {
#if defined(__GLIBC__)
  constexpr int kThreshold = 64 * 1024;
  // A fixed threshold also stops glibc from moving it.
  (void)mallopt(M_MMAP_THRESHOLD, kThreshold);
#endif
}

}  // namespace kestrance::desktop
