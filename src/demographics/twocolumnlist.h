// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/measuredcombo.h"

class QStandardItemModel;

// A drop-down list of catalogue rows (the account types, the providers): the
// ID in the box, ID and name under their headings in the open list. The open
// list's table is made when the list is first opened; a window that is only
// looked at never makes it.
class TwoColumnList : public MeasuredCombo
{
    Q_OBJECT

public:
    explicit TwoColumnList(QWidget *parent = nullptr);

    // The heading of the names' column.
    void setNameHeader(const QString &header);
    // The listed rows: the ID in column 0, the name in column 1.
    QStandardItemModel *rows() const { return m_rows; }

    void showPopup() override;

private:
    QStandardItemModel *m_rows; // child
    bool m_tableMade = false;
};
