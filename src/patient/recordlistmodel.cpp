// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordlistmodel.h"

#include <QScopedValueRollback>

namespace {

using Notifying = QScopedValueRollback<bool>;

} // namespace

RecordListModel::RecordListModel(QStringList headers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
{ }

RecordListModel::~RecordListModel() = default;

bool RecordListModel::reload()
{
    if (!m_read)
        return false;
    std::optional<QList<RecordListEntry>> first = m_read(nullptr, PageSize);
    if (!first)
        return false;
    const Notifying told(m_notifying, true);
    beginResetModel();
    m_hasNewEntry = !m_newCaption.isEmpty();
    m_entries.clear();
    m_entries.reserve(first->size() + 1);
    if (m_hasNewEntry)
        m_entries.append({ Db::Bookmark(), m_newCaption, QVariant(), QString() });
    m_complete = first->size() < PageSize;
    m_entries += std::move(*first);
    endResetModel();
    return true;
}

bool RecordListModel::canFetchMore(const QModelIndex &parent) const
{
    // Asked while the list tells of a change, it waits: those told of the
    // change must see it whole before the next.
    return !parent.isValid() && !m_complete && !m_notifying;
}

void RecordListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const bool fromFirst = m_entries.size() == firstStored();
    std::optional<QList<RecordListEntry>> page
        = m_read(fromFirst ? nullptr : &m_entries.constLast(), PageSize);
    // A page that could not be read ends the list where it stands (the
    // reader has said why) rather than being asked for at every scroll.
    m_complete = !page || page->size() < PageSize;
    if (!page || page->isEmpty())
        return;
    const int first = int(m_entries.size());
    const Notifying told(m_notifying, true);
    beginInsertRows(QModelIndex(), first, first + int(page->size()) - 1);
    m_entries += std::move(*page);
    endInsertRows();
}

void RecordListModel::fetchUntil(int row)
{
    while (row >= rowCount() && canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
}

void RecordListModel::fetchAll()
{
    while (canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
}

int RecordListModel::rowOf(const Db::Bookmark &key)
{
    if (!key.isValid())
        return m_hasNewEntry ? 0 : -1;
    for (int row = firstStored();; ++row) {
        fetchUntil(row);
        if (row >= rowCount())
            return -1;
        if (m_entries.at(row).key == key)
            return row;
    }
}

void RecordListModel::removeEntry(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const Notifying told(m_notifying, true);
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.removeAt(row);
    endRemoveRows();
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int RecordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const RecordListEntry &shown = m_entries.at(index.row());
    return index.column() == 0 ? shown.caption : shown.author;
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_headers.size())
        return QVariant();
    return m_headers.at(section);
}
