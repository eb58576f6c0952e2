// SPDX-License-Identifier: GPL-2.0-or-later
#include "timefieldcheck.h"

#include "core/msgbox.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/typedtimetext.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

TimeFieldCheck::TimeFieldCheck(QLineEdit *box)
    : QObject(box)
    , m_box(box)
{
    box->installEventFilter(this);
    FieldRefusal::attach(box, this);
}

namespace {

// The text a time box is left with, as it is to stay: empty, a time (written
// as it is read), or a text naming a day; nothing for a text that is none.
// Clock figures and "h:mm" forms are read as every typed time is ("2330",
// "930p"; "2400" and "25:61" are no time); any other text passes when it
// names a date.
std::optional<QString> textAsRead(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return typed;
    if (!TypedTimeText::canGrow(text))
        return Vb::parseDate(text) ? std::optional<QString>(typed) : std::nullopt;
    const auto time = TypedTimeText::timeOf(text);
    if (!time)
        return std::nullopt;
    // Written so that every reader of the stored text reads this time:
    // "930p" as "09:30 PM".
    const QDateTime read(Vb::zeroDate().date(), *time);
    if (Vb::parseDate(text) == read)
        return typed;
    return Vb::format(read, time->second() ? u"Long Time"_s : u"Medium Time"_s);
}

} // namespace

bool TimeFieldCheck::check()
{
    if (!m_box || m_checking)
        return true;
    if (const auto text = textAsRead(m_box->text())) {
        if (*text != m_box->text())
            m_box->setText(*text);
        return true;
    }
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
        if (event->type() == QEvent::FocusIn && !m_checking && textAsRead(m_box->text()))
            m_before = m_box->text();
        else if (event->type() == QEvent::FocusOut)
            check();
    }
    return QObject::eventFilter(watched, event);
}
