// SPDX-License-Identifier: MIT
// Drives "Kestrance.GamePlay" through its late-bound face, by name and by dispatch id, with
// argument kinds and values of every sort and calls in any order, on our card engine's table
// model; the auditor judges the board after every call and a broken invariant aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/apartment.h"
#include "cli/value_text.h"
#include "common/cards/table_engine_view.h"
#include "kestrance/audit/board_audit.h"
#include "kestrance/automation/conversions.h"
#include "kestrance/automation/creation.h"
#include "kestrance/automation/errors.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/component/identity.h"
#include "kestrance/component/registration.h"
#include "kestrance/platform/host_services.h"

namespace {

using namespace kestrance;
using automation::Value;
using automation::ValueKind;

// A host whose screen and clock each input chooses; it shows nothing.
class FuzzHost final : public platform::HostServices {
 public:
  float screenWidthTwips() override { return widthTwips; }
  float secondsSinceMidnight() override { return clock; }
  void showBusyPointer() override {}
  void showDefaultPointer() override {}
  void messageBox(std::string_view /*text*/, std::string_view /*caption*/) override {}

  float widthTwips = 12000.0F;
  float clock = 0.0F;
};

// Our engine as the game reaches it, failing now and then: the input may set a countdown, and
// the engine call at which it runs out raises error 5 instead of running, as a host's engine
// might fail at any call.
class FailingEngine final : public automation::Object {
 public:
  explicit FailingEngine(std::shared_ptr<cards::CardEngineObject> engine)
      : engine_(std::move(engine)) {}
  [[nodiscard]] automation::DispId idOfName(std::string_view name) const override {
    return engine_->idOfName(name);
  }
  automation::Value invoke(automation::DispId id, std::span<automation::Value> args) override {
    if (countdown > 0 && --countdown == 0) automation::raise(5, "injected engine failure");
    return engine_->invoke(id, args);
  }
  static inline int countdown = 0;

