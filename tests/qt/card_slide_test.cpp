// SPDX-License-Identifier: MIT
// Cards sliding to their places in the window: the game has the final table before a slide
// starts and keeps it through it, the picture shows the card on its way and then at its place, a
// press or a key lands it at once, and Options > Animate card moves off means no slide.
#include "desktop/card_slide.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface.h"
#include "kestrance/game/session.h"
#include "window_driver.h"

namespace kestrance::desktop::testing {
namespace {

class CardSlideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSettings();
    open();
  }

  void open() {
    window_.reset();
    WindowOptions options;
    options.screenWidth = 900;
    options.dealNumber = 4321;
    options.dataFolder = data_.path().toStdString();
    window_ = std::make_unique<MainWindow>(makeGamePlayComponent(), options);
    window_->start();
    ASSERT_TRUE(exposedAndSettled(*window_));
  }

  [[nodiscard]] CardSlide& slide() const { return *window_->findChild<CardSlide*>(); }
  [[nodiscard]] QAction* option() const {
    return window_->findChild<QAction*>(QStringLiteral("actionAnimateMoves"));
  }

  // Every card's place, z-order and face as the engine has them.
  [[nodiscard]] std::string table() const {
    const auto& model = window_->game().cardEngine()->model();
    std::string text;
    for (int id = 1; id <= 52; ++id) {
      const auto& s = model.state(static_cast<cards::CardId>(id));
      text += std::to_string(s.place.x) + "," + std::to_string(s.place.y) + "," +
              std::to_string(s.z) + (s.faceUp ? "u " : "d ");
    }
    return text;
  }

  // A move the game makes (not a drag): the stock's deal, the first legal move after it.
  void move() {
    game::Session session;
    const auto legal = session.legalMoves();
    ASSERT_FALSE(legal.empty());
    ASSERT_EQ(session.perform(window_->table().hdc(), legal[0]), automation::kSuccess);
  }

  [[nodiscard]] QImage shown() const { return window_->table().grab().toImage(); }
  [[nodiscard]] QImage finalPicture() const {
    QImage image = window_->table().surface()->image().copy();
    image.setDevicePixelRatio(window_->table().surface()->devicePixelRatio());
    return image.convertToFormat(shown().format());
  }

  QTemporaryDir data_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(CardSlideTest, TheGameHasItsFinalTableBeforeTheSlideStartsAndTheCardLandsThere) {
  // Long enough that a sanitizer build on a busy machine still looks in the middle of it.
  constexpr int kSlow = 1500;
  slide().setMilliseconds(kSlow);
  for (const char* what : {"a move", "an undo"}) {
    const std::size_t moves = window_->history()->moveCount();
    if (std::string(what) == "a move") {
      move();
    } else {
      window_->findChild<QAction*>(QStringLiteral("actionUndo"))->trigger();
    }
    ASSERT_TRUE(slide().isSliding()) << what;
    EXPECT_NE(window_->history()->moveCount(), moves) << what;
    const std::string final = table();
    QTest::qWait(kSlow / 10);
    ASSERT_TRUE(slide().isSliding()) << what;
    EXPECT_EQ(table(), final) << what;
    EXPECT_NE(shown(), finalPicture()) << what << ": the card is drawn on its way";
    ASSERT_TRUE(waitFor([&] { return !slide().isSliding(); })) << what;
    EXPECT_EQ(table(), final) << what;
    EXPECT_EQ(shown(), finalPicture()) << what;
  }
}

TEST_F(CardSlideTest, APressOrAKeyDuringASlideLandsTheCardAtOnce) {
  move();
  ASSERT_TRUE(slide().isSliding());
  QTest::mousePress(&window_->table(), Qt::LeftButton, {}, QPoint(5, 400));
  EXPECT_FALSE(slide().isSliding());
  QTest::mouseRelease(&window_->table(), Qt::LeftButton, {}, QPoint(5, 400));
  window_->findChild<QAction*>(QStringLiteral("actionUndo"))->trigger();
  ASSERT_TRUE(slide().isSliding());
  QTest::keyClick(&window_->table(), Qt::Key_Shift);
  EXPECT_FALSE(slide().isSliding());
  EXPECT_EQ(shown(), finalPicture());
}

TEST_F(CardSlideTest, WithTheOptionOffNothingSlidesAndTheChoiceIsKept) {
  ASSERT_TRUE(option()->isChecked());
  option()->trigger();
  move();
  EXPECT_FALSE(slide().isSliding());
  open();
  EXPECT_FALSE(option()->isChecked());
  move();
  EXPECT_FALSE(slide().isSliding());
}

TEST_F(CardSlideTest, ANewDealDoesNotSlide) {
  move();
  window_->dealNumbered(77);
  EXPECT_FALSE(slide().isSliding());
}

}  // namespace
}  // namespace kestrance::desktop::testing
