// SPDX-License-Identifier: MIT
#include "desktop/deck_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <utility>

#include "desktop/window_settings.h"
#include "kestrance/cards/deck.h"
#include "kestrance/cards/surface_renderer.h"

namespace kestrance::desktop {

namespace {

QString sectionOf(const cards::DeckEntry& deck) {
  switch (deck.origin) {
    case cards::DeckOrigin::Drawn:
      return {};
    case cards::DeckOrigin::Users:
      return DeckMenu::tr("Your decks");
    case cards::DeckOrigin::Installed:
      break;
  }
  return deck.key.startsWith(QLatin1String("kde:")) ? DeckMenu::tr("KDE's decks")
                                                    : DeckMenu::tr("GNOME's decks");
}

}  // namespace

DeckMenu::DeckMenu(QMenu& view, std::vector<cards::DeckEntry> decks, std::function<void()> redraw,
                   QObject* parent)
    : QObject(parent),
      decks_(std::move(decks)),
      redraw_(std::move(redraw)),
      group_(new QActionGroup(this)) {
  QMenu* menu = view.addMenu(tr("Card &deck"));
  menu->setObjectName(QStringLiteral("menuCardDeck"));
  // The decks found come grouped by where they were found, the drawn one first.
  QString section;
  for (const cards::DeckEntry& deck : decks_) {
    if (const QString from = sectionOf(deck); from != section) {
      section = from;
      if (!section.isEmpty()) menu->addSection(section);
    }
    QAction* action = menu->addAction(deck.name);
    action->setObjectName(QStringLiteral("actionDeck:") + deck.key);
    action->setData(deck.key);
    action->setCheckable(true);
    group_->addAction(action);
    const QString key = deck.key;
    const QString name = deck.name;
    connect(action, &QAction::triggered, this, [this, key, name] {
      if (!use(key)) return;
      WindowSettings().setDeck(key);
      emit chosen(name);
    });
  }
}

void DeckMenu::useRemembered() {
  const QString remembered = WindowSettings().deck();
  if (!remembered.isEmpty() && use(remembered)) return;
  const cards::DeckEntry fallback = cards::defaultDeck(decks_);
  if (!use(fallback.key)) use(QString::fromLatin1(cards::kDrawnDeckKey));
}

bool DeckMenu::use(const QString& key) {
  const auto found = cards::findDeck(decks_, key);
  if (!found) {
    emit failed(tr("No card deck %1 is installed").arg(key));
    check(current_);
    return false;
  }
  if (!load(*found)) {
    check(current_);
    return false;
  }
  current_ = found->key;
  check(current_);
  return true;
}

bool DeckMenu::load(const cards::DeckEntry& deck) {
  try {
    cards::SurfaceRenderer::shared()->setDeck(cards::loadDeck(deck));
  } catch (const cards::DeckError& e) {
    emit failed(tr("Card deck %1 cannot be used: %2").arg(deck.name, QString::fromUtf8(e.what())));
    return false;
  }
  if (redraw_) redraw_();
  return true;
}

void DeckMenu::check(const QString& key) {
  for (QAction* action : group_->actions()) action->setChecked(action->data().toString() == key);
}

}  // namespace kestrance::desktop
