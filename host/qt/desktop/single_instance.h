// SPDX-License-Identifier: MIT
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kestrance::desktop {

// One window per data folder. Two windows on one folder would each write the same saved game and
// the same statistics, the last writer's figures going over the other's (a game lost from
// played); a lock on the statistics alone would still leave the two games in play writing over
// each other. So the first start holds a lock file in the folder and listens on a local socket,
// and a later start asks it to bring its window forward and ends. A lock whose holder is gone (a
// crash, a kill) is taken over.
class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  enum class Claim : std::uint8_t { First, AnotherRuns, Unlocked };
  // Tries to become the one window of folder. AnotherRuns: another start holds it and was asked to
  // come forward. Unlocked: no lock could be made there (why says why); the window runs alone.
  static std::unique_ptr<SingleInstance> claim(const QString& folder, Claim& claim, QString& why);

  // Called on the first start each time a later one asks it to come forward.
  void onRaise(std::function<void()> raise) { raise_ = std::move(raise); }

 private:
  explicit SingleInstance(const QString& lockFile);
  [[nodiscard]] static QString serverName(const QString& folder);

  QLockFile lock_;
  QLocalServer server_;
  std::function<void()> raise_;
};

}  // namespace kestrance::desktop
