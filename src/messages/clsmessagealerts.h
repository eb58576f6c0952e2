// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientmessagealerts.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QString>

#include <optional>

namespace Db {
class Database;
}
class frmMsgAlarm;
class MessagesSession;
struct PatientMessage;

// The due pop-up messages of one chart and their sequence, shown when a
// patient is opened: Chart selects the chart's messages marked to pop up
// whose start has come (qryPatientMessageAlertSG at the current moment);
// DisplayAlerts shows them one after another in frmMsgAlarm and acts on the
// user's choices (step back and forth, properties, complete) until OK or
// the last message is completed. The program has one, the messages
// session's gMessageAlerts, reused for every opening.
class clsMessageAlerts : public PatientMessageAlerts
{
public:
    explicit clsMessageAlerts(MessagesSession &session);
    ~clsMessageAlerts() override;

    void setChart(const QString &chart) override;
    QString Chart() const { return m_chart; }
    void setFullName(const QString &name) override { m_fullName = name; }
    QString FullName() const { return m_fullName; }
    void setUserID(const QString &userId) override { m_userId = userId; }
    QString UserID() const { return m_userId; }

    void DisplayAlerts() override;
    // How many due messages the chart's set holds; 0 without a set.
    int dueCount();

private:
    // The properties of the current message; false when saving them failed.
    bool DisplayProperty(frmMsgAlarm &window);
    // Completes (or deletes) the message on screen and reads the set again;
    // false when that failed.
    bool complete(const PatientMessage &shown);
    void showNavigation(frmMsgAlarm &window, int count);
    bool mayComplete() const;

    MessagesSession &m_session;
    QString m_chart;
    QString m_fullName;
    QString m_userId;
    std::optional<Db::QueryDef> m_query;
    const Db::Database *m_queryDatabase = nullptr; // not owned: the one m_query was made on
    Db::Recordset m_messages;
};
