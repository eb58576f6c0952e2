// SPDX-License-Identifier: GPL-2.0-or-later
#include "nullabletimeedit.h"

#include "fieldrefusal.h"
#include "typedtimetext.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString InvalidTime = u"Please enter a valid time."_s;

// Where the hour, the minutes, the seconds and the half of the day of a time
// shown end; a time shown without seconds ends its minutes twice.
std::array<int, 4> partEnds(const QString &shown)
{
    const int hourEnd = int(shown.indexOf(u':'));
    const int minuteEnd = hourEnd + 3;
    const bool seconds = shown.size() > minuteEnd && shown.at(minuteEnd) == u':';
    return { hourEnd, minuteEnd, seconds ? minuteEnd + 3 : minuteEnd, int(shown.size()) };
}

} // namespace

NullableTimeEdit::NullableTimeEdit(QWidget *parent)
    : NullableDateTimeEdit(Kind::Time, parent)
{
    // Text put in by other ways than the keys (they show what they type
    // themselves) is typing too.
    connect(lineEdit(), &QLineEdit::textEdited, this, &NullableDateTimeEdit::typed);
    // The caret moves over the text as in a text box: the spin box's walk
    // over the parts would read a text being typed as it moves, and put the
    // time held back over it.
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &NullableTimeEdit::noteSelection);
    connect(lineEdit(), &QLineEdit::selectionChanged, this, &NullableTimeEdit::noteSelection);
    // The spin box shows a value without asking the validator for the
    // blank of the empty picker.
    connect(
        this, &QDateTimeEdit::dateTimeChanged, this, [this] { m_validText = lineEdit()->text(); });
}

void NullableTimeEdit::noteSelection()
{
    const QLineEdit *box = lineEdit();
    m_selectionStart = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    m_selectionEnd = box->hasSelectedText() ? box->selectionEnd() : m_selectionStart;
}

QString NullableTimeEdit::heldText() const
{
    return isNull() ? QString() : textFromDateTime(dateTime());
}

QString NullableTimeEdit::typedText() const
{
    const QString text = lineEdit()->text();
    return isNull() && text.trimmed().isEmpty() ? QString() : text;
}

void NullableTimeEdit::refuseKey()
{
    // Told as the box's own validator tells a key it refuses: the program
    // beeps for it (RefusedKeyBeep).
    Q_EMIT lineEdit()->inputRejected();
}

void NullableTimeEdit::showTyped(const QString &text, int caret)
{
    QLineEdit *box = lineEdit();
    const QSignalBlocker blocker(box);
    // Nothing typed into an empty picker shows as the empty picker.
    // The picker's own text: read already.
    m_validText = text.isEmpty() && isNull() ? specialValueText() : text;
    box->setText(m_validText);
    box->setCursorPosition(caret);
    Q_EMIT typed();
}

bool NullableTimeEdit::takeSelection(QString &text, int &caret) const
{
    const QLineEdit *box = lineEdit();
    caret = text.isEmpty() ? 0 : box->cursorPosition();
    if (text.isEmpty() || !box->hasSelectedText())
        return false;
    caret = box->selectionStart();
    text.remove(caret, box->selectionEnd() - caret);
    return true;
}

void NullableTimeEdit::typeCharacter(QChar c)
{
    QString text = typedText();
    int caret = 0;
    takeSelection(text, caret);
    text.insert(caret, c);
    if (!TypedTimeText::canGrow(text))
        return refuseKey();
    showTyped(text, caret + 1);
}

void NullableTimeEdit::paste(const QString &pasted)
{
    // Line breaks and other control characters are passed over.
    QString inserted;
    for (const QChar c : pasted) {
        if (c.isPrint())
            inserted.append(c);
    }
    if (inserted.isEmpty())
        return;
    QString text = typedText();
    int caret = 0;
    takeSelection(text, caret);
    text.insert(caret, inserted);
    if (!TypedTimeText::canGrow(text)) {
        refuseKey();
        return tellRefusedPaste(inserted);
    }
    showTyped(text, caret + int(inserted.size()));
}

