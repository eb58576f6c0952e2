// SPDX-License-Identifier: GPL-2.0-or-later
#include "xraystudymodel.h"

#include "clinical/exam/xrayfindings.h"
#include "core/errortrap.h"

#include <QBrush>

using namespace Qt::StringLiterals;
using namespace XrayStudyRows;

XrayStudyModel::XrayStudyModel(const QString &source, QObject *parent)
    : PagedTableModel(parent)
    , m_source(source)
    , m_highlight(Qt::darkBlue)
{ }

XrayStudyModel::~XrayStudyModel() = default;

void XrayStudyModel::show(Db::Database &db, const QString &chart, Order order, bool keepSelection)
{
    auto pages = std::make_unique<XrayStudyPages>(db, chart, order);
    QList<XrayListedStudy> first;
    for (Study &study : pages->next())
        first.append(XrayListedStudy { std::move(study), std::nullopt });
    const bool last = pages->atEnd();
    if (!keepSelection)
        m_selected.clear();
    m_pages = std::move(pages);
    replaceRows(Page { std::move(first), last });
    if (order != m_order) {
        m_order = order;
        Q_EMIT headerDataChanged(Qt::Horizontal, ColDate, ColRegion);
    }
}

Column XrayStudyModel::column(int section) const
{
    if (m_order == Order::RegionFirst && (section == ColDate || section == ColRegion))
        return section == ColDate ? ColRegion : ColDate;
    return Column(section);
}

qint64 XrayStudyModel::key(int row) const
{
    return row >= 0 && row < rowCount() ? rowAt(row).study.id : 0;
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

int XrayStudyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QString XrayStudyModel::text(const XrayListedStudy &row, Column column) const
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
    const XrayListedStudy &row = rowAt(index.row());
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

std::optional<XrayStudyModel::Page> XrayStudyModel::readPage(const XrayListedStudy *)
{
    QList<Study> studies;
    // A view asks from its event loop, where an error is logged and the list
    // reads no further.
    if (!m_pages
        || !ErrorTrap::runProcedure(m_source, u"FillXrays"_s, [&] { studies = m_pages->next(); })) {
        m_pages.reset();
        return std::nullopt;
    }
    Page page { {}, m_pages->atEnd() };
    page.rows.reserve(studies.size());
    for (Study &study : studies)
        page.rows.append(XrayListedStudy { std::move(study), std::nullopt });
    return page;
}
