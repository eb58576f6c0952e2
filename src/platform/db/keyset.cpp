// SPDX-License-Identifier: GPL-2.0-or-later
#include "keyset.h"

#include <QDateTime>

namespace Db::Internal {

namespace {

// Keeps the primary keys of a result in order and finds the position of a key. RowKey passes its
// values through normalized(), so that a key from the driver and one from a caller compare and
// hash alike. Keyset builds its hash of positions at the first positionOf(); while m_hashed is
// set, append() and replace() must keep that hash in step with m_keys.
QVariant normalized(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    // A whole number held as a double joins the integers: 4.0 becomes 4, while 4.5 stays a double.
    case QMetaType::Double: {
        const double number = value.toDouble();
        const auto whole = static_cast<qlonglong>(number);
        return double(whole) == number ? QVariant(whole) : value;
    }
    default:
        return value.isNull() ? QVariant() : value;
    }
}

} // namespace

RowKey::RowKey(const QVariantList &values)
{
    m_values.reserve(values.size());
    for (const QVariant &value : values)
        m_values.append(normalized(value));
}

size_t qHash(const RowKey &key, size_t seed)
{
    for (const QVariant &value : key.values()) {
        switch (value.typeId()) {
        case QMetaType::LongLong:
            seed = ::qHash(value.toLongLong(), seed);
            break;
        case QMetaType::QString:
            seed = ::qHash(*static_cast<const QString *>(value.constData()), seed);
            break;
        // Equal date-times can be given in different time zones, so the instant is hashed and not
        // its text.
        case QMetaType::QDateTime:
            seed = ::qHash(value.toDateTime().toMSecsSinceEpoch(), seed);
            break;
        default:
            seed = ::qHash(value.toString(), seed);
            break;
        }
    }
    return seed;
}

Keyset::Keyset(QVector<RowKey> keys)
    : m_keys(std::move(keys))
{ }

// The first call walks the whole list, later ones just look up. Should a key occur twice, the
// later position is returned.
int Keyset::positionOf(const RowKey &key) const
{
    if (!m_hashed) {
        m_positions.clear();
        m_positions.reserve(m_keys.size());
        for (int i = 0; i < m_keys.size(); ++i)
            m_positions.insert(m_keys.at(i), i);
        m_hashed = true;
    }
    return m_positions.value(key, -1);
}

void Keyset::append(const RowKey &key)
{
    m_keys.append(key);
    if (m_hashed)
        m_positions.insert(key, int(m_keys.size()) - 1);
}

void Keyset::replace(int position, const RowKey &key)
{
    // The old key leaves the hash before the new one enters; the other way round, replacing a key
    // by itself would lose it.
    if (m_hashed) {
        m_positions.remove(m_keys.at(position));
        m_positions.insert(key, position);
    }
    m_keys[position] = key;
}

void Keyset::remove(int position)
{
    m_keys.removeAt(position);
    m_hashed = false; // the positions after it moved
}

} // namespace Db::Internal
