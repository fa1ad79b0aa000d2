// SPDX-License-Identifier: MIT
#include "kestrance/cards/surface_renderer.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "card_pictures.h"
#include "held_picture.h"
#include "kestrance/automation/array.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface.h"
#include "sample_table.h"

namespace kestrance::cards {
namespace {

using automation::Value;

// The sample table on an 800 x 600 surface registered under an hdc, drawn by the engine's calls.
class Rendering : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = std::make_shared<Surface>(Size{800, 600});
    surface_->setChangedCallback([this](const QRect& r) { changed_.push_back(r); });
    registerSurface(hdc_, surface_);
    table_ = sample::dealSampleTable(engine_, hdc_, 800);
    changed_.clear();
  }
  void TearDown() override { unregisterSurface(hdc_); }

  Value call(std::string_view name, std::vector<Value> args) {
    return engine_.invoke(engine_.idOfName(name), args);
  }
  QPoint centreOf(CardId id) const {
    const Point p = engine_.model().state(id).place;
    return {p.x + kCardWidth / 2, p.y + kCardHeight / 2};
  }
  // The same table drawn whole on a fresh surface: what every sequence of damage must add up to.
  QImage repaintedWhole() const {
    Surface fresh(surface_->tableSize(), surface_->zoom(), surface_->devicePixelRatio());
    SurfaceRenderer::shared()->paintAll(fresh, engine_.model());
    return fresh.image();
  }
  void dragRunTo(float X, float Y) {
    std::int16_t count = static_cast<std::int16_t>(table_.run.size());
    call("BlockDrag", {Value::ref(hdc_), Value::ref(dragCards_), Value::ref(count), Value::ref(X),
                       Value::ref(Y)});
  }
  void pressRun() {
    dragCards_.redim(0, static_cast<std::int32_t>(table_.run.size()));
    for (std::size_t i = 0; i < table_.run.size(); ++i) {
      dragCards_(static_cast<std::int32_t>(i)) = table_.run[i];
    }
    const QPoint at = centreOf(table_.run.front());
    float X = static_cast<float>(at.x()),
          Y = static_cast<float>(engine_.model().state(table_.run.front()).place.y + 8);
    ASSERT_EQ(call("InitDrag", {Value::ref(hdc_), Value::ref(X), Value::ref(Y)}),
              Value(table_.run.front()));
  }

  std::int32_t hdc_ = 0x4711;
  CardEngineObject engine_;
  std::shared_ptr<Surface> surface_;
  std::vector<QRect> changed_;
  sample::Table table_;
  automation::Int16Array dragCards_;
};

TEST_F(Rendering, CardsBacksAndSymbolsStandOutFromTheFelt) {
  const QImage& image = surface_->image();
  const QImage& felt = surface_->felt();
  // The paper between the corner indices, above the pips.
  const Point top = engine_.model().state(table_.runTop).place;
  const QPoint face(top.x + kCardWidth / 2, top.y + 6);
  const QPoint back = centreOf(engine_.model().zOrder()[1]);  // column 2's face-down card's top
  ASSERT_FALSE(engine_.model().state(engine_.model().zOrder()[1]).faceUp);
  EXPECT_NE(image.pixel(face), felt.pixel(face));
  EXPECT_GT(QColor(image.pixel(face)).lightness(), 200);  // paper
  const QPoint backStrip(back.x(), engine_.model().state(engine_.model().zOrder()[1]).place.y + 3);
  EXPECT_GT(QColor(image.pixel(backStrip)).lightness(), 200);  // the back's white rim
  // An empty column shows its outline but felt inside.
  const Point column1 = engine_.model().state(114).place;
  const QPoint inside(column1.x + 35, column1.y + 48);
  EXPECT_NE(image.pixel(QPoint(column1.x + 1, column1.y + 48)),
            felt.pixel(column1.x + 1, column1.y + 48));
  EXPECT_LT(std::abs(QColor(image.pixel(inside)).green() - QColor(felt.pixel(inside)).green()), 40);
  EXPECT_EQ(image, repaintedWhole());
}

TEST_F(Rendering, ADragFrameRepaintsOnlyWhereTheBlockWasAndIs) {
  pressRun();
  dragRunTo(400, 300);
  changed_.clear();

  dragRunTo(407, 303);
  ASSERT_FALSE(changed_.empty());
  QRect frame;
  for (const QRect& r : changed_) frame = frame.united(r);
  // The block is 71 x 160 and moved by 7 and 3; a pixel of margin on each side.
  EXPECT_LE(frame.width(), 71 + 7 + 2);
  EXPECT_LE(frame.height(), 160 + 3 + 2);
  EXPECT_EQ(surface_->image(), repaintedWhole());

  // Laid down elsewhere, the table is what a whole repaint shows, the column's source included.
  std::int16_t count = static_cast<std::int16_t>(table_.run.size()), x = 600, y = 350;
  call("ReturnBlockDrag",
       {Value::ref(hdc_), Value::ref(dragCards_), Value::ref(count), Value::ref(x), Value::ref(y)});
  EXPECT_EQ(surface_->image(), repaintedWhole());
}

