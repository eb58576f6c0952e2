// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxsetlist.h"

#include "patient/comboboxwidth.h"
#include "platform/vb/format.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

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
    // The general date is the same text, in one pass, but at midnight (the
    // date alone) and on the zero day (the time alone).
    static const QDate ZeroDay(1899, 12, 30);
    if (dxDate.time().msecsSinceStartOfDay() != 0 && dxDate.date() != ZeroDay)
        return Vb::format(dxDate, u"General Date"_s);
    return Vb::format(dxDate, u"Short Date"_s) + u' ' + Vb::format(dxDate, u"Long Time"_s);
}

int DxSetList::indexOf(qint64 uid) const
{
    for (int index = 0; index < m_dates.size(); ++index) {
        if (m_dates.at(index).uid == uid)
            return index;
    }
    return -1;
}

void DxSetList::read(Db::Database &db, const QString &chart)
{
    m_dates = DxSetStore::ChartSetDates(db, chart);
    m_db = &db;
    m_read.clear();
    m_listed = false;
}

const DxSetRecord &DxSetList::at(int index)
{
    const DxSetStore::DxSetDate &listed = m_dates.at(index);
    auto found = m_read.find(listed.uid);
    if (found == m_read.end()) {
        std::optional<DxSetRecord> set = DxSetStore::ReadSet(*m_db, listed.uid);
        if (!set) {
            set.emplace();
            set->uid = listed.uid;
            set->dxDate = listed.dxDate;
        }
        found = m_read.insert(listed.uid, *set);
    }
    return *found;
}

void DxSetList::fill(int current)
{
    const QSignalBlocker blocker(m_list);
    const bool chosen = current >= 0 && current < m_dates.size();
    if (m_listed) {
        // The sets listed already: only the choice changes.
        m_list->setCurrentIndex(chosen ? current : (m_dates.isEmpty() ? -1 : 0));
        m_list->setEditText(m_list->currentText());
        return;
    }
    m_list->clear();
    QStringList captions;
    captions.reserve(m_dates.size());
    for (const DxSetStore::DxSetDate &set : std::as_const(m_dates))
        captions.append(text(set.dxDate));
    // The sets' keys stay in m_dates, listed in the same order: an item's
    // data would tell the list's model of a change once per set.
    fillComboToLongest(*m_list, captions);
    m_listed = true;
    m_list->setEnabled(!m_dates.isEmpty());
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
