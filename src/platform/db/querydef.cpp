// SPDX-License-Identifier: GPL-2.0-or-later
#include "querydef.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/querycatalogue.h"
#include "platform/db/recordset.h"

namespace Db {

QueryDef::QueryDef(std::shared_ptr<Internal::Connection> connection, QString name, QString sql)
    : m_connection(std::move(connection))
    , m_name(std::move(name))
    , m_sql(std::move(sql))
{
    PositionalSql positional = toPositional(m_sql);
    m_positional = std::move(positional.sql);
    m_markers = std::move(positional.parameters);
}

QStringList QueryDef::parameterNames() const
{
    QStringList names;
    for (const QString &marker : m_markers) {
        bool seen = false;
        for (const QString &name : std::as_const(names))
            seen = seen || name.compare(marker, Qt::CaseInsensitive) == 0;
        if (!seen)
            names.append(marker);
    }
    return names;
}

void QueryDef::setParameter(const QString &name, const QVariant &value)
{
    for (const QString &marker : m_markers) {
        if (marker.compare(name, Qt::CaseInsensitive) == 0) {
            m_values.insert(name.toLower(), value);
            return;
        }
    }
    throw SpinologError(
        ErrorNumber::ItemNotFound, errorDescription(ErrorNumber::ItemNotFound), sourceQueryDef());
}

QVariant QueryDef::parameter(const QString &name) const
{
    return m_values.value(name.toLower());
}

QVariantList QueryDef::positionalValues() const
{
    QVariantList values;
    values.reserve(m_markers.size());
    for (const QString &marker : m_markers)
        values.append(m_values.value(marker.toLower()));
    return values;
}

Recordset QueryDef::openRecordset(RecordsetType type)
{
    if (type == RecordsetType::Table)
        raise(ErrorNumber::OperationNotSupported, sourceQueryDef());
    return Database::openQuery(m_connection, m_name, m_positional, positionalValues(), type);
}

int QueryDef::execute()
{
    const Internal::Statement statement
        = m_connection->execute(m_positional, positionalValues(), sourceQueryDef());
    m_connection->writes().noteStatement(m_positional);
    return statement->numRowsAffected();
}

} // namespace Db
