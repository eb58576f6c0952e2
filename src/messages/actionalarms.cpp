// SPDX-License-Identifier: GPL-2.0-or-later
#include "actionalarms.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "messages/clsaction.h"
#include "messages/frmactionalarm.h"
#include "messages/messagehost.h"
#include "messages/messagessession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/modaldialog.h"

#include <QApplication>
#include <QList>

#include <utility>

using namespace Qt::StringLiterals;

// Brings up the actions whose alarm has come, one modal window at a time. The timer, idle until
// start(), calls check(), which reads the due list once and then loads each action afresh before
// showing it, since the list ages while earlier windows stay open. Skips are held in memory as
// action id and alarm moment, and belong to one user.
ActionAlarms::ActionAlarms(MessagesSession &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    m_timer.setInterval(IntervalMs);
    m_timer.callOnTimeout(this, [this] { check(); });
}

ActionAlarms::~ActionAlarms() = default;

void ActionAlarms::start()
{
    // The first check comes a full interval later, not at once; a call while the timer runs begins
    // that interval anew.
    m_timer.start();
}

void ActionAlarms::stop()
{
    m_timer.stop();
}

QList<std::pair<qint32, QDateTime>> ActionAlarms::dueAlarms(const QString &user)
{
    QList<std::pair<qint32, QDateTime>> due;
    Db::Recordset alarms = DataSession::publicDatabase(u"modAction"_s)
                               .openRecordset(u"SELECT \"id\", \"Alarm\" FROM \"tblAction\" "
                                              "WHERE \"Alarm\" <= ? AND \"Responsible\" = ? "
                                              "ORDER BY \"Alarm\", \"id\""_s,
                                   Db::RecordsetType::Snapshot, { Clock::now(), user });
    for (; !alarms.eof(); alarms.moveNext())
        due.append({ alarms.value(u"id"_s).toInt(), alarms.value(u"Alarm"_s).toDateTime() });
    return due;
}

bool ActionAlarms::isDue(const QVariant &alarm)
{
    return !alarm.isNull() && alarm.toDateTime() <= Clock::now();
}

bool ActionAlarms::check()
{
    // An alarm window runs its own event loop, so the timer keeps ticking while it is open;
    // m_running turns those ticks away.
    if (m_running || QApplication::activeModalWidget())
        return false;
    MessageHost &host = m_session.host();
    const QString user = host.userId();
    if (user != m_user) {
        // Another sign-in: what the last user skipped counts no more.
        m_skipped.clear();
        m_user = user;
    }
    if (user.isEmpty())
        return false;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });

    QList<std::pair<qint32, QDateTime>> due;
    ErrorTrap trap(u"modAction"_s, u"ActionAlarmCheck"_s);
    trap.run(1, [&] { due = dueAlarms(user); });
    for (qsizetype i = 0; i < due.size(); ++i) {
        const auto &[id, alarm] = due.at(i);
        // An action skipped with its alarm at 09:00 stays hidden while the alarm reads 09:00;
        // moved to 09:30, it no longer matches and is shown again.
        if (const auto skipped = m_skipped.constFind(id);
            skipped != m_skipped.cend() && *skipped == alarm)
            continue;
        bool skipAll = false;
        {
            ModalDialog<frmActionAlarm> window(host, QApplication::activeWindow());
            // An action deleted, completed or snoozed on another workstation
            // since the alarms were found has no alarm due: the next one follows.
            if (window->setId(id) && isDue(window->action().Alarm)
                && window.exec() != ModalResult::Gone && window->Skipped)
                m_skipped.insert(id, alarm);
            // The window may have gone while it was open, hence the test before SkipAll is read;
            // it is read here because the window ends with this block.
            skipAll = window.get() && window->SkipAll;
        }
        if (skipAll) {
            // With three actions due and all skipped at the first, the second and third are
            // recorded here, so the next tick passes over them.
            for (qsizetype rest = i + 1; rest < due.size(); ++rest)
                m_skipped.insert(due.at(rest).first, due.at(rest).second);
            break;
        }
    }
    return true;
}
