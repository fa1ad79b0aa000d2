// SPDX-License-Identifier: MIT
#pragma once

namespace kestrance {

// Registers "Kestrance.GamePlay" among the classes of this process, so that a host linked with
// the library can create it late, by programmatic identifier, without the registry.
void registerGamePlayClass();

}  // namespace kestrance
