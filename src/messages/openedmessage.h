// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "messages/patientmessage.h"
#include "platform/db/recordset.h"

#include <QString>

#include <optional>

class frmMsgProp;
namespace Db {
class Database;
}

// A stored message opened from the messages window's list: the message as
// the user sees it (MessageRows::openedMessage) and its row, which every
// write goes to by its key, merged with what another workstation saved
// since (MessageRows). Errors of the database (SpinologError) reach the
// caller.
class OpenedMessage
{
public:
    // The message `listed` as stored now; none when it is no longer stored.
    static std::optional<OpenedMessage> open(Db::Database &db, const PatientMessage &listed);

    const PatientMessage &shown() const { return m_shown; }

    // Writes the confirmed dialog (MessageRows::saveMessage).
    void save(frmMsgProp &dialog, const QString &userId);
    // Completes the message; a completer already stored stays.
    void complete(const QString &userId);
    // Deletes the message while it is as shown.
    void remove(Db::Database &db);

private:
    OpenedMessage(PatientMessage shown, Db::Recordset row);

    PatientMessage m_shown;
    Db::Recordset m_row;
};
