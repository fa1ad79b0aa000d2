// SPDX-License-Identifier: MIT
#include "desktop/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace kestrance::desktop {

SingleInstance::SingleInstance(const QString& lockFile) : lock_(lockFile) {}

QString SingleInstance::serverName(const QString& folder) {
  // The socket's name is short and the user's own; the folder tells two homes apart.
  const QByteArray hash =
      QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("kestrance-solitaire-%1-%2")
      .arg(::getuid())
      .arg(QString::fromLatin1(hash.toHex().left(16)));
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString& folder, Claim& claim,
                                                      QString& why) {
  QDir().mkpath(folder);
  std::unique_ptr<SingleInstance> instance(
      new SingleInstance(QDir(folder).filePath(QStringLiteral("instance.lock"))));
  // A lock whose process is gone is stale at once; a live holder's never is.
  instance->lock_.setStaleLockTime(0);
  const QString name = serverName(folder);
  if (!instance->lock_.tryLock(0)) {
    if (instance->lock_.error() != QLockFile::LockFailedError) {
      claim = Claim::Unlocked;
      why = QStringLiteral("no lock can be made in %1").arg(folder);
      return nullptr;
    }
    claim = Claim::AnotherRuns;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(2000)) {
      socket.write("raise\n");
      socket.waitForBytesWritten(2000);
      socket.disconnectFromServer();
    }
    return nullptr;
  }
  // The lock is ours, so a socket left by a holder that was killed is stale too.
  QLocalServer::removeServer(name);
  instance->server_.setSocketOptions(QLocalServer::UserAccessOption);
  SingleInstance* raw = instance.get();
  connect(&instance->server_, &QLocalServer::newConnection, raw, [raw] {
    while (QLocalSocket* socket = raw->server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (raw->raise_) raw->raise_();
    }
  });
  if (!instance->server_.listen(name)) {
    why = QStringLiteral("a later start cannot reach this window: %1")
              .arg(instance->server_.errorString());
  }
  claim = Claim::First;
  return instance;
}

}  // namespace kestrance::desktop
