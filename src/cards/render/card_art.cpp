// SPDX-License-Identifier: MIT
#include "card_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <span>

namespace kestrance::cards::art {

namespace {

// Paints card faces, backs, slot symbols and the felt with QPainter. Cards and symbols are drawn
// in a box whose top left is the origin, so the caller moves the painter to where one belongs.
// paintFace lays down the blank and two corner indexes, then picks an ace, pips or a court
// portrait by value; the suit marks all come from suitShape. Transforms and clips are restored,
// but pens, brushes and fonts stay as last set.
constexpr QRectF kBox(0, 0, kCardWidth, kCardHeight);
constexpr double kCorner = 5.0;

const QColor kRed(0xC4, 0x12, 0x2E);
const QColor kBlack(0x1B, 0x1B, 0x1F);
const QColor kPaper(0xFF, 0xFD, 0xF7);
const QColor kEdge(0x6B, 0x6B, 0x6B);
const QColor kGold(0xE0, 0xA8, 0x1E);

// These numbers have to agree with what cardSuit returns. suitShape draws a spade for any number
// it does not list.
enum Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

// The suit shapes, in a unit box (x and y from 0 to 1) mapped onto box.
QPainterPath suitShape(int suit, const QRectF& box) {
  QPainterPath path;
  // The club's circles overlap, and under the default odd-even rule those overlaps would show as
  // holes.
  path.setFillRule(Qt::WindingFill);
  const auto p = [&box](double x, double y) {
    return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
  };
  // Shared by club and spade. It starts as a point at 0.62 of the height, exactly where the club's
  // middle circle ends (0.5 + 0.12), and flares out to the base.
  const auto stem = [&] {
    path.moveTo(p(0.5, 0.62));
    path.cubicTo(p(0.52, 0.82), p(0.6, 0.93), p(0.76, 1.0));
    path.lineTo(p(0.24, 1.0));
    path.cubicTo(p(0.4, 0.93), p(0.48, 0.82), p(0.5, 0.62));
    path.closeSubpath();
  };
  switch (suit) {
    case Clubs: {
      const double r = 0.235;
      path.addEllipse(p(0.5, 0.25), r * box.width(), r * box.height());
      path.addEllipse(p(0.25, 0.58), r * box.width(), r * box.height());
      path.addEllipse(p(0.75, 0.58), r * box.width(), r * box.height());
      // Fills the gap between the three leaves: the point (0.5, 0.5) is 0.25 from the top leaf's
      // centre and about 0.26 from the other two, beyond their radius of 0.235.
      path.addEllipse(p(0.5, 0.5), 0.12 * box.width(), 0.12 * box.height());
      stem();
      break;
    }
    case Diamonds:
      path.moveTo(p(0.5, 0.0));
      // The control points lie slightly inside the straight edges, which makes the four sides
      // curve inwards a little.
      path.quadTo(p(0.66, 0.28), p(0.9, 0.5));
      path.quadTo(p(0.66, 0.72), p(0.5, 1.0));
      path.quadTo(p(0.34, 0.72), p(0.1, 0.5));
      path.quadTo(p(0.34, 0.28), p(0.5, 0.0));
      path.closeSubpath();
      break;
    case Hearts:
      path.moveTo(p(0.5, 0.24));
      // The control points at -0.04 lie above the box, but the curve does not reach them: halfway
      // along it is at about 0.04, still inside.
      path.cubicTo(p(0.5, -0.04), p(0.0, -0.04), p(0.0, 0.3));
      path.cubicTo(p(0.0, 0.58), p(0.36, 0.72), p(0.5, 1.0));
      path.cubicTo(p(0.64, 0.72), p(1.0, 0.58), p(1.0, 0.3));
      path.cubicTo(p(1.0, -0.04), p(0.5, -0.04), p(0.5, 0.24));
      path.closeSubpath();
      break;
    default:  // spades
      path.moveTo(p(0.5, 0.0));
      path.cubicTo(p(0.36, 0.26), p(0.0, 0.4), p(0.0, 0.64));
      path.cubicTo(p(0.0, 0.86), p(0.3, 0.9), p(0.47, 0.72));
      path.lineTo(p(0.53, 0.72));
      path.cubicTo(p(0.7, 0.9), p(1.0, 0.86), p(1.0, 0.64));
      path.cubicTo(p(1.0, 0.4), p(0.64, 0.26), p(0.5, 0.0));
      path.closeSubpath();
      stem();
      break;
  }
  return path;
}

void fillSuit(QPainter& painter, int suit, const QRectF& box, const QColor& ink) {
  painter.fillPath(suitShape(suit, box), ink);
}

QRectF centred(QPointF centre, double w, double h) {
  return {centre.x() - w / 2, centre.y() - h / 2, w, h};
}

QString rankText(int value) {
  // The value is used as an index without a check, so it must not exceed 13. Entry 0 is a filler
  // that puts the ace at 1.
  static const std::array<const char*, 14> kRanks{"",  "A", "2", "3",  "4", "5", "6",
                                                  "7", "8", "9", "10", "J", "Q", "K"};
  return QString::fromLatin1(kRanks[static_cast<std::size_t>(value)]);
}

QFont indexFont(int value) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  font.setBold(true);
  // 10 is the one rank with two characters; it is narrowed and its letters pulled together to suit
  // the 14 pixel wide text box in paintCornerIndex.
  if (value == 10) {
    font.setStretch(QFont::Condensed);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.4);
  }
  return font;
}

