// SPDX-License-Identifier: MIT
#include "kestrance/cards/deck_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <map>

#include "kestrance/cards/deck.h"

namespace kestrance::cards {

namespace {

// Finds card decks on disk and turns a chosen one into a drawable deck. Each data folder is
// searched for the user's own decks, KDE deck folders and GNOME deck files; every find becomes an
// entry with a prefixed key, which drops duplicates and looks up the licence. The list is then
// given distinguishing names, sorted and headed by the built-in deck. Lookups and the default
// choice work on that list, and only loading an entry builds the deck itself.
const QStringList kSvgFiles{QStringLiteral("*.svg"), QStringLiteral("*.svgz")};

// Licences of the packaged decks, as their packages' copyright files give them
// (/usr/share/doc/kdegames-card-data-kf5/copyright, /usr/share/doc/gnome-cards-data/copyright).
// Konqi's grants its rights to members of the KDE project only, so it is never redistributed; a
// deck not listed here is of unknown licence.
struct KnownLicence {
  // Must equal the key findIn builds, prefix included: the folder name after "kde:", the file name
  // without its extension after "gnome:".
  const char* key;
  const char* licence;
  bool redistributable;
};
// The size has to match the number of rows: an extra row does not compile, while a missing one
// leaves an entry with a null key at the end.
constexpr std::array<KnownLicence, 46> kKnownLicences{{
    {"kde:svg-ancient-egyptians", "GPL-2+", true},
    {"kde:svg-dondorf", "GPL-2+", true},
    {"kde:svg-future", "GPL-2+", true},
    {"kde:svg-gm-paris", "GPL-2+", true},
    {"kde:svg-jolly-royal", "GPL-2+", true},
    {"kde:svg-konqi-modern", "KDE project members only", false},
    {"kde:svg-nicu-ornamental", "GPL-2+", true},
    {"kde:svg-nicu-white", "GPL-2+", true},
    {"kde:svg-oxygen", "GPL-2+", true},
    {"kde:svg-oxygen-air", "GPL-2+", true},
    {"kde:svg-oxygen-white", "GPL-2+", true},
    {"kde:svg-penguins", "GPL-3+", true},
    {"kde:svg-standard", "GPL-2+", true},
    {"kde:svg-tigullio-international", "LGPL-2+", true},
    {"kde:svg-xskat-french", "GPL-2+", true},
    {"kde:svg-xskat-german", "GPL-2+", true},
    {"gnome:ancient_french", "GPL-3+", true},
    {"gnome:anglo", "GPL-3+", true},
    {"gnome:anglo_bitmap", "GPL-3+", true},
    {"gnome:anglo_modern", "GPL-3+", true},
    {"gnome:anglo_modern_4_color", "GPL-3+", true},
    {"gnome:anglo_poker", "GPL-3+", true},
    {"gnome:atlasnye", "GPL-3+", true},
    {"gnome:atlasnye_skat", "GPL-3+", true},
    {"gnome:bellot", "GPL-3+", true},
    {"gnome:berlin", "GPL-3+", true},
    {"gnome:dondorf", "GPL-3+", true},
    {"gnome:gnomangelo", "GPL-3+", true},
    {"gnome:gnomangelo_bitmap", "GPL-3+", true},
    {"gnome:guyenne-classic", "GPL-3+", true},
    {"gnome:lattmann", "GPL-3+", true},
    {"gnome:neoclassical", "GPL-3+", true},
    {"gnome:neoclassical_4_color", "GPL-3+", true},
    {"gnome:orell", "GPL-3+", true},
    {"gnome:ornamental", "GPL-3+", true},
    {"gnome:paris", "GPL-3+", true},
    {"gnome:plastic", "GPL-3+", true},
    {"gnome:rheinland", "GPL-3+", true},
    {"gnome:simplistic", "GPL-3+", true},
    {"gnome:slavic_costumes", "GPL-3+", true},
    {"gnome:swiss-xvii", "GPL-3+", true},
    {"gnome:tango", "GPL-3+", true},
    {"gnome:tango_nuevo", "GPL-3+", true},
    {"gnome:tarocco", "GPL-3+", true},
    {"gnome:tigullio", "GPL-3+", true},
    {"gnome:Атласные", "GPL-3+", true},
}};

// Only installed decks are looked up, so a user's deck never gains a licence from this table. The
// result points into the static table and stays valid.
const KnownLicence* knownLicence(const DeckEntry& deck) {
  if (deck.origin != DeckOrigin::Installed) return nullptr;
  for (const KnownLicence& known : kKnownLicences) {
    // UTF-8 rather than Latin-1, as one of the keys is in Cyrillic.
    if (deck.key == QString::fromUtf8(known.key)) return &known;
  }
  return nullptr;
}

DeckEntry withLicence(DeckEntry deck) {
  if (const KnownLicence* known = knownLicence(deck))
    deck.licence = QString::fromUtf8(known->licence);
  return deck;
}

// "anglo_modern_4_color" -> "Anglo Modern 4 Color".
QString nameFromStem(const QString& stem) {
  // Skipping empty parts keeps word[0] valid below: "a__b" gives two words, not three with an
  // empty one between.
  QStringList words = QString(stem).replace('-', '_').split('_', Qt::SkipEmptyParts);
  for (QString& word : words) word[0] = word[0].toUpper();
  return words.join(' ');
}

// The Name= and SVG= of an index.desktop's [KDE Backdeck] group.
struct KdeIndex {
  QString name;
  QString svg;
};
// Gives nothing when the file cannot be opened or names no usable SVG; a missing name is accepted
// and left to the caller. If a key is repeated within the group, the last one wins.
std::optional<KdeIndex> readKdeIndex(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  QTextStream in(&file);
  bool inGroup = false;
  KdeIndex index;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith('[')) {
      // Any other group header switches reading off again, so a Name= in another group is not
      // picked up.
      inGroup = line == QLatin1String("[KDE Backdeck]");
      continue;
    }
    if (!inGroup) continue;
    // The equals sign is part of the match, so translated entries such as "Name[de]=" are passed
    // over.
    if (line.startsWith(QLatin1String("Name="))) index.name = line.mid(5).trimmed();
    if (line.startsWith(QLatin1String("SVG="))) index.svg = line.mid(4).trimmed();
  }
  // The value must be a bare file name: "../other.svg" or an absolute path is refused, which keeps
  // the deck file beside its index.
  if (index.svg.isEmpty() || index.svg.contains('/')) return std::nullopt;
  return index;
}

