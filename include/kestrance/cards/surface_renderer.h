// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kestrance/cards/deck.h"
#include "kestrance/cards/surface.h"
#include "kestrance/cards/table_model.h"
#include "kestrance/cards/table_renderer.h"

namespace kestrance::cards {

class CardSprites;

// Draws tables on the surfaces registered by hdc (surface.h). A damaged region is composed afresh
// from the felt and the pictures of the ids that reach into it, in z-order, so a drag frame
// repaints only where the block was and is. Card pictures are drawn from the deck once per scale
// (zoom times device pixel ratio) with Qt's QPainter and kept compact (the pictures of the three
// scales last drawn at); composing copies and fills their opaque pixels and blends only their
// edges, and the block in hand is composed once when it is lifted: nothing that it covers is
// copied or blended.
class SurfaceRenderer final : public TableRenderer {
 public:
  SurfaceRenderer();
  ~SurfaceRenderer() override;

  // The renderer that the card engines of this process use by default.
  static std::shared_ptr<SurfaceRenderer> shared();

  void show(std::int32_t hdc, const TableModel& table, const Damage& damage) override;
  void paintPicture(std::int32_t hdc, SymbolPicture picture, Point place) override;
  void printCard(std::int32_t hdc, const TableModel& table, CardId id,
                 std::span<const Point> places) override;
  [[nodiscard]] std::optional<Size> tableSize(std::int32_t hdc) const override;
  [[nodiscard]] bool paintsOn(std::int32_t hdc) const override;

  // The deck the cards are drawn from; the drawn deck until a host chooses another. A new deck
  // drops the pictures of the old one, and every registered surface is repainted whole at its
  // next drawing call (CardEngineObject::repaint(hdc) shows the new deck at once).
  void setDeck(std::shared_ptr<const Deck> deck);
  [[nodiscard]] const Deck& deck() const noexcept { return *deck_; }

  // The same on a surface in hand, for hosts that render without registering one.
  void paint(Surface& surface, const TableModel& table, const Damage& damage);
  void paintAll(Surface& surface, const TableModel& table);

  // A card drawn away from its place: at a device pixel of the surface, above every other.
  struct CardInFlight {
    CardId id = 0;
    QPoint at;
  };
  // One frame of cards on their way over the table, for a region of the surface's device pixels
  // (rectangles; where two overlap, that part is composed twice): the table as the model has it but
  // for the cards in flight, composed into target, whose (0, 0) is the top-left pixel of the
  // region's bounding rectangle (returned; a target too small for it is made again, large enough).
  // Only the region is composed, from the kept pictures; the surface is not touched. The cards in
  // flight are drawn from full pictures of their own, made at their first frame and kept until
  // endFlight.
  QRect paintInFlight(const Surface& surface, const TableModel& table,
                      std::span<const CardInFlight> flying, std::span<const QRect> region,
                      QImage& target);
  // Lets go of what frames of cards in flight kept: call it when the cards have landed.
  void endFlight();

 private:
  CardSprites& picturesFor(double scale);

  std::shared_ptr<const Deck> deck_;
  std::vector<std::unique_ptr<CardSprites>> pictures_;  // by scale, the last used first
  // The sprites of the pictures and the picture of the block in hand (surface_renderer.cpp).
  struct Sprites;
  std::unique_ptr<Sprites> sprites_;
};

}  // namespace kestrance::cards