// Pip places as fractions of the pip area: columns left, middle, right; rows top to bottom.
struct Pip {
  double column;
  double row;
};
// The tables are static because the returned span only points into them. Values outside 2 to 9 get
// the ten's layout; paintFace sends only 2 to 10 here.
std::span<const Pip> pipsOf(int value) {
  static const std::array<Pip, 2> two{{{0.5, 0}, {0.5, 1}}};
  static const std::array<Pip, 3> three{{{0.5, 0}, {0.5, 0.5}, {0.5, 1}}};
  static const std::array<Pip, 4> four{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  static const std::array<Pip, 5> five{{{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}}};
  static const std::array<Pip, 6> six{{{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}}};
  static const std::array<Pip, 7> seven{
      {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}}};
  static const std::array<Pip, 8> eight{
      {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}}};
  static const std::array<Pip, 9> nine{{{0, 0},
                                        {1, 0},
                                        {0, 1.0 / 3},
                                        {1, 1.0 / 3},
                                        {0.5, 0.5},
                                        {0, 2.0 / 3},
                                        {1, 2.0 / 3},
                                        {0, 1},
                                        {1, 1}}};
  static const std::array<Pip, 10> ten{{{0, 0},
                                        {1, 0},
                                        {0.5, 1.0 / 6},
                                        {0, 1.0 / 3},
                                        {1, 1.0 / 3},
                                        {0, 2.0 / 3},
                                        {1, 2.0 / 3},
                                        {0.5, 5.0 / 6},
                                        {0, 1},
                                        {1, 1}}};
  switch (value) {
    case 2:
      return two;
    case 3:
      return three;
    case 4:
      return four;
    case 5:
      return five;
    case 6:
      return six;
    case 7:
      return seven;
    case 8:
      return eight;
    case 9:
      return nine;
    default:
      return ten;
  }
}

void paintPips(QPainter& painter, CardId card) {
  // Pip centres, clear of the corner indexes.
  const QRectF area(23.5, 21, 24, 54);
  constexpr double kPip = 12.5;
  for (const Pip pip : pipsOf(cardValue(card))) {
    // Scales the fractions to the pip area: column 1, row 0 gives (47.5, 21), and column 0.5, row
    // 0.25 gives (35.5, 34.5).
    const QPointF centre(area.left() + pip.column * area.width(),
                         area.top() + pip.row * area.height());
    painter.save();
    // With the origin at the pip's centre, the half turn below spins the pip on the spot instead
    // of swinging it across the card.
    painter.translate(centre);
    // The lower half of the card is the upper half turned, as on printed cards.
    if (pip.row > 0.5) painter.rotate(180);
    fillSuit(painter, cardSuit(card), centred({0, 0}, kPip, kPip * 1.08), inkOf(card));
    painter.restore();
  }
}