// A folder holding an index.desktop with a deck file beside it.
std::optional<DeckEntry> kdeStyleDeck(const QDir& folder, const QString& key, DeckOrigin origin) {
  const auto index = readKdeIndex(folder.filePath(QStringLiteral("index.desktop")));
  if (!index) return std::nullopt;
  const QString svg = folder.filePath(index->svg);
  if (!QFileInfo(svg).isFile()) return std::nullopt;
  const QString name = index->name.isEmpty() ? nameFromStem(folder.dirName()) : index->name;
  return withLicence(DeckEntry{key, name, svg, origin, {}});
}

// The first deck with a key stays and later ones are dropped, so the order of the searches decides
// which copy is used. An empty optional is ignored, which lets callers pass a failed find straight
// in.
void addDeck(std::vector<DeckEntry>& decks, std::optional<DeckEntry> deck) {
  if (!deck) return;
  const bool known = std::any_of(decks.begin(), decks.end(),
                                 [&deck](const DeckEntry& d) { return d.key == deck->key; });
  if (!known) decks.push_back(std::move(*deck));
}

void findIn(const QString& dataFolder, std::vector<DeckEntry>& decks) {
  const QDir data(dataFolder);
  const QDir users(data.filePath(QStringLiteral("kestrance/decks")));
  for (const QFileInfo& f : users.entryInfoList(kSvgFiles, QDir::Files | QDir::Readable)) {
    // The key keeps the extension, so a.svg and a.svgz count as two decks here.
    addDeck(decks, DeckEntry{QStringLiteral("user:") + f.fileName(),
                             nameFromStem(f.completeBaseName()),
                             f.filePath(),
                             DeckOrigin::Users,
                             {}});
  }
  for (const QString& sub : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    addDeck(decks, kdeStyleDeck(QDir(users.filePath(sub)), QStringLiteral("user:") + sub,
                                DeckOrigin::Users));
  }
  const QDir kde(data.filePath(QStringLiteral("carddecks")));
  for (const QString& sub : kde.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    addDeck(decks, kdeStyleDeck(QDir(kde.filePath(sub)), QStringLiteral("kde:") + sub,
                                DeckOrigin::Installed));
  }
  const QDir gnome(data.filePath(QStringLiteral("aisleriot/cards")));
  for (const QFileInfo& f : gnome.entryInfoList(kSvgFiles, QDir::Files | QDir::Readable)) {
    // Without the extension in the key, a .svg and a .svgz of the same stem are one deck, and the
    // one listed first is kept.
    const QString key = QStringLiteral("gnome:") + f.completeBaseName();
    addDeck(decks,
            withLicence(DeckEntry{
                key, nameFromStem(f.completeBaseName()), f.filePath(), DeckOrigin::Installed, {}}));
  }
}

