// SPDX-License-Identifier: MIT
#include "kestrance/cards/surface_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <utility>

#include "card_sprites.h"
#include "held_picture.h"
#include "sprite.h"

namespace kestrance::cards {

namespace {

// A picture where it goes on the surface: an id at its place, or the block in hand.
struct Layer {
  const Sprite* sprite;
  QPoint at;
};

// The layers of a table: every id that is shown at its place, and the block in hand.
constexpr std::size_t kMostLayers = kPlaceableIds + 1;

// Columns of a row that layers cover opaquely, as at most two spans: where a new span meets one
// it joins it, else it takes the place of the narrower if it is wider. Two, so that cards in
// the columns each side of a gap both count (a slide's card between two columns of the table).
struct Cover {
  std::array<Span, 2> spans{};

  void add(Span s) noexcept {
    if (s.isEmpty()) return;
    for (Span& c : spans) {
      if (!c.isEmpty() && s.begin <= c.end && c.begin <= s.end) {
        c = {std::min(c.begin, s.begin), std::max(c.end, s.end)};
        // Joined, it may meet the other one.
        Span& other = &c == &spans[0] ? spans[1] : spans[0];
        if (!other.isEmpty() && other.begin <= c.end && c.begin <= other.end) {
          c = {std::min(c.begin, other.begin), std::max(c.end, other.end)};
          other = {};
        }
        return;
      }
    }
    Span& narrower = widthOf(spans[0]) <= widthOf(spans[1]) ? spans[0] : spans[1];
    if (widthOf(s) > widthOf(narrower)) narrower = s;
  }
  [[nodiscard]] bool hides(int begin, int end) const noexcept {
    return std::any_of(spans.begin(), spans.end(),
                       [&](Span c) { return !c.isEmpty() && c.begin <= begin && end <= c.end; });
  }
  static int widthOf(Span s) noexcept { return s.isEmpty() ? 0 : s.end - s.begin; }
};

// Calls part(begin, end) for the pieces of [left, right) that lie outside the cover, left to
// right.
template <class Part>
void outside(int left, int right, const Cover& cover, const Part& part) {
  Span a = cover.spans[0];
  Span b = cover.spans[1];
  if (a.isEmpty()) std::swap(a, b);
  if (b.isEmpty()) return outside(left, right, a, part);
  // Both set, and apart (a span that meets another joins it): a left of b.
  if (b.begin < a.begin) std::swap(a, b);
  outside(left, std::min(right, b.begin), a, part);
  const int from = std::max(left, b.end);
  if (from < right) part(from, right);
}

// A piece of a row that a band of rows draws alike: felt (no layer), or a layer's columns.
struct Piece {
  const Layer* layer;  // nullptr: felt
  int begin;
  int end;
  bool solid;  // the layer's rows are opaque throughout these columns: a plain copy
};

// A piece as each row of its band draws it, moving down the band row by row.
struct Stroke {
  enum Kind : std::uint8_t { Felt, Copy, Draw };
  Kind kind;
  int column;        // the canvas's first column
  int count;         // pixels
  int sourceColumn;  // Felt: the felt's column; Draw: the sprite's column 0 on the canvas
  const std::uint32_t* source;  // Copy: this row's pixels
  std::size_t stride;           // Copy: from one row's pixels to the next's
  const Sprite* sprite;         // Draw: its runs, copied, filled and blended
  int spriteRow;                // Draw: this row's
};

// Where a region is composed: the surface's own image, or a picture of the region alone whose
// top-left pixel is the region's (origin) with the surface's felt under it.
struct Canvas {
  std::uint32_t* rows = nullptr;
  std::size_t stride = 0;  // in pixels
  QPoint origin;
};

Canvas canvasOf(QImage& image, QPoint origin) {
  return {reinterpret_cast<std::uint32_t*>(image.bits()),
          static_cast<std::size_t>(image.bytesPerLine()) / 4, origin};
}

// Composes one region of the surface afresh: felt, then the layers bottom to top. On each row a
// layer is drawn only outside the columns that the layers above it cover opaquely, and felt only
// outside those that any layer covers, so what the block in hand or a card lying on another hides
// is neither copied nor blended; a drag frame copies felt only where the block uncovered it.
// Rows come in bands in which no layer starts or ends and every layer keeps what it covers (a
// card's rows between its corners, or its corners' rows together): the pieces are worked out once
// a band, and each of its rows is then only their copies, fills and blends. A layer that those
// above it hide in all of the region's columns adds no piece and does not end a band.
// What a composition works in, kept from one to the next: only the parts a region's layers and
// bands use are set and read, so that clearing all of it (some 10 kB) is no fixed cost of every
// frame, however small its region.
struct Workspace {
  std::array<const Layer*, kMostLayers> layers{};
  std::array<Cover, kMostLayers> hidden{};
  std::array<bool, kMostLayers> shows{};
  std::array<Piece, 3 * (kMostLayers + 1)> pieces{};
  std::array<Stroke, 3 * (kMostLayers + 1)> strokes{};
};

void compose(const Canvas canvas, const Surface& surface, std::span<const Layer> all,
             const QRect& region, Workspace& work) {
  if (region.isEmpty()) return;
  auto& layers = work.layers;
  auto& hidden = work.hidden;
  auto& shows = work.shows;
  auto& pieces = work.pieces;
  auto& strokes = work.strokes;
  std::size_t count = 0;
  for (const Layer& layer : all) {
    if (region.intersects(QRect(layer.at, QSize(layer.sprite->width(), layer.sprite->height())))) {
      layers[count++] = &layer;
    }
  }
  const int ox = canvas.origin.x();
  const Surface::FeltRows felt = surface.feltRows();
  const int left = region.left();
  const int right = region.right() + 1;
  for (int y = region.top(); y <= region.bottom();) {
    // The band from y: until a layer that shows starts, ends or changes what it covers.
    int bandEnd = region.bottom() + 1;
    Cover cover;
    for (std::size_t k = count; k-- > 0;) {
      const Layer& layer = *layers[k];
      shows[k] = false;
      const int spriteRow = y - layer.at.y();
      if (spriteRow < 0) {
        bandEnd = std::min(bandEnd, layer.at.y());
        continue;
      }
      if (spriteRow >= layer.sprite->height()) continue;
      const int x = layer.at.x();
      const int begin = std::max(left, x);
      const int end = std::min(right, x + layer.sprite->width());
      // Hidden while the layers above keep what they cover, which ends the band first.
      if (cover.hides(begin, end)) continue;
      shows[k] = true;
      bandEnd = std::min(bandEnd, layer.at.y() + layer.sprite->bandUntil(spriteRow));
      hidden[k] = cover;
      const Span covers = layer.sprite->coverSpan(spriteRow);
      cover.add({std::max(left, covers.begin + x), std::min(right, covers.end + x)});
    }
    std::size_t n = 0;
    outside(left, right, cover, [&](int begin, int end) {
      pieces[n++] = {nullptr, begin, end, true};
    });
    for (std::size_t k = 0; k < count; ++k) {
      if (!shows[k]) continue;
      const Layer& layer = *layers[k];
      const int spriteRow = y - layer.at.y();
      const int x = layer.at.x();
      const bool solid = layer.sprite->isSolid(spriteRow);
      const Span opaque = layer.sprite->opaqueSpan(spriteRow);
      outside(std::max(left, x), std::min(right, x + layer.sprite->width()), hidden[k],
              [&](int begin, int end) {
                if (!solid) {
                  pieces[n++] = {&layer, begin, end, false};
                  return;
                }
                // A solid row has nothing outside its opaque span.
                begin = std::max(begin, x + opaque.begin);
                end = std::min(end, x + opaque.end);
                if (begin < end) pieces[n++] = {&layer, begin, end, true};
              });
    }
    // The band's pieces as the strokes of its first row, in the canvas's columns.
    for (std::size_t i = 0; i < n; ++i) {
      const Piece& piece = pieces[i];
      Stroke& stroke = strokes[i];
      stroke.column = piece.begin - ox;
      stroke.count = piece.end - piece.begin;
      if (piece.layer == nullptr) {
        stroke.kind = Stroke::Felt;
        stroke.sourceColumn = piece.begin;
        continue;
      }
      const int x = piece.layer->at.x();
      const int spriteRow = y - piece.layer->at.y();
      if (piece.solid && piece.layer->sprite->isShared()) {
        stroke.kind = Stroke::Copy;
        stroke.source = piece.layer->sprite->row(spriteRow) + (piece.begin - x);
        stroke.stride = piece.layer->sprite->stride();
      } else {
        stroke.kind = Stroke::Draw;
        stroke.sprite = piece.layer->sprite;
        stroke.spriteRow = spriteRow;
        stroke.sourceColumn = x - ox;
      }
    }
    std::uint32_t* row =
        canvas.rows + static_cast<std::size_t>(y - canvas.origin.y()) * canvas.stride;
    for (; y < bandEnd; ++y, row += canvas.stride) {
      const std::uint32_t* feltRow = felt(y);
      for (std::size_t i = 0; i < n; ++i) {
        Stroke& stroke = strokes[i];
        switch (stroke.kind) {
          case Stroke::Felt:
            copyPixels(row + stroke.column, feltRow + stroke.sourceColumn, stroke.count);
            break;
          case Stroke::Copy:
            copyPixels(row + stroke.column, stroke.source, stroke.count);
            stroke.source += stroke.stride;
            break;
          case Stroke::Draw:
            stroke.sprite->drawRow(row, stroke.spriteRow++, stroke.sourceColumn, stroke.column,
                                   stroke.column + stroke.count);
            break;
        }
      }
    }
  }
}

// The table rectangle whose pictures may reach into the given device pixels: a table pixel of
// margin for the rounding, and more where a table pixel is smaller than a device pixel.
Rect tableRectAround(const QRect& device, double scale) {
  const int margin = 1 + static_cast<int>(std::ceil(1 / scale));
  const int left = static_cast<int>(std::floor(device.x() / scale)) - margin;
  const int top = static_cast<int>(std::floor(device.y() / scale)) - margin;
  const int right = static_cast<int>(std::ceil((device.x() + device.width()) / scale)) + margin;
  const int bottom = static_cast<int>(std::ceil((device.y() + device.height()) / scale)) + margin;
  return {left, top, right - left, bottom - top};
}

// The layers of the cards shown at their table places that may reach into near, bottom first,
// less those skip names, written from out's start; how many.
template <class Skip>
std::size_t cardLayersNear(const TableModel& table, const Surface& surface, CardSprites& pictures,
                           const Rect& near, Skip skip, std::span<Layer> out) {
  std::size_t layers = 0;
  const auto order = table.zOrder();
  const auto places = table.placesInZOrder();
  for (std::size_t z = 0; z < order.size(); ++z) {
    const CardId id = order[z];
    const Point place = places[z];
    if (!cardRect(place).overlaps(near) || !table.isShownAtPlace(id) || skip(id)) continue;
    out[layers++] = {&pictures.of(table, id), surface.devicePointOf(place)};
  }
  return layers;
}

}  // namespace

// A card in flight covers most of each frame's region: it is drawn from its picture's own pixels,
// not from the compact sprite, until the flight ends.
struct InFlight {
  const Sprite* compact;
  Sprite whole;
};
// At most the longest run of cards in flight at once; more fly from their compact sprites.
constexpr std::size_t kMostInFlight = 13;

struct SurfaceRenderer::Sprites {
  HeldPicture held;
  std::array<Layer, kMostLayers> layers{};
  std::vector<InFlight> inFlight;
  std::unique_ptr<Workspace> work = std::make_unique<Workspace>();

