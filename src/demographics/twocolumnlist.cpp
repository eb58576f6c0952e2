// SPDX-License-Identifier: GPL-2.0-or-later
#include "twocolumnlist.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

TwoColumnList::TwoColumnList(QWidget *parent)
    : MeasuredCombo(parent)
    // The list's own model (a child of the list), given the names' column:
    // a model of ours put in its place would cost the list's connections
    // made twice.
    , m_rows(qobject_cast<QStandardItemModel *>(model()))
{
    m_rows->setColumnCount(2);
    m_rows->setHorizontalHeaderLabels({ u"ID"_s, QString() });
    // The box shows the first column, as it does by default: setting it
    // here would make the drop-down's list, which waits for the first
    // showPopup().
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
