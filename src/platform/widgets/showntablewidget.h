// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QTableWidget>

// A table widget that places its headers and scroll bars only while it is
// shown. A table being filled before its window shows (its columns, widths
// and rows set one by one) would place them, and measure its header's
// captions for it, at each step; shown, it places them once for all.
class ShownTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit ShownTableWidget(QWidget *parent = nullptr);

protected:
    void updateGeometries() override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_placePending = false; // asked to place them while hidden
};
