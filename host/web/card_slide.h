// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kestrance/cards/table_model.h"
#include "kestrance/game/deal_order.h"

namespace kestrance::web {

class CanvasRenderer;

// Cards slide to their places when the game moves them (a deal from the stock, a double-click,
// an undo or a redo, auto-finish, a key or a right-click), as in the desktop window: a drawing
// only. The game and the engine have the final table before a slide starts; the renderer draws
// the moving cards along a straight path over it, their real places shown as the table would
// look without them, until they land. The page times the slide and asks for its frames; cards
// dropped by hand, a new game and a new table size do not slide.
class CardSlide {
 public:
  CardSlide(CanvasRenderer& renderer, std::int32_t hdc) : renderer_(renderer), hdc_(hdc) {}

  enum class Slide : int { None = 0, GoesOn = 1, Started = 2 };
  // After every call that may have changed the table: the cards that moved since the table seen
  // last start to slide from where they were drawn (when `enabled`), and the table is the one
  // seen. newGame is a new deal or a resumed game.
  Slide tableChanged(const cards::TableModel& now, const game::DeckOrder& deck, bool newGame,
                     cards::Size tableSize, bool enabled);
  // The cards a release lets go where the player put them: they land there, with no slide.
  void droppedByHand(std::span<const cards::CardId> cards);
  // The moving cards drawn at `progress` (0 to 1) of the slide's time.
  void frame(const cards::TableModel& table, double progress);
  // Every moving card drawn at its place at once.
  void finish(const cards::TableModel& table);
  [[nodiscard]] bool isSliding() const noexcept { return !movers_.empty(); }

 private:
  struct Mover {
    cards::CardId id;
    double fromX, fromY, toX, toY;
  };
  struct Drawn {
    double x, y;
  };
  [[nodiscard]] Drawn drawnAt(const Mover& mover) const noexcept;
  // Each moving card where it is drawn now, handed to the renderer; what the cards covered
  // before and cover now is drawn afresh.
  void draw(const cards::TableModel& table, std::span<const cards::Rect> before);
  [[nodiscard]] std::vector<cards::Rect> drawnRects() const;

  CanvasRenderer& renderer_;
  std::int32_t hdc_;
  std::optional<cards::TableModel> shown_;  // the table as seen last
  std::optional<cards::Size> shownSize_;
  game::DeckOrder shownDeck_{};
  std::vector<cards::CardId> dropped_;
  std::vector<Mover> movers_;
  double eased_ = 0;  // how far along its path each card is drawn, 0 to 1
};

}  // namespace kestrance::web
