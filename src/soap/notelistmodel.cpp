// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notelistmodel.h"

#include "soap/previousnotes.h"

#include "core/errortrap.h"
#include "platform/widgets/standardicons.h"

#include <QStyle>

using namespace Qt::StringLiterals;

// Serves stored documents as a flat table, read in pages through a function the caller supplies.
// The first page is read directly in show, so a failure there reaches the caller as an exception;
// later pages go through readPage, which reports a failure under the procedure name kept by show.
// Both take a page shorter than PageSize as the last one.
NoteListModel::NoteListModel(QStringList headers, QObject *parent)
    : PagedTableModel(parent)
    , m_headers(std::move(headers))
    , m_icon(StandardIcons::icon(QStyle::SP_FileIcon))
{ }

NoteListModel::~NoteListModel() = default;

void NoteListModel::show(PageReader reader, const QString &procedure)
{
    // Emptied before the read, so a reader that throws leaves an empty, finished list and not the
    // previous rows.
    clear();
    m_read = std::move(reader);
    m_procedure = procedure;
    QList<Row> first = m_read(nullptr, PageSize);
    // A full page leaves the end open: when the rows number exactly PageSize, a second read that
    // returns none settles it.
    const bool last = first.size() < PageSize;
    replaceRows(Page { std::move(first), last });
}

void NoteListModel::clear()
{
    replaceRows(Page { {}, true });
}

int NoteListModel::rowOf(qint64 key)
{
    return findRow([key](const Row &listed) { return listed.key == key; });
}

void NoteListModel::setDetail(int index, const QVariant &date, const QString &second)
{
    if (index < 0 || index >= rowCount())
        return;
    rows()[index].date = date;
    rows()[index].second = second;
    // The creator in the last column is untouched, so just the first two cells are announced as
    // changed.
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, 1));
}

int NoteListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant NoteListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &shown = rowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return PreviousNotes::ListDate(shown.date);
        case 1:
            return shown.second;
        default:
            return shown.enteredBy;
        }
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(m_icon) : QVariant();
    case KeyRole:
        // Given for any column, so a lookup by key does not depend on which cell was clicked.
        return shown.key;
    default:
        return QVariant();
    }
}

QVariant NoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_headers.size())
        return QVariant();
    return m_headers.at(section);
}

std::optional<NoteListModel::Page> NoteListModel::readPage(const Row *after)
{
    // An empty optional means the read failed, while a page without rows means the end was
    // reached.
    QList<Row> page;
    // A view asks from its event loop, where a failure is reported and the
    // list reads no further.
    if (!ErrorTrap::runProcedure(
            u"frmPatientSOAPNotes"_s, m_procedure, [&] { page = m_read(after, PageSize); }))
        return std::nullopt;
    const bool last = page.size() < PageSize;
    return Page { std::move(page), last };
}
