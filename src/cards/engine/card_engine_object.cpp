// SPDX-License-Identifier: MIT
#include "kestrance/cards/card_engine_object.h"

#include <stdexcept>
#include <utility>

#include "kestrance/automation/conversions.h"
#include "kestrance/automation/errors.h"
#include "kestrance/game/engine_method_table.h"

namespace kestrance::cards {

namespace {

using automation::ErrorNumber;
using automation::raise;
using automation::toBool;
using automation::toDouble;
using automation::toInt16;
using automation::toInt32;
using automation::Value;

// Our engine numbers its methods as the contract's operations, from dispatch id 1.
using Method = game::Operation;

// Headless, the winning display still runs its course, on a table of an 800-pixel screen.
constexpr Size kHeadlessTable{800, 600};

CardId idArg(const Value& v) {
  // Conversion comes first, so a value that does not convert raises the conversion's own error,
  // and only a converted number is tested as an id.
  const auto id = toInt16(v);
  if (!isKnownId(id)) raise(ErrorNumber::InvalidProcedureCall);
  return id;
}

SymbolPicture pictureArg(const Value& v) {
  const auto picture = toInt16(v);
  if (!isSymbolPicture(picture)) raise(ErrorNumber::InvalidProcedureCall);
  return static_cast<SymbolPicture>(picture);
}

Point placeArg(const Value& x, const Value& y) { return {toInt16(x), toInt16(y)}; }

// Pointer positions keep their fractions, whereas placeArg converts to whole 16-bit coordinates.
PointF pointerArg(const Value& x, const Value& y) { return {toDouble(x), toDouble(y)}; }

// The first count entries of the caller's array, from its lower bound.
std::span<const CardId> blockArg(const Value& cards, const Value& count) {
  // as_const accepts only an lvalue and selects the read-only entries, so the span views the array
  // itself and must not outlive it.
  const auto entries = std::as_const(automation::toInt16Array(cards)).entries();
  const auto n = toInt16(count);
  // A negative count has to be refused before the cast to size_t, which would turn it into a huge
  // number. For an array of 3 entries, counts 0 to 3 pass, 0 giving an empty block, and 4 raises
  // SubscriptOutOfRange.
  if (n < 0) raise(ErrorNumber::InvalidProcedureCall);
  if (static_cast<std::size_t>(n) > entries.size()) raise(ErrorNumber::SubscriptOutOfRange);
  return entries.first(static_cast<std::size_t>(n));
}

Value flag(bool b) { return Value(automation::asFlag(b)); }

}  // namespace

CardEngineObject::CardEngineObject(std::shared_ptr<TableRenderer> renderer)
    : renderer_(std::move(renderer)) {}

CardEngineObject::~CardEngineObject() = default;

const automation::MethodTable& CardEngineObject::methods() {
  // Built on the first call and shared by all engine objects; the language makes this
  // initialization happen once even when threads race to it.
  static const automation::MethodTable table = game::ourEngineMethodTable();
  return table;
}

automation::DispId CardEngineObject::idOfName(std::string_view name) const {
  return methods().idOfName(name);
}

automation::Value CardEngineObject::invoke(automation::DispId id, std::span<Value> args) {
  // The contract's own table, read in place: the check of every call is an index and a compare.
  const auto index = static_cast<std::size_t>(id) - 1;
  // Id 1 is index 0. An id of 0 would wrap to the largest index, so the lower bound is tested on
  // the id itself.
  if (id < 1 || index >= game::kOperationCount) raise(ErrorNumber::NotSupported);
  // call reads args by fixed position without looking at the size, so the exact count must be
  // settled here.
  if (game::kOperations[index].arity != args.size()) raise(ErrorNumber::WrongArgumentCount);
  // The model reports bad arguments in its own terms; here they become the runtime's errors.
  try {
    // Only the two exception types below are translated; others leave as they were thrown.
    return call(id, args);
  } catch (const std::invalid_argument&) {
    raise(ErrorNumber::InvalidProcedureCall);
  } catch (const std::overflow_error&) {
    raise(ErrorNumber::Overflow);
  }
}

// Operations that take an hdc convert it first, so a bad one raises before the model changes, and
// they end by painting through show. The others take no hdc and paint nothing themselves; a change
// they make can reach the screen only with a later paint.
Value CardEngineObject::call(automation::DispId id, std::span<Value> args) {
  switch (game::operationOfOurDispId(id)) {
    case Method::SetDefaultValues:
      model_.newDeal();
      return {};
    case Method::DealSymbol: {
      const auto hdc = toInt32(args[0]);
      // C++ does not fix the order in which these arguments are converted, so with two bad ones
      // either error may be raised. The model is called only after all have passed.
      model_.dealSymbol(idArg(args[1]), pictureArg(args[2]), placeArg(args[3], args[4]));
      show(hdc);
      return {};
    }
    case Method::DrawSymbol: {
      const auto hdc = toInt32(args[0]);
      const auto picture = pictureArg(args[1]);
      const auto place = placeArg(args[2], args[3]);
      // Pending changes are painted first, so that they cannot cover the picture. The picture goes
      // straight to the renderer and the model is not told of it.
      show(hdc);
      if (renderer_) renderer_->paintPicture(hdc, picture, place);
      return {};
    }
    case Method::DealCard: {
      const auto hdc = toInt32(args[0]);
      model_.dealCard(idArg(args[1]), placeArg(args[2], args[3]));
      show(hdc);
      return {};
    }
    case Method::RemoveCard: {
      const auto hdc = toInt32(args[0]);
      model_.removeCard(idArg(args[1]));
      show(hdc);
      return {};
    }
    case Method::SetUser3:
      model_.setUser3(idArg(args[0]), toInt16(args[1]));
      return {};
    case Method::SetUser4:
      model_.setUser4(idArg(args[0]), toInt16(args[1]));
      return {};
    case Method::GetUser3:
      return Value(model_.state(idArg(args[0])).user3);
    case Method::GetUser4:
      return Value(model_.state(idArg(args[0])).user4);
    case Method::SetCardStatus:
      model_.setFaceUp(idArg(args[0]), toBool(args[1]));
      return {};
    case Method::GetCardStatus:
      return flag(model_.state(idArg(args[0])).faceUp);
    case Method::SetCardDisabled:
      model_.setDisabled(idArg(args[0]), toBool(args[1]));
      return {};
    case Method::SetCardIsBlocked:
      model_.setBlocked(idArg(args[0]), toBool(args[1]));
      return {};
    case Method::GetCardIsBlocked:
      return flag(model_.state(idArg(args[0])).blocked);
    case Method::GetCardValue:
      // Value, suit and colour follow from the id alone, without the model's state.
      return Value(cardValue(idArg(args[0])));
    case Method::GetCardSuit:
      return Value(cardSuit(idArg(args[0])));
    case Method::GetCardColor:
      return Value(static_cast<std::int16_t>(cardColour(idArg(args[0]))));
    case Method::GetCardX:
      return Value(static_cast<std::int16_t>(model_.state(idArg(args[0])).place.x));
    case Method::GetCardY:
      return Value(static_cast<std::int16_t>(model_.state(idArg(args[0])).place.y));
    case Method::InitDrag: {
      const auto hdc = toInt32(args[0]);
      const CardId pressed = model_.press(pointerArg(args[1], args[2]));
      show(hdc);
      return Value(pressed);
    }
    case Method::BlockDrag: {
      const auto hdc = toInt32(args[0]);
      model_.dragBlock(blockArg(args[1], args[2]), pointerArg(args[3], args[4]));
      show(hdc);
      return {};
    }
    case Method::EndBlockDrag: {
      const auto hdc = toInt32(args[0]);
      // The answer is held while show paints the table as the drop left it.
      const CardId target =
          model_.dropBlock(blockArg(args[1], args[2]), pointerArg(args[3], args[4]));
      show(hdc);
      return Value(target);
    }
    case Method::ReturnBlockDrag: {
      const auto hdc = toInt32(args[0]);
      model_.layBlock(blockArg(args[1], args[2]), placeArg(args[3], args[4]));
      show(hdc);
      return {};
    }
    case Method::WinSequence: {
      const auto hdc = toInt32(args[0]);
      // No renderer, or one that has no size for this hdc, gives the headless size.
      const auto bounds = renderer_ ? renderer_->tableSize(hdc) : std::nullopt;
      model_.startWinDisplay(bounds.value_or(kHeadlessTable));
      // tickWinDisplay receives no hdc, so the one used here is remembered for its painting.
      winHdc_ = hdc;
      show(hdc);
      return {};
    }
    // Not an operation; it leaves the switch and raises like an unknown id.
    case Method::Count:
      break;
  }
  raise(ErrorNumber::NotSupported);
}

void CardEngineObject::show(std::int32_t hdc) {
  // Where nothing is painted, nothing is tracked; the first drawing call that paints again shows
  // the whole table.
  const bool paints = renderer_ && renderer_->paintsOn(hdc);
  // Set before the early return, so tracking also goes off when this hdc is not painted on.
  model_.setDamageTracking(paints);
  if (!paints || model_.pendingDamage().isEmpty()) return;
  // Taking the damage hands it to this one paint, so the next call does not show it again.
  const Damage damage = model_.takeDamage();
  renderer_->show(hdc, model_, damage);
}

// Makes one step of the winning display and returns true while more remain. The last step is
// painted too, but returns false, as does a call when no display is running.
bool CardEngineObject::tickWinDisplay() {
  if (!model_.winDisplay().isRunning()) return false;
  const WinStep step = model_.advanceWinDisplay();
  // The table is brought up to date before the card's prints go on, or it could paint over them.
  show(winHdc_);
  if (renderer_ && step.card != kNoId && step.printCount > 0) {
    renderer_->printCard(winHdc_, model_, step.card, step.trail());
  }
  return !model_.winDisplay().hasFinished();
}

void CardEngineObject::repaint(std::int32_t hdc) {
  Damage everything;
  everything.addEverything();
  // Since everything is painted, the pending damage that the other overload discards loses
  // nothing.
  repaint(hdc, everything);
}

void CardEngineObject::repaint(std::int32_t hdc, const Damage& damage) {
  model_.setDamageTracking(renderer_ && renderer_->paintsOn(hdc));
  // The result is dropped on purpose: only the damage passed in is painted, so it must cover
  // whatever is out of date on the screen.
  model_.takeDamage();
  if (!renderer_ || damage.isEmpty()) return;
  renderer_->show(hdc, model_, damage);
}

}  // namespace kestrance::cards