  const Sprite& whole(const Sprite& compact) {
    if (compact.isShared()) return compact;
    for (const InFlight& card : inFlight) {
      if (card.compact == &compact) return card.whole;
    }
    if (inFlight.size() == kMostInFlight) return compact;
    if (inFlight.capacity() < kMostInFlight) inFlight.reserve(kMostInFlight);
    return inFlight.emplace_back(InFlight{&compact, Sprite(compact.toImage())}).whole;
  }
};

SurfaceRenderer::SurfaceRenderer() : deck_(drawnDeck()), sprites_(std::make_unique<Sprites>()) {}
SurfaceRenderer::~SurfaceRenderer() = default;

std::shared_ptr<SurfaceRenderer> SurfaceRenderer::shared() {
  static const auto renderer = std::make_shared<SurfaceRenderer>();
  return renderer;
}

CardSprites& SurfaceRenderer::picturesFor(double scale) {
  const auto found = std::find_if(pictures_.begin(), pictures_.end(), [scale](const auto& p) {
    return std::abs(p->scale() - scale) < 1e-9;
  });
  if (found != pictures_.end()) {
    // The most recently used first.
    std::rotate(pictures_.begin(), found, found + 1);
    return *pictures_.front();
  }
  // The pictures of the scale drawn at longest ago go: a zoom changed to and fro keeps its
  // pictures, a long run of zooms does not keep them all.
  constexpr std::size_t kScalesKept = 3;
  if (pictures_.size() >= kScalesKept) {
    pictures_.pop_back();
    // The held block's picture and the cards in flight may have been made from them.
    sprites_->held = HeldPicture();
    sprites_->inFlight.clear();
  }
  pictures_.insert(pictures_.begin(), std::make_unique<CardSprites>(scale, deck_));
  return *pictures_.front();
}

void SurfaceRenderer::setDeck(std::shared_ptr<const Deck> deck) {
  if (!deck) deck = drawnDeck();
  if (deck == deck_) return;
  deck_ = std::move(deck);
  pictures_.clear();
  // The held block's picture was made from the old pictures.
  sprites_ = std::make_unique<Sprites>();
  forgetShownTables();
}

void SurfaceRenderer::paint(Surface& surface, const TableModel& table, const Damage& damage) {
  if (damage.isEmpty()) return;
  CardSprites& pictures = picturesFor(surface.scale());
  const bool whole = damage.everything() || surface.shownTable() != &table;
  std::array<QRect, Damage::kCapacity> regions{};
  std::size_t count = 0;
  QRect bounds;
  if (whole) {
    regions[count++] = surface.image().rect();
  } else {
    for (const Rect& r : damage.rects()) regions[count++] = surface.deviceRectOf(r);
  }
  for (std::size_t i = 0; i < count; ++i) bounds = bounds.united(regions[i]);

  // The layers that may reach into the damage: ids found by their table places first, before
  // any rounding to device pixels, then the block in hand.
  const Rect near = tableRectAround(bounds, surface.scale());
  std::size_t layers = cardLayersNear(
      table, surface, pictures, near, [](CardId) { return false; }, sprites_->layers);
  if (table.held().isLifted()) {
    sprites_->layers[layers++] = {&sprites_->held.of(table, surface, pictures),
                                  surface.devicePointOf(table.held().place())};
  }
  const std::span<const Layer> all(sprites_->layers.data(), layers);
  const Canvas canvas = canvasOf(surface.image(), {0, 0});
  for (std::size_t i = 0; i < count; ++i)
    compose(canvas, surface, all, regions[i], *sprites_->work);
  if (whole) surface.setShownTable(&table);
  for (std::size_t i = 0; i < count; ++i) surface.reportChanged(regions[i]);
}

QRect SurfaceRenderer::paintInFlight(const Surface& surface, const TableModel& table,
                                     std::span<const CardInFlight> flying,
                                     std::span<const QRect> region, QImage& target) {
  QRect bounds;
  for (const QRect& r : region) bounds |= r.intersected(surface.image().rect());
  if (bounds.isEmpty()) return {};
  if (target.width() < bounds.width() || target.height() < bounds.height() ||
      target.format() != surface.image().format()) {
    target = QImage(bounds.size().expandedTo(target.size()), surface.image().format());
  }
  CardSprites& pictures = picturesFor(surface.scale());
  const auto isFlying = [&](CardId id) {
    return std::any_of(flying.begin(), flying.end(),
                       [id](const CardInFlight& card) { return card.id == id; });
  };
  // The table without the cards in flight, then those cards above it where they are drawn now.
  const Rect near = tableRectAround(bounds, surface.scale());
  std::size_t layers = cardLayersNear(table, surface, pictures, near, isFlying, sprites_->layers);
  for (const CardInFlight& card : flying) {
    if (!isPlaceable(card.id) || layers == sprites_->layers.size()) continue;
    sprites_->layers[layers++] = {&sprites_->whole(pictures.of(table, card.id)), card.at};
  }
  const Canvas canvas = canvasOf(target, bounds.topLeft());
  const std::span<const Layer> all(sprites_->layers.data(), layers);
  for (const QRect& r : region)
    compose(canvas, surface, all, r.intersected(bounds), *sprites_->work);
  return bounds;
}

void SurfaceRenderer::endFlight() { sprites_->inFlight.clear(); }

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
  CardSprites& pictures = picturesFor(surface->scale());
  const QRect area(surface->devicePointOf(place), pictures.size());
  // Painted over what lies there, on felt, as the empty pile's picture hides the pile.
  surface->showFelt(area);
  pictures.symbol(picture).drawOn(surface->image(), area.topLeft());
  surface->reportChanged(area.intersected(surface->image().rect()));
}

void SurfaceRenderer::printCard(std::int32_t hdc, const TableModel& table, CardId id,
                                std::span<const Point> places) {
  Surface* surface = surfaceFor(hdc);
  if (surface == nullptr || places.empty() || !isPlaceable(id)) return;
  CardSprites& pictures = picturesFor(surface->scale());
  const Sprite& picture = pictures.of(table, id);
  QRect printed;
  for (const Point p : places) {
    const QRect area(surface->devicePointOf(p), pictures.size());
    picture.drawOn(surface->image(), area.topLeft());
    printed = printed.united(area);
  }
  surface->reportChanged(printed.intersected(surface->image().rect()));
}

bool SurfaceRenderer::paintsOn(std::int32_t hdc) const { return surfaceFor(hdc) != nullptr; }

std::optional<Size> SurfaceRenderer::tableSize(std::int32_t hdc) const {
  if (const Surface* surface = surfaceFor(hdc)) return surface->tableSize();
  return std::nullopt;
}

}  // namespace kestrance::cards
