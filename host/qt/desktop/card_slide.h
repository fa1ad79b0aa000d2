// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "kestrance/cards/surface.h"
#include "kestrance/cards/surface_renderer.h"
#include "kestrance/cards/table_model.h"
#include "kestrance/game/deal_order.h"

class QAction;
class QMenu;

namespace kestrance::desktop {

class GameHistory;
class MainWindow;

// Cards slide to their places when the game moves them (a deal from the stock, a double-click,
// an undo, auto-finish, a key or a right-click): a drawing over the table only. The game and the
// engine have the final table before a slide starts; the moving cards' pictures are drawn along
// a short path over it, their real places covered by the table as it would look without them,
// until they land. The slide is a widget over the part of the table the cards cross, opaque:
// each frame the renderer composes only what the cards left and reached, from the pictures it
// keeps, into a picture of that region, so nothing of the size of the table is made for it. A
// press, a key or a new move ends a slide at once; cards dropped by hand, a new deal and a new
// layout do not slide. Options > Animate card moves turns it off (remembered).
class CardSlide final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMilliseconds = 160;

  CardSlide(MainWindow& window, GameHistory& history, QMenu& optionsMenu);

  [[nodiscard]] bool isSliding() const noexcept { return !movers_.empty(); }
  // How long a slide takes from the next one on; a test on a loaded machine slows it down so that
  // a card is surely still on its way when it looks.
  void setMilliseconds(int milliseconds) noexcept { milliseconds_ = milliseconds; }
  // Lands every moving card at once.
  void finish();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Mover {
    cards::CardId id{};
    QPointF from;  // table pixels
    QPointF to;
  };
  struct Layout {
    cards::Size tableSize;
    double zoom = 0;
    double devicePixelRatio = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
  };
  void tableChanged();
  void tick();
  [[nodiscard]] std::optional<Layout> layout() const;
  [[nodiscard]] QPointF placeNow(const Mover& mover) const;
  // The table pixels a card covers with its top-left at a point that need not be whole.
  [[nodiscard]] static cards::Rect tableRectAt(QPointF place);
  // The rectangle, in this widget's logical pixels, of the table's device pixels that cover
  // a table rectangle.
  [[nodiscard]] QRect logicalRectOf(const cards::Rect& tableRect) const;
  // Where every moving card is drawn now, in this widget's logical pixels.
  [[nodiscard]] QRegion drawnNow() const;

  MainWindow& window_;
  GameHistory& history_;
  QAction* enabled_;
  std::optional<cards::TableModel> shown_;  // the engine's table as last seen
  std::optional<Layout> shownLayout_;
  game::DeckOrder shownDeck_{};
  std::vector<cards::CardId> droppedByHand_;
  std::vector<Mover> movers_;
  std::vector<cards::SurfaceRenderer::CardInFlight> flying_;  // reused by each frame
  std::vector<QRect> region_;  // a frame's region in the table's device pixels, reused
  QRegion drawn_;  // where the moving cards were drawn last, this widget's logical pixels
  QImage frame_;   // a frame's region as composed; let go when the slide ends
  int milliseconds_ = kMilliseconds;
  double eased_ = 0;  // how far along its path each card is drawn, 0 to 1
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace kestrance::desktop
