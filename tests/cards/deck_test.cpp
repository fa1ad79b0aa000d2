// SPDX-License-Identifier: MIT
// Card decks: the catalog that finds them, SVG decks and the corner index they are given where
// their own does not show in a fanned card's strip, and the drawn deck the renderer falls back on.
// The decks here are the tests' own (tests/cards/decks), never installed art.
#include "kestrance/cards/deck.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "corner_index.h"
#include "deck_file.h"
#include "kestrance/automation/array.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/card_picture.h"
#include "kestrance/cards/deck_catalog.h"
#include "kestrance/cards/surface.h"
#include "kestrance/cards/surface_renderer.h"
#include "sample_table.h"

namespace kestrance::cards {
namespace {

const QString kFixtures = QStringLiteral(KESTRANCE_TEST_DECKS);
const QString kSuitless = kFixtures + QStringLiteral("/kestrance/decks/suitless.svg");
const QString kRankless = kFixtures + QStringLiteral("/kestrance/decks/rankless.svg");

constexpr CardId card(int suit, int value) { return static_cast<CardId>(suit * 13 + value); }
constexpr int kClubs = 0, kHearts = 2, kSpades = 3;

const QSize kTableSize(kCardWidth, kCardHeight);

// A face as a GNOME-named deck file draws it ("heart_queen"), with nothing the engine adds.
QImage drawnByTheFile(QSvgRenderer& file, CardId id, QSize pixels = kTableSize) {
  static const std::array<const char*, 4> kSuits{"club", "diamond", "heart", "spade"};
  static const std::array<const char*, 14> kRanks{"",  "1", "2", "3",  "4",    "5",     "6",
                                                  "7", "8", "9", "10", "jack", "queen", "king"};
  const QString element = QStringLiteral("%1_%2").arg(
      QString::fromLatin1(kSuits[static_cast<std::size_t>(cardSuit(id))]),
      QString::fromLatin1(kRanks[static_cast<std::size_t>(cardValue(id))]));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  file.render(&painter, element, QRectF(QPointF(0, 0), QSizeF(pixels)));
  return image;
}

// The strip that the next card of a block leaves visible, at 100%.
QImage stripOf(const QImage& face) { return face.copy(0, 0, face.width(), kBlockSpacing); }

// The largest difference of one channel between two pictures of a size.
int largestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return largest;
}

bool hasRed(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() == 255 && c.red() > 150 && c.green() < 80 && c.blue() < 80) return true;
    }
  }
  return false;
}

TEST(DeckCatalogTest, FindsTheUsersAndTheInstalledDecksAfterTheDrawnOne) {
  const auto decks = findDecks({kFixtures});
  ASSERT_EQ(decks.size(), 4u);
  EXPECT_EQ(decks[0], drawnDeckEntry());
  // The user's own by name.
  EXPECT_EQ(decks[1].key, QStringLiteral("user:rankless.svg"));
  EXPECT_EQ(decks[1].name, QStringLiteral("Rankless"));
  EXPECT_EQ(decks[2].key, QStringLiteral("user:suitless.svg"));
  EXPECT_EQ(decks[2].name, QStringLiteral("Suitless"));
  EXPECT_EQ(decks[2].origin, DeckOrigin::Users);
  EXPECT_EQ(decks[2].path, kSuitless);
  EXPECT_EQ(decks[3].key, QStringLiteral("kde:svg-tiny"));
  EXPECT_EQ(decks[3].name, QStringLiteral("Tiny Test Deck"));  // from its index.desktop
  EXPECT_EQ(decks[3].origin, DeckOrigin::Installed);
  // Neither the user's deck nor the installed one has a licence we know, so neither may be copied
  // anywhere.
  EXPECT_TRUE(decks[3].licence.isEmpty());
  EXPECT_FALSE(mayRedistribute(decks[2]));
  EXPECT_FALSE(mayRedistribute(decks[3]));
  EXPECT_TRUE(mayRedistribute(decks[0]));

  EXPECT_EQ(findDeck(decks, QStringLiteral("kde:svg-tiny")), decks[3]);
  EXPECT_EQ(findDeck(decks, QStringLiteral("tiny test deck")), decks[3]);
  EXPECT_EQ(findDeck(decks, kSuitless), decks[2]);
  EXPECT_EQ(findDeck(decks, QStringLiteral("Oxygen")), std::nullopt);
  // None of the preferred decks is there: the drawn one.
  EXPECT_EQ(defaultDeck(decks), drawnDeckEntry());
}

