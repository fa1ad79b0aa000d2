// kestrance-card-sheet: draws the pictures of our card engine's renderer into the sprite sheets
// that the web page draws from, so the page shows the same cards as the desktop window.
//
//   kestrance-card-sheet OUTPUT_FOLDER
//
// writes cards-1x.png, cards-2x.png, cards-3x.png (the pictures at each scale of
// web::kSheetScales, laid out as sheet_layout.h says), felt.png (the bare table) and cards.json,
// which tells the page the file of each sheet and the size of its cells.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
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

// The desktop window's default deck where its licence lets it be copied into the page's files,
// else the drawn deck.
std::shared_ptr<const kestrance::cards::Deck> pageDeck() {
  namespace cards = kestrance::cards;
  const cards::DeckEntry entry = cards::defaultDeck(cards::findInstalledDecks());
  if (!cards::mayRedistribute(entry)) return cards::drawnDeck();
  try {
    return cards::loadDeck(entry);
  } catch (const cards::DeckError& e) {
    std::fprintf(stderr, "kestrance-card-sheet: %s; the drawn deck instead\n", e.what());
    return cards::drawnDeck();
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

  QByteArray manifest = "{\n  \"columns\": " + QByteArray::number(web::kSheetColumns) +
                        ",\n  \"felt\": \"felt.png\",\n  \"sheets\": [";
  bool ok = true;
  const auto deck = pageDeck();
  for (std::size_t i = 0; i < web::kSheetScales.size(); ++i) {
    const double scale = web::kSheetScales[i];
    const QString name = scaleName(scale);
    ok = save(sheetAt(scale, deck), folder.filePath(name)) && ok;
    const CardPictures sizes(scale);
    manifest += QByteArray(i == 0 ? "\n" : ",\n") + "    {\"scale\": " + QByteArray::number(scale) +
                ", \"file\": \"" + name.toUtf8() +
                "\", \"cellWidth\": " + QByteArray::number(sizes.size().width()) +
                ", \"cellHeight\": " + QByteArray::number(sizes.size().height()) + "}";
  }
  manifest += "\n  ]\n}\n";

  const kestrance::cards::Surface felt(kFeltSize);
  ok = save(felt.felt(), folder.filePath(QStringLiteral("felt.png"))) && ok;
  ok = saveText(manifest, folder.filePath(QStringLiteral("cards.json"))) && ok;
  return ok ? 0 : 1;
}
