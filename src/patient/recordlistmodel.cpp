// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordlistmodel.h"

#include <cmath>

// Lists stored records page by page and finds the row of a record's key. reload() replaces the
// rows with the first page, readPage() and readRest() supply what follows a given entry, and
// rowOf() keeps fetching until the key turns up or nothing more comes. The key maps are filled
// lazily by listedRowOf() and hold only while rows are appended, so the connections made here drop
// them on other changes. A page reader must be set before anything is read.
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

namespace {

// The whole number a key of one number holds, whatever the number's type
// (keys compare by value).
std::optional<qint64> numberOf(const Db::Bookmark &key)
{
    const QVariantList &parts = key.key();
    // Keys of several parts, and keys that are no whole number, are looked up through m_rowOfKey
    // instead.
    if (parts.size() != 1)
        return std::nullopt;
    const QVariant &part = parts.constFirst();
    switch (part.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return part.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // A larger value would turn negative as qint64 and could be taken for another key.
        if (part.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return part.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double: {
        const double value = part.toDouble();
        constexpr double Bound = 9007199254740992.0; // 2^53: every whole double below is exact
        // 3.0 becomes 3 and shares its row with an integer key 3; 3.5 fails the last test, and NaN
        // fails the comparisons.
        if (value >= -Bound && value <= Bound && value == std::trunc(value))
            return qint64(value);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

void RecordListModel::forgetRows()
{
    m_rowOfNumber.clear();
    m_rowOfKey.clear();
    // Makes the next lookup index the rows again from row 0.
    m_keyedRows = 0;
}

bool RecordListModel::reload()
{
    if (!m_read)
        return false;
    // Read before the reset begins, so a failed read returns with the model and its views
    // unchanged.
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
    // The size must be taken before the entries are moved out below. 49 entries mean the list is
    // complete; exactly 50 leave it open, and a further read that brings none settles it.
    setComplete(first->size() < PageSize);
    entries += std::move(*first);
    // Emits modelReset, on which forgetRows() drops the row numbers of the old entries.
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
    // Worked out before the page is moved from, as its size cannot be relied on afterwards.
    const bool last = page->size() < PageSize;
    return Page { std::move(*page), last };
}

std::optional<RecordListModel::Page> RecordListModel::readRest(const RecordListEntry *after)
{
    std::optional<QList<RecordListEntry>> rest
        = m_read(after && after->key.isValid() ? after : nullptr, AllEntries);
    if (!rest)
        return std::nullopt;
    // Asked for without a limit, so whatever came back is the end of the list.
    return Page { std::move(*rest), true };
}

int RecordListModel::listedRowOf(const Db::Bookmark &key)
{
    const QList<RecordListEntry> &entries = rows();
    if (m_keyedRows < entries.size())
        m_rowOfNumber.reserve(entries.size());
    // Carries on where the last call stopped, so each listed row is indexed once until the maps
    // are forgotten. The new entry has no valid key; it is skipped but still counted, which keeps
    // row numbers right.
    for (; m_keyedRows < entries.size(); ++m_keyedRows) {
        const Db::Bookmark &listed = entries.at(m_keyedRows).key;
        if (!listed.isValid())
            continue;
        // The first row of a key is the one found, as a walk would find it.
        if (const std::optional<qint64> number = numberOf(listed)) {
            if (!m_rowOfNumber.contains(*number))
                m_rowOfNumber.insert(*number, m_keyedRows);
        } else if (!m_rowOfKey.contains(listed))
            m_rowOfKey.insert(listed, m_keyedRows);
    }
    // The key is sorted by numberOf() just as the listed ones were, so it is sought in the map
    // that would hold it, and an int 7 finds a row stored with a 64-bit 7.
    if (const std::optional<qint64> number = numberOf(key))
        return m_rowOfNumber.value(*number, -1);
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
        // A fetch that added no rows, such as a failed read, ends the search; otherwise this loop
        // could go on forever.
        if (rowCount() == listed)
            return -1;
    }
}

int RecordListModel::columnCount(const QModelIndex &parent) const
{
    // The rows have no children, so a valid parent has no columns.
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
    return index.column() == 0 ? captionAt(index.row()) : rowAt(index.row()).author;
}

QString RecordListModel::captionAt(int row) const
{
    const RecordListEntry &entry = rowAt(row);
    // The new entry has the caption it was given.
    return m_caption && entry.key.isValid() ? m_caption(entry) : entry.caption;
}

qsizetype RecordListModel::captionSizeAt(int row) const
{
    // The sizer counts only together with a captioner: without one, the entry's own caption is
    // shown and its size is at hand. The new entry, with its invalid key, is measured by its own
    // caption as well.
    if (m_caption && m_captionSize && rowAt(row).key.isValid())
        return m_captionSize(rowAt(row));
    return captionAt(row).size();
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section is checked against the headers because a caller may pass any number, and at()
    // requires a valid position.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_headers.size())
        return QVariant();
    return m_headers.at(section);
}