TEST(DeckCatalogTest, WithNoDeckInstalledOnlyTheDrawnDeckIsThere) {
  const auto decks = findDecks({QStringLiteral("/nonexistent-kestrance-data")});
  ASSERT_EQ(decks.size(), 1u);
  EXPECT_EQ(defaultDeck(decks).key, QString::fromLatin1(kDrawnDeckKey));
  EXPECT_EQ(loadDeck(decks[0]), drawnDeck());
}

TEST(SvgDeckTest, ADeckWithoutASuitInItsCornerGetsOneBesideItsRank) {
  const auto deck = loadSvgDeck(kSuitless, QStringLiteral("Suitless"));
  QSvgRenderer file(kSuitless);
  // The file's own strip is the same for every suit of a rank...
  ASSERT_EQ(stripOf(drawnByTheFile(file, card(kClubs, 2))),
            stripOf(drawnByTheFile(file, card(kSpades, 2))));
  // ...the deck as drawn tells them apart there, in the suit's colour.
  const QImage clubs = drawCardPicture(*deck, card(kClubs, 2), CardSide::Face, kTableSize);
  const QImage spades = drawCardPicture(*deck, card(kSpades, 2), CardSide::Face, kTableSize);
  const QImage hearts = drawCardPicture(*deck, card(kHearts, 2), CardSide::Face, kTableSize);
  EXPECT_NE(stripOf(clubs), stripOf(spades));
  EXPECT_TRUE(hasRed(stripOf(hearts)));
  EXPECT_FALSE(hasRed(stripOf(clubs)));
  // The deck's own rank stays, and so does the rest of the face.
  const QImage fileClubs = drawnByTheFile(file, card(kClubs, 2));
  EXPECT_EQ(clubs.pixel(4, 8), fileClubs.pixel(4, 8));
  EXPECT_EQ(clubs.copy(0, 20, kCardWidth, 76), fileClubs.copy(0, 20, kCardWidth, 76));
}

// Its rank lies lower than the strip, and its paper is the drawn deck's cream: the strip shows our
// compact index as our own faces show it.
TEST(SvgDeckTest, ADeckWithoutARankInItsStripGetsTheCompactIndex) {
  QSvgRenderer file(kRankless);
  const CornerIndex index = measureCornerIndex(
      [&file](CardId id, QSize pixels) { return drawnByTheFile(file, id, pixels); });
  EXPECT_EQ(index.fit, CornerIndex::Fit::Neither);
  EXPECT_GT(index.rank.top(), kBlockSpacing) << "the rank is found, below the strip";
  // The file's own strip tells no card of a colour from another...
  ASSERT_EQ(stripOf(drawnByTheFile(file, card(kClubs, 2))),
            stripOf(drawnByTheFile(file, card(kSpades, 13))));

  const auto deck = loadSvgDeck(kRankless, QStringLiteral("Rankless"));
  // ...the deck as drawn shows each card's rank and suit there as the drawn deck does: within a
  // step of colour, as Qt SVG draws the cream a step darker. (Inside the rounded corners, which
  // differ, and above the drawn deck's top pips of a 10.) Below the strip the face is the file's.
  const QRect compactIndex(3, 2, 22, 12);
  const QRect belowTheStrip(0, kBlockSpacing, kCardWidth, kCardHeight - kBlockSpacing);
  for (CardId id = kFirstCard; id <= kLastCard; ++id) {
    const QImage face = drawCardPicture(*deck, id, CardSide::Face, kTableSize);
    const QImage ours = drawCardPicture(*drawnDeck(), id, CardSide::Face, kTableSize);
    EXPECT_LE(largestDifference(face.copy(compactIndex), ours.copy(compactIndex)), 1)
        << "card " << id;
    EXPECT_EQ(face.copy(belowTheStrip), drawnByTheFile(file, id).copy(belowTheStrip))
        << "card " << id;
    // The card's own border beside the index is left as the deck draws it.
    const QRect leftBorder(0, 0, 1, kBlockSpacing);
    EXPECT_EQ(face.copy(leftBorder), drawnByTheFile(file, id).copy(leftBorder)) << "card " << id;
  }
}