// What a painter draws for the table: felt, every id at its place bottom to top, then each card
// of the block in hand.
QImage paintedByAPainter(const Surface& surface, const TableModel& table) {
  QImage image = surface.felt().copy();
  CardPictures pictures(surface.scale());
  QPainter painter(&image);
  for (const CardId id : table.zOrder()) {
    if (table.isShownAtPlace(id)) {
      painter.drawImage(surface.devicePointOf(table.state(id).place),
                        pictureOf(pictures, table, id));
    }
  }
  const auto held = table.held().cards();
  for (std::size_t i = 0; i < held.size(); ++i) {
    painter.drawImage(surface.devicePointOf(table.held().placeOf(i)),
                      pictureOf(pictures, table, held[i]));
  }
  return image;
}

TEST_F(Rendering, EveryDragFrameShowsWhatAPainterWouldDraw) {
  pressRun();
  // Over column 3's cards, so that the block's corners and edges show the cards beneath, and on
  // across the edge of the table.
  const Point column3 = engine_.model().state(116).place;
  const float X = static_cast<float>(column3.x + 50), Y = static_cast<float>(column3.y + 60);
  for (const auto& [dx, dy] : std::vector<std::pair<float, float>>{
           {0, 0}, {7, 3}, {-5, 20}, {40, -9}, {-300, 10}, {900, 500}}) {
    dragRunTo(X + dx, Y + dy);
    ASSERT_EQ(engine_.model().held().cards().size(), 5u);
    EXPECT_EQ(surface_->image(), paintedByAPainter(*surface_, engine_.model()))
        << "moved by " << dx << ", " << dy;
  }
}

TEST_F(Rendering, DragFramesOnAZoomedDenseSurfaceAddUpToAWholeRepaint) {
  auto dense = std::make_shared<Surface>(Size{800, 600}, 2.35, 2.0);
  registerSurface(hdc_, dense);
  engine_.repaint(hdc_);
  pressRun();
  const Point column3 = engine_.model().state(116).place;
  for (const auto& [dx, dy] : std::vector<std::pair<float, float>>{{0, 0}, {7, 3}, {-3, 11}}) {
    dragRunTo(static_cast<float>(column3.x + 50) + dx, static_cast<float>(column3.y + 60) + dy);
    Surface fresh(dense->tableSize(), dense->zoom(), dense->devicePixelRatio());
    SurfaceRenderer::shared()->paintAll(fresh, engine_.model());
    EXPECT_EQ(dense->image(), fresh.image()) << "moved by " << dx << ", " << dy;
  }
}

// A slide's frame of a card on its way is the table with that card dealt on top at the point it
// is drawn at, region for region, and the surface itself is left as it was.
TEST_F(Rendering, ACardInFlightIsComposedAboveTheTableWithoutItInTheRegionAlone) {
  const CardId flying = table_.runTop;
  const Point from = engine_.model().state(flying).place;
  struct Case {
    double zoom;
    double ratio;
    Point at;  // table pixels: over column 3's cards, and half off the table's edge
  };
  for (const Case& c : {Case{1, 1, {from.x - 40, from.y + 25}}, Case{2.35, 2, {150, 200}},
                        Case{1, 1, {760, 560}}}) {
    auto surface = std::make_shared<Surface>(Size{800, 600}, c.zoom, c.ratio);
    registerSurface(hdc_, surface);
    engine_.repaint(hdc_);
    const QImage before = surface->image().copy();
    // What it left and where it is, as a slide's frame asks for them: two rectangles.
    const std::vector<QRect> region{surface->deviceRectOf(cardRect(from)).adjusted(-3, -3, 3, 3),
                                    surface->deviceRectOf(cardRect(c.at)).adjusted(-3, -3, 3, 3)};
    const SurfaceRenderer::CardInFlight card{flying, surface->devicePointOf(c.at)};
    QImage frame;
    const QRect bounds = SurfaceRenderer::shared()->paintInFlight(*surface, engine_.model(),
                                                                  {&card, 1}, region, frame);
    TableModel landed = engine_.model();
    landed.dealCard(flying, c.at);
    Surface expected(surface->tableSize(), c.zoom, c.ratio);
    SurfaceRenderer::shared()->paintAll(expected, landed);
    EXPECT_EQ(bounds, region[0].united(region[1]).intersected(surface->image().rect()));
    for (const QRect& r : region) {
      const QRect shown = r.intersected(surface->image().rect());
      EXPECT_EQ(frame.copy(shown.translated(-bounds.topLeft())), expected.image().copy(shown))
          << "zoom " << c.zoom << ", ratio " << c.ratio;
    }
    EXPECT_EQ(surface->image(), before);
  }
}

