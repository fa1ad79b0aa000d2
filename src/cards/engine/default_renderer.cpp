// SPDX-License-Identifier: MIT
#include "kestrance/cards/card_engine_object.h"

#ifdef KESTRANCE_CARDS_WITH_RENDERER
#include "kestrance/cards/surface_renderer.h"
#endif

namespace kestrance::cards {

// Picks the default renderer at build time: the shared SurfaceRenderer when
// KESTRANCE_CARDS_WITH_RENDERER is defined, otherwise a null pointer.
std::shared_ptr<TableRenderer> defaultTableRenderer() {
#ifdef KESTRANCE_CARDS_WITH_RENDERER
  return SurfaceRenderer::shared();
#else
  return nullptr;
#endif
}

}  // namespace kestrance::cards