void paintAce(QPainter& painter, CardId card) {
  const double size = cardSuit(card) == Spades ? 36 : 30;
  fillSuit(painter, cardSuit(card), centred(kBox.center(), size, size * 1.08), inkOf(card));
}

// A crown of `points` spikes across the top of box, gold with a dark rim.
QPainterPath crownShape(const QRectF& box, int points) {
  QPainterPath path;
  path.moveTo(box.bottomLeft());
  // Spikes and valleys alternate, giving 2 * points - 1 corners. Three points on a box 26 wide
  // make a step of 6.5, with spikes at 0, 13 and 26 and valleys at 6.5 and 19.5. Needs at least
  // two points, as one would divide by zero.
  const double step = box.width() / (2 * (points - 1));
  for (int i = 0; i < 2 * points - 1; ++i) {
    const double x = box.left() + i * step;
    const double y = i % 2 == 0 ? box.top() : box.top() + box.height() * 0.55;
    path.lineTo(x, y);
  }
  path.lineTo(box.bottomRight());
  path.closeSubpath();
  return path;
}

// J, Q and K: a framed portrait of head gear, the letter large and the suit below it.
void paintCourt(QPainter& painter, CardId card) {
  const int value = cardValue(card);
  const QColor ink = inkOf(card);
  // Below the corner index's strip.
  const QRectF frame(14.5, 15.5, 42, 67);

  QLinearGradient wash(frame.topLeft(), frame.bottomLeft());
  wash.setColorAt(0, QColor(0xFB, 0xEE, 0xC6));
  wash.setColorAt(1, QColor(0xF3, 0xDC, 0x9A));
  painter.setPen(QPen(ink, 1.0));
  painter.setBrush(wash);
  painter.drawRoundedRect(frame, 2.5, 2.5);

  const QRectF gear(22.5, 20.5, 26, 13);
  painter.setPen(QPen(QColor(0x5A, 0x3A, 0x08), 0.8));
  painter.setBrush(kGold);
  if (value == 13) {
    painter.drawPath(crownShape(gear, 3));
    painter.setBrush(ink);
    for (int i = 0; i < 3; ++i) {
      // Half the width per step puts the balls exactly on the three spikes of the crown.
      painter.drawEllipse(QPointF(gear.left() + i * gear.width() / 2, gear.top()), 1.6, 1.6);
    }
  } else if (value == 12) {
    // Narrows the gear to 20 by 10 pixels but keeps its bottom edge, so the tiara still sits on
    // the line drawn under all three kinds of head gear.
    const QRectF tiara = gear.adjusted(3, 3, -3, 0);
    painter.drawPath(crownShape(tiara, 5));
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(tiara.center().x(), tiara.bottom() - 3), 1.8, 1.8);
  } else {
    // A jack's cap with a feather.
    QPainterPath cap;
    cap.moveTo(gear.left() + 2, gear.bottom());
    cap.cubicTo(gear.left() + 2, gear.top() + 2, gear.right() - 2, gear.top() + 2, gear.right() - 2,
                gear.bottom());
    cap.closeSubpath();
    painter.drawPath(cap);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath feather;
    // The cap's curve peaks 4.75 pixels below the gear's top, so starting at 5 roots the feather
    // just inside the cap.
    feather.moveTo(gear.center().x() + 2, gear.top() + 5);
    feather.quadTo(gear.right() + 1, gear.top() - 3, gear.right() + 2, gear.top() + 4);
    painter.drawPath(feather);
  }
  // Set again because the jack's branch leaves the feather's thicker pen behind.
  painter.setPen(QPen(QColor(0x5A, 0x3A, 0x08), 0.8));
  painter.drawLine(QPointF(gear.left(), gear.bottom() + 0.5),
                   QPointF(gear.right(), gear.bottom() + 0.5));

  QFont letter(QStringLiteral("DejaVu Serif"));
  letter.setPixelSize(30);
  letter.setBold(true);
  painter.setFont(letter);
  painter.setPen(ink);
  // From top to bottom the parts just clear each other: the line lies at 34, the letter's box runs
  // from 34 to 65, and the suit, 13 high around 73, from 66.5 to 79.5. The frame ends at 82.5.
  painter.drawText(QRectF(frame.left(), 34, frame.width(), 31), Qt::AlignCenter, rankText(value));
  fillSuit(painter, cardSuit(card), centred({frame.center().x(), 73}, 12, 13), ink);
}