 private:
  std::shared_ptr<cards::CardEngineObject> engine_;
};

struct Counts {
  std::uint64_t calls = 0;
  std::uint64_t inputs = 0;
  std::uint64_t failedCalls = 0;
  std::uint64_t fullAudits = 0;
  std::uint64_t recordAudits = 0;  // while the engine may lag behind a failed call
  std::uint64_t injectedFailures = 0;
};
Counts counts;

std::shared_ptr<FuzzHost> host;
// KESTRANCE_FUZZ_LOG set: every call and its outcome on standard error, to read what an input did.
bool logging = false;
std::weak_ptr<cards::CardEngineObject> latestEngine;

void printCounts() {
  std::fprintf(stderr,
               "kestrance fuzz: %llu calls in %llu inputs (%llu failed as the game or the runtime "
               "decided; %llu full audits, %llu of the board's own record; %llu engine calls "
               "failed on purpose)\n",
               static_cast<unsigned long long>(counts.calls),
               static_cast<unsigned long long>(counts.inputs),
               static_cast<unsigned long long>(counts.failedCalls),
               static_cast<unsigned long long>(counts.fullAudits),
               static_cast<unsigned long long>(counts.recordAudits),
               static_cast<unsigned long long>(counts.injectedFailures));
}

[[noreturn]] void brokenInvariant(const std::string& what, std::string_view method) {
  std::fprintf(stderr, "kestrance fuzz: broken invariant after %.*s: %s\n",
               static_cast<int>(method.size()), method.data(), what.c_str());
  std::abort();
}

// Everything a call's arguments refer to, alive for the length of the call.
struct ArgumentStore {
  std::array<std::int16_t, 5> int16s{};
  std::array<std::int32_t, 5> int32s{};
  std::array<float, 5> singles{};
  automation::Int16Array array;
};

constexpr std::array<float, 12> kSpecialSingles{std::numeric_limits<float>::quiet_NaN(),
                                                std::numeric_limits<float>::infinity(),
                                                -std::numeric_limits<float>::infinity(),
                                                1e30F,
                                                -1e30F,
                                                -0.0F,
                                                std::numeric_limits<float>::denorm_min(),
                                                32767.5F,
                                                -32768.5F,
                                                65536.0F,
                                                0.5F,
                                                2.5F};

// A pointer coordinate that hits something most of the time: a point on an id's card, on the
// strip a column leaves visible, or anywhere at all.
float aimedCoordinate(FuzzedDataProvider& data, bool horizontal) {
  const auto engine = latestEngine.lock();
  const int choice = data.ConsumeIntegralInRange(0, 9);
  if (engine && choice < 8) {
    const auto id =
        static_cast<cards::CardId>(data.ConsumeBool() ? data.ConsumeIntegralInRange(1, 52)
                                                      : data.ConsumeIntegralInRange(114, 126));
    const auto& place = engine->model().state(id).place;
    const int span = horizontal ? cards::kCardWidth : cards::kCardHeight;
    const int offset = data.ConsumeIntegralInRange(-4, span + 4);
    return static_cast<float>((horizontal ? place.x : place.y) + offset) +
           (data.ConsumeBool() ? 0.5F : 0.0F);
  }
  if (choice == 8) return kSpecialSingles[data.ConsumeIntegralInRange<std::size_t>(0, 11)];
  return data.ConsumeFloatingPointInRange(-2000.0F, 2000.0F);
}

// One argument of a random kind. The declared kinds come most often, so that most calls reach
// the game; the others test the conversions (overflow, type mismatch, NaN, references).
Value argument(FuzzedDataProvider& data, ArgumentStore& store, std::size_t index,
               ValueKind declared, bool horizontal) {
  const int kind = data.ConsumeIntegralInRange(0, 15);
  const auto single = [&] {
    if (declared == ValueKind::SingleRef) return aimedCoordinate(data, horizontal);
    return data.ConsumeBool() ? kSpecialSingles[data.ConsumeIntegralInRange<std::size_t>(0, 11)]
                              : data.ConsumeFloatingPointInRange(-70000.0F, 70000.0F);
  };
  if (kind < 9) {  // the declared kind
    switch (declared) {
      case ValueKind::Int32:
        return data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                                  : static_cast<std::int32_t>(data.ConsumeIntegralInRange(0, 3));
      case ValueKind::Int16:
        return data.ConsumeBool() ? data.ConsumeIntegral<std::int16_t>()
                                  : static_cast<std::int16_t>(data.ConsumeIntegralInRange(-2, 60));
      case ValueKind::Int16Ref:
        store.int16s[index] = data.ConsumeIntegral<std::int16_t>();
        return Value::ref(store.int16s[index]);
      case ValueKind::SingleRef:
        store.singles[index] = single();
        return Value::ref(store.singles[index]);
      default:
        return {};
    }
  }
  switch (kind) {
    case 9:
      return data.ConsumeIntegral<std::int16_t>();
    case 10:
      return data.ConsumeIntegral<std::int32_t>();
    case 11:
      return single();
    case 12:
      return data.ConsumeBool() ? data.ConsumeFloatingPoint<double>()
                                : static_cast<double>(single());
    case 13:
      return data.ConsumeBool();
    case 14: {
      const int which = data.ConsumeIntegralInRange(0, 3);
      if (which == 0) return Value(data.ConsumeRandomLengthString(12));
      if (which == 1) {
        store.int32s[index] = data.ConsumeIntegral<std::int32_t>();
        return Value::ref(store.int32s[index]);
      }
      if (which == 2) {
        store.array.redim(0, data.ConsumeIntegralInRange(0, 3));
        return Value::ref(store.array);
      }
      return Value(automation::ObjectRef());
    }
    default:
      return {};
  }
}

// What a method takes, in the kinds a host passes it.
std::vector<ValueKind> parametersOf(const identity::MethodIdentity& method) {
  if (method.name == "Shuffle") return {ValueKind::Int16};
  switch (method.arity) {
    case 0:
      return {};
    case 1:
      return {ValueKind::Int32};
    default:
      return {ValueKind::Int32, ValueKind::Int16Ref, ValueKind::Int16Ref, ValueKind::SingleRef,
              ValueKind::SingleRef};
  }
}

// Whether the late-bound face converts the arguments and so calls the game: the same conversions
// it makes, tried on the same values.
bool reachesTheGame(std::string_view method, const std::vector<Value>& args) {
  try {
    if (method == "Shuffle") {
      (void)automation::toInt16(args[0]);
    } else if (!args.empty()) {
      (void)automation::toInt32(args[0]);
    }
    if (args.size() == 5) {
      for (std::size_t i = 1; i < 3; ++i) {
        if (args[i].kind() != ValueKind::Int16Ref) (void)automation::toInt16(args[i]);
      }
      for (std::size_t i = 3; i < 5; ++i) {
        if (args[i].kind() != ValueKind::SingleRef) (void)automation::toSingle(args[i]);
      }
    }
    return true;
  } catch (const automation::RuntimeError&) {
    return false;
  }
}

std::string inRandomCase(FuzzedDataProvider& data, std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (data.ConsumeBool() && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The state of the play that tells the auditor what to expect.
struct Play {
  bool dealt = false;       // a deal succeeded since the latest InitializeGame that succeeded
  bool engineLags = false;  // a call failed part-way: the engine may lag behind the board
};

void auditAfter(const Play& play, std::string_view method, audit::Moment moment) {
  const auto engine = latestEngine.lock();
  if (!play.dealt || !engine) return;
  if (!play.engineLags) {
    ++counts.fullAudits;
    if (auto finding = audit::auditBoard(hostkit::TableEngineView(engine->model()), moment)) {
      brokenInvariant(*finding, method);
    }
    return;
  }
  // The engine's record may lag behind what failed; the board's own must stay whole and no
  // gesture may outlive its end.
  ++counts.recordAudits;
  if (auto finding = audit::auditBoardRecord(moment)) brokenInvariant(*finding, method);
}

void call(FuzzedDataProvider& data, const std::vector<automation::ObjectRef>& objects, Play& play) {
  const auto& object = objects[data.ConsumeIntegralInRange<std::size_t>(0, objects.size() - 1)];
  const auto& methods = identity::kMethods;
  const auto& method = methods[data.ConsumeIntegralInRange<std::size_t>(0, methods.size() - 1)];

  // By name or by dispatch id; now and then a name or an id the class does not have, or the
  // wrong number of arguments, which must fail with 438 or 450 and change nothing.
  const int how = data.ConsumeIntegralInRange(0, 31);
  automation::DispId id = method.dispId;
  std::int32_t expectedError = 0;
  if (how == 0) {
    try {
      (void)object->idOfName(std::string(method.name) + "x");
      brokenInvariant("an unknown name was found", method.name);
    } catch (const automation::RuntimeError& e) {
      if (e.number() != 438) brokenInvariant("an unknown name did not raise 438", method.name);
    }
    return;
  }
  if (how == 1) {
    id = identity::kMethods.back().dispId + data.ConsumeIntegralInRange(1, 100);
    expectedError = 438;
  } else if (how < 16) {
    id = object->idOfName(inRandomCase(data, method.name));
    if (id != method.dispId) brokenInvariant("a name found another dispatch id", method.name);
  }

  ArgumentStore store;
  const auto declared = parametersOf(method);
  std::size_t count = declared.size();
  if (how == 2) {
    count = static_cast<std::size_t>(data.ConsumeIntegralInRange(0, 6));
    if (count != declared.size()) expectedError = 450;
  }
  std::vector<Value> args;
  args.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const ValueKind kind = i < declared.size() ? declared[i] : ValueKind::Int16;
    args.push_back(argument(data, store, i, kind, i == 3));
  }

  const std::string_view name = method.name;
  if (name == "mnuDeal_Click" || name == "InitializeGame") {
    if (data.ConsumeBool()) host->clock = data.ConsumeFloatingPointInRange(0.0F, 86399.0F);
    if (data.ConsumeIntegralInRange(0, 7) == 0) {
      host->widthTwips = 15.0F * static_cast<float>(data.ConsumeIntegralInRange(214, 3000));
    }
  }
  const bool reaches = expectedError == 0 && reachesTheGame(name, args);
  // One call in sixteen has the engine fail at one of its first forty calls.
  FailingEngine::countdown =
      data.ConsumeIntegralInRange(0, 15) == 0 ? data.ConsumeIntegralInRange(1, 40) : 0;
  const bool armed = FailingEngine::countdown > 0;

  ++counts.calls;
  std::int32_t error = 0;
  std::string argumentText;
  if (logging) {
    for (const auto& arg : args)
      argumentText += (argumentText.empty() ? "" : ", ") + cli::valueText(arg);
  }
  try {
    (void)object->invoke(id, args);
  } catch (const automation::RuntimeError& e) {
    error = e.number();
  }
  if (armed && FailingEngine::countdown == 0) ++counts.injectedFailures;
  FailingEngine::countdown = 0;
  if (logging) {
    std::fprintf(stderr, "%s(%s) -> %d%s\n", std::string(name).c_str(), argumentText.c_str(), error,
                 reaches ? "" : " (not reached)");
  }
  if (expectedError != 0) {
    if (error != expectedError) brokenInvariant("a malformed call did not raise its error", name);
    auditAfter(play, name, audit::Moment::BetweenCalls);
    return;
  }
  if (error != 0) ++counts.failedCalls;

  const bool succeeded = reaches && error == 0;
  if (name == "InitializeGame" && succeeded) play = Play{};
  if (name == "mnuDeal_Click" && reaches) play = Play{succeeded, false};
  if (reaches && error != 0 && play.dealt && name != "Shuffle") play.engineLags = true;
  const bool ends = (name == "Form_MouseUp" && reaches) ||
                    (succeeded && (name == "mnuDeal_Click" || name == "InitializeGame"));
  auditAfter(play, name, ends ? audit::Moment::GestureEnded : audit::Moment::BetweenCalls);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  host = std::make_shared<FuzzHost>();
  platform::installHostServices(host);
  automation::registerClass("QCard.Class1", []() -> automation::ObjectRef {
    auto engine = std::make_shared<cards::CardEngineObject>(nullptr);
    latestEngine = engine;
    return std::make_shared<FailingEngine>(engine);
  });
  registerGamePlayClass();
  std::atexit(printCounts);
  logging = std::getenv("KESTRANCE_FUZZ_LOG") != nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  ++counts.inputs;
  board::unload();
  latestEngine.reset();
  host->widthTwips = 12000.0F;
  host->clock = 1000.0F;
  FuzzedDataProvider data(bytes, size);
  // One or two objects: every object of a thread plays the same game.
  std::vector<automation::ObjectRef> objects{automation::createObject("Kestrance.GamePlay")};
  if (data.ConsumeBool()) objects.push_back(automation::createObject("kestrance.gameplay"));
  Play play;
  // Most inputs start from a dealt table, so that short inputs already play.
  if (data.ConsumeIntegralInRange(0, 3) != 0) {
    (void)objects[0]->invoke(objects[0]->idOfName("InitializeGame"), {});
    std::array<Value, 1> hdc{std::int32_t{1}};
    (void)objects[0]->invoke(objects[0]->idOfName("mnuDeal_Click"), hdc);
    counts.calls += 2;
    play.dealt = true;
    if (logging) std::fprintf(stderr, "InitializeGame() -> 0\nmnuDeal_Click(1) -> 0\n");
    auditAfter(play, "mnuDeal_Click", audit::Moment::GestureEnded);
  }
  while (data.remaining_bytes() > 0) call(data, objects, play);
  return 0;
}
