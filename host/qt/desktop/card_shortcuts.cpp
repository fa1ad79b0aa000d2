// SPDX-License-Identifier: MIT
#include "desktop/card_shortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <array>
#include <utility>

#include "common/foundation_move.h"
#include "common/pile_at.h"
#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/game/contract.h"
#include "kestrance/game/safe_home.h"
#include "kestrance/game/session.h"

namespace kestrance::desktop {

namespace {

// Lets the game be played from the keyboard and the right mouse button, and can send cards home by
// itself. An event filter on the table takes the keys and right clicks it handles and passes the
// rest on. They move a focus, hold a pile or perform a move on the session, with pile number 0
// standing for none. When the history reports a change, the frames are redrawn and, with the
// option on, a run of safe foundation moves is queued; a flag keeps that run from queuing itself
// again.
const QString kAutoHomeKey = QStringLiteral("play/moveSafeCardsHome");

// The piles in the order the focus visits them: the stock, the waste, the foundations, the columns.
constexpr std::array<std::int16_t, game::kPileTotal> kFocusOrder = [] {
  std::array<std::int16_t, game::kPileTotal> order{};
  std::size_t i = 0;
  order[i++] = game::kStock;
  order[i++] = game::kWaste;
  for (std::int16_t f = game::kFirstFoundation; f <= game::kLastFoundation; ++f) order[i++] = f;
  for (std::int16_t c = game::kFirstColumn; c <= game::kLastColumn; ++c) order[i++] = c;
  return order;
}();

game::Session& sessionOf() {
  static thread_local game::Session session;
  return session;
}

}  // namespace

// Goes through the piles by number and returns the first move found, so the caller asks again
// after each move for the next one.
std::optional<game::Move> safeFoundationMove(const game::Board& board) {
  for (std::int16_t pile = game::kFirstColumn; pile <= game::kWaste; ++pile) {
    if (pile == game::kStock || board.PileCount(pile) == 0) continue;
    if (!game::safeToMoveHome(board, game::topOf(board, pile))) continue;
    if (const auto move = hostkit::foundationMoveFrom(board, pile)) return move;
  }
  return std::nullopt;
}

CardShortcuts::CardShortcuts(MainWindow& window, GameHistory& history, QMenu& optionsMenu)
    : QObject(&window),
      window_(window),
      history_(history),
      autoHome_(optionsMenu.addAction(tr("&Move safe cards home"))),
      focusFrame_(new QFrame(&window.table())),
      heldFrame_(new QFrame(&window.table())) {
  autoHome_->setObjectName(QStringLiteral("actionMoveSafeCardsHome"));
  autoHome_->setCheckable(true);
  // Set before toggled is connected, so that restoring the saved choice neither writes it back nor
  // moves cards.
  autoHome_->setChecked(QSettings().value(kAutoHomeKey, false).toBool());
  connect(autoHome_, &QAction::toggled, this, [this](bool on) {
    QSettings().setValue(kAutoHomeKey, on);
    if (on) moveHomeWhatIsSafe();
  });
  for (auto [frame, colour] : {std::pair{focusFrame_, "#ffd000"}, {heldFrame_, "#30a0ff"}}) {
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(3);
    frame->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    // The frames lie over the cards, so clicks must pass through them to the table.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
  }
  focusFrame_->setObjectName(QStringLiteral("keyboardFocusFrame"));
  window.table().setFocusPolicy(Qt::StrongFocus);
  window.table().setFocus();
  window.table().installEventFilter(this);
  connect(&history_, &GameHistory::changed, this, [this] {
    // A new deal starts with no frame: the next key shows it again.
    if (history_.moveCount() == 0 && !history_.canRedo()) keyboardInUse_ = false;
    showFocus();
    // After the move that changed the table, not inside it.
    if (autoHome_->isChecked() && !performing_) {
      // The conditions are tested again when the timer fires, since the player may have undone a
      // move by then.
      QTimer::singleShot(0, this, &CardShortcuts::moveHomeWhatIsSafe);
    }
  });
}

bool CardShortcuts::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool wasInUse = keyboardInUse_;
    // Set before the key is handled, because showFocus, called on the way, hides the focus frame
    // without it; put back when the key is not a shortcut.
    keyboardInUse_ = true;
    if (key(keyEvent->key(), keyEvent->modifiers())) {
      showFocus();
      return true;
    }
    keyboardInUse_ = wasInUse;
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress && keyboardInUse_) {
    // Play by the mouse: the focus frame would only stand in the way.
    keyboardInUse_ = false;
    showFocus();
  }
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
      event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) return false;
    // The right button is the shortcut's alone: the game never sees it.
    if (event->type() == QEvent::MouseButtonPress) {
      // The board is measured at zoom 1: at zoom 2 a click at 300 is looked up at 150.
      const double zoom = window_.table().zoom();
      const auto x = static_cast<float>(mouse->position().x() / zoom);
      const auto y = static_cast<float>(mouse->position().y() / zoom);
      if (const std::int16_t pile = hostkit::pileAt(sessionOf().board(), x, y)) toFoundation(pile);
    }
    return true;
  }
  return false;
}

