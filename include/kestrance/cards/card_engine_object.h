// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "kestrance/automation/object.h"
#include "kestrance/automation/value.h"
#include "kestrance/cards/table_model.h"
#include "kestrance/cards/table_renderer.h"

namespace kestrance::cards {

// The process's own renderer: the one that draws on the surfaces hosts register by hdc when the
// engine is built with Qt, else none (the engine then keeps its table and draws nothing).
std::shared_ptr<TableRenderer> defaultTableRenderer();

// The card engine "QCard.Class1" as an object called late, by method name. Each method converts
// its arguments as the automation runtime does (by value or by reference alike), works on the
// table model and has the renderer show what changed on the hdc's surface.
//
// Errors: an id that is neither 0, a card (1 to 52) nor a slot symbol (114 to 126), a write to
// id 0, a picture other than 0, 1 or 3, a negative block count or a block that names an id twice
// raise 5 "Invalid procedure call or argument"; a block count beyond the array raises 9; a number
// or place outside 16-bit range raises 6; a wrong number of arguments raises 450.
class CardEngineObject final : public automation::Object {
 public:
  explicit CardEngineObject(std::shared_ptr<TableRenderer> renderer = defaultTableRenderer());
  ~CardEngineObject() override;

  [[nodiscard]] automation::DispId idOfName(std::string_view name) const override;
  automation::Value invoke(automation::DispId id, std::span<automation::Value> args) override;

  // The table, for hosts that read it directly (a bot, a state dump) and for tests.
  [[nodiscard]] TableModel& model() noexcept { return model_; }
  [[nodiscard]] const TableModel& model() const noexcept { return model_; }

  // One tick of the winning display on the hdc it was started on. Returns true while cards are
  // still flying; false once all have flown or when no display runs.
  bool tickWinDisplay();
  // Shows the whole table on the hdc's surface, e.g. after the host registered a new one.
  void repaint(std::int32_t hdc);
  // Shows only the damaged parts on the hdc's surface: after changes made where nothing was
  // drawn, when the caller knows what they changed (see damageBetween).
  void repaint(std::int32_t hdc, const Damage& damage);

  [[nodiscard]] static const automation::MethodTable& methods();

 private:
  automation::Value call(automation::DispId id, std::span<automation::Value> args);
  void show(std::int32_t hdc);

  std::shared_ptr<TableRenderer> renderer_;
  TableModel model_;
  std::int32_t winHdc_ = 0;
};

}  // namespace kestrance::cards
