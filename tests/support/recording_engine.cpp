// SPDX-License-Identifier: MIT
#include "recording_engine.h"

#include <algorithm>
#include <sstream>

#include "kestrance/automation/conversions.h"
#include "kestrance/automation/errors.h"
#include "kestrance/game/contract.h"
#include "kestrance/game/engine_method_table.h"

namespace kestrance::testing {

namespace {

using automation::Value;
using automation::ValueKind;

using Op = game::Operation;

// Plays the card engine for tests: a caller gets an id from idOfName and passes it to invoke,
// which checks the call against the method table, logs it, raises any failure that is due, and
// only then reads or changes the state kept per id. Tests read the log through callsNamed and
// count, and reach the per-id records through state. The table is built on first use and shared by
// all engines, so lookup and dispatch agree on the ids.
const automation::MethodTable& table() {
  static const automation::MethodTable methods = game::ourEngineMethodTable();
  return methods;
}

// References are followed, so the text holds the value at the moment of logging, not what the
// method may write later. A 32-bit 7 shows as 7L and a reference to a 16-bit 3 as &3.
std::string show(const Value& v) {
  std::ostringstream out;
  const auto& s = v.storage();
  switch (v.kind()) {
    case ValueKind::Empty:
      out << "empty";
      break;
    case ValueKind::Int16:
      out << std::get<std::int16_t>(s);
      break;
    case ValueKind::Int32:
      out << std::get<std::int32_t>(s) << 'L';
      break;
    case ValueKind::Single:
      out << std::get<float>(s) << 'f';
      break;
    case ValueKind::Double:
      out << std::get<double>(s) << 'd';
      break;
    case ValueKind::Boolean:
      out << 'b' << (std::get<Value::Boolean>(s).value ? -1 : 0);
      break;
    case ValueKind::String:
      out << '"' << std::get<std::string>(s) << '"';
      break;
    case ValueKind::Object:
      out << "object";
      break;
    case ValueKind::Int16Ref:
      out << '&' << *std::get<std::int16_t*>(s);
      break;
    case ValueKind::Int32Ref:
      out << '&' << *std::get<std::int32_t*>(s) << 'L';
      break;
    case ValueKind::SingleRef:
      out << '&' << *std::get<float*>(s) << 'f';
      break;
    case ValueKind::Int16ArrayRef: {
      out << "&[";
      const auto entries = std::get<automation::Int16Array*>(s)->entries();
      for (std::size_t i = 0; i < entries.size(); ++i) out << (i ? " " : "") << entries[i];
      out << ']';
      break;
    }
  }
  return out.str();
}

}  // namespace

automation::DispId RecordingEngine::idOfName(std::string_view name) const {
  return table().idOfName(name);
}

// The name is the text before the first parenthesis and must match in full: asking for GetCard
// does not pick up GetCardX(5).
std::vector<std::string> RecordingEngine::callsNamed(
    std::initializer_list<std::string_view> names) const {
  std::vector<std::string> out;
  for (const auto& call : calls) {
    const std::string_view name = std::string_view(call).substr(0, call.find('('));
    if (std::find(names.begin(), names.end(), name) != names.end()) out.push_back(call);
  }
  return out;
}

std::size_t RecordingEngine::count(std::string_view name) const {
  return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) {
    return std::string_view(c).substr(0, c.find('(')) == name;
  }));
}

// invoke counts k down; zero or less leaves this failure off. The error number is shared with
// failOn, so the later of the two settings decides it.
void RecordingEngine::failAtCall(int k, std::int32_t number) {
  failAtCall_ = k;
  failNumber_ = number;
}

void RecordingEngine::failOn(std::string name, int nth, std::int32_t number) {
  failName_ = std::move(name);
  failNth_ = nth;
  failNumber_ = number;
}

// Adds a default record for an id not seen before. The getters in invoke come through here as
// well, since invoke is not const.
RecordingEngine::IdState& RecordingEngine::state(std::int16_t id) { return ids_[id]; }

// Adds nothing: an unknown id reads as one shared default record, neither placed nor face up, with
// both user values 0.
const RecordingEngine::IdState& RecordingEngine::state(std::int16_t id) const {
  static const IdState none;
  const auto it = ids_.find(id);
  return it == ids_.end() ? none : it->second;
}

std::int16_t RecordingEngine::valueOf(std::int16_t id) { return game::cardValue(id); }
std::int16_t RecordingEngine::suitOf(std::int16_t id) { return game::cardSuit(id); }
std::int16_t RecordingEngine::colorOf(std::int16_t id) {
  return static_cast<std::int16_t>(game::cardColour(id));
}

