// SPDX-License-Identifier: MIT
// kestrance-card-sheet: draws the pictures of our card engine's renderer into the sprite sheets
// that the web page draws from, so the page shows the same cards as the desktop window.
//
//   kestrance-card-sheet OUTPUT_FOLDER [--webp CWEBP]
//
// writes cards-1x.png, cards-1.25x.png, ... (the pictures at each scale of web::kSheetScales,
// laid out as sheet_layout.h says), felt.png (the bare table) and cards.json; with --webp, the
// sheets go through Debian's WebP encoder (near-lossless: under half the bytes of the PNG) and
// the felt lossy, as cards-1x.webp, ... and felt.webp. cards.json
// which tells the page the file of each sheet, the size of its cells and the deck they show. A
// packaged deck's pictures go out only with what its licence asks of them, copied beside them:
// its package's copyright file (card-deck-copyright.txt), the text of the licence it names
// (card-deck-licence.txt) and the deck's own SVG file that the sheets are drawn from
// (card-deck-source.svg or card-deck-source.svgz).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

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

QString scaleName(double scale, const QString& suffix) {
  return QStringLiteral("cards-%1x%2").arg(scale, 0, 'g', 3).arg(suffix);
}

// A file that goes beside a packaged deck's pictures, and the key of cards.json's deck that names
// it.
struct Companion {
  QString key;
  QString file;
  QByteArray bytes;
};

const QString kCopyrightFile = QStringLiteral("card-deck-copyright.txt");
const QString kLicenceFile = QStringLiteral("card-deck-licence.txt");
// The deck's own file keeps its extension.
const QStringList kSourceFiles{QStringLiteral("card-deck-source.svg"),
                               QStringLiteral("card-deck-source.svgz")};
// Every name a companion can have, so that those a build does not write are removed: the folder
// never holds the files of a deck it does not show.
const QStringList kCompanionFiles = QStringList{kCopyrightFile, kLicenceFile} + kSourceFiles;

// The deck the sheets show, and the files that have to go with pictures of a packaged deck (none
// for the drawn deck).
struct PageDeck {
  kestrance::cards::DeckEntry entry;
  std::shared_ptr<const kestrance::cards::Deck> deck;
  std::vector<Companion> companions;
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

// The deck's name as the page gives it: "Anglo (GNOME)", or the drawn deck's "Kestrance's own".
QString titleOf(const kestrance::cards::DeckEntry& entry) {
  const DeckFamily* family = familyOf(entry);
  if (family == nullptr) return entry.licence;
  const QString maker = QStringLiteral(" (%1)").arg(QLatin1String(family->maker));
  // The catalog already adds the maker to a name that two decks share.
  return entry.name.endsWith(maker) ? entry.name : entry.name + maker;
}

// What the page says of the deck: "Anglo (GNOME), GPL-3+", or "Kestrance's own".
QString creditOf(const kestrance::cards::DeckEntry& entry) {
  if (familyOf(entry) == nullptr) return titleOf(entry);
  return QStringLiteral("%1, %2").arg(titleOf(entry), entry.licence);
}

// Debian's text of the licence that a short name gives ("GPL-3+", any later version too, is
// /usr/share/common-licenses/GPL-3); empty for a name that is no plain file name there.
QString licenceTextPath(QString licence) {
  if (licence.endsWith(QLatin1Char('+'))) licence.chop(1);
  static const QRegularExpression kPlainName(QStringLiteral("^[A-Za-z][A-Za-z0-9.-]*$"));
  if (!kPlainName.match(licence).hasMatch()) return {};
  return QStringLiteral("/usr/share/common-licenses/") + licence;
}

// The bytes of a file that the pictures of a deck need beside them; empty, and said on stderr,
// where it cannot be read.
QByteArray readNeeded(const QString& path, const char* what,
                      const kestrance::cards::DeckEntry& entry) {
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  if (bytes.isEmpty()) {
    std::fprintf(stderr,
                 "kestrance-card-sheet: cannot read %s, %s that the pictures of the deck %s "
                 "need; the drawn deck instead\n",
                 qPrintable(path), what, qPrintable(entry.name));
  }
  return bytes;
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
  const QByteArray copyright =
      readNeeded(QStringLiteral("/usr/share/doc/%1/copyright").arg(QLatin1String(family->package)),
                 "the copyright notice", entry);
  if (copyright.isEmpty()) return drawnPageDeck();

  const QString licencePath = licenceTextPath(entry.licence);
  if (licencePath.isEmpty()) {
    std::fprintf(stderr,
                 "kestrance-card-sheet: no licence text known for %s, the licence of the deck "
                 "%s; the drawn deck instead\n",
                 qPrintable(entry.licence), qPrintable(entry.name));
    return drawnPageDeck();
  }
  const QByteArray licence = readNeeded(licencePath, "the licence text", entry);
  if (licence.isEmpty()) return drawnPageDeck();

  // The sheets are renderings of this file, which goes with them under its own extension.
  const QString sourceFile =
      QStringLiteral("card-deck-source.") + QFileInfo(entry.path).suffix().toLower();
  if (!kSourceFiles.contains(sourceFile)) {
    std::fprintf(stderr,
                 "kestrance-card-sheet: the deck %s is no .svg or .svgz file; the drawn deck "
                 "instead\n",
                 qPrintable(entry.path));
    return drawnPageDeck();
  }
  const QByteArray source = readNeeded(entry.path, "the deck's own file", entry);
  if (source.isEmpty()) return drawnPageDeck();

  std::vector<Companion> companions{{QStringLiteral("copyright"), kCopyrightFile, copyright},
                                    {QStringLiteral("licenceText"), kLicenceFile, licence},
                                    {QStringLiteral("source"), sourceFile, source}};
  try {
    return {entry, cards::loadDeck(entry), std::move(companions)};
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

// The image as WebP through the encoder's program, run directly with its arguments (no shell);
// the PNG it reads is removed after.
bool saveWebp(const QImage& image, const QString& path, const QString& encoder, bool lossless) {
  const QString png = path + QStringLiteral(".png");
  if (!save(image, png)) return false;
  QStringList arguments{QStringLiteral("-quiet")};
  if (lossless) {
    // Near-lossless: each pixel within a few levels of the drawing, a quarter fewer bytes.
    arguments << QStringLiteral("-lossless") << QStringLiteral("-near_lossless")
              << QStringLiteral("60") << QStringLiteral("-z") << QStringLiteral("6")
              << QStringLiteral("-exact");
  } else {
    arguments << QStringLiteral("-q") << QStringLiteral("90");
  }
  arguments << png << QStringLiteral("-o") << path;
  QProcess process;
  process.start(encoder, arguments);
  const bool encoded = process.waitForFinished(120000) &&
                       process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  QFile::remove(png);
  if (!encoded) {
    std::fprintf(stderr, "kestrance-card-sheet: %s could not write %s: %s\n", qPrintable(encoder),
                 qPrintable(path), process.readAllStandardError().constData());
  }
  return encoded;
}

bool saveBytes(const QByteArray& bytes, const QString& path) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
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
  const bool webp = argc == 4 && QByteArray(argv[2]) == "--webp";
  if (argc != 2 && !webp) {
    std::fprintf(stderr, "usage: kestrance-card-sheet OUTPUT_FOLDER [--webp CWEBP]\n");
    return 2;
  }
  const QString encoder = webp ? QString::fromLocal8Bit(argv[3]) : QString();
  const QString suffix = webp ? QStringLiteral(".webp") : QStringLiteral(".png");
  const auto write = [&](const QImage& image, const QString& path, bool lossless) {
    return webp ? saveWebp(image, path, encoder, lossless) : save(image, path);
  };
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "kestrance-card-sheet: cannot make %s\n", argv[1]);
    return 1;
  }

