// SPDX-License-Identifier: MIT
// Decks drawn from SVG files with one element per card (Qt SVG).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <utility>

#include "corner_index.h"
#include "deck_file.h"
#include "kestrance/cards/card_picture.h"
#include "kestrance/cards/deck.h"

namespace kestrance::cards {

namespace {

// Suits in the engine's order: 0 clubs, 1 diamonds, 2 hearts, 3 spades.
constexpr std::array<const char*, 4> kSuitWords{"club", "diamond", "heart", "spade"};

// The ace keeps its number, so its elements are named like "1_club" or "club_1".
QString rankWord(int value) {
  switch (value) {
    case 11:
      return QStringLiteral("jack");
    case 12:
      return QStringLiteral("queen");
    case 13:
      return QStringLiteral("king");
    default:
      return QString::number(value);
  }
}

// KDE's decks name a card rank first ("queen_heart"), GNOME's suit first ("heart_queen").
enum class Naming { RankFirst, SuitFirst };

QString elementOf(Naming naming, CardId card) {
  const QString suit = QString::fromLatin1(kSuitWords[static_cast<std::size_t>(cardSuit(card))]);
  const QString rank = rankWord(cardValue(card));
  return naming == Naming::RankFirst ? rank + '_' + suit : suit + '_' + rank;
}

const QString kBackElement = QStringLiteral("back");

// Installed decks take under 200 ms to measure.
constexpr qint64 kMaxMeasureMilliseconds = 3000;

// Words for error messages, which differ from the element names (ace, not 1). Slot 0 is a filler,
// since card values start at 1.
QString describe(CardId card) {
  static const std::array<const char*, 14> kRanks{"",  "ace", "2", "3",  "4",    "5",     "6",
                                                  "7", "8",   "9", "10", "jack", "queen", "king"};
  static const std::array<const char*, 4> kSuits{"clubs", "diamonds", "hearts", "spades"};
  return QStringLiteral("the %1 of %2")
      .arg(QString::fromLatin1(kRanks[static_cast<std::size_t>(cardValue(card))]),
           QString::fromLatin1(kSuits[static_cast<std::size_t>(cardSuit(card))]));
}

// A deck that paints from one SVG element per face and one for the back. Paint calls read the
// renderer for as long as the deck lives, so the deck owns it. The element names are worked out
// once, which leaves painting a lookup by card id.
class SvgDeck final : public Deck {
 public:
  SvgDeck(QString name, std::unique_ptr<QSvgRenderer> svg, Naming naming)
      : name_(std::move(name)), svg_(std::move(svg)) {
    // The names must be there before the measuring below, which paints faces through this
    // half-built deck.
    for (CardId card = kFirstCard; card <= kLastCard; ++card) {
      elements_[static_cast<std::size_t>(card)] = elementOf(naming, card);
    }
    // While measured_ is false, paintFace() leaves the faces as the file draws them, so the
    // compact index can't get into its own measurement.
    index_ = measureCornerIndex([this](CardId card, QSize pixels) {
      return drawCardPicture(*this, card, CardSide::Face, pixels);
    });
    // Measured with the deck's own faces; from here on faces carry the compact index if needed.
    measured_ = true;
  }

  [[nodiscard]] QString name() const override { return name_; }

  void paintFace(QPainter& painter, CardId card, const QRectF& box) const override {
    svg_->render(&painter, elements_[static_cast<std::size_t>(card)], box);
    // With RankAndSuit the face stays as the file has it; other fits get the compact index painted
    // on top.
    if (!measured_ || index_.fit == CornerIndex::Fit::RankAndSuit) return;
    painter.save();
    painter.translate(box.topLeft());
    // The index is painted in card units: with a card 71 units wide, a box 142 wide doubles them.
    painter.scale(box.width() / kCardWidth, box.height() / kCardHeight);
    paintCompactIndexOver(painter, card, index_);
    painter.restore();
  }

  void paintBack(QPainter& painter, const QRectF& box) const override {
    svg_->render(&painter, kBackElement, box);
  }

 private:
  QString name_;
  std::unique_ptr<QSvgRenderer> svg_;
  // Indexed by the card id itself, hence one more than the last id.
  std::array<QString, kLastCard + 1> elements_;
  CornerIndex index_;
  bool measured_ = false;
};

}  // namespace

std::shared_ptr<const Deck> loadSvgDeck(const QString& path, const QString& name) {
  if (!QFileInfo(path).isReadable()) {
    throw DeckError(QStringLiteral("cannot read the deck %1").arg(path).toStdString());
  }
  // Bounded before Qt SVG sees it: its own parser and painter have no limits.
  auto svg = std::make_unique<QSvgRenderer>(readDeckFile(path));
  // Loaded on any thread, drawn on the application's.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    svg->moveToThread(application->thread());
  }
  if (!svg->isValid()) {
    throw DeckError(
        QStringLiteral("%1 is not an SVG file that can be drawn").arg(path).toStdString());
  }
  const Naming naming =
      svg->elementExists(QStringLiteral("1_club")) ? Naming::RankFirst : Naming::SuitFirst;
  for (CardId card = kFirstCard; card <= kLastCard; ++card) {
    if (!svg->elementExists(elementOf(naming, card))) {
      throw DeckError(QStringLiteral("%1 has no element for %2 (\"%3\" or \"%4\")")
                          .arg(path, describe(card), elementOf(Naming::RankFirst, card),
                               elementOf(Naming::SuitFirst, card))
                          .toStdString());
    }
  }
  if (!svg->elementExists(kBackElement)) {
    throw DeckError(
        QStringLiteral("%1 has no element for the back (\"back\")").arg(path).toStdString());
  }
  QElapsedTimer drawing;
  drawing.start();
  auto deck = std::make_shared<const SvgDeck>(name, std::move(svg), naming);
  // The few cards drawn to measure the corner index stand for every later drawing: a deck far
  // slower than any installed one is refused before the table is drawn with it.
  if (drawing.elapsed() > kMaxMeasureMilliseconds) {
    throw DeckError(QStringLiteral("%1 cannot be used as a deck: it takes %2 ms to draw a few "
                                   "cards (more than %3)")
                        .arg(path)
                        .arg(drawing.elapsed())
                        .arg(kMaxMeasureMilliseconds)
                        .toStdString());
  }
  return deck;
}

}  // namespace kestrance::cards
