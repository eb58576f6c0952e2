// SPDX-License-Identifier: GPL-2.0-or-later
#include "timefieldcheck.h"

#include "core/msgbox.h"
#include "platform/vb/dates.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

TimeFieldCheck::TimeFieldCheck(QLineEdit *box)
    : QObject(box)
    , m_box(box)
{
    box->installEventFilter(this);
}

namespace {

bool isTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || Vb::parseDate(trimmed).has_value();
}

} // namespace

bool TimeFieldCheck::check()
{
    if (!m_box || m_checking || isTime(m_box->text()))
        return true;
    m_checking = true;
    const int answer
        = MsgBox(u"You have entered an invalid time.  Please enter a valid time for this note."_s,
            MsgBoxStyle::OKCancel | MsgBoxStyle::Exclamation);
    m_checking = false;
    if (!m_box)
        return false;
    if (answer == MsgBoxAnswer::Cancel) {
        m_box->setText(m_before);
        return false;
    }
    // Back into the box once the focus change that left it is over.
    QTimer::singleShot(0, m_box, [box = m_box] {
        if (box)
            box->setFocus(Qt::OtherFocusReason);
    });
    return false;
}

bool TimeFieldCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        // The value to go back to is the last good one the box held.
        if (event->type() == QEvent::FocusIn && !m_checking && isTime(m_box->text()))
            m_before = m_box->text();
        else if (event->type() == QEvent::FocusOut)
            check();
    }
    return QObject::eventFilter(watched, event);
}
