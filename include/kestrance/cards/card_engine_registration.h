// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "kestrance/cards/card_engine_object.h"

namespace kestrance::cards {

// Told of every engine that the registered class creates, so a host can keep a (weak) hold of
// the engine the game made and read its table or tick its winning display.
using CardEngineCreated = std::function<void(const std::shared_ptr<CardEngineObject>&)>;

// Registers "QCard.Class1" in this process: createObject then makes a new CardEngineObject with
// the default renderer and hands it to onCreated, if given, before returning it.
void registerCardEngine(CardEngineCreated onCreated = {});

}  // namespace kestrance::cards
