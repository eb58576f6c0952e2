// SPDX-License-Identifier: GPL-2.0-or-later
#include "rowmerge.h"

#include "controls/editedrecord.h"

#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <algorithm>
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

void RowMerge::addColumnGroup(const QStringList &columns)
{
    QStringList group;
    for (const QString &column : columns)
        group.append(column.toLower());
    m_groups.append(group);
}

void RowMerge::rememberOnScreen(const QString &column, const QVariant &value)
{
    m_onScreen.insert(column.toLower(), value);
}

QVariant RowMerge::shownOnScreen(const QString &column) const
{
    const auto onScreen = m_onScreen.constFind(column);
    return onScreen != m_onScreen.cend() ? *onScreen : m_values.value(column);
}

QList<QList<int>> RowMerge::mergeUnits(const QStringList &names) const
{
    QList<QList<int>> units;
    QHash<int, int> unitOfGroup; // group index -> unit index
    for (int i = 0; i < names.size(); ++i) {
        const QString column = names.at(i).toLower();
        if (m_stamps.contains(column))
            continue;
        const auto group = std::find_if(m_groups.cbegin(), m_groups.cend(),
            [&column](const QStringList &columns) { return columns.contains(column); });
        if (group == m_groups.cend()) {
            units.append(QList<int> { i });
            continue;
        }
        const int groupIndex = int(group - m_groups.cbegin());
        const auto unit = unitOfGroup.constFind(groupIndex);
        if (unit != unitOfGroup.cend()) {
            units[*unit].append(i);
        } else {
            unitOfGroup.insert(groupIndex, int(units.size()));
            units.append(QList<int> { i });
        }
    }
    return units;
}

void RowMerge::remember(const Db::Recordset &row)
{
    m_values.clear();
    m_onScreen.clear();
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
    m_onScreen.clear();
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
    m_writtenOnScreen.clear();
    m_keptStored = false;
    if (row.editMode() == Db::EditMode::AddNew) {
        write();
        for (int i = 0; i < names.size(); ++i)
            m_written.insert(names.at(i).toLower(), row.value(i));
        return;
    }
    QVariantList stored;
    stored.reserve(names.size());
    for (int i = 0; i < names.size(); ++i)
        stored.append(row.value(i));
    write();
    const auto column = [&names](int i) { return names.at(i).toLower(); };
    // What the user changed: the columns the window set to another value
    // than it showed. A column it did not set (a window writing only what
    // was edited on it) holds what is stored, whoever stored it.
    QList<bool> edited;
    edited.reserve(names.size());
    for (int i = 0; i < names.size(); ++i)
        edited.append(row.fieldSet(i) && !sameValue(row.value(i), shownOnScreen(column(i))));
    const auto anyOf = [](const QList<int> &unit, const auto &test) {
        return std::any_of(unit.cbegin(), unit.cend(), test);
    };
    QStringList overlapping;
    for (const QList<int> &unit : mergeUnits(names)) {
        if (!anyOf(
                unit, [&](int i) { return !sameValue(stored.at(i), m_values.value(column(i))); }))
            continue; // nobody else changed it: the window's values go in
        if (!anyOf(unit, [&](int i) { return edited.at(i); })) {
            // Changed elsewhere only: that workstation's values stay.
            m_keptStored = true;
            EditedRecord::noteKeptStored();
            for (int i : unit) {
                if (row.value(i) != stored.at(i))
                    row.setValue(names.at(i), stored.at(i));
            }
            continue;
        }
        // Both changed it: no conflict where the record shows what is
        // stored (a column the window did not set shows what it showed).
        for (int i : unit) {
            const QVariant onScreen = row.fieldSet(i) ? row.value(i) : shownOnScreen(column(i));
            if (!sameValue(onScreen, stored.at(i)))
                overlapping.append(names.at(i));
        }
    }
    if (!overlapping.isEmpty())
        throw changedSinceShown(overlapping);
    for (int i = 0; i < names.size(); ++i) {
        const QString name = column(i);
        // Where the record shows what will be stored (what the user typed,
        // or what it showed and was stored alike), that is the row shown
        // from then on.
        if (m_stamps.contains(name) || edited.at(i)
            || sameValue(row.value(i), shownOnScreen(name))) {
            m_written.insert(name, row.value(i));
            continue;
        }
        // It still shows its own value there (another workstation's was
        // kept, or a Null stays shown as "0"): a change of it is measured
        // from that, over a stored value it did not show.
        m_written.insert(name, m_values.value(name));
        const auto onScreen = m_onScreen.constFind(name);
        if (onScreen != m_onScreen.cend())
            m_writtenOnScreen.insert(name, *onScreen);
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
    m_onScreen = std::exchange(m_writtenOnScreen, {});
    m_shown = true;
}

void RowMerge::noteWritten(const QString &column, const QVariant &value)
{
    if (!m_shown)
        return;
    m_values.insert(column.toLower(), value);
    m_onScreen.remove(column.toLower());
}
