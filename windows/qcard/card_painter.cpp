// SPDX-License-Identifier: MIT
#include "qcard/card_painter.h"

#include <array>
#include <cmath>
#include <string>

namespace kestrance::windows {

namespace {

using cards::kCardHeight;
using cards::kCardWidth;

// Draws single cards, empty slots and the table's background with GDI shapes, straight onto the
// caller's device context. Card faces combine a rounded white card, rank text and pips built from
// discs and polygons; backs lay a hatched panel on the same white card. Tools that must be
// selected go through Selected, which puts the former object back at the end of its scope. Text
// colour, background colour and background mode stay as last set, so each drawing that depends on
// them sets them itself.
constexpr int kCorner = 8;  // the rounding of a card's corners
constexpr COLORREF kCardWhite = RGB(255, 255, 255);
constexpr COLORREF kOutline = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBackBlue = RGB(24, 56, 160);
constexpr COLORREF kBackPattern = RGB(150, 180, 240);
constexpr COLORREF kSlotLine = RGB(150, 210, 150);

// A GDI object selected into a context for one drawing, then put back and deleted.
class Selected {
 public:
  // Takes ownership of the object, so callers pass one they have just created. A stock object may
  // be passed too, since DeleteObject leaves it alone.
  Selected(HDC dc, HGDIOBJ object) noexcept : dc_(dc), object_(object) {
    previous_ = SelectObject(dc_, object_);
  }
  ~Selected() {
    // The former object goes back first because a pen or brush must not be deleted while it is
    // selected. Several of these in one scope unwind in reverse order, each restoring what it
    // found.
    SelectObject(dc_, previous_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_;
};

void roundedCard(HDC dc, cards::Point place, COLORREF fill, COLORREF line, int width) {
  const Selected pen(dc, CreatePen(PS_SOLID, width, line));
  const Selected brush(dc, CreateSolidBrush(fill));
  // RoundRect leaves out the right and bottom edges, so a card at x = 10 covers columns 10 to 80,
  // which is its full width of 71.
  RoundRect(dc, place.x, place.y, place.x + kCardWidth, place.y + kCardHeight, kCorner, kCorner);
}

// Edges are rounded only here, so the callers can work in fractions: centre 12 and radius 2.1 give
// 9.9 and 14.1, hence a box from 10 to 14.
void disc(HDC dc, double cx, double cy, double r) {
  Ellipse(dc, static_cast<int>(std::lround(cx - r)), static_cast<int>(std::lround(cy - r)),
          static_cast<int>(std::lround(cx + r)), static_cast<int>(std::lround(cy + r)));
}

// Callers write N out because it cannot be deduced from a nested braced list.
template <std::size_t N>
void polygon(HDC dc, const std::array<std::array<double, 2>, N>& points) {
  std::array<POINT, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    out[i] = {static_cast<LONG>(std::lround(points[i][0])),
              static_cast<LONG>(std::lround(points[i][1]))};
  }
  Polygon(dc, out.data(), static_cast<int>(N));
}

// Suits 0 to 3: clubs, diamonds, hearts, spades; s is half the pip's height.
void paintPip(HDC dc, int suit, double cx, double cy, double s) {
  const COLORREF colour = suit == 1 || suit == 2 ? kRed : kBlack;
  // The pen has the fill's colour, so the overlapping discs and triangles merge into one shape
  // without visible outlines.
  const Selected pen(dc, CreatePen(PS_SOLID, 1, colour));
  const Selected brush(dc, CreateSolidBrush(colour));
  // All offsets are multiples of s, so one layout serves every size: with s = 12 a diamond is 24
  // pixels high and 16.8 wide before rounding.
  switch (suit) {
    case 0:  // clubs
      disc(dc, cx, cy - 0.5 * s, 0.42 * s);
      disc(dc, cx - 0.48 * s, cy + 0.12 * s, 0.42 * s);
      disc(dc, cx + 0.48 * s, cy + 0.12 * s, 0.42 * s);
      polygon<3>(dc, {{{cx, cy}, {cx + 0.3 * s, cy + s}, {cx - 0.3 * s, cy + s}}});
      break;
    case 1:  // diamonds
      polygon<4>(dc, {{{cx, cy - s}, {cx + 0.7 * s, cy}, {cx, cy + s}, {cx - 0.7 * s, cy}}});
      break;
    case 2:  // hearts
      disc(dc, cx - 0.45 * s, cy - 0.35 * s, 0.48 * s);
      disc(dc, cx + 0.45 * s, cy - 0.35 * s, 0.48 * s);
      polygon<3>(dc,
                 {{{cx - 0.92 * s, cy - 0.2 * s}, {cx + 0.92 * s, cy - 0.2 * s}, {cx, cy + s}}});
      break;
    // Any suit outside 0 to 2 lands here. The shape is the heart turned over, with a stem like the
    // club's.
    default:  // spades
      polygon<3>(dc,
                 {{{cx, cy - s}, {cx + 0.92 * s, cy + 0.2 * s}, {cx - 0.92 * s, cy + 0.2 * s}}});
      disc(dc, cx - 0.45 * s, cy + 0.25 * s, 0.48 * s);
      disc(dc, cx + 0.45 * s, cy + 0.25 * s, 0.48 * s);
      polygon<3>(dc, {{{cx, cy + 0.2 * s}, {cx + 0.3 * s, cy + s}, {cx - 0.3 * s, cy + s}}});
      break;
  }
}

std::wstring rankText(int value) {
  switch (value) {
    case 1:
      return L"A";
    case 11:
      return L"J";
    case 12:
      return L"Q";
    case 13:
      return L"K";
    default:
      return std::to_wstring(value);
  }
}

void text(HDC dc, const std::wstring& s, RECT box, UINT format, int height, COLORREF colour) {
  // A negative height asks for the height of the characters themselves, without the extra leading
  // that a positive cell height includes.
  const Selected font(dc, CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                      DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial"));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  // DT_SINGLELINE is needed for callers' DT_VCENTER and DT_BOTTOM to take effect.
  DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &box, format | DT_NOPREFIX | DT_SINGLELINE);
}

}  // namespace

void paintFelt(HDC dc, const RECT& area) {
  HBRUSH felt = CreateSolidBrush(kFeltColour);
  FillRect(dc, &area, felt);
  DeleteObject(felt);
}

void paintCardFace(HDC dc, cards::CardId id, cards::Point place) {
  roundedCard(dc, place, kCardWhite, kOutline, 1);
  const int value = cards::cardValue(id);
  const int suit = cards::cardSuit(id);
  const COLORREF colour = suit == 1 || suit == 2 ? kRed : kBlack;
  const std::wstring rank = rankText(value);
  const int x = place.x;
  const int y = place.y;

  // The corners: rank over a small pip, top left and (upright) bottom right.
  text(dc, rank, RECT{x + 3, y + 2, x + 21, y + 18}, DT_CENTER | DT_TOP, 13, colour);
  // Half height 5 around y + 25 spans y + 20 to y + 30, clear of the rank's box, which ends at y +
  // 18.
  paintPip(dc, suit, x + 12, y + 25, 5);
  text(dc, rank,
       RECT{x + kCardWidth - 21, y + kCardHeight - 18, x + kCardWidth - 3, y + kCardHeight - 2},
       DT_CENTER | DT_BOTTOM, 13, colour);
  paintPip(dc, suit, x + kCardWidth - 12, y + kCardHeight - 25, 5);

  // The middle: one large pip, or the court card's letter in a frame.
  const double cx = x + kCardWidth / 2.0;
  const double cy = y + kCardHeight / 2.0;
  if (value >= 11) {
    {
      const Selected pen(dc, CreatePen(PS_SOLID, 1, colour));
      const Selected brush(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, x + 18, y + 20, x + kCardWidth - 18, y + kCardHeight - 20);
    }
    // The letter's box ends at y + 62 and the pip below it spans y + 60 to y + 72, both inside the
    // frame, which ends at y + 76.
    text(dc, rank, RECT{x + 18, y + 20, x + kCardWidth - 18, y + kCardHeight - 34},
         DT_CENTER | DT_VCENTER, 24, colour);
    paintPip(dc, suit, cx, y + kCardHeight - 30, 6);
  } else {
    // Number cards show one pip whatever their value, so only the corners tell a 5 from a 9; the
    // ace's pip is 32 pixels high instead of 24.
    paintPip(dc, suit, cx, cy, value == 1 ? 16 : 12);
  }
}

void paintCardBack(HDC dc, cards::Point place) {
  roundedCard(dc, place, kCardWhite, kOutline, 1);
  const Selected pen(dc, CreatePen(PS_SOLID, 1, kBackBlue));
  const Selected brush(dc, CreateSolidBrush(kBackBlue));
  RoundRect(dc, place.x + 4, place.y + 4, place.x + kCardWidth - 4, place.y + kCardHeight - 4, 6,
            6);
  HBRUSH lattice = CreateHatchBrush(HS_DIAGCROSS, kBackPattern);
  // A hatch brush draws only its lines in its own colour. The gaps take the background colour, and
  // only in OPAQUE mode, so both are set before the fill.
  SetBkColor(dc, kBackBlue);
  SetBkMode(dc, OPAQUE);
  const RECT inner{place.x + 7, place.y + 7, place.x + kCardWidth - 7, place.y + kCardHeight - 7};
  FillRect(dc, &inner, lattice);
  DeleteObject(lattice);
}

void paintSymbol(HDC dc, cards::SymbolPicture picture, cards::Point place) {
  const Selected pen(dc, CreatePen(PS_SOLID, 2, kSlotLine));
  const Selected brush(dc, GetStockObject(NULL_BRUSH));
  // The pen is 2 pixels wide and centred on the outline; the inset of 1 keeps the line within the
  // card's own rectangle.
  RoundRect(dc, place.x + 1, place.y + 1, place.x + kCardWidth - 1, place.y + kCardHeight - 1,
            kCorner, kCorner);
  const int cx = place.x + kCardWidth / 2;
  const int cy = place.y + kCardHeight / 2;
  switch (picture) {
    case cards::SymbolPicture::EmptyPile:
      RoundRect(dc, place.x + 8, place.y + 8, place.x + kCardWidth - 8, place.y + kCardHeight - 8,
                kCorner, kCorner);
      break;
    case cards::SymbolPicture::Recycle: {
      // This thicker pen replaces the slot's pen until the case's block ends, and the hollow brush
      // selected above leaves the ring open.
      const Selected ring(dc, CreatePen(PS_SOLID, 6, kSlotLine));
      Ellipse(dc, cx - 20, cy - 20, cx + 20, cy + 20);
      break;
    }
    case cards::SymbolPicture::EmptyColumn:
      break;
  }
}

}  // namespace kestrance::windows