TEST(SvgDeckTest, ReadsBothNamingsAndDrawsTheBack) {
  const auto kde = loadSvgDeck(kFixtures + QStringLiteral("/carddecks/svg-tiny/tiny.svg"),
                               QStringLiteral("Tiny"));
  const auto gnome = loadSvgDeck(kSuitless, QStringLiteral("Suitless"));
  for (CardId id = kFirstCard; id <= kLastCard; ++id) {
    EXPECT_EQ(drawCardPicture(*kde, id, CardSide::Face, kTableSize),
              drawCardPicture(*gnome, id, CardSide::Face, kTableSize))
        << "card " << id;
  }
  const QImage back = drawCardPicture(*kde, kNoId, CardSide::Back, kTableSize);
  EXPECT_EQ(back.pixelColor(35, 48), QColor(0x22, 0x55, 0x88));
  EXPECT_THROW(static_cast<void>(drawCardPicture(*kde, kNoId, CardSide::Face, kTableSize)),
               std::invalid_argument);
}

TEST(SvgDeckTest, SaysWhatIsWrongWithADeckThatCannotBeUsed) {
  const auto messageOf = [](const QString& path) -> std::string {
    try {
      static_cast<void>(loadSvgDeck(path, QStringLiteral("x")));
    } catch (const DeckError& e) {
      return e.what();
    }
    return "no error";
  };
  const QString broken = kFixtures + QStringLiteral("/broken.svg");
  EXPECT_EQ(messageOf(broken), (broken + QStringLiteral(" has no element for the 7 of hearts "
                                                        "(\"7_heart\" or \"heart_7\")"))
                                   .toStdString());
  const QString missing = kFixtures + QStringLiteral("/none.svg");
  EXPECT_EQ(messageOf(missing), ("cannot read the deck " + missing).toStdString());
  const QString notSvg = kFixtures + QStringLiteral("/carddecks/svg-tiny/index.desktop");
  EXPECT_EQ(messageOf(notSvg),
            (notSvg + QStringLiteral(" is not an SVG file that can be drawn")).toStdString());
}

// What a deck file may hold is checked before it is drawn; each case is refused with its reason,
// or taken (a <use> of nothing, an image in the file itself).
TEST(DeckFileTest, RefusesWhatCouldDrawWithoutEndOrReadOtherFiles) {
  QTemporaryDir folder;
  const QString head = QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">");
  QString deep;
  for (int i = 0; i < 300; ++i) deep += QStringLiteral("<g>");
  for (int i = 0; i < 300; ++i) deep += QStringLiteral("</g>");
  const QByteArray svg = (head + QStringLiteral("<rect id=\"back\"/></svg>")).toUtf8();
  QByteArray packed(1024, '\0');
  z_stream stream{};
  ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(svg.constData()));
  stream.avail_in = static_cast<uInt>(svg.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.truncate(static_cast<qsizetype>(stream.total_out));
  deflateEnd(&stream);
  const struct {
    const char* name;
    QByteArray text;
    const char* refused;  // nullptr: taken
  } cases[] = {
      {"cycle.svg",
       (head + QStringLiteral("<g id=\"a\"><use xlink:href=\"#a\"/></g></svg>")).toUtf8(),
       "a <use> shows itself"},
      {"outside-use.svg",
       (head + QStringLiteral("<use xlink:href=\"other.svg#x\"/></svg>")).toUtf8(),
       "a <use> names another file (other.svg#x)"},
      {"outside-image.svg",
       (head + QStringLiteral("<image xlink:href=\"file:///etc/passwd\"/></svg>")).toUtf8(),
       "an <image> names another file (file:///etc/passwd)"},
      {"deep.svg", (head + deep + QStringLiteral("</svg>")).toUtf8(),
       "its elements nest more than 256 deep"},
      // A gzip header, then a block of the reserved type.
      {"damaged.svgz", packed.left(10) + QByteArray(8, '\xff'), "its gzip data is damaged"},
      {"short.svgz", packed.left(packed.size() / 2), "its gzip data is cut short"},
      {"packed.svgz", packed, nullptr},
      {"dangling.svg", (head + QStringLiteral("<use xlink:href=\"#gone\"/></svg>")).toUtf8(),
       nullptr},
      {"inline-image.svg",
       (head + QStringLiteral("<image xlink:href=\"data:image/png;base64,AAAA\"/></svg>")).toUtf8(),
       nullptr},
  };
  for (const auto& [name, text, refused] : cases) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    std::string said = "taken";
    try {
      static_cast<void>(readDeckFile(path));
    } catch (const DeckError& e) {
      said = e.what();
    }
    EXPECT_EQ(said, refused ? (path + QStringLiteral(" cannot be used as a deck: ") +
                               QString::fromLatin1(refused))
                                  .toStdString()
                            : std::string("taken"))
        << name;
  }
}

