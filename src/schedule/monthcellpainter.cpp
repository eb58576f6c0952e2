// SPDX-License-Identifier: GPL-2.0-or-later
#include "monthcellpainter.h"

#include <QAbstractTableModel>

// One cell standing for a day of the calendar, read by the item delegate
// in its place: every role but the two a day never has comes from the day.
class MonthCellPainter::ToldRoles : public QAbstractTableModel
{
public:
    QModelIndex standingFor(const QModelIndex &day)
    {
        m_day = day;
        return index(0, 0);
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 1; }

    QVariant data(const QModelIndex &, int role) const override
    {
        if (role == Qt::CheckStateRole || role == Qt::DecorationRole)
            return {};
        return m_day.data(role);
    }

private:
    QModelIndex m_day;
};

MonthCellPainter::MonthCellPainter(QObject *parent)
    : BookCellPainter(parent, GridLines::None)
    , m_told(std::make_unique<ToldRoles>())
{ }

MonthCellPainter::~MonthCellPainter() = default;

void MonthCellPainter::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    BookCellPainter::initStyleOption(option, m_told->standingFor(index));
    option->index = index;
}
