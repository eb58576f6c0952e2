// SPDX-License-Identifier: GPL-2.0-or-later
#include "showntablewidget.h"

// Puts off the geometry update of a table that is not visible until it is shown.
ShownTableWidget::ShownTableWidget(QWidget *parent)
    : QTableWidget(parent)
{ }

void ShownTableWidget::updateGeometries()
{
    if (!isVisible()) {
        m_placePending = true;
        return;
    }
    m_placePending = false;
    QTableWidget::updateGeometries();
}

void ShownTableWidget::showEvent(QShowEvent *event)
{
    QTableWidget::showEvent(event);
    // However many updates were put off, one makes up for them.
    if (m_placePending)
        updateGeometries();
}
