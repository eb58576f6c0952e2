// SPDX-License-Identifier: GPL-2.0-or-later
#include "nullabledatetimeedit.h"

#include "comboboxaccessible.h"
#include "fieldkeys.h"
#include "fieldrefusal.h"
#include "insertionvalidator.h"
#include "smartdateengine.h"
#include "smartdatetyping.h"

#include "platform/clock/clock.h"
#include "platform/vb/strings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QChildEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The picker shows "MM/dd/yyyy"; the date fields' engine types into
// "mm-dd-yyyy", with a relative entry ("+3") after it. The separators sit at
// the same places, so the caret means the same in both.
constexpr int DateLength = 10;
constexpr int SeparatorPositions[] = { 2, 5 };

QString withSeparator(QString text, QChar separator)
{
    for (int position : SeparatorPositions) {
        if (position < text.size() && (text.at(position) == u'/' || text.at(position) == u'-'))
            text[position] = separator;
    }
    return text;
}

// A text with no digit, or the zero date, is no date: the empty picker. A
// month begun with 0 ("00/  /    ") is a date being typed.
bool holdsNoDate(const QString &text)
{
    const QStringView first = QStringView(text).left(DateLength);
    if (std::none_of(first.cbegin(), first.cend(), [](QChar c) { return c.isDigit(); }))
        return true;
    static const QRegularExpression zero(u"^00[-/]00[-/](0000|00)$"_s);
    return zero.match(Vb::trim(first.toString())).hasMatch();
}

// "MM/dd/yyyy" naming a day that exists and that the picker holds: a date
// typed to its end.
bool isWholeDate(const QString &text)
{
    static const QRegularExpression whole(u"^\\d\\d/\\d\\d/\\d{4}$"_s);
    if (!whole.match(text).hasMatch())
        return false;
    const auto date = SmartDateEngine::formsDate(text);
    return date && *date >= SmartDateEngine::firstDay();
}

QString engineText(const QString &shown)
{
    if (holdsNoDate(shown))
        return SmartDateEngine::emptyText();
    return withSeparator(shown, u'-');
}

QString shownText(const QString &engine)
{
    // The weekday the engine writes after a date is not the picker's; a
    // relative entry being typed is.
    const bool relative = engine.size() > 11 && (engine.at(11) == u'+' || engine.at(11) == u'-');
    return withSeparator(relative ? engine : engine.left(DateLength), u'/');
}

} // namespace

