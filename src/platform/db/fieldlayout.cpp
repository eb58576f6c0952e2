// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldlayout.h"

#include "platform/db/schemacache.h"
#include "platform/db/sqldialect.h"

namespace Db::Internal {

namespace {

// Maps the field names of a query result onto a table's columns and keeps the answers for reuse.
// FieldLayouts shares one FieldLayout among results with the same names; the layout calls bind()
// when first asked about a table and keeps the binding under the table's name. A changed table of
// the same name gets the old binding until the layout is dropped.
TableBinding bind(const QStringList &names, const TableInfo &table)
{
    TableBinding binding;
    binding.tableColumns.reserve(names.size());
    binding.kinds.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        const ColumnInfo *column = columnAt(table, names.at(i), i);
        // The subtraction gives an index because column points into table.columns: fields Name,
        // UID over columns UID, Chart, Name give 2, 0.
        binding.tableColumns.append(column ? int(column - table.columns.constData()) : -1);
        binding.kinds.append(column ? column->kind : ColumnKind::Unknown);
        binding.allFromTable = binding.allFromTable && column;
    }
    binding.writesBackByKey = binding.allFromTable;
    for (const QString &key : table.primaryKey)
        binding.writesBackByKey
            = binding.writesBackByKey && binding.tableColumns.contains(table.columnIndex(key));
    if (binding.writesBackByKey) {
        QStringList columns;
        for (int column : std::as_const(binding.tableColumns))
            columns.append(SqlDialect::quote(table.columns.at(column).name));
        binding.selectList = columns.join(QLatin1String(", "));
    }
    return binding;
}

} // namespace

FieldLayout::FieldLayout(const QStringList &fieldNames)
    : names(fieldNames)
{
    quotedNames.reserve(names.size());
    byLowerName.reserve(names.size());
    byName.reserve(names.size());
    // insert() replaces, so of two fields ID and id the later one wins in byLowerName, while
    // byName keeps both.
    for (int i = 0; i < names.size(); ++i) {
        byLowerName.insert(names.at(i).toLower(), i);
        byName.insert(names.at(i), i);
        quotedNames.append(SqlDialect::quote(names.at(i)));
    }
}

// The reference points into m_bindings, which may move its entries when another table's binding is
// added.
const TableBinding &FieldLayout::binding(const TableInfo &table) const
{
    auto it = m_bindings.constFind(table.name);
    if (it == m_bindings.constEnd())
        it = m_bindings.insert(table.name, bind(names, table));
    return it.value();
}

std::shared_ptr<const FieldLayout> FieldLayouts::of(const QStringList &names)
{
    auto it = m_layouts.constFind(names);
    if (it != m_layouts.constEnd())
        return it.value();
    // The statements a program runs are few; a cache that fills up is
    // started again rather than kept in order.
    if (m_layouts.size() >= Capacity)
        m_layouts.clear();
    return m_layouts.insert(names, std::make_shared<const FieldLayout>(names)).value();
}

} // namespace Db::Internal