  bool ok = true;
  const PageDeck shown = pageDeck();
  QJsonArray sheets;
  for (const double scale : web::kSheetScales) {
    const QString name = scaleName(scale, suffix);
    ok = write(sheetAt(scale, shown.deck), folder.filePath(name), true) && ok;
    const CardPictures sizes(scale);
    sheets.append(QJsonObject{{"scale", scale},
                              {"file", name},
                              {"cellWidth", sizes.size().width()},
                              {"cellHeight", sizes.size().height()}});
  }
  QJsonObject deck{{"key", shown.entry.key},
                   {"name", shown.entry.name},
                   {"licence", shown.entry.licence},
                   {"title", titleOf(shown.entry)},
                   {"credit", creditOf(shown.entry)}};
  QStringList written;
  for (const Companion& companion : shown.companions) {
    ok = saveBytes(companion.bytes, folder.filePath(companion.file)) && ok;
    deck.insert(companion.key, companion.file);
    written.append(companion.file);
  }
  // Sheets of the other format, or of scales no longer drawn, go: the folder is the whole site.
  const QStringList sheetFiles =
      folder.entryList({QStringLiteral("cards-*x.png"), QStringLiteral("cards-*x.webp"),
                        QStringLiteral("felt.png"), QStringLiteral("felt.webp")},
                       QDir::Files);
  for (const QString& file : sheetFiles) {
    const bool drawn = file == "felt" + suffix ||
                       std::any_of(sheets.begin(), sheets.end(), [&file](const QJsonValue& sheet) {
                         return sheet.toObject().value(QStringLiteral("file")).toString() == file;
                       });
    if (!drawn) QFile::remove(folder.filePath(file));
  }
  for (const QString& file : kCompanionFiles) {
    if (!written.contains(file)) QFile::remove(folder.filePath(file));
  }
  const QJsonObject manifest{{"columns", web::kSheetColumns},
                             {"felt", "felt" + suffix},
                             {"sheets", sheets},
                             {"deck", deck}};

  const kestrance::cards::Surface felt(kFeltSize);
  ok = write(felt.felt(), folder.filePath("felt" + suffix), false) && ok;
  ok = saveBytes(QJsonDocument(manifest).toJson(), folder.filePath(QStringLiteral("cards.json"))) &&
       ok;
  return ok ? 0 : 1;
}
