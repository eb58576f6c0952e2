// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxsetlist.h"

#include "patient/comboboxwidth.h"
#include "platform/vb/format.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

DxSetList::DxSetList(QComboBox *list, QObject *parent)
    : QObject(parent)
    , m_list(list)
{
    list->setEditable(true);
    list->lineEdit()->setReadOnly(true);
    list->installEventFilter(this);
}

DxSetList::~DxSetList() = default;

QString DxSetList::text(const QDateTime &dxDate)
{
    if (!dxDate.isValid())
        return QString();
    return Vb::format(dxDate, QStringLiteral("Short Date")) + u' '
        + Vb::format(dxDate, QStringLiteral("Long Time"));
}

int DxSetList::indexOf(qint64 uid) const
{
    for (int index = 0; index < m_sets.size(); ++index) {
        if (m_sets.at(index).uid == uid)
            return index;
    }
    return -1;
}

void DxSetList::read(Db::Database &db, const QString &chart)
{
    m_sets = DxSetStore::ChartSets(db, chart);
    m_listed = false;
}

void DxSetList::fill(int current)
{
    const QSignalBlocker blocker(m_list);
    const bool chosen = current >= 0 && current < m_sets.size();
    if (m_listed) {
        // The sets listed already: only the choice changes.
        m_list->setCurrentIndex(chosen ? current : (m_sets.isEmpty() ? -1 : 0));
        m_list->setEditText(m_list->currentText());
        return;
    }
    m_list->clear();
    QStringList captions;
    captions.reserve(m_sets.size());
    for (const DxSetRecord &set : std::as_const(m_sets))
        captions.append(text(set.dxDate));
    fillComboToLongest(*m_list, captions);
    for (int index = 0; index < m_sets.size(); ++index)
        m_list->setItemData(index, m_sets.at(index).uid);
    m_listed = true;
    m_list->setEnabled(!m_sets.isEmpty());
    if (chosen)
        m_list->setCurrentIndex(current);
}

void DxSetList::showDate(const QDateTime &dxDate)
{
    m_list->setEditText(text(dxDate));
}

bool DxSetList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        Q_EMIT escapePressed();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