Value RecordingEngine::invoke(automation::DispId id, std::span<Value> args) {
  const auto& method = table().check(id, args.size());
  std::string line(method.name);
  line += '(';
  for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + show(args[i]);
  line += ')';
  // Logged before the failure checks and before any argument is converted, so a call that is made
  // to fail still appears in the log.
  calls.push_back(std::move(line));

  const std::string name(method.name);
  // The count rises only for the named method, because the name is compared first. Equality makes
  // the failure happen once: with nth 2 the first call runs, the second raises and the third runs
  // again.
  if (failName_ && *failName_ == name && ++seen_[name] == failNth_) {
    automation::raise(failNumber_, "injected failure of " + name);
  }
  // With k 3 the counter goes 2, 1, 0 and the third call raises; it then stays at 0, which the
  // first test reads as off. A call already stopped by failOn is not counted here.
  if (failAtCall_ > 0 && --failAtCall_ == 0) {
    automation::raise(failNumber_, "injected failure of " + name);
  }

  using automation::asFlag;
  using automation::toBool;
  using automation::toDouble;
  using automation::toInt16;
  const auto arg16 = [&](std::size_t i) { return toInt16(args[i]); };
  switch (game::operationOfOurDispId(id)) {
    case Op::SetDefaultValues:
      // Clears two flags only; place, face and user values stay as they were.
      for (auto& [key, s] : ids_) s.disabled = s.blocked = false;
      return {};
    case Op::DealSymbol: {
      // The id is the second argument, as for DealCard, but the coordinates sit one place later,
      // at 3 and 4 instead of 2 and 3.
      auto& s = ids_[arg16(1)];
      s.placed = true;
      s.x = toDouble(args[3]);
      s.y = toDouble(args[4]);
      return {};
    }
    case Op::DealCard: {
      auto& s = ids_[arg16(1)];
      s.placed = true;
      s.x = toDouble(args[2]);
      s.y = toDouble(args[3]);
      return {};
    }
    case Op::RemoveCard:
      // The last coordinates remain, so GetCardX and GetCardY still answer with them after the
      // removal.
      ids_[arg16(1)].placed = false;
      return {};
    case Op::SetUser3:
      ids_[arg16(0)].user3 = arg16(1);
      return {};
    case Op::SetUser4:
      ids_[arg16(0)].user4 = arg16(1);
      return {};
    case Op::GetUser3:
      return state(arg16(0)).user3;
    case Op::GetUser4:
      return state(arg16(0)).user4;
    case Op::SetCardStatus:
      ids_[arg16(0)].faceUp = toBool(args[1]);
      return {};
    case Op::GetCardStatus:
      return asFlag(state(arg16(0)).faceUp);
    case Op::SetCardDisabled:
      ids_[arg16(0)].disabled = toBool(args[1]);
      return {};
    case Op::SetCardIsBlocked:
      ids_[arg16(0)].blocked = toBool(args[1]);
      return {};
    case Op::GetCardIsBlocked:
      return asFlag(state(arg16(0)).blocked);
    case Op::GetCardValue:
      return valueOf(arg16(0));
    case Op::GetCardSuit:
      return suitOf(arg16(0));
    case Op::GetCardColor:
      return colorOf(arg16(0));
    // Places are whole pixels, as a card engine keeps them.
    case Op::GetCardX:
      return automation::roundToInt16(state(arg16(0)).x);
    case Op::GetCardY:
      return automation::roundToInt16(state(arg16(0)).y);
    case Op::InitDrag: {
      // The zero is typed as 16 bits so that the result has the same kind as a queued one.
      if (initDragResults.empty()) return std::int16_t{0};
      const auto r = initDragResults.front();
      initDragResults.pop_front();
      return r;
    }
    case Op::EndBlockDrag: {
      if (endBlockDragResults.empty()) return std::int16_t{0};
      const auto r = endBlockDragResults.front();
      endBlockDragResults.pop_front();
      return r;
    }
    case Op::ReturnBlockDrag: {
      auto& cards = automation::toInt16Array(args[1]);
      const auto n = arg16(2);
      const double x = toDouble(args[3]);
      const double y = toDouble(args[4]);
      for (std::int16_t k = 0; k < n; ++k) {
        // Counting from the lower bound takes the first n entries whatever index the array starts
        // at. The cards fan downwards 16 apart: three returned to y 100 land at 100, 116 and 132.
        auto& s = ids_[cards(cards.lowerBound() + k)];
        s.placed = true;
        s.x = x;
        s.y = y + 16.0 * k;
      }
      return {};
    }
    default:
      return {};  // drawing only
  }
}

}  // namespace kestrance::testing
