// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "kestrance/automation/status.h"

namespace kestrance::desktop {

// What the player is told when a call into the game failed, from the status it returned and the
// error the component left behind: "Form_MouseDown failed: error 91, Object variable or With block
// variable not set". Nothing for a success.
[[nodiscard]] std::optional<QString> describeFailure(std::string_view method,
                                                     automation::Status status);

}  // namespace kestrance::desktop
