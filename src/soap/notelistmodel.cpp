// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notelistmodel.h"

#include "soap/previousnotes.h"

#include "core/errortrap.h"
#include "platform/widgets/standardicons.h"

#include <QScopedValueRollback>
#include <QStyle>

using namespace Qt::StringLiterals;

NoteListModel::NoteListModel(QStringList headers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
    , m_icon(StandardIcons::icon(QStyle::SP_FileIcon))
{ }

NoteListModel::~NoteListModel() = default;

void NoteListModel::show(PageReader reader, const QString &procedure)
{
    clear();
    m_read = std::move(reader);
    m_procedure = procedure;
    QList<Row> first = m_read(nullptr, PageSize);
    m_complete = first.size() < PageSize;
    if (first.isEmpty())
        return;
    const QScopedValueRollback fetching(m_fetching, true);
    beginInsertRows(QModelIndex(), 0, int(first.size()) - 1);
    m_rows = std::move(first);
    endInsertRows();
}

void NoteListModel::clear()
{
    m_complete = true;
    if (m_rows.isEmpty())
        return;
    // Removed rather than reset, so that a view reading on as rows come
    // never reads in the middle of it.
    const QScopedValueRollback fetching(m_fetching, true);
    beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
    m_rows.clear();
    endRemoveRows();
}

int NoteListModel::rowOf(qint64 key)
{
    for (int index = 0;; ++index) {
        while (index >= rowCount() && canFetchMore(QModelIndex()))
            fetchMore(QModelIndex());
        if (index >= rowCount())
            return -1;
        if (m_rows.at(index).key == key)
            return index;
    }
}

void NoteListModel::setDetail(int index, const QVariant &date, const QString &second)
{
    if (index < 0 || index >= rowCount())
        return;
    m_rows[index].date = date;
    m_rows[index].second = second;
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, 1));
}

int NoteListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int NoteListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant NoteListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &shown = m_rows.at(index.row());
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

bool NoteListModel::canFetchMore(const QModelIndex &parent) const
{
    // Asked while the views are told of a change, it waits: they must see
    // that change whole before the next.
    return !parent.isValid() && !m_complete && !m_fetching;
}

void NoteListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const QScopedValueRollback fetching(m_fetching, true);
    QList<Row> page;
    // A view asks from its event loop, where a failure is reported and the
    // list reads no further rather than at every scroll.
    if (!ErrorTrap::runProcedure(u"frmPatientSOAPNotes"_s, m_procedure,
            [&] { page = m_read(&m_rows.constLast(), PageSize); })) {
        m_complete = true;
        return;
    }
    m_complete = page.size() < PageSize;
    if (page.isEmpty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(page.size()) - 1);
    m_rows += std::move(page);
    endInsertRows();
}
