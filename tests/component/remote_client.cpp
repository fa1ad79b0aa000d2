// SPDX-License-Identifier: MIT
// A second process for the server tests: it does not link the game, registers a recording card
// engine, creates "Kestrance.GamePlay" by its programmatic identifier (so the library is loaded
// from the registry), deals, and prints what it saw.
#include <array>
#include <iostream>
#include <memory>
#include <string>

#include "fake_host.h"
#include "kestrance/automation/creation.h"
#include "kestrance/automation/errors.h"
#include "recording_engine.h"

using namespace kestrance;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kestrance_remote_client SECONDS_SINCE_MIDNIGHT\n";
    return 2;
  }
  auto host = std::make_shared<testing::FakeHost>();
  host->clock = std::stof(argv[1]);
  platform::installHostServices(host);
  std::shared_ptr<testing::RecordingEngine> engine;
  automation::registerClass("QCard.Class1", [&] {
    engine = std::make_shared<testing::RecordingEngine>();
    return engine;
  });
  try {
    auto game = automation::createObject("Kestrance.GamePlay");
    automation::invokeByName(*game, "InitializeGame", {});
    std::array<automation::Value, 1> hdc{std::int32_t{5}};
    automation::invokeByName(*game, "mnuDeal_Click", hdc);
    for (const auto& call : engine->calls) std::cout << call << '\n';
    std::array<automation::Value, 1> tooMany{std::int16_t{53}};
    try {
      automation::invokeByName(*game, "Shuffle", tooMany);
    } catch (const automation::RuntimeError& e) {
      std::cout << "Shuffle 53: error " << e.number() << ' ' << e.description() << '\n';
    }
  } catch (const automation::RuntimeError& e) {
    std::cout << "error " << e.number() << ' ' << e.description() << '\n';
    return 3;
  }
  return 0;
}
