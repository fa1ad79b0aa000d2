// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kestrance/automation/value.h"

namespace kestrance::cli {

// A late-bound value as a trace line shows it: numbers in their shortest exact form, booleans as
// True and False, strings quoted, a reference as what it names and an array as its entries.
std::string valueText(const automation::Value& value);

}  // namespace kestrance::cli
