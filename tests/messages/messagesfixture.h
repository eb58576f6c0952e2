// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "messages/messagehost.h"
#include "messages/messagessession.h"
#include "patient/patienttestsession.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// The shell's side as the messages see it, with the user and right a test sets.
class FakeMessageHost : public MessageHost
{
public:
    QString user = QStringLiteral("7");
    bool right = true;
    QString userId() const override { return user; }
    bool allowCompleteMessage() const override { return right; }
};

// A message as a test writes it into tblPatientMessage.
struct MessageSeed
{
    QString chart = QStringLiteral("2024-00001");
    QString description;
    QDateTime due = QDateTime(QDate(2024, 6, 3), QTime(9, 5));
    QVariant status = 0;
    QVariant autoPurge = 0;
    QVariant sg = -1;
    QVariant completedBy;
    QVariant completedDate;
    QVariant note;
};

// A workstation with the patient and messages sessions (the demo clinic
// unless told otherwise), a fake shell side for the messages and helpers
// that write and read message rows, also from another workstation.
class MessagesFixture
{
public:
    explicit MessagesFixture(bool demo = false);
    ~MessagesFixture();

    PatientTestSession test;
    FakeMessageHost host;
    std::unique_ptr<MessagesSession> messages;

    bool isValid() const { return test.isValid(); }
    Db::Database &db() { return test.db(); }

    // Adds the message; returns its RecordID.
    QVariant add(const MessageSeed &seed);
    // The stored message by RecordID, column by column; empty when it is gone.
    QVariantMap row(const QVariant &recordId);
    // The stored action by id, the same way.
    QVariantMap actionRow(const QVariant &id);
    int messageCount(const QString &chart);
    // A second connection to the public database: another workstation.
    std::unique_ptr<Db::Database> otherWorkstation();

private:
    QVariantMap firstRow(const QString &sql, const QVariant &key);
};

// What the pop-up window showed when a step looked at it.
struct AlarmView
{
    QString title;
    QString description;
    bool previous = false;
    bool next = false;
};

// Answers the modal windows of a test in turn: each time a modal window is
// shown, the next step gets it (one step per showing or per tick while it
// stays shown). A window still shown when the steps have run out is
// rejected and counted, so that a test never hangs. Only the driver made
// last answers while several live.
class ModalDriver : public QObject
{
public:
    using Step = std::function<void(QWidget *modal)>;

    ModalDriver();
    ~ModalDriver() override;
    void then(Step step) { m_steps.push_back(std::move(step)); }
    // Steps that look at the pop-up and press one of its buttons.
    void press(int button);
    void lookAndPress(int button);

    QList<AlarmView> views;
    int unanswered = 0;
    int stepsLeft() const { return int(m_steps.size()); }

    static AlarmView look(QWidget *alarm);
    static void click(QWidget *modal, const QString &name);

private:
    void tick();
    std::deque<Step> m_steps;
    QTimer m_timer;
};