QString originWord(const DeckEntry& deck) {
  if (deck.origin == DeckOrigin::Users) return QStringLiteral("yours");
  // An installed deck's key starts with either "kde:" or "gnome:", so whatever is not the first is
  // the second.
  return deck.key.startsWith(QLatin1String("kde:")) ? QStringLiteral("KDE")
                                                    : QStringLiteral("GNOME");
}

}  // namespace

// Folders earlier in the list take precedence, as addDeck keeps the first deck of each key.
std::vector<DeckEntry> findDecks(const QStringList& dataFolders) {
  std::vector<DeckEntry> decks;
  for (const QString& folder : dataFolders) findIn(folder, decks);
  std::map<QString, int> sameName;
  // All names are counted before any is changed, so every deck of a clashing name gets its suffix:
  // two decks called "Dondorf" become "Dondorf (KDE)" and "Dondorf (GNOME)".
  for (const DeckEntry& d : decks) ++sameName[d.name.toCaseFolded()];
  for (DeckEntry& d : decks) {
    if (sameName[d.name.toCaseFolded()] > 1) d.name += QStringLiteral(" (%1)").arg(originWord(d));
  }
  std::stable_sort(decks.begin(), decks.end(), [](const DeckEntry& a, const DeckEntry& b) {
    // This rests on the numeric order of DeckOrigin: Users has to be greater than Installed for
    // the user's decks to lead.
    if (a.origin != b.origin) return a.origin > b.origin;  // the user's own first
    // Then by family, "gnome:" before "kde:", then by name.
    const QStringView familyA = QStringView(a.key).left(a.key.indexOf(':'));
    const QStringView familyB = QStringView(b.key).left(b.key.indexOf(':'));
    if (familyA != familyB) return familyA < familyB;
    return QString::localeAwareCompare(a.name, b.name) < 0;
  });
  // Inserted after the sort, so the drawn deck stays first whatever the others are called.
  decks.insert(decks.begin(), drawnDeckEntry());
  return decks;
}

// Qt lists the user's writable location first, so a deck there wins over a system-wide one of the
// same key.
QStringList deckDataFolders() {
  return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

std::vector<DeckEntry> findInstalledDecks() { return findDecks(deckDataFolders()); }

// The same subfolder that findIn searches under each data folder. The path is only composed;
// nothing is created.
QString userDeckFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("kestrance/decks"));
}

// Tries an exact key, then a name in any case, then a file path, each over the whole list, so that
// a deck's name cannot hide another deck's key. Within a pass the first match in list order is
// returned, as a copy.
std::optional<DeckEntry> findDeck(const std::vector<DeckEntry>& decks, const QString& keyOrName) {
  for (const DeckEntry& d : decks) {
    if (d.key == keyOrName) return d;
  }
  for (const DeckEntry& d : decks) {
    if (d.name.compare(keyOrName, Qt::CaseInsensitive) == 0) return d;
  }
  // A relative path is resolved against the current working directory.
  const QString asPath = QFileInfo(keyOrName).absoluteFilePath();
  for (const DeckEntry& d : decks) {
    // The drawn deck has no file and is left out of the path comparison.
    if (!d.path.isEmpty() && QFileInfo(d.path).absoluteFilePath() == asPath) return d;
  }
  return std::nullopt;
}

DeckEntry defaultDeck(const std::vector<DeckEntry>& decks) {
  // Full court figures of the Anglo-American pattern, clear pips and a plain back, each drawn
  // well by Qt SVG.
  static const std::array<const char*, 3> kPreferred{"gnome:anglo", "kde:svg-standard",
                                                     "kde:svg-gm-paris"};
  for (const char* key : kPreferred) {
    if (auto found = findDeck(decks, QString::fromLatin1(key))) return *found;
  }
  // Reached when none of the preferred decks is in the list, even an empty one, so there is always
  // a deck to return.
  return drawnDeckEntry();
}

// Anything without a listed licence counts as not redistributable, and that includes all of the
// user's own decks.
bool mayRedistribute(const DeckEntry& deck) {
  if (deck.origin == DeckOrigin::Drawn) return true;
  const KnownLicence* known = knownLicence(deck);
  return known != nullptr && known->redistributable;
}

DeckEntry drawnDeckEntry() {
  return {QString::fromLatin1(kDrawnDeckKey),
          QStringLiteral("Kestrance (drawn)"),
          {},
          DeckOrigin::Drawn,
          QStringLiteral("Kestrance's own")};
}

std::shared_ptr<const Deck> loadDeck(const DeckEntry& deck) {
  // Decided by origin first, because a drawn entry has an empty path and nothing to load.
  if (deck.origin == DeckOrigin::Drawn) return drawnDeck();
  return loadSvgDeck(deck.path, deck.name);
}

}  // namespace kestrance::cards
