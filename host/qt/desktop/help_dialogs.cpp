// SPDX-License-Identifier: MIT
#include "desktop/help_dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrance::desktop {

namespace {

// A menu item's words without its mnemonic ("&Auto-finish" is "Auto-finish").
QString plain(const QAction& action) {
  QString text = action.text();
  // Drops each ampersand that no other follows, so a doubled one, which stands for a real
  // ampersand, leaves one behind: "Save && &Quit" becomes "Save & Quit".
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text;
}

QDialogButtonBox* closeButton(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  // A Close button has the reject role, so its click arrives as rejected; the dialog then ends as
  // accepted.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::accept);
  return buttons;
}

}  // namespace

// Puts the whole text in one label inside a scroll area, so a window smaller than the text scrolls
// instead of cutting it off.
InstructionsDialog::InstructionsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("instructionsDialog"));
  setWindowTitle(tr("Instructions"));
  auto* text = new QLabel(tr(
      "<h3>The game</h3>"
      "<p>Klondike patience. Build the four foundations at the top right up by suit, from the ace "
      "to the king. In the seven columns, build down in alternating colours (a red nine on a "
      "black ten); a face-up card moves with every card on it. Only a king, or a block headed by "
      "one, goes on an empty column. Click a column's face-down top card to turn it. Click the "
      "stock to turn its top card onto the waste; when it is empty, click it to turn the waste "
      "back over. The game is won when every card is on a foundation.</p>"
      "<h3>Mouse</h3>"
      "<p>Drag a card or a block to move it. Double-click a card, or right-click it, to send it "
      "to its foundation.</p>"
      "<h3>Keyboard</h3>"
      "<p>Left and Right (or Tab and Shift+Tab) move the yellow frame over the piles. Enter or "
      "Space deals from the stock, turns a face-down card, picks a face-up card up (framed in "
      "blue) and puts it down on the pile framed; Escape puts it back. F or Up sends the framed "
      "pile's top card home. Ctrl+Z undoes, Ctrl+Y redoes, F2 deals a new game.</p>"
      "<h3>Kept for you</h3>"
      "<p>The game in play is kept when you quit and comes back at the next start. Game &gt; "
      "Statistics shows your record. Options &gt; Settings holds the auto-finish (once every "
      "card is face up and the stock is empty, the rest goes home by itself), the card slide "
      "and the card deck.</p>"));
  text->setObjectName(QStringLiteral("instructionsText"));
  text->setWordWrap(true);
  text->setTextFormat(Qt::RichText);
  text->setMargin(8);
  auto* scroll = new QScrollArea(this);
  // The label was made without a parent; the scroll area takes ownership of it here.
  scroll->setWidget(text);
  // Lets the label take the width of the view, so that its lines wrap to the window.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll);
  layout->addWidget(closeButton(*this));
  resize(560, 520);
}

// Builds its controls from the menus as they stand: a submenu with checkable items or an action
// group becomes a combo box, a lone checkable item a check box. The actions hold the settings and
// the dialog stores none, so a change applies at once and Close has nothing to save. The handlers
// keep pointers to the actions, which must last as long as the dialog.
SettingsDialog::SettingsDialog(const QMenu& options, const QMenu* decks, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("settingsDialog"));
  setWindowTitle(tr("Settings"));
  auto* form = new QFormLayout;
  // Each control triggers its menu item, so the item's own handler decides (a change of rules may
  // ask first and be refused), and follows the item, which may then stay as it was.
  const auto addChoice = [&](const QString& label, const QList<QAction*>& actions) {
    auto* choice = new QComboBox(this);
    // Named after the first action, so the list must not be empty.
    choice->setObjectName(QStringLiteral("setting_") + actions.front()->objectName());
    for (QAction* action : actions) {
      choice->addItem(plain(*action));
      // The entry just added is the last one, so count() - 1 is its index.
      if (action->isChecked()) choice->setCurrentIndex(choice->count() - 1);
      const int index = choice->count() - 1;
      // The box is the connection's context, so the link ends with the dialog while the action
      // lives on. Only the item switched on matters; the one switched off at the same time is
      // ignored.
      connect(action, &QAction::toggled, choice, [choice, index](bool on) {
        if (on) choice->setCurrentIndex(index);
      });
    }
    // activated comes from the player's choice, not from setCurrentIndex, so following the menu
    // never triggers an item in return. Choosing the entry already in force does nothing.
    connect(choice, &QComboBox::activated, this, [actions](int index) {
      if (index >= 0 && index < actions.size() && !actions[index]->isChecked())
        actions[index]->trigger();
    });
    if (label.isEmpty()) {
      form->addRow(choice);
    } else {
      form->addRow(label, choice);
    }
  };
  QList<const QActionGroup*> groupsShown;
  for (QAction* action : options.actions()) {
    if (const QMenu* submenu = action->menu()) {
      QList<QAction*> items;
      for (QAction* item : submenu->actions()) {
        if (item->isCheckable()) items.append(item);
      }
      // A submenu of plain commands gets no row.
      if (!items.isEmpty()) addChoice(plain(*action), items);
      continue;
    }
    if (!action->isCheckable()) continue;
    if (const QActionGroup* group = action->actionGroup(); group != nullptr) {
      // The first member met brings in its whole group, so three grouped items make one box and
      // the other two are passed over.
      if (!groupsShown.contains(group)) {
        groupsShown.append(group);
        addChoice(QString(), group->actions());
      }
      continue;
    }
    auto* box = new QCheckBox(plain(*action), this);
    box->setObjectName(QStringLiteral("setting_") + action->objectName());
    box->setChecked(action->isChecked());
    // clicked is sent for the player's click but not for setChecked, so the link back from the
    // action cannot loop. The box has already changed by now: on against an unchecked action
    // triggers it, and if the handler switches the action back, toggled puts the box back too.
    connect(box, &QCheckBox::clicked, action, [action](bool on) {
      if (action->isChecked() != on) action->trigger();
    });
    connect(action, &QAction::toggled, box, &QCheckBox::setChecked);
    form->addRow(box);
  }
  QList<QAction*> deckActions;
  if (decks != nullptr) {
    for (QAction* action : decks->actions()) {
      if (action->isCheckable()) deckActions.append(action);
    }
  }
  // With a single deck there is nothing to choose, so no row is shown.
  if (deckActions.size() > 1) {
    auto* choice = new QComboBox(this);
    choice->setObjectName(QStringLiteral("settingDeck"));
    for (QAction* action : deckActions) {
      choice->addItem(plain(*action));
      if (action->isChecked()) choice->setCurrentIndex(choice->count() - 1);
    }
    // Each deck action added one entry in order, so the entry's index is also its place in
    // deckActions.
    connect(choice, &QComboBox::activated, this, [deckActions](int index) {
      if (index >= 0 && index < deckActions.size()) deckActions[index]->trigger();
    });
    form->addRow(tr("Card deck"), choice);
  }
  auto* layout = new QVBoxLayout(this);
  // The form was made without a parent; adding it here hands it to the dialog's layout.
  layout->addLayout(form);
  layout->addWidget(closeButton(*this));
}

}  // namespace kestrance::desktop
