// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordlistmodel.h"

RecordListModel::RecordListModel(QStringList headers, QObject *parent)
    : PagedTableModel(parent)
    , m_headers(std::move(headers))
{
    // Rows are only added at the end while the map stands; any other change
    // makes it anew.
    connect(this, &QAbstractItemModel::rowsRemoved, this, &RecordListModel::forgetRows);
    connect(this, &QAbstractItemModel::modelReset, this, &RecordListModel::forgetRows);
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first) {
        if (first < m_keyedRows)
            forgetRows();
    });
}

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

std::optional<RecordListModel::Page> RecordListModel::readRest(const RecordListEntry *after)
{
    std::optional<QList<RecordListEntry>> rest
        = m_read(after && after->key.isValid() ? after : nullptr, AllEntries);
    if (!rest)
        return std::nullopt;
    return Page { std::move(*rest), true };
}

int RecordListModel::listedRowOf(const Db::Bookmark &key)
{
    const QList<RecordListEntry> &entries = rows();
    for (; m_keyedRows < entries.size(); ++m_keyedRows) {
        const Db::Bookmark &listed = entries.at(m_keyedRows).key;
        // The first row of a key is the one found, as a walk would find it.
        if (listed.isValid() && !m_rowOfKey.contains(listed))
            m_rowOfKey.insert(listed, m_keyedRows);
    }
    return m_rowOfKey.value(key, -1);
}

int RecordListModel::rowOf(const Db::Bookmark &key)
{
    if (!key.isValid())
        return m_hasNewEntry ? 0 : -1;
    for (;;) {
        if (const int row = listedRowOf(key); row >= 0)
            return row;
        if (!canFetchMore(QModelIndex()))
            return -1;
        const int listed = rowCount();
        fetchMore(QModelIndex());
        if (rowCount() == listed)
            return -1;
    }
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