void NullableTimeEdit::tellRefusedPaste(const QString &inserted) const
{
    if (inserted.size() < 2)
        return;
    FieldRefusal::report(const_cast<NullableTimeEdit *>(this),
        u"\"%1\" is no time %2 can take.  Nothing was pasted."_s.arg(
            inserted.trimmed(), FieldRefusal::fieldCalled(this)));
}

void NullableTimeEdit::backspace()
{
    QString text = typedText();
    int caret = 0;
    if (!takeSelection(text, caret)) {
        if (caret == 0)
            return refuseKey();
        text.remove(--caret, 1);
    }
    if (!text.isEmpty() && !TypedTimeText::canGrow(text))
        return refuseKey();
    showTyped(text, caret);
}

void NullableTimeEdit::moveCaret(int key)
{
    QLineEdit *box = lineEdit();
    const int length = int(typedText().size());
    const int caret = qMin(box->cursorPosition(), length);
    int to = caret;
    if (key == Qt::Key_Home)
        to = 0;
    else if (key == Qt::Key_End)
        to = length;
    else if (box->hasSelectedText())
        to = key == Qt::Key_Left ? box->selectionStart() : box->selectionEnd();
    else
        to = qBound(0, caret + (key == Qt::Key_Left ? -1 : 1), length);
    // The spin box would read the text again as the caret moves.
    const QSignalBlocker blocker(box);
    box->setCursorPosition(to);
}

void NullableTimeEdit::keyPressEvent(QKeyEvent *event)
{
    typeKey(event);
    noteSelection();
}

