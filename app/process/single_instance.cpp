// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/process/single_instance.hpp"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <iostream>

#include "core/store/data_folder.hpp"

namespace cantiva {

namespace {
// Keeps one running instance per data folder by pairing a lock with a local socket. claim() tries
// the lock first: its holder listens under a name derived from the folder, and a later start
// connects to that name and sends the activation message. The constructor's connections turn that
// message into activationRequested, so the holder needs a running event loop to answer.
constexpr QByteArrayView kActivate = "activate\n";
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kActivate))
                    emit activationRequested();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

// Different spellings of one folder resolve to the same name, even if the folder does not exist
// yet; if resolving fails, the path is hashed as given. 24 hex digits after the 8-character prefix
// give 32 characters.
QString SingleInstance::serverName(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(dataFolder, ec);
    const QByteArray path = QString::fromStdString((ec ? dataFolder : canonical).string()).toUtf8();
    return QStringLiteral("cantiva-") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

SingleInstance::Claim SingleInstance::claim(const std::filesystem::path& dataFolder) {
    const QString name = serverName(dataFolder);
    std::string error;
    switch (InstanceLock::acquire(lockFileIn(dataFolder), lock_, error)) {
    case InstanceLock::Outcome::Acquired:
        // Holding the lock, any socket left under the name is a dead instance's.
        QLocalServer::removeServer(name);
        // The access option takes effect only if it is set before listen().
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        server_.listen(name);
        return Claim::Primary;
    case InstanceLock::Outcome::Failed:
        return Claim::Unlocked;
    case InstanceLock::Outcome::HeldElsewhere:
        break;
    }
    // The running instance may still be starting: keep knocking for a few seconds.
    const QDeadlineTimer deadline(5000);
    // A round takes up to 500 + 100 ms, so at least about nine tries fit.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) {
            socket.write(kActivate.data(), kActivate.size());
            // No event loop runs here to send the buffered bytes, so the write is waited for.
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return Claim::HandedOver;
        }
        QThread::msleep(100);
    }
    std::cerr << "cantiva: Cantiva is already running for " << dataFolder.string() << std::endl;
    return Claim::HandedOver;
}

} // namespace cantiva
