// SPDX-License-Identifier: GPL-2.0-or-later
#include "nullabledatetimeedit.h"

#include "platform/clock/clock.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

NullableDateTimeEdit::NullableDateTimeEdit(Kind kind, QWidget *parent)
    : QDateTimeEdit(parent)
    , m_kind(kind)
{
    setMinimumDateTime(noValue());
    // The lowest value shows this text: blank.
    setSpecialValueText(u" "_s);
    if (m_kind == Kind::Date) {
        setDisplayFormat(u"MM/dd/yyyy"_s);
        setCalendarPopup(true);
        calendarWidget()->installEventFilter(this);
    } else {
        setDisplayFormat(u"h:mm:ss AP"_s);
    }
    setDateTime(noValue());
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &shown) {
        // A time typed into an empty time picker keeps the day zero, not
        // the day of "no date".
        if (m_kind == Kind::Time && !isNull() && shown.date() == noValue().date()) {
            setDateTime(QDateTime(timeBaseDate(), shown.time()));
            return;
        }
        announce();
    });
}

NullableDateTimeEdit::~NullableDateTimeEdit() = default;

QDate NullableDateTimeEdit::timeBaseDate()
{
    return QDate(1899, 12, 30);
}

QDateTime NullableDateTimeEdit::noValue()
{
    return QDateTime(QDate(1752, 9, 14), QTime(0, 0));
}

// A time picker compares its times only: midnight is its lowest value, which
// shows the blank. A midnight that is a value is held a millisecond later,
// which no display format shows and value() drops.
bool NullableDateTimeEdit::isNull() const
{
    if (m_kind == Kind::Time)
        return time() == QTime(0, 0) || dateTime() <= minimumDateTime();
    return dateTime() <= minimumDateTime();
}

QVariant NullableDateTimeEdit::value() const
{
    if (isNull())
        return QVariant();
    QDateTime shown = dateTime();
    if (m_kind == Kind::Time && shown.time() == QTime(0, 0).addMSecs(1))
        shown.setTime(QTime(0, 0));
    return shown;
}

void NullableDateTimeEdit::setValue(const QVariant &value)
{
    QDateTime shown;
    if (!value.isNull() && value.isValid())
        shown = value.toDateTime();
    if (!shown.isValid() || shown <= noValue()) {
        setDateTime(noValue());
        return;
    }
    // Shown as stored: a time keeps its date, a date its time of day.
    if (m_kind == Kind::Time && shown.time() == QTime(0, 0))
        shown = shown.addMSecs(1);
    setDateTime(shown);
}

void NullableDateTimeEdit::clear()
{
    setDateTime(noValue());
}

void NullableDateTimeEdit::announce()
{
    const QVariant now = value();
    if (now == m_announced && now.isNull() == m_announced.isNull())
        return;
    m_announced = now;
    Q_EMIT valueChanged(now);
}

void NullableDateTimeEdit::startValue()
{
    if (m_kind == Kind::Date)
        setDateTime(QDateTime(Clock::today(), QTime(0, 0)));
    else
        setDateTime(QDateTime(timeBaseDate(), QTime(0, 0).addMSecs(1)));
    lineEdit()->selectAll();
}

void NullableDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Delete && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        setDateTime(noValue());
        event->accept();
        return;
    }
    const bool moves = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape
        || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Shift
        || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (isNull() && !moves && !isReadOnly()) {
        startValue();
        // A digit typed into the empty picker starts its first section.
        if (!event->text().isEmpty() && event->text().at(0).isDigit())
            setSelectedSection(sectionAt(0));
    }
    QDateTimeEdit::keyPressEvent(event);
}

void NullableDateTimeEdit::mousePressEvent(QMouseEvent *event)
{
    // The arrows of an empty time picker step from midnight.
    if (m_kind == Kind::Time && isNull() && !isReadOnly() && isEnabled())
        startValue();
    QDateTimeEdit::mousePressEvent(event);
}

bool NullableDateTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The calendar of an empty picker opens on today's month.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isNull()) {
        const QDate today = Clock::today();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateTimeEdit::eventFilter(watched, event);
}
