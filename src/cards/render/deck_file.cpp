// SPDX-License-Identifier: MIT
#include "deck_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "kestrance/cards/deck.h"

namespace kestrance::cards {

namespace {

// Turns a path into SVG bytes whose size and drawing cost are bounded. readDeckFile reads the file
// under a byte limit, inflates it if it starts as gzip does, then has checkSvg parse it once. That
// parse leaves a flat vector of elements linked by index and a map from id to index, which
// DrawnCount walks to find what nested <use> elements expand to. Failures leave as a DeckError,
// mostly through refuse, so anything without a destructor (the descriptor, the zlib stream) has to
// be released before refuse is called.
[[noreturn]] void refuse(const QString& path, const QString& why) {
  throw DeckError(QStringLiteral("%1 cannot be used as a deck: %2").arg(path, why).toStdString());
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray readBounded(const QString& path, std::size_t maxBytes) {
  const QByteArray name = QFile::encodeName(path);
  // Without waiting, so that a pipe with no writer cannot block the open.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) refuse(path, systemError(errno));
  struct stat status {};
  QByteArray bytes;
  // refuse throws, so the descriptor is closed first. Callers build the message from errno before
  // this runs, so close cannot change the error that is reported.
  const auto fail = [&](const QString& why) {
    ::close(fd);
    refuse(path, why);
  };
  // Asks about the open descriptor, not the path, so the checks concern the very file that is read
  // below.
  if (::fstat(fd, &status) != 0) fail(systemError(errno));
  if (!S_ISREG(status.st_mode)) fail(QStringLiteral("it is not a regular file"));
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    fail(QStringLiteral("the file is larger than %1 bytes").arg(maxBytes));
  }
  // The spare byte lets an unchanged file finish without growing the buffer: 1000 bytes get room
  // for 1001, the first read can fill 1000 and the next returns 0.
  bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
  qsizetype have = 0;
  for (;;) {
    // A full buffer means the file grew after fstat. It is doubled only while its size is within
    // maxBytes, which bounds the growth.
    if (have == bytes.size()) {
      if (static_cast<std::size_t>(bytes.size()) > maxBytes) {
        fail(QStringLiteral("the file is larger than %1 bytes").arg(maxBytes));
      }
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t n =
        ::read(fd, bytes.data() + have, static_cast<std::size_t>(bytes.size() - have));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(systemError(errno));
    if (n == 0) break;
    have += n;
  }
  ::close(fd);
  // Doubling can leave room beyond the limit, so the total is checked again: with maxBytes 100, a
  // file of 60 bytes that grows to 110 ends in a buffer of 122 that never filled.
  if (static_cast<std::size_t>(have) > maxBytes) {
    refuse(path, QStringLiteral("the file is larger than %1 bytes").arg(maxBytes));
  }
  bytes.truncate(have);
  return bytes;
}

// A gzipped file inflated, never beyond maxBytes: a megabyte can inflate to gigabytes.
QByteArray inflated(const QString& path, const QByteArray& packed, std::size_t maxBytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer in place of its own.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) refuse(path, QStringLiteral("no inflater"));
  QByteArray out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
  stream.avail_in = static_cast<uInt>(packed.size());
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    // Tested before each round, so out never passes maxBytes and room below is at least 1; inflate
    // cannot go on with no output space.
    if (static_cast<std::size_t>(out.size()) >= maxBytes) {
      inflateEnd(&stream);
      refuse(path, QStringLiteral("it inflates to more than %1 bytes").arg(maxBytes));
    }
    const qsizetype at = out.size();
    const qsizetype room = std::min<qsizetype>(1 << 20, static_cast<qsizetype>(maxBytes) - at);
    out.resize(at + room);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + at);
    stream.avail_out = static_cast<uInt>(room);
    result = inflate(&stream, Z_NO_FLUSH);
    // Drops the part of this round's room that inflate left unused, so out.size() is again the
    // count of real bytes.
    out.resize(at + room - static_cast<qsizetype>(stream.avail_out));
    if (result != Z_OK && result != Z_STREAM_END) {
      inflateEnd(&stream);
      refuse(path, QStringLiteral("its gzip data is damaged"));
    }
    // Input used up with output space left means that the stream wants bytes the file does not
    // have. With no space left, zlib may still hold output, so the loop goes round again.
    if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      inflateEnd(&stream);
      refuse(path, QStringLiteral("its gzip data is cut short"));
    }
  }
  inflateEnd(&stream);
  return out;
}

// One element of the file, as the count of what it draws needs it.
struct Element {
  qsizetype parent = -1;
  QString uses;  // the id a <use> names, without its '#'
  std::vector<qsizetype> children;
};

// Counts drawn elements depth first, working out each element once however often it is used. An
// element with 10 children counts 11; a <use> of it counts 12, and a group of ten such uses 121.
// It holds references to the path, elements and ids, which must outlive it and stay unchanged
// while it counts.
class DrawnCount {
 public:
  DrawnCount(const QString& path, const std::vector<Element>& elements,
             const QHash<QString, qsizetype>& ids, std::size_t limit)
      : path_(path),
        elements_(elements),
        ids_(ids),
        limit_(limit),
        memo_(elements.size(), 0),
        state_(elements.size(), State::New) {}