NullableDateTimeEdit::NullableDateTimeEdit(Kind kind, QWidget *parent)
    : QDateTimeEdit(parent)
    , m_kind(kind)
    , m_typing(std::make_unique<SmartDateTyping>())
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
            lineEdit(), [this](const LineInsertion &insertion) { pasteInsertion(insertion); },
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
    m_typing->reset();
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
        m_typing->reset();
        if (m_nullable)
            clear();
        else
            QApplication::beep();
        event->accept();
        return;
    }
    if (m_kind == Kind::Date && !isReadOnly()) {
        if (event->matches(QKeySequence::Paste)) {
            typePasted(QGuiApplication::clipboard()->text());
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
        if (typeDateKey(event))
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

bool NullableDateTimeEdit::typeDateKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The date as typed is the picker's before Enter reaches the window.
        if (acceptTyped())
            return false;
        event->accept();
        return true;
    }
    // F4 and Alt+Down open the calendar, as they open a drop-down list.
    if (key == Qt::Key_F4 || (key == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
        openCalendar();
        event->accept();
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape
        || key == Qt::Key_PageUp || key == Qt::Key_PageDown
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        // Only the caret moves: the spin box would read a date being typed
        // as the caret leaves its section and put the held date back.
        const bool mark = event->modifiers() & Qt::ShiftModifier;
        const QSignalBlocker blocker(lineEdit());
        if (key == Qt::Key_Home)
            lineEdit()->home(mark);
        else
            lineEdit()->end(mark);
        event->accept();
        return true;
    }
    const FieldKeys::KeyStroke stroke = FieldKeys::fromQt(*event);
    if (stroke.keyCode == 0 && stroke.charCode < 0)
        return false;

    QLineEdit *box = lineEdit();
    const QString text = engineText(box->text());
    // A date is typed into an empty picker from its beginning.
    const bool empty = text == SmartDateEngine::emptyText();
    const int caret = empty      ? 0
        : box->hasSelectedText() ? box->selectionStart()
                                 : box->cursorPosition();
    const int digit = FieldKeys::dateTimeKey(stroke.keyCode, false);
    // A digit typed over a selection types the parts selected anew.
    const int selected = empty || !box->hasSelectedText() ? 0 : int(box->selectedText().size());
    // Backspace over the whole date empties the picker, as Delete does.
    if (stroke.charCode == FieldKeys::Backspace && !empty && caret == 0 && selected >= DateLength) {
        m_typing->reset();
        if (m_nullable) {
            clear();
            Q_EMIT typed();
        } else {
            QApplication::beep();
        }
        event->accept();
        return true;
    }

    SmartDateEngine::Context context;
    context.now = Clock::now();
    context.maxDate = maximumDateTime();
    context.lastDate = maximumDate();
    // "/" away from a separator asks for the calendar: the picker's own
    // pop-up, opened once the key is done.
    context.calendar = [this](const QDateTime &, const QDateTime &) -> std::optional<QDate> {
        // A paste asks for no calendar: its "/" has no place there.
        if (m_pasting) {
            m_pasteRefused = true;
            return std::nullopt;
        }
        QTimer::singleShot(0, this, &NullableDateTimeEdit::openCalendar);
        return std::nullopt;
    };
    FieldEdit edit { text, caret, 0, false };
    bool refused = false;
    if (stroke.keyCode != 0) {
        edit = m_typing->handle(SmartDateEngine::Event::KeyDown, edit.text, edit.caret,
            stroke.keyCode, stroke.shift, context, selected);
        refused = edit.beep;
    }
    // Control characters type nothing; Backspace keeps its meaning.
    if (stroke.charCode >= FieldKeys::Space || stroke.charCode == FieldKeys::Backspace) {
        edit = m_typing->handle(SmartDateEngine::Event::KeyPress, edit.text, edit.caret,
            stroke.charCode, 0, context, 0);
        refused = refused || edit.beep;
    }
    if (refused) {
        // A step out of the dates the picker holds changes nothing.
        if (m_pasting)
            m_pasteRefused = true;
        else
            QApplication::beep();
        event->accept();
        return true;
    }

    const QString shown = shownText(edit.text);
    // A key that changes nothing leaves the text as it is, its selection too;
    // today ("C") and the zero date (space) are put over it.
    const int code = FieldKeys::dateTimeKey(stroke.keyCode, false);
    const bool textTyped = shown != box->text();
    const bool changes
        = textTyped || edit.caret != caret || code == 'C' || code == FieldKeys::Space;
    if (changes) {
        // The text is the engine's, not the sections': the spin box reads
        // it only when it is a whole date.
        const QSignalBlocker blocker(box);
        box->setText(shown);
        box->setCursorPosition(edit.caret);
    }
    // A date is taken as it is typed to its end, or as a key other than a
    // digit gives it (a step, today, the calendar); the day the engine
    // offers while the year is still to come is not taken ("02/29" of this
    // year on the way to 1990).
    const bool typedDigit = digit >= '0' && digit <= '9';
    if (holdsNoDate(shown)) {
        if (!value().isNull() && !typedDigit && m_nullable)
            clear();
    } else if (const QString date = shown.left(DateLength); isWholeDate(date)
               && (!typedDigit || edit.caret >= DateLength - 1)
               && dateTimeFromText(date) != dateTime()) {
        setDateTime(dateTimeFromText(date));
        // A relative entry begun after the date stays as typed.
        if (box->text() != shown) {
            const QSignalBlocker blocker(box);
            box->setText(shown);
            box->setCursorPosition(edit.caret);
        }
    }
    if (changes && box->text() == shown) {
        const QSignalBlocker blocker(box);
        box->setCursorPosition(edit.caret);
    }
    if (textTyped)
        Q_EMIT typed();
    event->accept();
    return true;
}

void NullableDateTimeEdit::typePasted(const QString &pasted)
{
    if (pasted.isEmpty())
        return;
    // A paste is its characters typed, taken whole or not at all.
    QLineEdit *box = lineEdit();
    const QString before = box->text();
    const int caret = box->cursorPosition();
    const int selectionStart = box->selectionStart();
    const int selected = int(box->selectedText().size());
    const QDateTime held = dateTime();
    const QVariant unshown = m_unshown;
    const SmartDateTyping typing = *m_typing;
    m_pasteRefused = false;
    m_pasting = true;
    for (const QChar character : pasted) {
        if (m_pasteRefused)
            break;
        // Line breaks and other control characters type nothing.
        if (character.unicode() < FieldKeys::Space)
            continue;
        QKeyEvent key(
            QEvent::KeyPress, FieldKeys::qtKeyOf(character), Qt::NoModifier, QString(character));
        typeDateKey(&key);
    }
    m_pasting = false;
    SmartDateTyping ended = *m_typing;
    if (!m_pasteRefused
        && refusal(engineText(shownText(ended.finish(engineText(box->text()))))).isEmpty())
        return;
    *m_typing = typing;
    {
        const QSignalBlocker blocker(box);
        setDateTime(held);
        m_unshown = unshown;
        box->setText(before);
        if (selected > 0)
            box->setSelection(selectionStart, selected);
        else
            box->setCursorPosition(caret);
    }
    announce();
    QApplication::beep();
    FieldRefusal::report(this, SmartDateEngine::pasteRefusal(ComboBoxAccessible::nameOf(this)));
}

void NullableDateTimeEdit::pasteInsertion(const LineInsertion &insertion)
{
    if (isReadOnly())
        return;
    if (insertion.inserted.isEmpty()) {
        // A cut takes nothing out of a date typed at fixed places.
        QApplication::beep();
        return;
    }
    const QSignalBlocker blocker(lineEdit());
    if (insertion.removed > 0)
        lineEdit()->setSelection(insertion.at, insertion.removed);
    else
        lineEdit()->setCursorPosition(insertion.at);
    typePasted(insertion.inserted);
}

bool NullableDateTimeEdit::readInsertion(QEvent *event)
{
    QLineEdit *box = lineEdit();
    if (box->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        // The selection is pasted where the button is released, as typed
        // there; the press moves no caret (the spin box would select the
        // part under it and read a date being typed as it leaves it).
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            {
                const QSignalBlocker blocker(box);
                box->setCursorPosition(box->cursorPositionAt(mouse->position().toPoint()));
            }
            typePasted(clipboard->text(QClipboard::Selection));
        }
        return true;
    }
    case QEvent::InputMethod: {
        const QString committed = static_cast<QInputMethodEvent *>(event)->commitString();
        if (committed.isEmpty())
            return false;
        typePasted(committed);
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

bool NullableDateTimeEdit::event(QEvent *event)
{
    // The spin box hands an input method's text to its line itself.
    if (event->type() == QEvent::InputMethod && m_kind == Kind::Date && readInsertion(event))
        return true;
    return QDateTimeEdit::event(event);
}

void NullableDateTimeEdit::finishTyping()
{
    const QString shown = lineEdit()->text();
    const QString read = shownText(m_typing->finish(engineText(shown)));
    if (read != shown && !holdsNoDate(read)) {
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setText(read);
    }
}

bool NullableDateTimeEdit::acceptTyped()
{
    if (m_kind == Kind::Date)
        finishTyping();
    const QString typed = lineEdit()->text();
    const QString text = engineText(typed);
    const QString message = refusal(text);
    if (message.isEmpty() && holdsNoDate(text)) {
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
    if (const auto date = SmartDateEngine::formsDate(QStringView(text).left(DateLength)))
        setDateTime(QDateTime(*date, QTime(0, 0)));
    return true;
}

bool NullableDateTimeEdit::isTyped() const
{
    const QString typed = lineEdit()->text();
    return isNull() ? !holdsNoDate(typed) : typed != textFromDateTime(dateTime());
}

bool NullableDateTimeEdit::canTake(const QString &typed) const
{
    return refusal(engineText(typed)).isEmpty();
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

void NullableDateTimeEdit::focusOutEvent(QFocusEvent *event)
{
    const bool leaving
        = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (leaving) {
        if (m_kind == Kind::Date && !isReadOnly())
            finishTyping();
        m_typing->reset();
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
    if (holdsNoDate(text))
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
    if (m_insertions && m_insertions->intercepts(input))
        return QValidator::Invalid;
    // The date held shows as stored, an early one too.
    if (holdsNoDate(input) || (!isNull() && input == textFromDateTime(dateTime())))
        return QValidator::Acceptable;
    if (isWholeDate(input))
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
    if (holdsNoDate(text))
        return noValue();
    if (const auto date = SmartDateEngine::formsDate(QStringView(text).left(DateLength)))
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
        return (m_kind == Kind::Date && readInsertion(event))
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
