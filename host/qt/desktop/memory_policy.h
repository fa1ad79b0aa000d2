// SPDX-License-Identifier: MIT
#pragma once

namespace kestrance::desktop {

// Has the C library give every block of 64 kB or more its own mapping, returned to the system
// when it is freed. Left to itself, glibc raises that threshold each time a large block is freed
// (up to 32 MB, so after the first table surface is let go), and from then on the card pictures
// and a slide's frame, a few hundred kB each, come from the heap, where the gaps they leave are
// never given back: the window's memory then grows with play. Call it once, first thing.
void giveLargeBlocksTheirOwnMappings() noexcept;

}  // namespace kestrance::desktop
