// SPDX-License-Identifier: MIT
#include "cli/table_png.h"

#ifdef KESTRANCE_CLI_WITH_RENDERER

#include <stdlib.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "cli/deck_choice.h"
#include "kestrance/cards/surface.h"
#include "kestrance/cards/surface_renderer.h"

namespace kestrance::cli {

namespace {

// Qt tells every process without a session's runtime folder that it picked one of its own; a
// headless host has none, and the note would only crowd standard error.
QtMessageHandler qtHandler = nullptr;

void dropRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) {
    return;
  }
  if (qtHandler != nullptr) {
    qtHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

int scopes = 0;
QGuiApplication* madeHere = nullptr;

}  // namespace

// Headless, the application runs on the offscreen platform unless the user chose another.
void ensurePaintingApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qtHandler = qInstallMessageHandler(dropRuntimeFolderNote);
  static int argc = 1;
  static char name[] = "kestrance";
  static char* argv[] = {name, nullptr};
  madeHere = new QGuiApplication(argc, argv);
}

PaintingScope::PaintingScope() { ++scopes; }

PaintingScope::~PaintingScope() {
  if (--scopes > 0 || madeHere == nullptr) return;
  // The renderer keeps the card pictures it drew, plain images that outlive the application, but
  // not the deck they came from.
  releaseChosenDeck();
  delete madeHere;
  madeHere = nullptr;
}

void writeTablePng(const cards::TableModel& table, int widthPixels, const std::string& path) {
  if (widthPixels <= 0) throw PngError("a table " + std::to_string(widthPixels) + " pixels wide");
  ensurePaintingApplication();
  applyChosenDeck();
  cards::Surface surface(cards::Size{widthPixels, kTableHeightPixels});
  cards::SurfaceRenderer::shared()->paintAll(surface, table);

  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw PngError("cannot write " + path + ": " + file.errorString().toStdString());
  }
  QImageWriter writer(&file, "png");
  if (!writer.write(surface.image())) {
    throw PngError("cannot write " + path + ": " + writer.errorString().toStdString());
  }
  if (!file.flush()) {
    throw PngError("cannot write " + path + ": " + file.errorString().toStdString());
  }
}

}  // namespace kestrance::cli

#else

namespace kestrance::cli {

PaintingScope::PaintingScope() = default;
PaintingScope::~PaintingScope() = default;

void ensurePaintingApplication() {
  throw PngError("this kestrance was built without the card renderer (Qt)");
}

void writeTablePng(const cards::TableModel&, int, const std::string&) {
  throw PngError("this kestrance was built without the card renderer (Qt)");
}

}  // namespace kestrance::cli

#endif
