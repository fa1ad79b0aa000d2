// SPDX-License-Identifier: MIT
// What a late-bound call costs: the game makes several per gesture, all through Value and a
// method table like these.
#include <benchmark/benchmark.h>

#include <array>

#include "kestrance/automation.h"

namespace {

using namespace kestrance::automation;

// Times late-bound calls on a small in-process object whose name lookup and argument check both go
// through one shared method table. One benchmark resolves the name before its loop, another on
// every pass, and two more call by literal id, with reference arguments or inside the boundary
// wrapper.
const MethodTable& table() {
  static const MethodTable methods{
      {"Reset", 1, 0},    {"DrawCard", 2, 4},   {"SetCardX", 3, 2},      {"SetCardY", 4, 2},
      {"GetUser3", 5, 1}, {"GetUser4", 6, 1},   {"SetUser3", 7, 2},      {"SetUser4", 8, 2},
      {"InitDrag", 9, 3}, {"BlockDrag", 10, 4}, {"EndBlockDrag", 11, 4}, {"IsFaceUp", 12, 1},
  };
  return methods;
}

class Engine final : public Object {
 public:
  DispId idOfName(std::string_view name) const override { return table().idOfName(name); }
  Value invoke(DispId id, std::span<Value> args) override {
    table().check(id, args.size());
    // Id 9 is the InitDrag row; std::get throws if the second argument holds anything but a float
    // pointer.
    if (id == 9 && args.size() == 3) {
      *std::get<float*>(args[1].storage()) += 1.0F;
      return Value(std::int16_t{7});
    }
    // Every other id reads args[0], so 12 comes back as 13.
    return Value(add16(toInt16(args[0]), 1));
  }
};

void byCachedId(benchmark::State& state) {
  Engine engine;
  const DispId id = engine.idOfName("GetUser4");
  std::array<Value, 1> args{Value(std::int16_t{12})};
  for (auto _ : state) {
    benchmark::DoNotOptimize(toInt16(engine.invoke(id, args)));
  }
}
BENCHMARK(byCachedId);

void byName(benchmark::State& state) {
  Engine engine;
  std::array<Value, 1> args{Value(std::int16_t{12})};
  for (auto _ : state) {
    // The table spells this IsFaceUp, so the lookup has to match across case.
    benchmark::DoNotOptimize(toInt16(invokeByName(engine, "isfaceup", args)));
  }
}
BENCHMARK(byName);

void withReferences(benchmark::State& state) {
  Engine engine;
  float x = 10.0F;
  float y = 20.0F;
  std::int16_t hdc = 0;
  for (auto _ : state) {
    // Built inside the loop, so making the three references is timed too.
    std::array<Value, 3> args{Value::ref(hdc), Value::ref(x), Value::ref(y)};
    benchmark::DoNotOptimize(engine.invoke(9, args));
  }
}
BENCHMARK(withReferences);

void boundaryCall(benchmark::State& state) {
  Engine engine;
  std::array<Value, 1> args{Value(std::int16_t{12})};
  for (auto _ : state) {
    benchmark::DoNotOptimize(atBoundary([&] { engine.invoke(5, args); }));
  }
}
BENCHMARK(boundaryCall);

}  // namespace

BENCHMARK_MAIN();
