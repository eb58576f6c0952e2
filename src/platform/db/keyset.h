// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QVariantList>
#include <QVector>

namespace Db::Internal {

// A row's primary key as a hash key. Numbers compare by value whatever
// integer type the driver or the caller gave them.
class RowKey
{
public:
    explicit RowKey(const QVariantList &values);

    const QVariantList &values() const { return m_values; }
    friend bool operator==(const RowKey &a, const RowKey &b) { return a.m_values == b.m_values; }

private:
    QVariantList m_values;
};

size_t qHash(const RowKey &key, size_t seed = 0);

// The keys of a dynaset's rows in result order, and the position of each
// (through a hash built when first asked).
class Keyset
{
public:
    Keyset() = default;
    explicit Keyset(QVector<RowKey> keys);

    int size() const { return int(m_keys.size()); }
    const RowKey &at(int position) const { return m_keys.at(position); }
    int positionOf(const RowKey &key) const; // -1 when absent

    void append(const RowKey &key);
    void replace(int position, const RowKey &key);
    void remove(int position);

private:
    QVector<RowKey> m_keys;
    mutable QHash<RowKey, int> m_positions;
    mutable bool m_hashed = false;
};

} // namespace Db::Internal
