// SPDX-License-Identifier: GPL-2.0-or-later
#include "cataloguerows.h"

#include "core/sharedrows.h"
#include "platform/db/database.h"
#include "platform/db/sqldialect.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace {

// Reads and writes the rows of a catalogue with SQL built from its CatalogueTable: identifiers are
// quoted into the text, row values are bound. load returns only the rows that the fixed values and
// key prefix cover, and find searches that result. insert, update and remove check the user's
// right first and then write through a recordset inside a transaction. The restriction from
// coveredWhere also governs the order numbers insert gives, so they count within the rows that
// load shows.
QString quoted(const QString &identifier)
{
    return Db::SqlDialect::quote(identifier);
}

// A typed value as the column stores it: empty text is Null, numbers and
// Yes/No as numbers. Values of undescribed fields (fixed values, order
// numbers) are stored as they are.
QVariant stored(const CatalogueColumn *column, const QVariant &value)
{
    // Missing values are settled before the kinds are told apart, so a Yes/No without a value is
    // stored as Null and not as 0.
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (!column)
        return value;
    if (column->kind == CatalogueColumn::Kind::Integer) {
        // Outer blanks are dropped: " 12 " is stored as 12, and text of blanks alone as Null.
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text.toLongLong());
    }
    if (column->kind == CatalogueColumn::Kind::YesNo)
        return value.toBool() ? -1 : 0;
    // Other kinds are not trimmed, so a text of one blank is stored as that blank and not as Null.
    const QString text = value.toString();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

CatalogueRows::CatalogueRows(Db::Database &database, CatalogueTable table)
    : m_db(database)
    , m_table(std::move(table))
{ }

bool CatalogueRows::mayWrite()
{
    return SharedRows::customizeAllowed();
}

void CatalogueRows::requireRight() const
{
    // The writing methods call this before they open a transaction, so a refusal leaves the table
    // untouched.
    if (!mayWrite())
        throw SpinologError(ErrorNumber::PermissionDenied, u"Permission denied"_s, m_table.table);
}

QVariantMap CatalogueRows::keyOf(const QVariantMap &row) const
{
    QVariantMap key;
    // A key field missing from the row still gets an entry, with an invalid value, so the result
    // has the full set of key fields.
    for (const QString &field : m_table.key)
        key.insert(field, row.value(field));
    return key;
}

QString CatalogueRows::selectList() const
{
    QStringList fields;
    for (const QString &field : m_table.key)
        fields << quoted(field);
    for (const QString &field : m_table.fields()) {
        // A key field may also be a listed column; it was added above and must not be selected
        // twice.
        if (!m_table.key.contains(field))
            fields << quoted(field);
    }
    return fields.join(u", "_s);
}

QString CatalogueRows::coveredWhere(QVariantList &values) const
{
    QStringList terms;
    // Each term and its value are appended together, because the marks are bound by position.
    for (const auto &[field, value] : m_table.fixedValues) {
        terms << quoted(field) + u" = ?"_s;
        values << value;
    }
    if (!m_table.keyPrefix.isEmpty()) {
        // For a first key field ID and prefix "AB" the term is substr("ID", 1, 2) = ? with "AB"
        // bound. Unlike LIKE, this gives % and _ in a prefix no special meaning.
        terms << u"substr(%1, 1, %2) = ?"_s.arg(quoted(m_table.key.value(0)))
                     .arg(m_table.keyPrefix.size());
        values << m_table.keyPrefix;
    }
    return terms.isEmpty() ? QString() : u" WHERE "_s + terms.join(u" AND "_s);
}

QList<QVariantMap> CatalogueRows::load() const
{
    QVariantList values;
    QString sql
        = u"SELECT %1 FROM %2"_s.arg(selectList(), quoted(m_table.table)) + coveredWhere(values);
    QStringList order;
    // A catalogue without a sort order is sorted by its key; one of the two lists must hold a
    // field, as ORDER BY is always added.
    for (const QString &field : m_table.orderBy.isEmpty() ? m_table.key : m_table.orderBy)
        order << quoted(field);
    sql += u" ORDER BY "_s + order.join(u", "_s);

    QList<QVariantMap> rows;
    Db::Recordset rs = m_db.openRecordset(sql, Db::RecordsetType::Snapshot, values);
    const QStringList names = rs.fieldNames();
    for (; !rs.eof(); rs.moveNext()) {
        QVariantMap row;
        for (int position = 0; position < names.size(); ++position)
            row.insert(names.at(position), rs.value(position));
        rows << row;
    }
    return rows;
}

