// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsmessagealerts.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "messages/frmmsgalarm.h"
#include "messages/frmmsgprop.h"
#include "messages/messagehost.h"
#include "messages/messagerows.h"
#include "messages/messagessession.h"
#include "messages/patientmessage.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/widgets/modaldialog.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// Opens a chart's due messages as one recordset and leads the user through them in a single modal
// window. setChart fills the set, and DisplayAlerts loops over it until the user ends it, a step
// fails or no message remains. The recordset's current row is the only record of position:
// stepping, editing and completing all act on it, and each pass reads it again. The user id and
// full name must be set before DisplayAlerts, which uses them for the completion right and the
// title.
const QString ObjectName = u"clsMessageAlerts"_s;

} // namespace

clsMessageAlerts::clsMessageAlerts(MessagesSession &session)
    : m_session(session)
{ }

clsMessageAlerts::~clsMessageAlerts()
{
    // The set may outlive its connection at shut-down: nothing to tell.
    ignoringErrors([&] { m_messages.close(); });
}

void clsMessageAlerts::setChart(const QString &chart)
{
    m_chart = chart;
    // The previous patient's set goes whatever its close says.
    ignoringErrors([&] { m_messages.close(); });
    // A fresh recordset means that a failure below leaves no open set, so dueCount gives 0 and
    // DisplayAlerts returns instead of showing the previous chart's messages.
    m_messages = Db::Recordset();
    ErrorTrap trap(ObjectName, u"Chart"_s);
    trap.run(1, [&] {
        // The saved query is fetched once and kept, as long as its database is.
        Db::Database &database = DataSession::publicDatabase(ObjectName);
        if (!m_query || m_queryDatabase != &database) {
            m_query = database.queryDef(u"qryPatientMessageAlertSG"_s);
            m_queryDatabase = &database;
        }
        m_query->setParameter(u"Chart"_s, chart);
        // The moment is fixed here, once per setChart; the loop in DisplayAlerts does not renew
        // it.
        m_query->setParameter(u"DueDate"_s, Clock::now());
        m_messages = m_query->openRecordset(Db::RecordsetType::Dynaset);
    });
}

void clsMessageAlerts::DisplayAlerts()
{
    ErrorTrap trap(ObjectName, u"DisplayAlerts"_s);
    int count = 0;
    if (!m_messages.isOpen() || !trap.run(1, [&] { count = m_messages.recordCount(); })
        || count <= 0)
        return;

    ModalDialog<frmMsgAlarm> alarm(mayComplete(), QApplication::activeWindow());
    frmMsgAlarm &window = *alarm;
    window.setWindowTitle(u"Immediate messages for "_s + m_fullName);
    showNavigation(window, count);
    bool going = true;
    while (going && count > 0) {
        // Read anew on each pass, because the last choice may have moved to, edited or removed a
        // row. The same copy goes to complete().
        PatientMessage shown;
        if (!trap.run(4, [&] { shown = PatientMessage::read(m_messages); }))
            return;
        window.setDescription(shown.descriptionText());
        if (alarm.exec() == ModalResult::Gone)
            return; // gone with the window it was shown over
        switch (window.ButtonPressed) {
        case frmMsgAlarm::Previous:
            // The buttons are set before the step back onto a row, while bof() can still be true.
            // From the first of 3 messages, movePrevious reaches bof, Previous is disabled, and
            // moveNext returns to the first.
            going = trap.run(6, [&] {
                m_messages.movePrevious();
                showNavigation(window, count);
                if (m_messages.bof())
                    m_messages.moveNext();
            });
            break;
        case frmMsgAlarm::Next:
            going = trap.run(7, [&] {
                m_messages.moveNext();
                showNavigation(window, count);
                if (m_messages.eof())
                    m_messages.movePrevious();
            });
            break;
        case frmMsgAlarm::Properties:
            going = DisplayProperty(window);
            break;
        case frmMsgAlarm::Complete:
            going = complete(shown);
            break;
        default:
            going = false;
            break;
        }
        // Completing can shrink the set; a count of 0 ends the loop before a read without a row.
        if (going && !trap.run(9, [&] { count = m_messages.recordCount(); }))
            return;
    }
}

int clsMessageAlerts::dueCount()
{
    return m_messages.isOpen() ? m_messages.recordCount() : 0;
}

bool clsMessageAlerts::DisplayProperty(frmMsgAlarm &window)
{
    PatientMessage shown;
    ErrorTrap trap(ObjectName, u"DisplayProperty"_s);
    if (!trap.run(1, [&] { shown = PatientMessage::read(m_messages); }))
        return false;
    MessageRows::WriteResult written = MessageRows::WriteResult::Cancelled;
    {
        ModalDialog<frmMsgProp> dialog([this] { return mayComplete(); }, &window);
        MessageRows::fillDialog(*dialog, shown);
        written = MessageRows::confirmAndWrite(
            dialog, ObjectName, u"DisplayProperty"_s, MessageRows::messageSave(), [&] {
                MessageRows::saveMessage(m_messages, shown, *dialog, m_userId);
                // Makes the saved row current, so the next pass of DisplayAlerts shows the message
                // as edited.
                m_messages.setBookmark(m_messages.lastModified());
            });
    }
    // A failed save ends the sequence.
    return written == MessageRows::WriteResult::Written
        || written == MessageRows::WriteResult::Cancelled;
}

bool clsMessageAlerts::complete(const PatientMessage &shown)
{
    return MessageRows::runWrite(ObjectName, u"DisplayAlerts"_s, MessageRows::messageSave(), [&] {
        if (shown.deleteWhenComplete())
            MessageRows::deleteMessage(DataSession::publicDatabase(ObjectName), m_messages, shown);
        else
            MessageRows::completeMessage(m_messages, shown, m_userId, false);
        // Inside the guarded write, so a failed requery also makes this false and ends the
        // sequence.
        m_messages.requery();
    });
}

void clsMessageAlerts::showNavigation(frmMsgAlarm &window, int count)
{
    // With a single message both buttons stay off.
    window.setPreviousEnabled(count > 1 && !m_messages.bof());
    window.setNextEnabled(count > 1 && !m_messages.eof());
}

bool clsMessageAlerts::mayComplete() const
{
    // Completing records the user id, so without one it is not offered, whatever the host allows.
    return !m_userId.isEmpty() && m_session.host().allowCompleteMessage();
}