bool CardShortcuts::key(int key, Qt::KeyboardModifiers modifiers) {
  if (!sessionOf().board().PileCount.hasStorage()) return false;
  const auto step = [this](int by) {
    const auto at = std::find(kFocusOrder.begin(), kFocusOrder.end(), focus_);
    // No focus counts as the stock's place, index 0. Adding kPileTotal below keeps the remainder
    // from going negative, so a step left from 0 lands on the last column.
    const int index = at == kFocusOrder.end() ? 0 : static_cast<int>(at - kFocusOrder.begin());
    focus_ =
        kFocusOrder[static_cast<std::size_t>((index + by + game::kPileTotal) % game::kPileTotal)];
    showFocus();
  };
  switch (key) {
    case Qt::Key_Right:
      step(1);
      return true;
    case Qt::Key_Left:
      step(-1);
      return true;
    case Qt::Key_Tab:
      step(modifiers.testFlag(Qt::ShiftModifier) ? -1 : 1);
      return true;
    case Qt::Key_Backtab:
      step(-1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      activate();
      return true;
    case Qt::Key_F:
    case Qt::Key_Up:
      if (focus_ != 0) toFoundation(focus_);
      return true;
    case Qt::Key_Escape:
      held_ = 0;
      showFocus();
      return true;
    default:
      return false;
  }
}

// Works in stages: with no focus it picks the stock; with a pile held it tries to drop it here;
// otherwise it turns, deals or recycles if the focused pile can, and failing that holds the pile
// when its top card is face up.
void CardShortcuts::activate() {
  if (focus_ == 0) {
    focus_ = game::kStock;
    showFocus();
    return;
  }
  const game::Board& board = sessionOf().board();
  const game::MoveList legal = game::legalMoves(board);
  if (held_ != 0) {
    // The longest block from the held pile that goes onto the focused one.
    std::optional<game::Move> best;
    for (const game::Move& move : legal) {
      if (move.kind == game::MoveKind::Block && move.from == held_ && move.to == focus_ &&
          (!best || move.count > best->count)) {
        best = move;
      }
    }
    // Let go whether or not a move was found, so a drop that is not legal cancels the hold.
    held_ = 0;
    if (best) perform(*best);
    showFocus();
    return;
  }
  for (const game::Move& move : legal) {
    const bool here = move.from == focus_ &&
                      (move.kind == game::MoveKind::Turn || move.kind == game::MoveKind::Deal ||
                       move.kind == game::MoveKind::Recycle);
    if (here) return perform(move);
  }
  if (board.PileCount(focus_) > 0 && board.faceUp(game::topOf(board, focus_))) held_ = focus_;
  showFocus();
}

void CardShortcuts::toFoundation(std::int16_t pile) {
  if (const auto move = hostkit::foundationMoveFrom(sessionOf().board(), pile)) perform(*move);
}

void CardShortcuts::perform(const game::Move& move) {
  window_.checkCall("perform", sessionOf().perform(window_.table().hdc(), move));
}

void CardShortcuts::moveHomeWhatIsSafe() {
  // With moves to redo the player has come back by undo or restart: a move now would clear the
  // redo list and take the undo back.
  if (!autoHome_->isChecked() || performing_ || history_.canRedo()) return;
  // Keeps the changed handler from queuing another run for the moves made here.
  performing_ = true;
  // The board is searched afresh each time, as a card gone home can free the next. A failed move
  // ends the loop, or the same move could be found again without end.
  while (const auto move = safeFoundationMove(sessionOf().board())) {
    if (sessionOf().perform(window_.table().hdc(), *move) != automation::kSuccess) break;
  }
  performing_ = false;
}

void CardShortcuts::showFocus() {
  const game::Board& board = sessionOf().board();
  const double zoom = window_.table().zoom();
  const auto frame = [&](QFrame* f, std::int16_t pile) {
    if (pile == 0 || !board.PileCount.hasStorage()) return f->hide();
    const game::Place place = board.placeOf(game::topOf(board, pile));
    // Leaves 3 pixels around the scaled card: at zoom 2 a card at x 100 gives a left edge of 197,
    // and the 6 added to the width covers both sides.
    f->setGeometry(static_cast<int>(place.x * zoom) - 3, static_cast<int>(place.y * zoom) - 3,
                   static_cast<int>(game::kCardPixelWidth * zoom) + 6,
                   static_cast<int>(game::kCardPixelHeight * zoom) + 6);
    f->show();
    f->raise();
  };
  frame(heldFrame_, held_);
  // Placed last so that it is raised above the held frame when both mark one pile.
  frame(focusFrame_, keyboardInUse_ ? focus_ : std::int16_t{0});
}

}  // namespace kestrance::desktop