void NullableTimeEdit::typeKey(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (isReadOnly() || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape
        || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
        || key == Qt::Key_Meta) {
        NullableDateTimeEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Delete && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        // Empties the picker, a time being typed included.
        if (!isNullable())
            return refuseKey();
        clear();
        showTyped(specialValueText(), 0);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The time as typed is the picker's before Return reaches the window.
        if (isTyped() && !acceptTyped()) {
            event->accept();
            return;
        }
        NullableDateTimeEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        if (modifiers != Qt::ControlModifier || key == Qt::Key_C) {
            NullableDateTimeEdit::keyPressEvent(event);
        } else if (key == Qt::Key_A) {
            const QSignalBlocker blocker(lineEdit());
            lineEdit()->selectAll();
        } else {
            refuseKey();
        }
        event->accept();
        return;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(key == Qt::Key_Up ? 1 : -1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        refuseKey();
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        moveCaret(key);
        break;
    case Qt::Key_Backspace:
        backspace();
        break;
    default:
        if (event->text().isEmpty() || !event->text().at(0).isPrint()) {
            // A key that types nothing (a function key) is the window's.
            event->ignore();
            return;
        }
        typeCharacter(event->text().at(0));
        break;
    }
    event->accept();
}

void NullableTimeEdit::stepBy(int steps)
{
    if (isReadOnly())
        return;
    // A time being typed is taken first, by leaving or Return.
    if (isTyped())
        return refuseKey();
    // The steps of an empty picker start from midnight.
    if (isNull()) {
        setValue(QDateTime(timeBaseDate(), QTime(0, 0)));
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setCursorPosition(0);
        noteSelection();
        return;
    }
    // The part at the caret: hour, minutes, seconds or the half of the day.
    QLineEdit *box = lineEdit();
    const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const std::array<int, 4> held = partEnds(heldText());
    const int part = qMin(3, int(std::find_if(held.begin(), held.end(), [at](int end) {
        return at <= end;
    }) - held.begin()));
    static constexpr int Seconds[] = { 3600, 60, 1, 12 * 3600 };
    const int second
        = value().toDateTime().time().msecsSinceStartOfDay() / 1000 + steps * Seconds[part];
    if (second < 0 || second >= 24 * 3600)
        return refuseKey();
    setValue(QDateTime(dateTime().date(), QTime(0, 0).addSecs(second)));
    const QSignalBlocker blocker(box);
    box->setCursorPosition(partEnds(heldText()).at(std::size_t(part)));
    noteSelection();
}

QAbstractSpinBox::StepEnabled NullableTimeEdit::stepEnabled() const
{
    // Every step is asked for; one out of the day is refused with the beep.
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

bool NullableTimeEdit::acceptTyped()
{
    const QString typed = typedText();
    std::optional<QTime> time;
    if (!typed.isEmpty() && !(time = TypedTimeText::timeOf(typed))) {
        refuseKey();
        FieldRefusal::report(this, InvalidTime);
        return false;
    }
    if (!time && !isNullable()) {
        refuseKey();
        FieldRefusal::report(this, InvalidTime);
        return false;
    }
    if (time)
        setValue(QDateTime(isNull() ? timeBaseDate() : dateTime().date(), *time));
    else
        clear();
    // Shown as read ("930p" as 9:30:00 PM).
    if (lineEdit()->text() != heldText()) {
        const QSignalBlocker blocker(lineEdit());
        m_validText = isNull() ? specialValueText() : heldText();
        lineEdit()->setText(m_validText);
    }
    return true;
}

void NullableTimeEdit::focusInEvent(QFocusEvent *event)
{
    NullableDateTimeEdit::focusInEvent(event);
    // Reached from elsewhere, the whole time is selected: what is typed
    // replaces it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason
        && reason != Qt::PopupFocusReason && !isTyped()) {
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->selectAll();
    }
    noteSelection();
}

bool NullableTimeEdit::canTake(const QString &typed) const
{
    // The empty picker's blank is nothing typed.
    const QString text = isNull() && typed.trimmed().isEmpty() ? QString() : typed;
    return text.isEmpty() ? isNullable() : TypedTimeText::timeOf(text).has_value();
}

bool NullableTimeEdit::focusNextPrevChild(bool next)
{
    // Tab leaves the picker rather than walking its parts.
    return QAbstractSpinBox::focusNextPrevChild(next);
}

QValidator::State NullableTimeEdit::validate(QString &input, int &pos) const
{
    // Only the time shown is whole; a text being typed is read when the
    // picker is left, never mended by the picker.
    // Nothing, the empty picker's blank, or the time shown.
    if (input.isEmpty() || (isNull() && input.trimmed().isEmpty()) || input == heldText()) {
        m_validText = input;
        return QValidator::Acceptable;
    }
    if (input == m_validText)
        return QValidator::Intermediate;
    // What a change put in: the text between what it kept of the text before.
    const qsizetype kept = m_validText.size() - (m_selectionEnd - m_selectionStart);
    const QString put = input.mid(m_selectionStart, input.size() - kept);
    // Text put into an empty picker replaces the blank it shows.
    const QString blank = specialValueText();
    if (isNull() && m_validText == blank && kept == blank.size() && input.size() > kept) {
        if (m_selectionStart > 0) {
            input.remove(0, blank.size());
            pos = qMax(0, pos - int(blank.size()));
        } else {
            input.chop(blank.size());
            pos = qMin(pos, int(input.size()));
        }
    }
    // Whatever way text comes in (a key, a paste, the middle-click selection,
    // a drop, an input method), a time must still grow from it.
    if (!TypedTimeText::canGrow(input)) {
        // The box beeps for the text it refuses; a paste is told of too.
        tellRefusedPaste(put);
        return QValidator::Invalid;
    }
    m_validText = input;
    return QValidator::Intermediate;
}

void NullableTimeEdit::fixup(QString & /*input*/) const { }

QDateTime NullableTimeEdit::dateTimeFromText(const QString &text) const
{
    // A blank text is no time, never the last moment of the day.
    if (text.trimmed().isEmpty())
        return noValue();
    return NullableDateTimeEdit::dateTimeFromText(text);
}
