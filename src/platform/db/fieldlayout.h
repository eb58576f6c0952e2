// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QStringList>

namespace Db::Internal {

// The fields of a result by name: their quoted names and their positions,
// found as spelled or in any case.
struct FieldLayout
{
    explicit FieldLayout(const QStringList &fieldNames);

    QStringList names;
    QStringList quotedNames;
    QHash<QString, int> byLowerName;
    QHash<QString, int> byName;
};

// The layouts one connection's cursors share: a result with the same fields
// as an earlier one takes that layout instead of building its own. Opening
// a recordset over a wide table no longer hashes and quotes every field.
class FieldLayouts
{
public:
    // Valid until the next call.
    const FieldLayout &of(const QStringList &names);
    void clear() { m_layouts.clear(); }

private:
    static constexpr int Capacity = 256;
    QHash<QStringList, FieldLayout> m_layouts;
};

} // namespace Db::Internal
