// SPDX-License-Identifier: MIT
#include "desktop/statistics_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "desktop/game_history.h"

namespace kestrance::desktop {

QString clockText(double seconds) {
  // Beyond this the whole seconds would not fit the count they are cut to.
  constexpr double kLongest = 1e9;
  if (!(seconds >= 0)) seconds = 0;  // NaN too
  if (seconds >= kLongest) {
    return StatisticsDialog::tr("over %1 hours").arg(static_cast<long long>(kLongest) / 3600);
  }
  const auto whole = static_cast<long long>(std::floor(seconds));
  const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
  if (h > 0) {
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QChar('0')).arg(s, 2, 10, QChar('0'));
  }
  return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QChar('0'));
}

StatisticsDialog::StatisticsDialog(GameHistory& history, QWidget* parent)
    : QDialog(parent), history_(history), figures_(new QLabel(this)) {
  setObjectName(QStringLiteral("statisticsDialog"));
  setWindowTitle(tr("Statistics"));
  figures_->setObjectName(QStringLiteral("statisticsFigures"));
  figures_->setTextFormat(Qt::RichText);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* reset = buttons->addButton(tr("&Reset..."), QDialogButtonBox::ResetRole);
  reset->setObjectName(QStringLiteral("resetStatistics"));
  // Enter closes the dialog: the figures of every game played go only when the player says so.
  reset->setAutoDefault(false);
  buttons->button(QDialogButtonBox::Close)->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(reset, &QPushButton::clicked, this, [this] {
    if (QMessageBox::question(
            this, tr("Reset statistics"), tr("Forget the figures of every game played so far?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
      return;
    }
    history_.resetStatistics();
    show(history_.statistics());
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(figures_);
  layout->addWidget(buttons);
  // As large as its figures, and wide enough for its title.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  constexpr int kTitleBarButtons = 160;
  setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons);
  show(history.statistics());
}

void StatisticsDialog::show(const hostkit::Statistics& s) {
  const QString none = QStringLiteral("&ndash;");
  const auto row = [](const QString& name, const QString& value) {
    return QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td></tr>")
        .arg(name, value);
  };
  QString html = QStringLiteral("<table>");
  html += row(tr("Games played"), QString::number(s.played));
  html += row(tr("Games won"), QString::number(s.won));
  html += row(tr("Win rate"),
              s.played > 0 ? QStringLiteral("%1%").arg(s.winRate() * 100, 0, 'f', 1) : none);
  html += row(tr("Current streak"), QString::number(s.currentStreak));
  html += row(tr("Best streak"), QString::number(s.bestStreak));
  html += row(tr("Best time"), s.bestSeconds ? clockText(*s.bestSeconds) : none);
  html += row(tr("Fewest moves"), s.fewestMoves ? QString::number(*s.fewestMoves) : none);
  // The record is the rules' of the game on the table: each rule set keeps its own.
  game::Rules rules = history_.journal().rules();
  if (rules.scoring == game::Scoring::Vegas) html += row(tr("Vegas bank"), QString::number(s.bank));
  rules.turnAutomatically = false;  // the same record either way
  html += QStringLiteral("</table><p>%1</p>")
              .arg(tr("For %1").arg(QString::fromStdString(game::rulesText(rules))));
  figures_->setText(html);
}

}  // namespace kestrance::desktop
