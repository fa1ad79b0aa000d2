// SPDX-License-Identifier: MIT
#include "common/game_id.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

namespace kestrance::hostkit {

std::string newGameId() {
  std::random_device source;
  char text[17];
  const auto high = static_cast<unsigned long long>(source()) << 32U;
  std::snprintf(text, sizeof text, "%016llx", high | source());
  return text;
}

bool isGameId(std::string_view text) noexcept {
  // std::all_of, not std::ranges::all_of, which the web build's libc++ lacks.
  return !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
}

}  // namespace kestrance::hostkit
