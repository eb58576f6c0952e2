// SPDX-License-Identifier: GPL-2.0-or-later
#include "xraystudymodel.h"

#include "clinical/exam/xrayfindings.h"
#include "core/errortrap.h"

#include <QBrush>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;
using namespace XrayStudyRows;

XrayStudyModel::XrayStudyModel(const QString &source, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(source)
    , m_highlight(Qt::darkBlue)
{ }

XrayStudyModel::~XrayStudyModel() = default;

// The rows go and come as removed and inserted, not as a reset, so that a
// view that reads on as rows come (as the list does) never reads in the
// middle of one.
void XrayStudyModel::show(Db::Database &db, const QString &chart, Order order, bool keepSelection)
{
    auto pages = std::make_unique<XrayStudyPages>(db, chart, order);
    QList<Study> first = pages->next();
    // Nothing is read on until the first page is in.
    m_pages.reset();
    if (!keepSelection)
        m_selected.clear();
    if (!m_rows.empty()) {
        beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
        m_rows.clear();
        endRemoveRows();
    }
    if (order != m_order) {
        m_order = order;
        Q_EMIT headerDataChanged(Qt::Horizontal, ColDate, ColRegion);
    }
    if (!first.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, int(first.size()) - 1);
        m_rows.reserve(size_t(first.size()));
        for (Study &study : first)
            m_rows.push_back(Row { std::move(study), std::nullopt });
        endInsertRows();
    }
    m_pages = std::move(pages);
}

Column XrayStudyModel::column(int section) const
{
    if (m_order == Order::RegionFirst && (section == ColDate || section == ColRegion))
        return section == ColDate ? ColRegion : ColDate;
    return Column(section);
}

qint64 XrayStudyModel::key(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].study.id : 0;
}

bool XrayStudyModel::fetchTo(int row)
{
    while (row >= rowCount() && canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
    return row >= 0 && row < rowCount();
}

bool XrayStudyModel::isSelected(int row) const
{
    return row >= 0 && row < rowCount() && m_selected.contains(key(row));
}

void XrayStudyModel::toggle(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const qint64 id = key(row);
    if (!m_selected.remove(id))
        m_selected.insert(id);
    Q_EMIT dataChanged(
        index(row, 0), index(row, columnCount() - 1), { Qt::BackgroundRole, Qt::ForegroundRole });
}

QList<qint64> XrayStudyModel::selectedKeys() const
{
    return QList<qint64>(m_selected.cbegin(), m_selected.cend());
}

int XrayStudyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int XrayStudyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QString XrayStudyModel::text(const Row &row, Column column) const
{
    switch (column) {
    case ColDate:
        return dateText(row.study);
    case ColRegion:
        return row.study.area;
    case ColId:
        return QString::number(row.study.id);
    case ColSummary:
        if (!row.summary)
            row.summary = XrayFindings::GetFindings(row.study.findings);
        return *row.summary;
    }
    return QString();
}

QVariant XrayStudyModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column(index.column()));
    case Qt::BackgroundRole:
        return QBrush(m_selected.contains(row.study.id) ? m_highlight : QColor(Qt::white));
    case Qt::ForegroundRole:
        return QBrush(m_selected.contains(row.study.id) ? QColor(Qt::white) : QColor(Qt::black));
    case KeyRole:
        return row.study.id;
    default:
        return QVariant();
    }
}

QVariant XrayStudyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= columnCount())
        return QVariant();
    return heading(column(section));
}

bool XrayStudyModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_pages && !m_pages->atEnd() && !m_fetching;
}

void XrayStudyModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // The database may let events through while it reads, and a view may
    // ask for more meanwhile: the page is read and inserted first.
    const QScopedValueRollback fetching(m_fetching, true);
    QList<Study> page;
    // A view asks from its event loop, where an error is logged and the list
    // reads no further.
    if (!ErrorTrap::runProcedure(m_source, u"FillXrays"_s, [&] { page = m_pages->next(); })) {
        m_pages.reset();
        return;
    }
    if (page.isEmpty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(page.size()) - 1);
    for (Study &study : page)
        m_rows.push_back(Row { std::move(study), std::nullopt });
    endInsertRows();
}