TEST_F(Rendering, DrawSymbolPaintsOverThePileUntilTheTableIsShownThere) {
  const Point waste = engine_.model().state(122).place;
  const QPoint middle(waste.x + 35, waste.y + 48);
  const QRgb card = surface_->image().pixel(middle);
  call("DrawSymbol", {Value::ref(hdc_), Value(std::int16_t{1}), Value(std::int16_t(waste.x)),
                      Value(std::int16_t(waste.y))});
  EXPECT_NE(surface_->image().pixel(middle), card);  // the waste's top is hidden
  // The waste's top goes elsewhere; its old place shows the card beneath.
  call("DealCard", {Value::ref(hdc_), Value(std::int16_t{38}), Value(std::int16_t{700}),
                    Value(std::int16_t{450})});
  EXPECT_EQ(surface_->image(), repaintedWhole());
}

TEST_F(Rendering, TheWinningDisplayLeavesATrailAndAPressClearsIt) {
  call("WinSequence", {Value::ref(hdc_)});
  for (int tick = 0; tick < 40; ++tick) engine_.tickWinDisplay();
  EXPECT_NE(surface_->image(), repaintedWhole());
  float X = 5, Y = 590;
  call("InitDrag", {Value::ref(hdc_), Value::ref(X), Value::ref(Y)});
  EXPECT_EQ(surface_->image(), repaintedWhole());
}

TEST_F(Rendering, ANewDealLeavesNothingOfTheLastGameOnTheSurface) {
  call("SetDefaultValues", {});
  call("DealSymbol", {Value::ref(hdc_), Value(std::int16_t{114}), Value(std::int16_t{0}),
                      Value(37.875f), Value(std::int16_t{121})});
  ASSERT_EQ(engine_.model().zOrder().size(), 1u);
  EXPECT_EQ(surface_->image(), repaintedWhole());
  const QPoint oldRun = centreOf(table_.runTop);
  EXPECT_EQ(surface_->image().pixel(oldRun), surface_->felt().pixel(oldRun));
}

TEST_F(Rendering, SavesAPngThatReadsBackTheSame) {
  // A folder of its own: other runs of these tests on the machine write the same file name.
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("kestrance-cards-table.png"));
  ASSERT_TRUE(surface_->savePng(path));
  const QImage read(path);
  EXPECT_EQ(read.size(), QSize(800, 600));
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), surface_->image());
}

TEST_F(Rendering, ADenseScreenGetsTwiceThePixels) {
  auto dense = std::make_shared<Surface>(Size{800, 600}, 1.0, 2.0);
  std::vector<QRect> reported;
  dense->setChangedCallback([&reported](const QRect& r) { reported.push_back(r); });
  registerSurface(hdc_, dense);
  engine_.repaint(hdc_);
  EXPECT_EQ(dense->image().size(), QSize(1600, 1200));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported.front(), QRect(0, 0, 800, 600));  // in the widget's logical pixels
  // A card's edge is drawn at device resolution: the paper starts within a pixel of 2 * x.
  const Point p = engine_.model().state(table_.runTop).place;
  EXPECT_GT(QColor(dense->image().pixel(2 * p.x + 4, 2 * (p.y + 48))).lightness(), 200);
}

TEST_F(Rendering, AnHdcWithoutSurfaceDrawsNothing) {
  const QImage before = surface_->image();
  std::int32_t other = 99;
  call("DealCard", {Value::ref(other), Value(std::int16_t{38}), Value(std::int16_t{5}),
                    Value(std::int16_t{500})});
  EXPECT_EQ(engine_.model().state(38).place, (Point{5, 500}));
  EXPECT_EQ(surface_->image(), before);
  EXPECT_TRUE(changed_.empty());
  // Drawing on the surface's hdc again shows everything that changed meanwhile.
  call("DealCard", {Value::ref(hdc_), Value(std::int16_t{22}), Value(std::int16_t{600}),
                    Value(std::int16_t{400})});
  EXPECT_EQ(surface_->image(), repaintedWhole());
}

}  // namespace
}  // namespace kestrance::cards
