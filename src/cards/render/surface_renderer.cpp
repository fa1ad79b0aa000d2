#include "kestrance/cards/surface_renderer.h"

#include <QPainter>
#include <cmath>

#include "card_pictures.h"

namespace kestrance::cards {

namespace {

// What the table shows for an id at its place (or in the hand).
const QImage& pictureOf(CardPictures& pictures, const TableModel& table, CardId id) {
  const IdState& s = table.state(id);
  if (isSymbol(id)) return pictures.symbol(s.picture);
  return s.faceUp ? pictures.face(id) : pictures.back();
}

// Composes one region of the surface afresh: felt, then every id reaching into it bottom to top,
// then the block in hand.
void compose(QPainter& painter, Surface& surface, CardPictures& pictures, const TableModel& table,
             const QRect& region) {
  if (region.isEmpty()) return;
  painter.setClipRect(region);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(region.topLeft(), surface.felt(), region);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QSize size = pictures.size();
  for (const CardId id : table.zOrder()) {
    if (!table.isShownAtPlace(id)) continue;
    const QPoint at = surface.devicePointOf(table.state(id).place);
    if (!region.intersects(QRect(at, size))) continue;
    painter.drawImage(at, pictureOf(pictures, table, id));
  }
  const HeldBlock& held = table.held();
  const auto cards = held.cards();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const QPoint at = surface.devicePointOf(held.placeOf(i));
    if (!region.intersects(QRect(at, size))) continue;
    painter.drawImage(at, pictureOf(pictures, table, cards[i]));
  }
}

}  // namespace

SurfaceRenderer::SurfaceRenderer() = default;
SurfaceRenderer::~SurfaceRenderer() = default;

std::shared_ptr<SurfaceRenderer> SurfaceRenderer::shared() {
  static const auto renderer = std::make_shared<SurfaceRenderer>();
  return renderer;
}

CardPictures& SurfaceRenderer::picturesFor(double scale) {
  for (const auto& p : pictures_) {
    if (std::abs(p->scale() - scale) < 1e-9) return *p;
  }
  pictures_.push_back(std::make_unique<CardPictures>(scale));
  return *pictures_.back();
}

void SurfaceRenderer::paint(Surface& surface, const TableModel& table, const Damage& damage) {
  if (damage.isEmpty()) return;
  CardPictures& pictures = picturesFor(surface.scale());
  QPainter painter(&surface.image());
  if (damage.everything() || surface.shownTable() != &table) {
    const QRect all = surface.image().rect();
    compose(painter, surface, pictures, table, all);
    surface.setShownTable(&table);
    painter.end();
    surface.reportChanged(all);
    return;
  }
  std::array<QRect, Damage::kCapacity> regions{};
  std::size_t count = 0;
  for (const Rect& r : damage.rects()) {
    regions[count] = surface.deviceRectOf(r);
    compose(painter, surface, pictures, table, regions[count]);
    ++count;
  }
  painter.end();
  for (std::size_t i = 0; i < count; ++i) surface.reportChanged(regions[i]);
}

void SurfaceRenderer::paintAll(Surface& surface, const TableModel& table) {
  Damage everything;
  everything.addEverything();
  paint(surface, table, everything);
}

void SurfaceRenderer::show(std::int32_t hdc, const TableModel& table, const Damage& damage) {
  if (Surface* surface = surfaceFor(hdc)) paint(*surface, table, damage);
}

void SurfaceRenderer::paintPicture(std::int32_t hdc, SymbolPicture picture, Point place) {
  Surface* surface = surfaceFor(hdc);
  if (surface == nullptr) return;
  CardPictures& pictures = picturesFor(surface->scale());
  const QRect area(surface->devicePointOf(place), pictures.size());
  {
    // Painted over what lies there, on felt, as the empty pile's picture hides the pile.
    QPainter painter(&surface->image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), surface->felt(), area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(area.topLeft(), pictures.symbol(picture));
  }
  surface->reportChanged(area.intersected(surface->image().rect()));
}

void SurfaceRenderer::printCard(std::int32_t hdc, const TableModel& table, CardId id,
                                std::span<const Point> places) {
  Surface* surface = surfaceFor(hdc);
  if (surface == nullptr || places.empty() || !isPlaceable(id)) return;
  CardPictures& pictures = picturesFor(surface->scale());
  const QImage& picture = pictureOf(pictures, table, id);
  QRect printed;
  {
    QPainter painter(&surface->image());
    for (const Point p : places) {
      const QRect area(surface->devicePointOf(p), pictures.size());
      painter.drawImage(area.topLeft(), picture);
      printed = printed.united(area);
    }
  }
  surface->reportChanged(printed.intersected(surface->image().rect()));
}

std::optional<Size> SurfaceRenderer::tableSize(std::int32_t hdc) const {
  if (const Surface* surface = surfaceFor(hdc)) return surface->tableSize();
  return std::nullopt;
}

}  // namespace kestrance::cards
