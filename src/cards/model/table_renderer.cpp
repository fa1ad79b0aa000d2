// SPDX-License-Identifier: MIT
#include "kestrance/cards/table_renderer.h"

namespace kestrance::cards {

TableRenderer::~TableRenderer() = default;

}  // namespace kestrance::cards
