/*
 * Registers the card engine with a callback that stores the engine it is handed in one shared weak
 * pointer; latestCardEngine locks that pointer, giving null once the engine is gone.
 */
#include "desktop/card_engine_watch.h"

#include <mutex>

#include "kestrance/cards/card_engine_registration.h"

namespace kestrance::desktop {

namespace {

std::weak_ptr<cards::CardEngineObject>& latest() {
  static std::weak_ptr<cards::CardEngineObject> engine;
  return engine;
}

}  // namespace

void registerWatchedCardEngine() {
  static std::once_flag once;
  std::call_once(once, [] {
    cards::registerCardEngine(
        [](const std::shared_ptr<cards::CardEngineObject>& engine) { latest() = engine; });
  });
}

std::shared_ptr<cards::CardEngineObject> latestCardEngine() { return latest().lock(); }

}  // namespace kestrance::desktop
