// SPDX-License-Identifier: GPL-2.0-or-later
#include "nullabledatetimeedit.h"

#include "fieldrefusal.h"
#include "insertionvalidator.h"
#include "pickerdatetyping.h"
#include "smartdateengine.h"

#include "platform/clock/clock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QChildEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

using namespace Qt::StringLiterals;

NullableDateTimeEdit::NullableDateTimeEdit(Kind kind, QWidget *parent)
    : QDateTimeEdit(parent)
    , m_kind(kind)
    , m_dateLine(std::make_unique<PickerDateTyping>(*this, *lineEdit()))
{
    setMinimumDateTime(noValue());
    // The lowest value shows this text: blank.
    setSpecialValueText(u" "_s);
    if (m_kind == Kind::Date) {
        setDisplayFormat(u"MM/dd/yyyy"_s);
        // The calendar itself is built when it is first asked for.
        setCalendarPopup(true);
        // Text reaches a date only as keys: a paste is typed, and there is
        // no menu or drop to put text in otherwise.
        setContextMenuPolicy(Qt::NoContextMenu);
        lineEdit()->setAcceptDrops(false);
        // The middle button's selection and an input method's commit are
        // read as a paste as they arrive (readInsertion()); any other change
        // the user makes in the line is refused there by its validator and
        // read as a paste once the line is done.
        lineEdit()->installEventFilter(this);
        m_insertions = new InsertionValidator(
            lineEdit(),
            [this](const LineInsertion &insertion) { m_dateLine->pasteInsertion(insertion); },
            this);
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
    // The editor's own first day: every date after it shows as stored, the
    // early ones before the first day a date is typed in too.
    return QDateTime(QDate(100, 1, 1), QTime(0, 0));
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
        return m_unshown;
    QDateTime shown = dateTime();
    if (m_kind == Kind::Time && shown.time() == QTime(0, 0).addMSecs(1))
        shown.setTime(QTime(0, 0));
    return shown;
}

void NullableDateTimeEdit::setValue(const QVariant &value)
{
    m_dateLine->reset();
    // A text left refused is not brought back over the value set.
    FieldRefusal::settle(this);
    m_unshown = QVariant();
    QDateTime shown;
    if (!value.isNull() && value.isValid())
        shown = value.toDateTime();
    if (!shown.isValid() || shown <= noValue()) {
        setDateTime(noValue());
        // A date too early to show stays the value until one is typed.
        if (shown.isValid()) {
            m_unshown = shown;
            announce();
        }
        return;
    }
    // Shown as stored: a time keeps its date, a date its time of day.
    if (m_kind == Kind::Time && shown.time() == QTime(0, 0))
        shown = shown.addMSecs(1);
    setDateTime(shown);
}

void NullableDateTimeEdit::clear()
{
    m_unshown = QVariant();
    setDateTime(noValue());
    announce();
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
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
        || key == Qt::Key_Meta) {
        // Keeps the selection a Ctrl combination is to act on: the spin box
        // would read the text and select a section of it.
        event->ignore();
        return;
    }
    if (key == Qt::Key_Delete && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_dateLine->reset();
        if (m_nullable)
            clear();
        else
            QApplication::beep();
        event->accept();
        return;
    }
    if (m_kind == Kind::Date && !isReadOnly()) {
        if (event->matches(QKeySequence::Paste)) {
            m_dateLine->typePasted(QGuiApplication::clipboard()->text());
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::SelectAll)) {
            // The whole text as shown, a date being typed included: the
            // spin box would read it first and put the held date back.
            const QSignalBlocker blocker(lineEdit());
            lineEdit()->selectAll();
            event->accept();
            return;
        }
        if (m_dateLine->typeKey(event))
            return;
    }
    const bool moves = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape
        || key == Qt::Key_Return || key == Qt::Key_Enter
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A date is typed through typeDateKey(): a key that comes here (Home,
    // End) types nothing and starts no date in an empty date picker.
    if (m_kind == Kind::Time && isNull() && !moves && !isReadOnly()) {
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

bool NullableDateTimeEdit::event(QEvent *event)
{
    // The spin box hands an input method's text to its line itself.
    if (event->type() == QEvent::InputMethod && m_kind == Kind::Date
        && m_dateLine->readInsertion(event))
        return true;
    return QDateTimeEdit::event(event);
}

bool NullableDateTimeEdit::acceptTyped()
{
    if (m_kind == Kind::Date)
        m_dateLine->finishTyping();
    const QString typed = lineEdit()->text();
    const QString text = PickerDateTyping::engineText(typed);
    const QString message = refusal(text);
    if (message.isEmpty() && PickerDateTyping::holdsNoDate(text)) {
        if (!value().isNull())
            clear();
        return true;
    }
    if (!message.isEmpty()) {
        QApplication::beep();
        FieldRefusal::report(this, message);
        return false;
    }
    // A date typed short ("2/14/90") is shown as it is read.
    if (const auto date
        = SmartDateEngine::formsDate(QStringView(text).left(PickerDateTyping::DateLength)))
        setDateTime(QDateTime(*date, QTime(0, 0)));
    return true;
}

bool NullableDateTimeEdit::isTyped() const
{
    const QString typed = lineEdit()->text();
    return isNull() ? !PickerDateTyping::holdsNoDate(typed) : typed != textFromDateTime(dateTime());
}

bool NullableDateTimeEdit::canTake(const QString &typed) const
{
    return refusal(PickerDateTyping::engineText(typed)).isEmpty();
}

bool NullableDateTimeEdit::takeTyped()
{
    if (isReadOnly() || !isEnabled())
        return true;
    // Left with a text refused and not told yet (a press on Save took the
    // focus): told now.
    if (FieldRefusal::settle(this))
        return returnToTyped(m_leftTyped);
    // Nothing typed since the value was shown: it stays as the program set
    // it (a date with its time of day; empty in a picker that must hold one).
    if (!isTyped() || acceptTyped())
        return true;
    // The user mends the text where it was typed.
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    return false;
}

void NullableDateTimeEdit::focusInEvent(QFocusEvent *event)
{
    // Reached backwards (Shift+Tab), a date picker selects its month as it
    // does when reached by Tab: a whole date typed from there is that date,
    // not a year followed by keys for the calendar.
    if (m_kind == Kind::Date && event->reason() == Qt::BacktabFocusReason) {
        QFocusEvent asByTab(event->type(), Qt::TabFocusReason);
        QDateTimeEdit::focusInEvent(&asByTab);
        event->setAccepted(asByTab.isAccepted());
        return;
    }
    QDateTimeEdit::focusInEvent(event);
}

void NullableDateTimeEdit::focusOutEvent(QFocusEvent *event)
{
    const bool leaving
        = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (leaving) {
        if (m_kind == Kind::Date && !isReadOnly())
            m_dateLine->finishTyping();
        m_dateLine->reset();
    }
    const QString typed = lineEdit()->text();
    if (isReadOnly() || !isTyped()) {
        QDateTimeEdit::focusOutEvent(event);
        return;
    }
    const bool takes = leaving && canTake(typed);
    if (takes)
        acceptTyped();
    QDateTimeEdit::focusOutEvent(event);
    if (takes)
        return;
    // Another window in front (a message box among them) takes nothing and
    // loses nothing: the text stays as typed.
    if (lineEdit()->text() != typed) {
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setText(typed);
    }
    if (!leaving)
        return;
    // After the focus change, and only while the window is still shown (a
    // window being closed asks nothing): the typed text comes back, with the
    // message and the focus. A save meanwhile (a press on Save took the
    // focus) asks for it first, and then this asks nothing.
    m_leftTyped = typed;
    FieldRefusal::left(this, this);
    QTimer::singleShot(0, this, [this, typed] {
        if (FieldRefusal::settle(this) && isVisible())
            returnToTyped(typed);
    });
}

bool NullableDateTimeEdit::returnToTyped(const QString &typed)
{
    setFocus(Qt::OtherFocusReason);
    {
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setText(typed);
    }
    return acceptTyped();
}

QString NullableDateTimeEdit::refusal(const QString &text) const
{
    if (PickerDateTyping::holdsNoDate(text))
        return m_nullable ? QString() : u"Please enter a valid date."_s;
    return SmartDateEngine::validationMessage(text, maximumDateTime());
}

bool NullableDateTimeEdit::focusNextPrevChild(bool next)
{
    // Tab leaves a date picker, as it leaves every date field, rather than
    // walking the month, day and year.
    if (m_kind == Kind::Date)
        return QAbstractSpinBox::focusNextPrevChild(next);
    return QDateTimeEdit::focusNextPrevChild(next);
}

QValidator::State NullableDateTimeEdit::validate(QString &input, int &pos) const
{
    if (m_kind != Kind::Date)
        return QDateTimeEdit::validate(input, pos);
    // What the user put in without a key is read as a paste.
    if (m_insertions && m_insertions->intercepts(input, pos))
        return QValidator::Invalid;
    // The date held shows as stored, an early one too.
    if (PickerDateTyping::holdsNoDate(input)
        || (!isNull() && input == textFromDateTime(dateTime())))
        return QValidator::Acceptable;
    if (PickerDateTyping::isWholeDate(input))
        return QValidator::Acceptable;
    static const QRegularExpression typing(u"^[0-9 /+-]{0,13}$"_s);
    return typing.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void NullableDateTimeEdit::fixup(QString &input) const
{
    // A date as typed is mended by the user, never by moving its digits.
    if (m_kind != Kind::Date)
        QDateTimeEdit::fixup(input);
}

QDateTime NullableDateTimeEdit::dateTimeFromText(const QString &text) const
{
    if (m_kind != Kind::Date)
        return QDateTimeEdit::dateTimeFromText(text);
    if (PickerDateTyping::holdsNoDate(text))
        return noValue();
    if (const auto date
        = SmartDateEngine::formsDate(QStringView(text).left(PickerDateTyping::DateLength)))
        return QDateTime(*date, QTime(0, 0));
    return dateTime();
}

void NullableDateTimeEdit::openCalendar()
{
    if (!isVisible() || !isEnabled() || isReadOnly())
        return;
    // The pop-up opens as a press on the picker's arrow opens it.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow
        = style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
              .center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QDateTimeEdit::mousePressEvent(&press);
}

void NullableDateTimeEdit::childEvent(QChildEvent *event)
{
    // The calendar pop-up, when it is built, is watched as it opens.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QDateTimeEdit::childEvent(event);
}

bool NullableDateTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit())
        return (m_kind == Kind::Date && m_dateLine->readInsertion(event))
            || QDateTimeEdit::eventFilter(watched, event);
    // The calendar of an empty picker opens on today's month.
    if (event->type() == QEvent::Show && watched != lineEdit() && isNull()) {
        if (auto *calendar = watched->findChild<QCalendarWidget *>()) {
            const QDate today = Clock::today();
            calendar->setCurrentPage(today.year(), today.month());
        }
    }
    return QDateTimeEdit::eventFilter(watched, event);
}
