// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldlayout.h"

#include "platform/db/sqldialect.h"

namespace Db::Internal {

FieldLayout::FieldLayout(const QStringList &fieldNames)
    : names(fieldNames)
{
    quotedNames.reserve(names.size());
    byLowerName.reserve(names.size());
    byName.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        byLowerName.insert(names.at(i).toLower(), i);
        byName.insert(names.at(i), i);
        quotedNames.append(SqlDialect::quote(names.at(i)));
    }
}

const FieldLayout &FieldLayouts::of(const QStringList &names)
{
    auto it = m_layouts.constFind(names);
    if (it != m_layouts.constEnd())
        return it.value();
    // The statements a program runs are few; a cache that fills up is
    // started again rather than kept in order.
    if (m_layouts.size() >= Capacity)
        m_layouts.clear();
    return m_layouts.emplace(names, names).value();
}

} // namespace Db::Internal