namespace {

// The one row with the key, opened for writing.
Db::Recordset openByKey(Db::Database &db, const QString &table, const QVariantMap &key)
{
    // The key must hold at least one field, since the WHERE clause has no other condition.
    QStringList terms;
    QVariantList values;
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        terms << quoted(it.key()) + u" = ?"_s;
        values << it.value();
    }
    return db.openRecordset(
        u"SELECT * FROM %1 WHERE %2"_s.arg(quoted(table), terms.join(u" AND "_s)),
        Db::RecordsetType::Dynaset, values);
}

} // namespace

QVariantMap CatalogueRows::find(const QVariantMap &key) const
{
    // A row outside the fixed values or prefix is not found, even if the table holds its key. The
    // maps are compared whole, so key must contain exactly the key fields.
    for (const QVariantMap &row : load()) {
        if (keyOf(row) == key)
            return row;
    }
    return {};
}

QVariantMap CatalogueRows::insert(QVariantMap values)
{
    requireRight();
    // A key holding a delimiter of the records that carry it would break
    // them on reading: refused here, whoever writes.
    if (const auto problem = m_table.keyProblem(values))
        throw SpinologError(ErrorNumber::InvalidProcedureCall, problem->message, m_table.table);
    // Fixed values replace whatever the caller passed, so the new row falls within the part of the
    // table that load reads.
    for (const auto &[field, value] : m_table.fixedValues)
        values.insert(field, value);
    if (!m_table.keyPrefix.isEmpty()) {
        const QString key = values.value(m_table.key.value(0)).toString();
        // With prefix "AB", the key "7" becomes "AB7", while "AB7" stays as it is.
        if (!key.startsWith(m_table.keyPrefix))
            values.insert(m_table.key.value(0), QString(m_table.keyPrefix + key));
    }

    // Opened before the order number is read, so the numbering, the duplicate test and the new row
    // belong to one transaction.
    Db::Transaction transaction(m_db);
    if (!m_table.orderField.isEmpty()) {
        QVariantList covered;
        const QString sql
            = u"SELECT MAX(%1) FROM %2"_s.arg(quoted(m_table.orderField), quoted(m_table.table))
            + coveredWhere(covered);
        Db::Recordset last = m_db.openRecordset(sql, Db::RecordsetType::Snapshot, covered);
        // MAX over no rows gives Null, which converts to 0, so the first entry gets 1; after a
        // highest number of 7 the next is 8.
        values.insert(m_table.orderField, last.eof() ? 1 : last.value(0).toLongLong() + 1);
    }

    // A key the database will number is not known yet, so a condition that is never true opens an
    // empty recordset for adding. Otherwise the key is looked up, and the same recordset serves
    // the duplicate test and the new row.
    Db::Recordset rs = m_table.autoNumberKey
        ? m_db.openRecordset(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(quoted(m_table.table)),
            Db::RecordsetType::Dynaset)
        : openByKey(m_db, m_table.table, keyOf(values));
    if (!m_table.autoNumberKey && !rs.eof())
        throw SpinologError(ErrorNumber::DuplicateKey,
            u"The changes you requested to the table were not successful because "
            "they would create duplicate values in the index, primary key, or "
            "relationship."_s,
            m_table.table);
    rs.addNew();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The database assigns this key, so a value passed for it is ignored.
        if (m_table.autoNumberKey && m_table.key.contains(it.key()))
            continue;
        rs.setValue(it.key(), stored(m_table.column(it.key()), it.value()));
    }
    rs.update();
    // The new row's key, as the database numbered it.
    const QVariantList key = rs.lastModified().key();
    QVariantMap row;
    // Key values and key fields are matched by position.
    for (int position = 0; position < m_table.key.size(); ++position)
        row.insert(m_table.key.at(position), key.value(position));
    transaction.commit();
    // Key fields already in the row win over the caller's values. The others are returned as
    // passed, so an empty text stays empty here although Null was stored.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!row.contains(it.key()))
            row.insert(it.key(), it.value());
    }
    return row;
}

void CatalogueRows::update(const QVariantMap &key, const QVariantMap &values)
{
    requireRight();
    Db::Transaction transaction(m_db);
    Db::Recordset rs = openByKey(m_db, m_table.table, key);
    if (rs.eof())
        throw SpinologError(ErrorNumber::NoCurrentRecord, u"No current record."_s, m_table.table);
    rs.edit();
    for (const CatalogueColumn &column : m_table.columns) {
        // The key cannot be changed here, and a column absent from values keeps what is stored; to
        // clear one, the caller passes it empty.
        if (m_table.key.contains(column.field) || !values.contains(column.field))
            continue;
        rs.setValue(column.field, stored(&column, values.value(column.field)));
    }
    rs.update();
    transaction.commit();
}

void CatalogueRows::remove(const QVariantMap &key)
{
    requireRight();
    Db::Transaction transaction(m_db);
    Db::Recordset rs = openByKey(m_db, m_table.table, key);
    // A row that is already gone is no error here, whereas update throws for it.
    if (!rs.eof())
        rs.remove();
    transaction.commit();
}
