// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QVariant>

#include <memory>

namespace Db {

class Database;
class Recordset;
namespace Internal {
class Connection;
}

// A saved parameter query of the catalogue. Parameters are set by name
// (case-insensitive); one not set is Null.
class QueryDef
{
public:
    QString name() const { return m_name; }
    QString sql() const { return m_sql; }
    QStringList parameterNames() const; // each once, in order of first use

    void setParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const;

    Recordset openRecordset(RecordsetType type = RecordsetType::Dynaset);
    int execute();

private:
    friend class Database;
    QueryDef(std::shared_ptr<Internal::Connection> connection, QString name, QString sql);
    QVariantList positionalValues() const;

    std::shared_ptr<Internal::Connection> m_connection;
    QString m_name;
    QString m_sql;
    QString m_positional;
    QStringList m_markers; // parameter name per "?" in order
    QVariantMap m_values; // lower-case name -> value
};

} // namespace Db