  // How many elements index draws, counting what each <use> inside it shows; stops counting
  // past the limit.
  std::size_t of(qsizetype index, std::size_t depth = 0) {
    const auto at = static_cast<std::size_t>(index);
    if (state_[at] == State::Done) return memo_[at];
    // Open marks an element whose count is still on the call stack, so meeting it again is a
    // cycle, be it through a chain of uses or a <use> of its own ancestor.
    if (state_[at] == State::Open) refuse(path_, QStringLiteral("a <use> shows itself"));
    // Every hop is a use or a child, each bounded by the file's depth and use chains by this.
    if (depth > 4096) refuse(path_, QStringLiteral("its <use> elements nest too deeply"));
    state_[at] = State::Open;
    std::size_t count = 1;
    const Element& element = elements_[at];
    // Capping at limit_ + 1 still shows that the limit was passed, and keeps repeated
    // multiplication through nested uses from overflowing the sum.
    const auto add = [&](std::size_t more) { count = std::min(limit_ + 1, count + more); };
    for (const qsizetype child : element.children) add(of(child, depth + 1));
    if (!element.uses.isEmpty()) {
      // A <use> of no element draws nothing (installed decks have some).
      if (const auto target = ids_.constFind(element.uses); target != ids_.constEnd()) {
        add(of(*target, depth + 1));
      }
    }
    state_[at] = State::Done;
    memo_[at] = count;
    return count;
  }

 private:
  enum class State : std::uint8_t { New, Open, Done };
  const QString& path_;
  const std::vector<Element>& elements_;
  const QHash<QString, qsizetype>& ids_;
  std::size_t limit_;
  std::vector<std::size_t> memo_;
  std::vector<State> state_;
};

QString hrefOf(const QXmlStreamAttributes& attributes) {
  for (const QXmlStreamAttribute& a : attributes) {
    // name() is the local part without its prefix, so both href and xlink:href match. The empty
    // string returned otherwise reads as no reference in checkSvg.
    if (a.name() == QLatin1String("href")) return a.value().toString();
  }
  return {};
}

void checkSvg(const QString& path, const QByteArray& svg, const DeckFileLimits& limits) {
  QXmlStreamReader xml(svg);
  std::vector<Element> elements;
  QHash<QString, qsizetype> ids;
  // The innermost element not yet closed, or -1 outside the root. Together with the parent links
  // it serves as the stack of open elements.
  qsizetype open = -1;
  std::size_t depth = 0;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      open = elements[static_cast<std::size_t>(open)].parent;
      --depth;
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    // Refused before the element is stored, so memory stays bounded while the file is still being
    // parsed.
    if (elements.size() >= limits.elements) {
      refuse(path, QStringLiteral("it holds more than %1 elements").arg(limits.elements));
    }
    if (++depth > limits.depth) {
      refuse(path, QStringLiteral("its elements nest more than %1 deep").arg(limits.depth));
    }
    const auto index = static_cast<qsizetype>(elements.size());
    Element element;
    element.parent = open;
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString href = hrefOf(attributes);
    if (xml.name() == QLatin1String("use") && !href.isEmpty()) {
      if (!href.startsWith(u'#')) {
        refuse(path, QStringLiteral("a <use> names another file (%1)").arg(href.left(80)));
      }
      element.uses = href.mid(1);
    }
    if (xml.name() == QLatin1String("image") && !href.isEmpty() &&
        !href.startsWith(QLatin1String("data:"))) {
      refuse(path, QStringLiteral("an <image> names another file (%1)").arg(href.left(80)));
    }
    if (const auto id = attributes.value(QLatin1String("id")); !id.isEmpty()) {
      ids.insert(id.toString(), index);
    }
    // Elements are linked by index because push_back may move the vector's storage, which would
    // leave pointers dangling.
    if (open >= 0) elements[static_cast<std::size_t>(open)].children.push_back(index);
    elements.push_back(std::move(element));
    open = index;
  }
  // atEnd is also true after a parse error, so the partly built elements are turned away here
  // before they are counted.
  if (xml.hasError() || elements.empty()) {
    throw DeckError(
        QStringLiteral("%1 is not an SVG file that can be drawn").arg(path).toStdString());
  }
  DrawnCount count(path, elements, ids, limits.drawnElements);
  for (qsizetype i = 0; i < static_cast<qsizetype>(elements.size()); ++i) {
    // Counting from the root reaches every child, so a cycle is found even inside definitions that
    // nothing shows. Such definitions count once where they stand and again for each <use> of
    // them.
    if (elements[static_cast<std::size_t>(i)].parent == -1 && count.of(i) > limits.drawnElements) {
      refuse(path, QStringLiteral("its <use> elements draw more than %1 elements")
                       .arg(limits.drawnElements));
    }
  }
}

}  // namespace

QByteArray readDeckFile(const QString& path, const DeckFileLimits& limits) {
  QByteArray bytes = readBounded(path, limits.fileBytes);
  // The first two bytes decide, not the file's extension, so a gzipped file named .svg is inflated
  // too.
  if (bytes.startsWith("\x1f\x8b")) bytes = inflated(path, bytes, limits.svgBytes);
  // Matters for plain files, which were held only to fileBytes; inflated already keeps its output
  // within svgBytes.
  if (static_cast<std::size_t>(bytes.size()) > limits.svgBytes) {
    refuse(path, QStringLiteral("it is larger than %1 bytes").arg(limits.svgBytes));
  }
  checkSvg(path, bytes, limits);
  return bytes;
}

}  // namespace kestrance::cards
