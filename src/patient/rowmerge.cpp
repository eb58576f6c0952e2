// SPDX-License-Identifier: GPL-2.0-or-later
#include "rowmerge.h"

#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

SpinologError changedSinceShown(const QStringList &columns)
{
    return SpinologError(ErrorNumber::ChangedByOther,
        u"Changed on another workstation since shown: "_s + columns.join(u", "_s), u"RowMerge"_s);
}

} // namespace

void RowMerge::setStamps(const QStringList &columns)
{
    m_stamps = { u"replicationmodified"_s };
    for (const QString &column : columns)
        m_stamps.append(column.toLower());
}

void RowMerge::remember(const Db::Recordset &row)
{
    m_values.clear();
    m_shown = row.isOpen() && row.hasCurrent();
    if (!m_shown)
        return;
    const QStringList names = row.fieldNames();
    for (int i = 0; i < names.size(); ++i)
        m_values.insert(names.at(i).toLower(), row.value(i));
}

void RowMerge::remember(const QHash<QString, QVariant> &values)
{
    m_values.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_values.insert(it.key().toLower(), it.value());
    m_shown = true;
}

bool RowMerge::sameValue(const QVariant &a, const QVariant &b)
{
    if (isEmptyValue(a) || isEmptyValue(b))
        return isEmptyValue(a) && isEmptyValue(b);
    // Numbers of different types compare by value; other values of
    // different types (a date and its text) by their text.
    return a == b || (a.typeId() != b.typeId() && a.toString() == b.toString());
}

void RowMerge::merge(Db::Recordset &row, const std::function<void()> &write)
{
    const QStringList names = row.fieldNames();
    m_written.clear();
    const auto keepWritten = [&] {
        for (int i = 0; i < names.size(); ++i)
            m_written.insert(names.at(i).toLower(), row.value(i));
    };
    if (row.editMode() == Db::EditMode::AddNew) {
        write();
        keepWritten();
        return;
    }
    QVariantList stored;
    stored.reserve(names.size());
    for (int i = 0; i < names.size(); ++i)
        stored.append(row.value(i));
    write();
    QStringList overlapping;
    QList<int> keptElsewhere;
    for (int i = 0; i < names.size(); ++i) {
        const QString column = names.at(i).toLower();
        if (m_stamps.contains(column))
            continue;
        const QVariant shown = m_values.value(column);
        const QVariant &now = stored.at(i);
        if (sameValue(now, shown))
            continue; // nobody else changed it: the window's value goes in
        const QVariant mine = row.value(i);
        if (sameValue(mine, shown)) {
            // Changed elsewhere only: that workstation's value stays.
            if (mine != now)
                row.setValue(names.at(i), now);
        } else if (!sameValue(mine, now)) {
            overlapping.append(names.at(i));
            continue;
        }
        // The record still shows its own value there.
        keptElsewhere.append(i);
    }
    if (!overlapping.isEmpty())
        throw changedSinceShown(overlapping);
    keepWritten();
    for (int i : std::as_const(keptElsewhere)) {
        const QString column = names.at(i).toLower();
        m_written.insert(column, m_values.value(column));
    }
}

void RowMerge::checkUnchanged(const Db::Recordset &row) const
{
    const QStringList names = row.fieldNames();
    QStringList changed;
    for (int i = 0; i < names.size(); ++i) {
        const QString column = names.at(i).toLower();
        if (!m_stamps.contains(column) && !sameValue(row.value(i), m_values.value(column)))
            changed.append(names.at(i));
    }
    if (!changed.isEmpty())
        throw changedSinceShown(changed);
}

void RowMerge::removeUnchanged(Db::Recordset &row) const
{
    row.setLockEdits(true);
    row.edit();
    try {
        checkUnchanged(row);
    } catch (...) {
        row.cancelUpdate();
        throw;
    }
    row.cancelUpdate();
    row.remove();
}

void RowMerge::savedAsWritten()
{
    if (m_written.isEmpty())
        return;
    m_values = std::exchange(m_written, {});
    m_shown = true;
}

void RowMerge::noteWritten(const QString &column, const QVariant &value)
{
    if (!m_shown)
        return;
    m_values.insert(column.toLower(), value);
}
