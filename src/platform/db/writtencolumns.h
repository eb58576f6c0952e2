// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace Db::Internal {

// The columns a plain write statement fills from its parameters, so that an
// engine that does not check declared text sizes itself gets them checked
// whatever statement writes: "INSERT INTO t (a, b) VALUES (?, ?)" and
// "UPDATE t SET a = ?, b = ? WHERE ...". A parameter inside an expression,
// in a WHERE clause or in a statement of another shape goes into no column.
struct WrittenColumns
{
    QString table; // empty: the statement writes no column from a parameter
    QStringList byParameter; // the column of each parameter, or empty
};

WrittenColumns writtenColumns(const QString &sql);

// The value as a text column of a declared size takes it: longer text is
// refused (3163), except that spaces beyond the size are dropped, as the
// server does.
QVariant fittedToColumn(const ColumnInfo &column, const QVariant &value, const QString &source);

} // namespace Db::Internal
