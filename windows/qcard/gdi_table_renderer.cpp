// SPDX-License-Identifier: MIT
#include "qcard/gdi_table_renderer.h"

#include <windows.h>

#include "qcard/card_painter.h"

namespace kestrance::windows {

namespace {

using cards::CardId;
using cards::Point;

// Turns the table model into pixels on the context that a 32-bit handle names. show() passes each
// damaged region to showArea(), which composes felt, then the placed cards in z-order, then the
// held block, and copies the result at once. paintPicture() and printCard() draw directly on the
// target instead. The public methods all resolve their handle through deviceContextOf(), and
// paintId() chooses between slot picture, face and back, testing for a symbol first.
void paintId(HDC dc, const cards::TableModel& table, CardId id, Point place) {
  const cards::IdState& state = table.state(id);
  if (cards::isSymbol(id)) {
    paintSymbol(dc, state.picture, place);
  } else if (state.faceUp) {
    paintCardFace(dc, id, place);
  } else {
    paintCardBack(dc, place);
  }
}

// The comparisons are strict, so a card that merely abuts the area, its right() equal to
// area.left, is not painted.
bool touches(const cards::Rect& card, const RECT& area) {
  return card.x < area.right && area.left < card.right() && card.y < area.bottom &&
         area.top < card.bottom();
}

// Composes the area of the table off-screen, in table coordinates, and copies it to the target.
void showArea(HDC target, const cards::TableModel& table, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  HDC composed = CreateCompatibleDC(target);
  if (composed == nullptr) return;
  // Made from the target, because the new memory context still holds a monochrome bitmap.
  HBITMAP picture = CreateCompatibleBitmap(target, width, height);
  if (picture == nullptr) {
    DeleteDC(composed);
    return;
  }
  HGDIOBJ previous = SelectObject(composed, picture);
  // Shifts the origin so that the painters can keep using table coordinates: for an area starting
  // at (300, 200), that point lands on the bitmap's pixel (0, 0).
  SetViewportOrgEx(composed, -area.left, -area.top, nullptr);

  paintFelt(composed, area);
  for (const CardId id : table.zOrder()) {
    if (!table.isShownAtPlace(id)) continue;
    const Point place = table.state(id).place;
    if (touches(cards::cardRect(place), area)) paintId(composed, table, id, place);
  }
  // The held block comes last so that it lies over all the other cards.
  const cards::HeldBlock& held = table.held();
  const auto block = held.cards();
  for (std::size_t i = 0; i < block.size(); ++i) {
    const Point place = held.placeOf(i);
    if (touches(cards::cardRect(place), area)) paintId(composed, table, block[i], place);
  }

  BitBlt(target, area.left, area.top, width, height, composed, area.left, area.top, SRCCOPY);
  SelectObject(composed, previous);
  DeleteObject(picture);
  DeleteDC(composed);
}

}  // namespace

HDC deviceContextOf(std::int32_t hdc) noexcept {
  if (hdc == 0) return nullptr;
  // The signed cast extends the sign: 0xFFFF0001 becomes 0xFFFFFFFFFFFF0001 in a 64-bit process.
  HDC dc = reinterpret_cast<HDC>(static_cast<INT_PTR>(hdc));
  switch (GetObjectType(dc)) {
    case OBJ_DC:
    case OBJ_MEMDC:
      return dc;
    default:
      return nullptr;
  }
}

void GdiTableRenderer::show(std::int32_t hdc, const cards::TableModel& table,
                            const cards::Damage& damage) {
  HDC dc = deviceContextOf(hdc);
  if (dc == nullptr || damage.isEmpty()) return;
  if (damage.everything()) {
    const auto size = tableSize(hdc);
    if (!size) return;
    showArea(dc, table, RECT{0, 0, size->width, size->height});
    return;
  }
  for (const cards::Rect& r : damage.rects()) {
    showArea(dc, table, RECT{r.x, r.y, r.right(), r.bottom()});
  }
}

void GdiTableRenderer::paintPicture(std::int32_t hdc, cards::SymbolPicture picture, Point place) {
  if (HDC dc = deviceContextOf(hdc)) paintSymbol(dc, picture, place);
}

void GdiTableRenderer::printCard(std::int32_t hdc, const cards::TableModel& table, CardId id,
                                 std::span<const Point> places) {
  HDC dc = deviceContextOf(hdc);
  if (dc == nullptr) return;
  for (const Point place : places) paintId(dc, table, id, place);
}

std::optional<cards::Size> GdiTableRenderer::tableSize(std::int32_t hdc) const {
  HDC dc = deviceContextOf(hdc);
  if (dc == nullptr) return std::nullopt;
  // A window's client rectangle starts at 0, 0, so its right and bottom are the size. A memory
  // context has no window and is measured by its bitmap; other contexts fall back to the clip box.
  if (HWND window = WindowFromDC(dc)) {
    RECT client{};
    if (GetClientRect(window, &client)) return cards::Size{client.right, client.bottom};
  }
  if (GetObjectType(dc) == OBJ_MEMDC) {
    BITMAP bitmap{};
    if (GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap) != 0) {
      return cards::Size{bitmap.bmWidth, bitmap.bmHeight};
    }
  }
  RECT clip{};
  if (GetClipBox(dc, &clip) != ERROR) return cards::Size{clip.right, clip.bottom};
  return std::nullopt;
}

}  // namespace kestrance::windows