void paintBlank(QPainter& painter) {
  painter.setPen(QPen(kEdge, 1.0));
  painter.setBrush(kPaper);
  // The pen straddles the path, so pulling the path in by half a pixel keeps the one pixel outline
  // wholly inside the card.
  painter.drawRoundedRect(kBox.adjusted(0.5, 0.5, -0.5, -0.5), kCorner, kCorner);
}

}  // namespace

QColor inkOf(CardId card) { return cardColour(card) == Colour::Red ? kRed : kBlack; }

void paintSuit(QPainter& painter, CardId card, const QRectF& box) {
  fillSuit(painter, cardSuit(card), box, inkOf(card));
}

// Has to follow the layout in paintCornerIndex: there the suit ends at 13.5 + 9.5 = 23 across, and
// the rank's text box ends at 13 - 0.5 = 12.5 down.
QRectF cornerIndexBox(QPointF at) { return {at.x(), at.y(), 23.5, 12.5}; }

// Rank and a small suit side by side, so both show in the strip a fanned card leaves visible.
void paintCornerIndex(QPainter& painter, CardId card, QPointF at) {
  const int value = cardValue(card);
  painter.setPen(inkOf(card));
  painter.setFont(indexFont(value));
  painter.drawText(QRectF(at.x(), at.y() - 0.5, 14, 13), Qt::AlignHCenter | Qt::AlignVCenter,
                   rankText(value));
  fillSuit(painter, cardSuit(card), QRectF(at.x() + 13.5, at.y() + 1.5, 9.5, 10), inkOf(card));
}

void paintFace(QPainter& painter, CardId card) {
  paintBlank(painter);
  const int value = cardValue(card);
  for (const bool turned : {false, true}) {
    painter.save();
    if (turned) {
      // Turns about the card's centre: a point is moved so that the centre is the origin, turned,
      // then moved back. (x, y) lands on (width - x, height - y), which puts the second index
      // upside down in the opposite corner.
      painter.translate(kBox.center());
      painter.rotate(180);
      painter.translate(-kBox.center());
    }
    paintCornerIndex(painter, card, kCornerIndexAt);
    painter.restore();
  }
  if (value == 1) {
    paintAce(painter, card);
  } else if (value <= 10) {
    paintPips(painter, card);
  } else {
    paintCourt(painter, card);
  }
}

