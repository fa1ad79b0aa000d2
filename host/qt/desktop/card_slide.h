// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "kestrance/cards/surface.h"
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
// until they land. A press, a key or a new move ends a slide at once; cards dropped by hand, a
// new deal and a new layout do not slide. Options > Animate card moves turns it off (remembered).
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
    cards::CardId id;
    QPointF from;  // table pixels
    QPointF to;
    QImage sprite;        // device pixels, transparent where the card is not
    QPoint spriteOffset;  // from the card's place, device pixels
  };
  struct Layout {
    cards::Size tableSize;
    double zoom = 0;
    double devicePixelRatio = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
  };
  void tableChanged();
  void tick();
  void prepareSprites();
  [[nodiscard]] std::optional<Layout> layout() const;
  [[nodiscard]] QPointF placeNow(const Mover& mover) const;

  MainWindow& window_;
  GameHistory& history_;
  QAction* enabled_;
  std::optional<cards::TableModel> shown_;  // the engine's table as last seen
  std::optional<Layout> shownLayout_;
  game::DeckOrder shownDeck_{};
  std::vector<cards::CardId> droppedByHand_;
  std::vector<Mover> movers_;
  bool spritesReady_ = false;
  cards::TableModel hiddenTable_;  // the table without the moving cards
  cards::TableModel aloneTable_;   // the moving cards alone
  std::unique_ptr<cards::Surface> hidden_;
  std::unique_ptr<cards::Surface> alone_;
  int milliseconds_ = kMilliseconds;
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace kestrance::desktop
