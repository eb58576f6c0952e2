// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/namedevent.h"

#include "platform/system/system.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Connecting to a local socket that listens is immediate; the wait only
// bounds the case of a listener that no longer accepts.
constexpr int ConnectTimeoutMs = 200;

QString socketPath(const QString &name)
{
    return System::scopedRuntimePath(u"event:" + name, u".sock"_s);
}

} // namespace

NamedEvent::NamedEvent(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{ }

NamedEvent::~NamedEvent()
{
    stopListening();
}

bool NamedEvent::listen()
{
    if (isListening())
        return true;
    const QString path = socketPath(m_name);
    // The lock says who listens; a socket file left by a listener that
    // crashed is removed by the next one.
    auto lock = std::make_unique<QLockFile>(path + u".lock");
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    QLocalServer::removeServer(path);

    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &NamedEvent::acceptConnections);
    m_server = server;
    m_lock = std::move(lock);
    return true;
}

bool NamedEvent::isListening() const
{
    return m_server != nullptr;
}

void NamedEvent::stopListening()
{
    if (!m_server)
        return;
    m_server->close(); // removes the socket file at once
    // Later: this may run inside the server's own signal.
    m_server->deleteLater();
    m_server = nullptr;
    m_lock.reset();
}

void NamedEvent::signal(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(name), QIODevice::WriteOnly);
    if (socket.state() == QLocalSocket::ConnectedState || socket.waitForConnected(ConnectTimeoutMs))
        socket.disconnectFromServer();
    else
        socket.abort();
}

void NamedEvent::acceptConnections()
{
    int count = 0;
    while (QLocalSocket *connection = m_server->nextPendingConnection()) {
        connection->abort();
        connection->deleteLater();
        ++count;
    }
    // A receiver may stop listening or delete this object.
    const QPointer<NamedEvent> alive(this);
    for (int i = 0; i < count && alive; ++i)
        Q_EMIT signalled();
}
