// SPDX-License-Identifier: MIT
#include "desktop/deck_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QWidget>
#include <chrono>
#include <thread>
#include <utility>

#include "desktop/window_settings.h"
#include "kestrance/cards/deck.h"
#include "kestrance/cards/surface_renderer.h"

namespace kestrance::desktop {

namespace {

// Installed decks load within this (the slowest, Dondorf, in about 0.7 s): the window waits for
// them, so that it opens with its deck and a choice shows at once. A slower load goes on in the
// background, the table drawn with the deck in use until it is done.
constexpr std::chrono::milliseconds kPatience{1500};

QString sectionOf(const cards::DeckEntry& deck) {
  switch (deck.origin) {
    case cards::DeckOrigin::Drawn:
      return {};
    case cards::DeckOrigin::Users:
      return DeckMenu::tr("Your decks");
    case cards::DeckOrigin::Installed:
      break;
  }
  // Installed decks are told apart by their key alone: without the "kde:" prefix a deck goes under
  // the GNOME heading.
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
    connect(action, &QAction::triggered, this, [this, key] { use(key); });
  }
  poll_.setInterval(50);
  connect(&poll_, &QTimer::timeout, this, [this] {
    if (pending_.valid() &&
        pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      finish();
    }
  });
}

// A load still under way finishes on its own thread and is dropped.
DeckMenu::~DeckMenu() = default;

void DeckMenu::watch(QWidget& table) {
  table_ = &table;
  table.installEventFilter(this);
}

bool DeckMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::Paint && !painted_.isEmpty()) {
    // Once this paint is done: the deck has drawn a table.
    QTimer::singleShot(0, this, [key = painted_, remember = rememberChoice_] {
      WindowSettings settings;
      if (remember) settings.setDeck(key);
      settings.setDeckStarting({});
    });
    painted_.clear();
  }
  return QObject::eventFilter(watched, event);
}

void DeckMenu::useRemembered() {
  WindowSettings settings;
  const QString remembered = settings.deck();
  std::vector<QString> keys;
  if (const QString hung = settings.deckStarting(); !hung.isEmpty()) {
    settings.setDeck({});
    settings.setDeckStarting({});
    emit failed(tr("Card deck %1 is not used: the last start with it never showed its table, so "
                   "the default deck is used instead")
                    .arg(hung));
  } else if (!remembered.isEmpty()) {
    keys.push_back(remembered);
  }
  keys.push_back(cards::defaultDeck(decks_).key);
  keys.push_back(QString::fromLatin1(cards::kDrawnDeckKey));
  tryDecks(std::move(keys), Chooser::Start);
}

void DeckMenu::use(const QString& key) { tryDecks({key}, Chooser::Player); }

void DeckMenu::tryDecks(std::vector<QString> keys, Chooser chooser) {
  // A new choice wins over a load still under way, which is dropped.
  pending_ = {};
  poll_.stop();
  candidates_ = std::move(keys);
  chooser_ = chooser;
  tryNext();
}

void DeckMenu::tryNext() {
  while (!candidates_.empty()) {
    const QString key = candidates_.front();
    candidates_.erase(candidates_.begin());
    const auto found = cards::findDeck(decks_, key);
    if (!found) {
      emit failed(tr("No card deck %1 is installed").arg(key));
      continue;
    }
    if (chooser_ == Chooser::Start && key == WindowSettings().deck()) {
      WindowSettings().setDeckStarting(key);
    }
    loadingEntry_ = *found;
    std::packaged_task<Loaded()> task([entry = *found] {
      Loaded loaded;
      try {
        loaded.deck = cards::loadDeck(entry);
      } catch (const cards::DeckError& e) {
        loaded.error = e.what();
      }
      return loaded;
    });
    pending_ = task.get_future();
    std::thread(std::move(task)).detach();
    if (pending_.wait_for(kPatience) == std::future_status::ready) {
      finish();
    } else {
      poll_.start();
    }
    return;
  }
  check(current_);
}

void DeckMenu::finish() {
  poll_.stop();
  const Loaded loaded = pending_.get();
  pending_ = {};
  const cards::DeckEntry entry = *loadingEntry_;
  if (!loaded.deck) {
    if (chooser_ == Chooser::Start && entry.key == WindowSettings().deckStarting()) {
      WindowSettings().setDeckStarting({});
    }
    emit failed(tr("Card deck %1 cannot be used: %2")
                    .arg(entry.name, QString::fromUtf8(loaded.error.c_str())));
    check(current_);
    tryNext();
    return;
  }
  cards::SurfaceRenderer::shared()->setDeck(loaded.deck);
  current_ = entry.key;
  check(current_);
  candidates_.clear();
  painted_ = entry.key;
  rememberChoice_ = chooser_ == Chooser::Player;
  if (redraw_) redraw_();
  if (chooser_ == Chooser::Player) emit chosen(entry.name);
}

void DeckMenu::check(const QString& key) {
  for (QAction* action : group_->actions()) action->setChecked(action->data().toString() == key);
}

}  // namespace kestrance::desktop
