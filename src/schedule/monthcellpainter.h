// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/bookcellpainter.h"

#include <memory>

// Paints the book's month calendar as BookCellPainter paints its cells,
// asking each day only for what the calendar tells. The item delegate asks
// every cell for seven roles, one after another, and the calendar works out
// the day's whole text format for each role but the text and its
// alignment, the check box and the icon included, which a day never has:
// five formats worked out a cell where three are read. The check box and
// the icon are taken as the calendar gives them, empty.
class MonthCellPainter : public BookCellPainter
{
    Q_OBJECT

public:
    explicit MonthCellPainter(QObject *parent = nullptr);
    ~MonthCellPainter() override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    class ToldRoles;
    std::unique_ptr<ToldRoles> m_told;
};