void paintBack(QPainter& painter) {
  painter.setPen(QPen(kEdge, 1.0));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(kBox.adjusted(0.5, 0.5, -0.5, -0.5), kCorner, kCorner);

  const QRectF field = kBox.adjusted(4, 4, -4, -4);
  QPainterPath fieldShape;
  fieldShape.addRoundedRect(field, 3, 3);
  painter.fillPath(fieldShape, QColor(0x1C, 0x4B, 0x8F));
  painter.save();
  // The diagonals run past the field, and the clip trims them to its rounded shape. The restore
  // below lifts the clip again before the inner border is drawn.
  painter.setClipPath(fieldShape);
  // A lattice of two sets of diagonals, with a dot where they cross.
  painter.setPen(QPen(QColor(0x5C, 0x8B, 0xD0), 1.1));
  constexpr double kStep = 7;
  // Each diagonal travels kCardHeight sideways on its way down, so the first must start that far
  // to the left; starting at 0 would leave a bare triangle at the left edge in each direction.
  for (double d = -kCardHeight; d < kCardWidth + kCardHeight; d += kStep) {
    painter.drawLine(QPointF(d, 0), QPointF(d + kCardHeight, kCardHeight));
    painter.drawLine(QPointF(d, kCardHeight), QPointF(d + kCardHeight, 0));
  }
  painter.restore();
  painter.setPen(QPen(QColor(0xE4, 0xEC, 0xF8), 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(field.adjusted(2, 2, -2, -2), 2, 2);
}

void paintSymbol(QPainter& painter, SymbolPicture picture) {
  // With a pen 2 wide, an inset of 1.5 leaves the outline's outer edge half a pixel inside the
  // card's box.
  const QRectF outline = kBox.adjusted(1.5, 1.5, -1.5, -1.5);
  painter.setPen(QPen(QColor(255, 255, 255, 120), 2.0));
  painter.setBrush(QColor(0, 0, 0, 38));
  painter.drawRoundedRect(outline, kCorner, kCorner);
  switch (picture) {
    case SymbolPicture::EmptyColumn:
      // The outline painted above is the whole picture for an empty column; the other cases draw
      // on top of it.
      break;
    case SymbolPicture::EmptyPile:
      painter.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(outline.adjusted(5, 5, -5, -5), 3, 3);
      break;
    case SymbolPicture::Recycle: {
      // A circle arrow: turn the waste back into the stock.
      const QPointF centre = kBox.center();
      constexpr double kRadius = 15;
      const QColor mark(255, 255, 255, 185);
      painter.setPen(QPen(mark, 4.0, Qt::SolidLine, Qt::RoundCap));
      painter.setBrush(Qt::NoBrush);
      const QRectF circle = centred(centre, 2 * kRadius, 2 * kRadius);
      constexpr double kStartDegrees = 70;
      constexpr double kSpanDegrees = 290;
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 70
      // and 290 degrees are passed as 1120 and 4640.
      painter.drawArc(circle, static_cast<int>(kStartDegrees * 16),
                      static_cast<int>(kSpanDegrees * 16));
      // The head at the arc's end, pointing along the turn.
      const double end = (kStartDegrees + kSpanDegrees) * M_PI / 180.0;
      // The sine is subtracted because y grows downwards. The arc ends at 70 + 290 = 360 degrees,
      // so the tip lies 15 pixels to the right of the centre.
      const QPointF tip(centre.x() + kRadius * std::cos(end), centre.y() - kRadius * std::sin(end));
      const QPointF along(-std::sin(end), -std::cos(end));  // direction of travel, y down
      const QPointF across(std::cos(end), -std::sin(end));
      QPainterPath head;
      // At 360 degrees the direction of travel is straight up: the point sits 7 above the arc's
      // end and the base 2 below it, reaching 7 to either side.
      head.moveTo(tip + along * 7);
      head.lineTo(tip - along * 2 + across * 7);
      head.lineTo(tip - along * 2 - across * 7);
      head.closeSubpath();
      painter.fillPath(head, mark);
      break;
    }
  }
}

void paintFelt(QPainter& painter, const QRectF& area) {
  // The radius is larger than half the diagonal, so the corners reach 0.5 * 1.6 = 0.8 of the way
  // to the dark colour and the felt never gets fully dark.
  QRadialGradient baize(area.center(), std::hypot(area.width(), area.height()) / 1.6);
  baize.setColorAt(0.0, QColor(0x1F, 0x7A, 0x3A));
  baize.setColorAt(1.0, QColor(0x0C, 0x45, 0x1F));
  painter.fillRect(area, baize);
}

}  // namespace kestrance::cards::art
