// SPDX-License-Identifier: MIT
#include "desktop/win_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/game_history.h"
#include "desktop/statistics_dialog.h"

namespace kestrance::desktop {

// The constructor does all the work: it reads the figures from the history once, joins them into
// one HTML table for a rich-text label, and wires the two buttons to accept() and reject(). No
// reference to the history is kept, so it is needed only during construction and later changes to
// it do not show here.
WinDialog::WinDialog(const GameHistory& history, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("winDialog"));
  setWindowTitle(tr("You won"));
  // Both arguments go in with one arg() call, so a percent sign in a value is never taken for a
  // placeholder. Neither is escaped, so they must be plain text without markup.
  const auto row = [](const QString& name, const QString& value) {
    return QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td></tr>")
        .arg(name, value);
  };
  const hostkit::Statistics& s = history.statistics();
  QString html = QStringLiteral("<h2>%1</h2><table>").arg(tr("You won"));
  html += row(tr("Time"), clockText(history.secondsPlayed()));
  html += row(tr("Moves"), QString::number(history.moveCount()));
  if (history.journal().rules().scoring != game::Scoring::None) {
    html += row(tr("Score"), QString::number(history.score()));
  }
  html += QStringLiteral("<tr><td colspan=2>&nbsp;</td></tr>");
  html += row(tr("Games won"), tr("%1 of %2").arg(s.won).arg(s.played));
  // The row is left out while no game counts as played. A rate of 0.525 reads "52.5%": the last
  // percent sign has no digit after it and stays as it is.
  if (s.played > 0)
    html += row(tr("Win rate"), QStringLiteral("%1%").arg(s.winRate() * 100, 0, 'f', 1));
  html += row(tr("Current streak"), QString::number(s.currentStreak));
  if (s.bestSeconds) html += row(tr("Best time"), clockText(*s.bestSeconds));
  if (s.fewestMoves) html += row(tr("Fewest moves"), QString::number(*s.fewestMoves));
  html += QStringLiteral("</table>");
  auto* figures = new QLabel(html, this);
  figures->setObjectName(QStringLiteral("winFigures"));
  figures->setTextFormat(Qt::RichText);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* newGame = buttons->addButton(tr("&New game"), QDialogButtonBox::AcceptRole);
  newGame->setObjectName(QStringLiteral("winNewGame"));
  newGame->setDefault(true);
  // Close carries the reject role, so it arrives through rejected() below.
  buttons->addButton(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(figures);
  layout->addWidget(buttons);
  // The dialog keeps to the size its contents ask for, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace kestrance::desktop
