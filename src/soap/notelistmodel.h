// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/pagedtablemodel.h"

#include <QIcon>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

// A stored document as the notes lists show it.
struct ListedNote
{
    qint64 key = 0;
    QVariant date; // Null: "<Missing Date>"
    QString second;
    QString enteredBy;
};

// The stored documents of a chart as the Prior and Narratives pages list
// them, a row each: the date as the lists show it, a second column and the
// creator, the file icon before the date. Rows are read a page at a time
// as the list is scrolled to the end of what it holds (canFetchMore/
// fetchMore), so what a long history costs grows with what is looked at.
class NoteListModel : public PagedTableModel<ListedNote>
{
    Q_OBJECT

public:
    // The rows read at a time.
    static constexpr int PageSize = 100;
    // The row's key, as a qint64.
    static constexpr int KeyRole = Qt::UserRole;

    using Row = ListedNote;
    // Up to `limit` rows in the list's order after `after` (from the first
    // when nullptr). Throws SpinologError.
    using PageReader = std::function<QList<Row>(const Row *after, int limit)>;

    explicit NoteListModel(QStringList headers, QObject *parent = nullptr);
    ~NoteListModel() override;

    // Lists the first rows `reader` gives, the rest as the list is scrolled;
    // a failure to read on is reported as procedure `procedure` of the notes
    // window, and the list reads no further. Throws SpinologError for the
    // first rows: the list is then empty.
    void show(PageReader reader, const QString &procedure);
    void clear();

    const Row &row(int index) const { return rowAt(index); }
    // The row of the key, reading on until it is listed; -1 when it is not.
    int rowOf(qint64 key);
    // The row's date and second column as they are stored now.
    void setDetail(int index, const QVariant &date, const QString &second);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::optional<Page> readPage(const Row *after) override;

    QStringList m_headers;
    QIcon m_icon;
    PageReader m_read;
    QString m_procedure;
};
