// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordlistmodel.h"

RecordListModel::RecordListModel(QStringList headers, QObject *parent)
    : PagedTableModel(parent)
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
    const auto told = telling();
    beginResetModel();
    m_hasNewEntry = !m_newCaption.isEmpty();
    QList<RecordListEntry> &entries = rows();
    entries.clear();
    entries.reserve(first->size() + 1);
    if (m_hasNewEntry)
        entries.append({ Db::Bookmark(), m_newCaption, QVariant(), QString() });
    setComplete(first->size() < PageSize);
    entries += std::move(*first);
    endResetModel();
    return true;
}

std::optional<RecordListModel::Page> RecordListModel::readPage(const RecordListEntry *after)
{
    // The new entry stands for no stored record: the stored ones start after it.
    std::optional<QList<RecordListEntry>> page
        = m_read(after && after->key.isValid() ? after : nullptr, PageSize);
    if (!page)
        return std::nullopt;
    const bool last = page->size() < PageSize;
    return Page { std::move(*page), last };
}

int RecordListModel::rowOf(const Db::Bookmark &key)
{
    if (!key.isValid())
        return m_hasNewEntry ? 0 : -1;
    return findRow(
        [&key](const RecordListEntry &listed) { return listed.key == key; }, firstStored());
}

int RecordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    // Views ask for no index too (a list box with no entry chosen).
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const RecordListEntry &shown = rowAt(index.row());
    return index.column() == 0 ? shown.caption : shown.author;
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_headers.size())
        return QVariant();
    return m_headers.at(section);
}
