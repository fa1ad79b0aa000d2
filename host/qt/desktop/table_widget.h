// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/double_click_rule.h"
#include "desktop/game_component.h"
#include "desktop/mouse_arguments.h"

namespace kestrance::cards {
class Surface;
}

namespace kestrance::desktop {

// The table: a drawing surface registered with the card renderer under this widget's hdc, shown
// zoom times larger and crisp at the screen's pixel ratio, with every mouse event of the widget
// forwarded to the game in table pixels. Only what the engine reports as changed is repainted.
class TableWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit TableWidget(GameComponent& game, QWidget* parent = nullptr);
  ~TableWidget() override;
  TableWidget(const TableWidget&) = delete;
  TableWidget& operator=(const TableWidget&) = delete;

  [[nodiscard]] std::int32_t hdc() const noexcept { return hdc_; }
  [[nodiscard]] double zoom() const noexcept { return zoom_; }
  // Draws the table at a new zoom from now on; the game's layout follows at its next deal.
  void setZoom(double zoom);

  [[nodiscard]] const cards::Surface* surface() const noexcept { return surface_.get(); }
  // Has the engine draw the table in play afresh, e.g. in a new card deck.
  void redrawTable();
  [[nodiscard]] bool isWinDisplayPlaying() const noexcept { return winTimer_.isActive(); }
  // Ends the winning display's animation, as a new deal does.
  void stopWinDisplay();

 signals:
  // The engine drew on the surface; rect is in the widget's logical pixels.
  void surfaceChanged(const QRect& rect);
  // A call into the game returned a failure; message says which and why.
  void callFailed(const QString& message);
  // The widget took a new size (the table is drawn on a new surface of that size).
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  using MouseMethod = Status (GameComponent::*)(std::int32_t, std::int16_t&, std::int16_t&, float&,
                                                float&);
  void forward(MouseMethod method, std::string_view name, const QMouseEvent& event);
  // A press forwarded as Form_MouseDown, remembered for telling the next double-click.
  void press(const QMouseEvent& event);
  // The id under the point (in the widget's pixels): a card or a slot, 0 for the felt.
  [[nodiscard]] std::int16_t idAt(QPointF point) const;
  void check(std::string_view method, Status status);
  void rebuildSurface();
  void tickWinDisplay();
  // The game told of a win: one step of the engine's winning display per frame from now on.
  void startWinDisplay();

  GameComponent& game_;
  const std::int32_t hdc_;
  double zoom_ = 1.0;
  std::shared_ptr<cards::Surface> surface_;
  QImage shownPixels_;  // the surface's pixels as the painter reads them (paintEvent)
  QTimer winTimer_;
  hostkit::DoubleClickRule doubleClicks_;
};

}  // namespace kestrance::desktop
