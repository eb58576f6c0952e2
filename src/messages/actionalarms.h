// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <utility>

class MessagesSession;

// The alarm check of the projects: once a minute while a user is signed in,
// the actions assigned to that user whose alarm has come are shown one after
// another in the alarm window, the oldest alarm first, until the list ends
// or the user chooses "Skip &All". A check does not start while a modal
// dialog is open or another check runs (the next tick tries again). An
// action the user skipped is not shown again in this sign-in until its
// alarm moment changes.
class ActionAlarms : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 60 * 1000;

    explicit ActionAlarms(MessagesSession &session, QObject *parent = nullptr);
    ~ActionAlarms() override;

    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }

    // One check now (the timer's tick); false when it did not run.
    bool check();
    // The actions assigned to the user whose alarm has come, oldest alarm
    // first: their ids and alarm moments.
    static QList<std::pair<qint32, QDateTime>> dueAlarms(const QString &user);
    // Whether an action's stored alarm moment has come.
    static bool isDue(const QVariant &alarm);

private:
    MessagesSession &m_session;
    QTimer m_timer;
    bool m_running = false;
    QString m_user;
    QHash<qint32, QDateTime> m_skipped; // id -> the alarm moment it was skipped at
};
