// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace Db::Internal {

// How a result's fields map onto one table's columns.
struct TableBinding
{
    QVector<int> tableColumns; // the column of each field, -1 for none
    QVector<ColumnKind> kinds; // the column's kind, Unknown for the other fields
    bool allFromTable = true; // every field is one of the table's columns
    // Rows can go back to the table by key: every field is one of its
    // columns and the key is among them.
    bool writesBackByKey = false;
    QString selectList; // with writesBackByKey: the columns, quoted, in field order
};

// The fields of a result by name: their quoted names and their positions,
// found as spelled or in any case.
class FieldLayout
{
public:
    explicit FieldLayout(const QStringList &fieldNames);

    QStringList names;
    QStringList quotedNames;
    QHash<QString, int> byLowerName;
    QHash<QString, int> byName;

    // The fields against `table`, worked out once per table.
    const TableBinding &binding(const TableInfo &table) const;

private:
    mutable QHash<QString, TableBinding> m_bindings; // by table name
};

// The layouts one connection's cursors share: a result with the same fields
// as an earlier one takes that layout instead of building its own. Opening
// a recordset over a wide table no longer hashes and quotes every field.
// clear() goes with a schema change, as the table bindings go stale.
class FieldLayouts
{
public:
    std::shared_ptr<const FieldLayout> of(const QStringList &names);
    void clear() { m_layouts.clear(); }

private:
    static constexpr int Capacity = 256;
    QHash<QStringList, std::shared_ptr<const FieldLayout>> m_layouts;
};

// What a prepared statement's result looks like, kept with the statement so
// that running it again does not work its fields out again.
struct ResultShape
{
    int fieldCount = -1;
    std::shared_ptr<const FieldLayout> layout;
    std::optional<QVector<ColumnKind>> engineKinds; // as the engine reports them, once asked
};

} // namespace Db::Internal
