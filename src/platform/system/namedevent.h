// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// A named event shared by the processes of one user (and one settings
// folder). Any process may signal it; one process at a time may listen and
// then receives signalled() once for every signal. Signalling never waits for
// a listener and is silent when there is none.
class NamedEvent : public QObject
{
    Q_OBJECT

public:
    explicit NamedEvent(QString name, QObject *parent = nullptr);
    ~NamedEvent() override;

    const QString &name() const { return m_name; }

    // Starts listening; false when another listener holds the event.
    bool listen();
    bool isListening() const;
    void stopListening();

    // Sets the event.
    void signal() const { signal(m_name); }
    static void signal(const QString &name);

Q_SIGNALS:
    void signalled();

private:
    void acceptConnections();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr; // child
};
