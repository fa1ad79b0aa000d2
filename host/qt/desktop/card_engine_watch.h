#pragma once

#include <memory>

namespace kestrance::cards {
class CardEngineObject;
}

namespace kestrance::desktop {

// Registers our card engine as "QCard.Class1" in this process, once, keeping a weak hold of each
// engine it creates: the game owns the engine, the window only looks at it.
void registerWatchedCardEngine();
// The engine created last, while the game still holds it; else nullptr.
[[nodiscard]] std::shared_ptr<cards::CardEngineObject> latestCardEngine();

}  // namespace kestrance::desktop
