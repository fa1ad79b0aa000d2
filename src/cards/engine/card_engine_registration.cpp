// SPDX-License-Identifier: MIT
#include "kestrance/cards/card_engine_registration.h"

#include <string>
#include <utility>

#include "kestrance/automation/creation.h"
#include "kestrance/cards/identity.h"

namespace kestrance::cards {

// Registers a factory under kProgId that builds a new CardEngineObject on each call and returns
// it. If onCreated is set, it gets the engine first, before whoever asked for it.
void registerCardEngine(CardEngineCreated onCreated) {
  automation::registerClass(std::string(kProgId),
                            [onCreated = std::move(onCreated)]() -> automation::ObjectRef {
                              auto engine = std::make_shared<CardEngineObject>();
                              if (onCreated) onCreated(engine);
                              return engine;
                            });
}

}  // namespace kestrance::cards
