// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/error/spinologerror.h"

namespace Db {

// Sources as the data-access objects name themselves in an error.
inline QString sourceDatabase()
{
    return QStringLiteral("DAO.Database");
}
inline QString sourceRecordset()
{
    return QStringLiteral("DAO.Recordset");
}
inline QString sourceWorkspace()
{
    return QStringLiteral("DAO.Workspace");
}
inline QString sourceQueryDef()
{
    return QStringLiteral("DAO.QueryDef");
}

// The engine's standard text for an error number; `detail` fills the name of
// a file, table or field where the text names one.
QString errorDescription(int number, const QString &detail = QString());

[[noreturn]] void raise(int number, const QString &source, const QString &detail = QString());

} // namespace Db
