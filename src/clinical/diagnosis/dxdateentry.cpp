// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxdateentry.h"

#include "controls/clssmartdate.h"
#include "controls/clssmarttime.h"
#include "core/msgbox.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

// Swaps a list for a date box and a time box and joins what they hold into one moment. Each box
// reports typing through edited() and, when left, goes to boxLeft, which emits entered() once both
// parts are valid.
DxDateEntry::DxDateEntry(QLineEdit *date, QLineEdit *time, QWidget *list, QObject *parent)
    : QObject(parent)
    , m_dateBox(date)
    , m_timeBox(time)
    , m_list(list)
    , m_date(std::make_unique<clsSmartDate>())
    , m_time(std::make_unique<clsSmartTime>())
{
    m_date->setTextBox(date);
    m_time->setTextBox(time);
    for (QLineEdit *box : { date, time }) {
        connect(box, &QLineEdit::textEdited, this, &DxDateEntry::edited);
        connect(box, &QLineEdit::editingFinished, this, [this, box] { boxLeft(box); });
    }
    setMode(0);
}

DxDateEntry::~DxDateEntry() = default;

void DxDateEntry::setMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const bool entry = mode == 1;
    // The date box is hidden first, and boxLeft tests that box alone, so neither box losing the
    // focus as it goes is checked or reported.
    m_dateBox->setVisible(entry);
    m_timeBox->setVisible(entry);
    m_list->setVisible(!entry);
    if (entry)
        m_dateBox->setFocus();
}

bool DxDateEntry::isEntering() const
{
    // isHidden() tells of the explicit hide in setMode, so the answer holds even while the window
    // itself is not shown.
    return m_list->isHidden();
}

void DxDateEntry::show(const QDateTime &moment)
{
    m_date->setValue(
        moment.isValid() ? QVariant(QDateTime(moment.date(), QTime(0, 0))) : QVariant());
    m_timeBox->setText(moment.isValid() ? Vb::format(moment, u"Long Time"_s) : QString());
}

void DxDateEntry::clear()
{
    m_dateBox->clear();
    m_timeBox->clear();
}

void DxDateEntry::boxLeft(const QLineEdit *box)
{
    if (m_dateBox->isHidden())
        return;
    if (box == m_timeBox && !Vb::isDate(m_timeBox->text())) {
        MsgBox(u"You have entered an invalid time."_s, MsgBoxStyle::Exclamation);
        m_timeBox->setFocus();
        return;
    }
    if (box == m_dateBox && !m_date->Validate())
        return;
    const QVariant date = m_date->Value();
    // A valid date left beside an empty time ends here without a message; the time is complained
    // of when its own box is left.
    if (date.isNull() || !Vb::isDate(m_timeBox->text()))
        return;
    Q_EMIT entered(QDateTime(date.toDateTime().date(), Vb::cDate(m_timeBox->text()).time()));
}
