// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordlistsource.h"

#include "platform/db/bookmarkhash.h"
#include "platform/widgets/pagedtablemodel.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <limits>
#include <optional>

// A list of a chart's earlier records, read a page at a time as its view is
// scrolled to the end of what it holds (canFetchMore/fetchMore): what the
// list costs grows with what is looked at, not with the length of the
// history. Optionally an entry standing for a record not yet stored comes
// first. Column 0 shows an entry's caption, column 1 (where the list has a
// second header) who entered it.
class RecordListModel : public PagedTableModel<RecordListEntry>
{
    Q_OBJECT

public:
    // The entries read at a time.
    static constexpr int PageSize = 50;
    // The `limit` that asks for every entry after `after` (the End key).
    static constexpr int AllEntries = std::numeric_limits<int>::max();

    // Up to `limit` entries in the list's order after `after` (from the first
    // when nullptr); nothing when they could not be read (the reader has told
    // the user why).
    using PageReader = std::function<std::optional<QList<RecordListEntry>>(
        const RecordListEntry *after, int limit)>;

    explicit RecordListModel(QStringList headers, QObject *parent = nullptr);
    ~RecordListModel() override;

    // A stored entry's caption, made when it is asked for (a row shown, the
    // box's width fitted) rather than for every entry read.
    using Captioner = std::function<QString(const RecordListEntry &entry)>;

    void setPageReader(PageReader reader) { m_read = std::move(reader); }
    // A stored entry's caption's length, without the caption where that is
    // cheaper.
    using CaptionSizer = std::function<qsizetype(const RecordListEntry &entry)>;

    // Without one, a stored entry shows the caption it was read with.
    void setCaptioner(Captioner captioner) { m_caption = std::move(captioner); }
    // Without one, a caption is measured as made.
    void setCaptionSizer(CaptionSizer sizer) { m_captionSize = std::move(sizer); }
    // The caption of the entry at `row`, listed.
    QString captionAt(int row) const;
    // captionAt(row).size().
    qsizetype captionSizeAt(int row) const;
    // The caption of the first entry, standing for a record not yet stored;
    // none when empty. Taken at the next reload().
    void setNewEntryCaption(const QString &caption) { m_newCaption = caption; }
    bool hasNewEntry() const { return m_hasNewEntry; }

    // Reads the first page again. False when it could not be read: the
    // entries stay as they were.
    bool reload();
    // The row of `key` (the new entry's for an invalid key), reading on
    // until it is listed; -1 when it is not. A row's entry is rowAt(); the
    // new entry's key is invalid. Found through the keys' rows, not by
    // comparing the entries one by one.
    int rowOf(const Db::Bookmark &key);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::optional<Page> readPage(const RecordListEntry *after) override;
    // The rest in one read.
    std::optional<Page> readRest(const RecordListEntry *after) override;
    // The row of a key among the rows listed so far; -1 when none has it.
    int listedRowOf(const Db::Bookmark &key);
    void forgetRows();

    // The row that lists stored records from (after the new entry).
    int firstStored() const { return m_hasNewEntry ? 1 : 0; }

    QStringList m_headers;
    PageReader m_read;
    Captioner m_caption;
    CaptionSizer m_captionSize;
    QString m_newCaption;
    bool m_hasNewEntry = false;
    // The first row of each stored entry's key, for the rows before
    // m_keyedRows; extended as rows are listed, forgotten when rows go. A key
    // of one whole number (a table's counter, the usual key) is kept by its
    // number: thirty thousand keys cost no hashing of variant lists.
    QHash<qint64, int> m_rowOfNumber;
    QHash<Db::Bookmark, int> m_rowOfKey;
    int m_keyedRows = 0;
};
