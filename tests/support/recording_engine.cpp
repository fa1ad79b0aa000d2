#include "recording_engine.h"

#include <algorithm>
#include <sstream>

#include "kestrance/automation/conversions.h"
#include "kestrance/automation/errors.h"

namespace kestrance::testing {

namespace {

using automation::Value;
using automation::ValueKind;

enum Op : automation::DispId {
  SetDefaultValues = 1,
  DealSymbol,
  DrawSymbol,
  DealCard,
  RemoveCard,
  SetUser3,
  SetUser4,
  GetUser3,
  GetUser4,
  SetCardStatus,
  GetCardStatus,
  SetCardDisabled,
  SetCardIsBlocked,
  GetCardIsBlocked,
  GetCardValue,
  GetCardSuit,
  GetCardColor,
  GetCardX,
  GetCardY,
  InitDrag,
  BlockDrag,
  EndBlockDrag,
  ReturnBlockDrag,
  WinSequence
};

const automation::MethodTable& table() {
  static const automation::MethodTable methods{
      {"SetDefaultValues", SetDefaultValues, 0},
      {"DealSymbol", DealSymbol, 5},
      {"DrawSymbol", DrawSymbol, 4},
      {"DealCard", DealCard, 4},
      {"RemoveCard", RemoveCard, 2},
      {"SetUser3", SetUser3, 2},
      {"SetUser4", SetUser4, 2},
      {"GetUser3", GetUser3, 1},
      {"GetUser4", GetUser4, 1},
      {"SetCardStatus", SetCardStatus, 2},
      {"GetCardStatus", GetCardStatus, 1},
      {"SetCardDisabled", SetCardDisabled, 2},
      {"SetCardIsBlocked", SetCardIsBlocked, 2},
      {"GetCardIsBlocked", GetCardIsBlocked, 1},
      {"GetCardValue", GetCardValue, 1},
      {"GetCardSuit", GetCardSuit, 1},
      {"GetCardColor", GetCardColor, 1},
      {"GetCardX", GetCardX, 1},
      {"GetCardY", GetCardY, 1},
      {"InitDrag", InitDrag, 3},
      {"BlockDrag", BlockDrag, 5},
      {"EndBlockDrag", EndBlockDrag, 5},
      {"ReturnBlockDrag", ReturnBlockDrag, 5},
      {"WinSequence", WinSequence, 1},
  };
  return methods;
}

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

void RecordingEngine::failOn(std::string name, int nth, std::int32_t number) {
  failName_ = std::move(name);
  failNth_ = nth;
  failNumber_ = number;
}

RecordingEngine::IdState& RecordingEngine::state(std::int16_t id) { return ids_[id]; }

const RecordingEngine::IdState& RecordingEngine::state(std::int16_t id) const {
  static const IdState none;
  const auto it = ids_.find(id);
  return it == ids_.end() ? none : it->second;
}

std::int16_t RecordingEngine::valueOf(std::int16_t id) {
  return id >= 1 && id <= 52 ? static_cast<std::int16_t>((id - 1) % 13 + 1) : 0;
}
std::int16_t RecordingEngine::suitOf(std::int16_t id) {
  return id >= 1 && id <= 52 ? static_cast<std::int16_t>((id - 1) / 13) : 9;
}
std::int16_t RecordingEngine::colorOf(std::int16_t id) {
  if (id < 1 || id > 52) return 9;
  const int suit = suitOf(id);
  return suit == 1 || suit == 2 ? 1 : 0;
}

Value RecordingEngine::invoke(automation::DispId id, std::span<Value> args) {
  const auto& method = table().check(id, args.size());
  std::string line(method.name);
  line += '(';
  for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + show(args[i]);
  line += ')';
  calls.push_back(std::move(line));

  const std::string name(method.name);
  if (failName_ && *failName_ == name && ++seen_[name] == failNth_) {
    automation::raise(failNumber_, "injected failure of " + name);
  }

  using automation::asFlag;
  using automation::toBool;
  using automation::toDouble;
  using automation::toInt16;
  const auto arg16 = [&](std::size_t i) { return toInt16(args[i]); };
  switch (id) {
    case SetDefaultValues:
      for (auto& [key, s] : ids_) s.disabled = s.blocked = false;
      return {};
    case DealSymbol: {
      auto& s = ids_[arg16(1)];
      s.placed = true;
      s.x = toDouble(args[3]);
      s.y = toDouble(args[4]);
      return {};
    }
    case DealCard: {
      auto& s = ids_[arg16(1)];
      s.placed = true;
      s.x = toDouble(args[2]);
      s.y = toDouble(args[3]);
      return {};
    }
    case RemoveCard:
      ids_[arg16(1)].placed = false;
      return {};
    case SetUser3:
      ids_[arg16(0)].user3 = arg16(1);
      return {};
    case SetUser4:
      ids_[arg16(0)].user4 = arg16(1);
      return {};
    case GetUser3:
      return state(arg16(0)).user3;
    case GetUser4:
      return state(arg16(0)).user4;
    case SetCardStatus:
      ids_[arg16(0)].faceUp = toBool(args[1]);
      return {};
    case GetCardStatus:
      return asFlag(state(arg16(0)).faceUp);
    case SetCardDisabled:
      ids_[arg16(0)].disabled = toBool(args[1]);
      return {};
    case SetCardIsBlocked:
      ids_[arg16(0)].blocked = toBool(args[1]);
      return {};
    case GetCardIsBlocked:
      return asFlag(state(arg16(0)).blocked);
    case GetCardValue:
      return valueOf(arg16(0));
    case GetCardSuit:
      return suitOf(arg16(0));
    case GetCardColor:
      return colorOf(arg16(0));
    // Places are whole pixels, as a card engine keeps them.
    case GetCardX:
      return automation::roundToInt16(state(arg16(0)).x);
    case GetCardY:
      return automation::roundToInt16(state(arg16(0)).y);
    case InitDrag: {
      if (initDragResults.empty()) return std::int16_t{0};
      const auto r = initDragResults.front();
      initDragResults.pop_front();
      return r;
    }
    case EndBlockDrag: {
      if (endBlockDragResults.empty()) return std::int16_t{0};
      const auto r = endBlockDragResults.front();
      endBlockDragResults.pop_front();
      return r;
    }
    case ReturnBlockDrag: {
      auto& cards = automation::toInt16Array(args[1]);
      const auto n = arg16(2);
      const double x = toDouble(args[3]);
      const double y = toDouble(args[4]);
      for (std::int16_t k = 0; k < n; ++k) {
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
