// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QScopedValueRollback>

#include <optional>

// A table whose rows are read a page at a time as its views are scrolled to
// the end of what it holds (canFetchMore/fetchMore), so that what a long
// list costs grows with what is looked at. A subclass reads the pages
// (readPage) and says what a row shows; this class keeps the rows and reads
// on after the last of them.
//
// A view asked while it is told of a change may ask for more (a combo box
// fitting its width, the database letting events through while it reads):
// it is held back until the change is told whole. A subclass changing the
// rows itself holds the same guard (telling()).
template<typename Row> class PagedTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    const Row &rowAt(int row) const { return m_rows.at(row); }

    // Reads on until `row` is listed or every row is; whether it is.
    bool fetchTo(int row)
    {
        while (row >= rowCount() && canFetchMore(QModelIndex()))
            fetchMore(QModelIndex());
        return row >= 0 && row < rowCount();
    }

    // Reads every row not listed yet, as one insertion: at once where the
    // subclass can (readRest), else a page at a time.
    void fetchAll()
    {
        if (!canFetchMore(QModelIndex()))
            return;
        const auto told = telling();
        std::optional<Page> rest = readRest(m_rows.isEmpty() ? nullptr : &m_rows.constLast());
        m_complete = true;
        if (rest)
            insertAtEnd(std::move(rest->rows));
    }

    // The first row from `from` on that `matches`, reading on until it is
    // listed; -1 when no row does.
    template<typename Predicate> int findRow(Predicate matches, int from = 0)
    {
        for (int row = from; fetchTo(row); ++row) {
            if (matches(m_rows.at(row)))
                return row;
        }
        return -1;
    }

    // Takes a listed row out of the list.
    void removeRowAt(int row)
    {
        if (row < 0 || row >= rowCount())
            return;
        const auto told = telling();
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && !m_complete && !m_telling;
    }

    void fetchMore(const QModelIndex &parent) override
    {
        if (!canFetchMore(parent))
            return;
        const auto told = telling();
        std::optional<Page> page = readPage(m_rows.isEmpty() ? nullptr : &m_rows.constLast());
        // A page that could not be read ends the list where it stands
        // rather than being asked for again at every scroll.
        m_complete = !page || page->last;
        if (page)
            insertAtEnd(std::move(page->rows));
    }

protected:
    struct Page
    {
        QList<Row> rows;
        bool last = false; // no row follows these
    };

    // The page after `after` (the first when nullptr). Nothing when it could
    // not be read: the reader has said why.
    virtual std::optional<Page> readPage(const Row *after) = 0;

    // Every row after `after` (from the first when nullptr), as one page.
    // By default the pages one after another; a page that could not be read
    // ends the rows where they stand. Nothing when none could be read.
    virtual std::optional<Page> readRest(const Row *after)
    {
        std::optional<Page> rest;
        for (;;) {
            std::optional<Page> page
                = readPage(rest && !rest->rows.isEmpty() ? &rest->rows.constLast() : after);
            if (!page)
                break;
            if (!rest)
                rest.emplace();
            const bool last = page->last || page->rows.isEmpty();
            rest->rows += std::move(page->rows);
            if (last)
                break;
        }
        if (rest)
            rest->last = true;
        return rest;
    }

    // Held while the views are told of a change.
    [[nodiscard]] QScopedValueRollback<bool> telling()
    {
        return QScopedValueRollback<bool>(m_telling, true);
    }

    // The rows, for a subclass that changes them within telling().
    QList<Row> &rows() { return m_rows; }
    const QList<Row> &rows() const { return m_rows; }
    void setComplete(bool complete) { m_complete = complete; }

    // Shows `page` in place of every row: the rows are removed and the new
    // ones inserted rather than reset, so that a view keeps its columns.
    void replaceRows(Page page)
    {
        const auto told = telling();
        m_complete = true;
        if (!m_rows.isEmpty()) {
            beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
            m_rows.clear();
            endRemoveRows();
        }
        insertAtEnd(std::move(page.rows));
        m_complete = page.last;
    }

private:
    void insertAtEnd(QList<Row> rows)
    {
        if (rows.isEmpty())
            return;
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
        m_rows += std::move(rows);
        endInsertRows();
    }

    QList<Row> m_rows;
    bool m_complete = true; // every row is listed
    bool m_telling = false; // while the views are told of a change
};
