// SPDX-License-Identifier: GPL-2.0-or-later
#include "twocolumnlist.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

TwoColumnList::TwoColumnList(QWidget *parent)
    : MeasuredCombo(parent)
    , m_rows(new QStandardItemModel(0, 2, this))
{
    m_rows->setHorizontalHeaderLabels({ u"ID"_s, QString() });
    // The box shows the first column, as it does by default: setting it
    // here would make the drop-down's list, which waits for the first
    // showPopup().
    setModel(m_rows);
}

void TwoColumnList::setNameHeader(const QString &header)
{
    m_rows->setHorizontalHeaderItem(1, new QStandardItem(header));
}

void TwoColumnList::showPopup()
{
    if (!m_tableMade) {
        m_tableMade = true;
        auto *table = new QTableView(this);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setMinimumWidth(320);
        setView(table);
        setModelColumn(0);
    }
    QComboBox::showPopup();
}
