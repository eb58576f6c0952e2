// SPDX-License-Identifier: GPL-2.0-or-later
#include "openedmessage.h"

#include "messages/messagerows.h"

// Ties a listed message to its freshly read row, so that save(), complete() and remove() hand both
// to MessageRows. A caller gets an object only through here and must handle the empty result.
std::optional<OpenedMessage> OpenedMessage::open(Db::Database &db, const PatientMessage &listed)
{
    Db::Recordset row = MessageRows::messageRow(db, listed.recordId);
    if (row.eof())
        return std::nullopt;
    // Must precede the return, which moves the row away.
    PatientMessage shown = MessageRows::openedMessage(listed, row);
    return OpenedMessage(std::move(shown), std::move(row));
}

OpenedMessage::OpenedMessage(PatientMessage shown, Db::Recordset row)
    : m_shown(std::move(shown))
    , m_row(std::move(row))
{ }

void OpenedMessage::save(frmMsgProp &dialog, const QString &userId)
{
    MessageRows::saveMessage(m_row, m_shown, dialog, userId);
}

void OpenedMessage::complete(const QString &userId)
{
    MessageRows::completeMessage(m_row, m_shown, userId, true);
}

void OpenedMessage::remove(Db::Database &db)
{
    MessageRows::deleteMessage(db, m_row, m_shown);
}