TEST(DrawnDeckTest, ShowsRankAndSuitInTheStripOfEveryCard) {
  const auto deck = drawnDeck();
  for (int value = 1; value <= 13; ++value) {
    const QImage clubs = drawCardPicture(*deck, card(kClubs, value), CardSide::Face, kTableSize);
    const QImage spades = drawCardPicture(*deck, card(kSpades, value), CardSide::Face, kTableSize);
    const QImage hearts = drawCardPicture(*deck, card(kHearts, value), CardSide::Face, kTableSize);
    EXPECT_NE(stripOf(clubs), stripOf(spades)) << "value " << value;
    EXPECT_TRUE(hasRed(stripOf(hearts))) << "value " << value;
    if (value < 13) {
      const QImage next =
          drawCardPicture(*deck, card(kClubs, value + 1), CardSide::Face, kTableSize);
      EXPECT_NE(stripOf(clubs), stripOf(next)) << "value " << value;
    }
  }
}

// The renderer draws in the drawn deck until a host chooses another, and shows a new deck on the
// table in play at its next drawing call.
TEST(RendererDeckTest, FallsBackOnTheDrawnDeckAndRedrawsTheTableInANewOne) {
  const auto renderer = SurfaceRenderer::shared();
  ASSERT_EQ(&renderer->deck(), drawnDeck().get());
  std::int32_t hdc = 0x5151;
  auto surface = std::make_shared<Surface>(Size{800, 600});
  registerSurface(hdc, surface);
  CardEngineObject engine;
  const sample::Table table = sample::dealSampleTable(engine, hdc, 800);
  const QImage drawn = surface->image();

  renderer->setDeck(loadSvgDeck(kSuitless, QStringLiteral("Suitless")));
  engine.repaint(hdc);
  const Point place = engine.model().state(table.runTop).place;
  const QPoint middle(place.x + kCardWidth / 2, place.y + kCardHeight / 2);
  EXPECT_NE(surface->image().pixel(middle), drawn.pixel(middle));
  // Every other surface is drawn whole in the new deck at its next drawing call too.
  Surface fresh(surface->tableSize());
  renderer->paintAll(fresh, engine.model());
  EXPECT_EQ(surface->image(), fresh.image());

  // A block in hand when the deck changes is shown in the new deck too.
  const Point first = engine.model().state(table.run.front()).place;
  float X = static_cast<float>(first.x + 30), Y = static_cast<float>(first.y + 8);
  std::vector<automation::Value> press{automation::Value::ref(hdc), automation::Value::ref(X),
                                       automation::Value::ref(Y)};
  engine.invoke(engine.idOfName("InitDrag"), press);
  automation::Int16Array block;
  auto count = static_cast<std::int16_t>(table.run.size());
  block.redim(0, count);
  for (std::int16_t i = 0; i < count; ++i) block(i) = table.run[static_cast<std::size_t>(i)];
  X = 500;
  Y = 400;
  std::vector<automation::Value> drag{automation::Value::ref(hdc), automation::Value::ref(block),
                                      automation::Value::ref(count), automation::Value::ref(X),
                                      automation::Value::ref(Y)};
  engine.invoke(engine.idOfName("BlockDrag"), drag);
  renderer->setDeck(nullptr);
  engine.repaint(hdc);
  const QPoint topCard(engine.model().held().placeOf(table.run.size() - 1).x,
                       engine.model().held().placeOf(table.run.size() - 1).y);
  const QImage face = drawCardPicture(*drawnDeck(), table.runTop, CardSide::Face, kTableSize);
  // The top card of the block lies whole on the surface: inside its edge, its opaque pixels are
  // the face's.
  for (int y = 2; y < kCardHeight - 2; y += 4) {
    for (int x = 2; x < kCardWidth - 2; ++x) {
      if (qAlpha(face.pixel(x, y)) != 255) continue;
      ASSERT_EQ(QColor(surface->image().pixel(topCard + QPoint(x, y))), QColor(face.pixel(x, y)))
          << x << ", " << y;
    }
  }
  EXPECT_EQ(&renderer->deck(), drawnDeck().get());
  unregisterSurface(hdc);
}

}  // namespace
}  // namespace kestrance::cards
