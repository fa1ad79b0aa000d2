// kestrance-card-sheet: draws the pictures of our card engine's renderer into the sprite sheets
// that the web page draws from, so the page shows the same cards as the desktop window.
//
//   kestrance-card-sheet OUTPUT_FOLDER
//
// writes cards-1x.png, cards-2x.png, cards-3x.png (the pictures at each scale of
// web::kSheetScales, laid out as sheet_layout.h says), felt.png (the bare table) and cards.json,
// which tells the page the file of each sheet, the size of its cells and the deck they show. A
// packaged deck's pictures go out only with their notice: its package's copyright file, copied
// beside them as card-deck-copyright.txt.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSaveFile>
#include <array>
#include <cmath>
#include <cstdio>

#include "cards/render/card_pictures.h"
#include "kestrance/cards/deck_catalog.h"
#include "kestrance/cards/surface.h"
#include "web/sheet_layout.h"

namespace {

using kestrance::cards::CardId;
using kestrance::cards::CardPictures;
using kestrance::cards::SymbolPicture;
namespace web = kestrance::web;

// The felt is drawn once at this size; the page stretches it to its table.
constexpr kestrance::cards::Size kFeltSize{1024, 640};

QString scaleName(double scale) { return QStringLiteral("cards-%1x.png").arg(scale, 0, 'g', 3); }

const QString kCopyrightFile = QStringLiteral("card-deck-copyright.txt");

// The deck the sheets show, and the notice that has to go with pictures of a packaged deck.
struct PageDeck {
  kestrance::cards::DeckEntry entry;
  std::shared_ptr<const kestrance::cards::Deck> deck;
  QByteArray copyright;  // its package's copyright file; empty for the drawn deck
};

PageDeck drawnPageDeck() {
  return {kestrance::cards::drawnDeckEntry(), kestrance::cards::drawnDeck(), {}};
}

// The family of a packaged deck, as its key names it (deck_catalog.h), and its Debian package.
struct DeckFamily {
  const char* keyPrefix;
  const char* maker;
  const char* package;
};
constexpr std::array<DeckFamily, 2> kFamilies{{
    {"gnome:", "GNOME", "gnome-cards-data"},
    {"kde:", "KDE", "kdegames-card-data-kf5"},
}};

const DeckFamily* familyOf(const kestrance::cards::DeckEntry& entry) {
  if (entry.origin != kestrance::cards::DeckOrigin::Installed) return nullptr;
  for (const DeckFamily& family : kFamilies) {
    if (entry.key.startsWith(QLatin1String(family.keyPrefix))) return &family;
  }
  return nullptr;
}

// What the page says of the deck: "Anglo (GNOME), GPL-3+", or the drawn deck's "Kestrance's own".
QString creditOf(const kestrance::cards::DeckEntry& entry) {
  const DeckFamily* family = familyOf(entry);
  if (family == nullptr) return entry.licence;
  const QString maker = QStringLiteral(" (%1)").arg(QLatin1String(family->maker));
  // The catalog already adds the maker to a name that two decks share.
  const QString name = entry.name.endsWith(maker) ? entry.name : entry.name + maker;
  return QStringLiteral("%1, %2").arg(name, entry.licence);
}

// The desktop window's default deck where its licence lets it be copied into the page's files and
// its package's copyright notice can go with it, else the drawn deck.
PageDeck pageDeck() {
  namespace cards = kestrance::cards;
  const cards::DeckEntry entry = cards::defaultDeck(cards::findInstalledDecks());
  if (entry.origin == cards::DeckOrigin::Drawn || !cards::mayRedistribute(entry)) {
    return drawnPageDeck();
  }
  const DeckFamily* family = familyOf(entry);
  if (family == nullptr) {
    std::fprintf(stderr,
                 "kestrance-card-sheet: no package known for the deck %s; the drawn "
                 "deck instead\n",
                 qPrintable(entry.key));
    return drawnPageDeck();
  }
  QFile notice(QStringLiteral("/usr/share/doc/%1/copyright").arg(QLatin1String(family->package)));
  QByteArray copyright;
  if (notice.open(QIODevice::ReadOnly)) copyright = notice.readAll();
  if (copyright.isEmpty()) {
    std::fprintf(stderr,
                 "kestrance-card-sheet: cannot read %s, the copyright notice that the "
                 "pictures of the deck %s need; the drawn deck instead\n",
                 qPrintable(notice.fileName()), qPrintable(entry.name));
    return drawnPageDeck();
  }
  try {
    return {entry, cards::loadDeck(entry), copyright};
  } catch (const cards::DeckError& e) {
    std::fprintf(stderr, "kestrance-card-sheet: %s; the drawn deck instead\n", e.what());
    return drawnPageDeck();
  }
}

QImage sheetAt(double scale, const std::shared_ptr<const kestrance::cards::Deck>& deck) {
  CardPictures pictures(scale, deck);
  const QSize cell = pictures.size();
  const int rows = (web::kPictureCount + web::kSheetColumns - 1) / web::kSheetColumns;
  QImage sheet(cell.width() * web::kSheetColumns, cell.height() * rows,
               QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::transparent);
  QPainter painter(&sheet);
  const auto put = [&](int index, const QImage& picture) {
    painter.drawImage(QPoint((index % web::kSheetColumns) * cell.width(),
                             (index / web::kSheetColumns) * cell.height()),
                      picture);
  };
  for (CardId card = kestrance::cards::kFirstCard; card <= kestrance::cards::kLastCard; ++card) {
    put(web::facePicture(card), pictures.face(card));
  }
  put(web::kBackPicture, pictures.back());
  for (const auto picture :
       {SymbolPicture::EmptyColumn, SymbolPicture::EmptyPile, SymbolPicture::Recycle}) {
    put(web::symbolPicture(picture), pictures.symbol(picture));
  }
  return sheet;
}

bool save(const QImage& image, const QString& path) {
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "kestrance-card-sheet: cannot write %s\n", qPrintable(path));
  return false;
}

bool saveText(const QByteArray& text, const QString& path) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) {
    return true;
  }
  std::fprintf(stderr, "kestrance-card-sheet: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The pictures draw text, which needs a GUI application, but never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrance-card-sheet OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "kestrance-card-sheet: cannot make %s\n", argv[1]);
    return 1;
  }

  bool ok = true;
  const PageDeck shown = pageDeck();
  QJsonArray sheets;
  for (const double scale : web::kSheetScales) {
    const QString name = scaleName(scale);
    ok = save(sheetAt(scale, shown.deck), folder.filePath(name)) && ok;
    const CardPictures sizes(scale);
    sheets.append(QJsonObject{{"scale", scale},
                              {"file", name},
                              {"cellWidth", sizes.size().width()},
                              {"cellHeight", sizes.size().height()}});
  }
  QJsonObject deck{{"key", shown.entry.key},
                   {"name", shown.entry.name},
                   {"licence", shown.entry.licence},
                   {"credit", creditOf(shown.entry)}};
  if (shown.copyright.isEmpty()) {
    // A notice left by an earlier build goes, so the folder never names a deck it does not show.
    QFile::remove(folder.filePath(kCopyrightFile));
  } else {
    ok = saveText(shown.copyright, folder.filePath(kCopyrightFile)) && ok;
    deck.insert(QStringLiteral("copyright"), kCopyrightFile);
  }
  const QJsonObject manifest{
      {"columns", web::kSheetColumns}, {"felt", "felt.png"}, {"sheets", sheets}, {"deck", deck}};

  const kestrance::cards::Surface felt(kFeltSize);
  ok = save(felt.felt(), folder.filePath(QStringLiteral("felt.png"))) && ok;
  ok = saveText(QJsonDocument(manifest).toJson(), folder.filePath(QStringLiteral("cards.json"))) &&
       ok;
  return ok ? 0 : 1;
}
