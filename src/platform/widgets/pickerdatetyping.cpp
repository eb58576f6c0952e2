// SPDX-License-Identifier: GPL-2.0-or-later
#include "pickerdatetyping.h"

#include "comboboxaccessible.h"
#include "fieldkeys.h"
#include "fieldrefusal.h"
#include "insertionvalidator.h"
#include "nullabledatetimeedit.h"
#include "smartdateengine.h"

#include "platform/clock/clock.h"
#include "platform/vb/strings.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The engine types into "mm-dd-yyyy", with a relative entry ("+3") after it.
// The separators sit at the same places as the picker's, so the caret means
// the same in both.
constexpr int DateLength = PickerDateTyping::DateLength;
constexpr int SeparatorPositions[] = { 2, 5 };

QString withSeparator(QString text, QChar separator)
{
    for (int position : SeparatorPositions) {
        if (position < text.size() && (text.at(position) == u'/' || text.at(position) == u'-'))
            text[position] = separator;
    }
    return text;
}

QString shownText(const QString &engine)
{
    // The weekday the engine writes after a date is not the picker's; a
    // relative entry being typed is.
    const bool relative = engine.size() > 11 && (engine.at(11) == u'+' || engine.at(11) == u'-');
    return withSeparator(relative ? engine : engine.left(DateLength), u'/');
}

} // namespace

PickerDateTyping::PickerDateTyping(NullableDateTimeEdit &picker, QLineEdit &box)
    : m_picker(picker)
    , m_box(box)
{ }

bool PickerDateTyping::holdsNoDate(const QString &text)
{
    const QStringView first = QStringView(text).left(DateLength);
    if (std::none_of(first.cbegin(), first.cend(), [](QChar c) { return c.isDigit(); }))
        return true;
    static const QRegularExpression zero(u"^00[-/]00[-/](0000|00)$"_s);
    return zero.match(Vb::trim(first.toString())).hasMatch();
}

bool PickerDateTyping::isWholeDate(const QString &text)
{
    static const QRegularExpression whole(u"^\\d\\d/\\d\\d/\\d{4}$"_s);
    if (!whole.match(text).hasMatch())
        return false;
    const auto date = SmartDateEngine::formsDate(text);
    return date && *date >= SmartDateEngine::firstDay();
}

QString PickerDateTyping::engineText(const QString &shown)
{
    if (holdsNoDate(shown))
        return SmartDateEngine::emptyText();
    return withSeparator(shown, u'-');
}

void PickerDateTyping::reset()
{
    m_typing.reset();
}

bool PickerDateTyping::typeKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The date as typed is the picker's before Enter reaches the window.
        if (m_picker.acceptTyped())
            return false;
        event->accept();
        return true;
    }
    // F4 and Alt+Down open the calendar, as they open a drop-down list.
    if (key == Qt::Key_F4 || (key == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
        m_picker.openCalendar();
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
        const QSignalBlocker blocker(&m_box);
        if (key == Qt::Key_Home)
            m_box.home(mark);
        else
            m_box.end(mark);
        event->accept();
        return true;
    }
    const FieldKeys::KeyStroke stroke = FieldKeys::fromQt(*event);
    if (stroke.keyCode == 0 && stroke.charCode < 0)
        return false;

    QLineEdit *box = &m_box;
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
        m_typing.reset();
        if (m_picker.isNullable()) {
            m_picker.clear();
            Q_EMIT m_picker.typed();
        } else {
            QApplication::beep();
        }
        event->accept();
        return true;
    }

    SmartDateEngine::Context context;
    context.now = Clock::now();
    context.maxDate = m_picker.maximumDateTime();
    context.lastDate = m_picker.maximumDate();
    // "/" away from a separator asks for the calendar: the picker's own
    // pop-up, opened once the key is done.
    context.calendar = [this](const QDateTime &, const QDateTime &) -> std::optional<QDate> {
        // A paste asks for no calendar: its "/" has no place there.
        if (m_pasting) {
            m_pasteRefused = true;
            return std::nullopt;
        }
        QTimer::singleShot(0, &m_picker, &NullableDateTimeEdit::openCalendar);
        return std::nullopt;
    };
    FieldEdit edit { text, caret, 0, false };
    bool refused = false;
    if (stroke.keyCode != 0) {
        edit = m_typing.handle(SmartDateEngine::Event::KeyDown, edit.text, edit.caret,
            stroke.keyCode, stroke.shift, context, selected);
        refused = edit.beep;
    }
    // Control characters type nothing; Backspace keeps its meaning.
    if (stroke.charCode >= FieldKeys::Space || stroke.charCode == FieldKeys::Backspace) {
        edit = m_typing.handle(SmartDateEngine::Event::KeyPress, edit.text, edit.caret,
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
        if (!m_picker.value().isNull() && !typedDigit && m_picker.isNullable())
            m_picker.clear();
    } else if (const QString date = shown.left(DateLength); isWholeDate(date)
               && (!typedDigit || edit.caret >= DateLength - 1)
               && m_picker.dateTimeFromText(date) != m_picker.dateTime()) {
        m_picker.setDateTime(m_picker.dateTimeFromText(date));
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
        Q_EMIT m_picker.typed();
    event->accept();
    return true;
}

void PickerDateTyping::typePasted(const QString &pasted)
{
    if (pasted.isEmpty())
        return;
    // A paste is its characters typed, taken whole or not at all.
    QLineEdit *box = &m_box;
    const QString before = box->text();
    const int caret = box->cursorPosition();
    const int selectionStart = box->selectionStart();
    const int selected = int(box->selectedText().size());
    const QDateTime held = m_picker.dateTime();
    const QVariant unshown = m_picker.m_unshown;
    const SmartDateTyping typing = m_typing;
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
        typeKey(&key);
    }
    m_pasting = false;
    SmartDateTyping ended = m_typing;
    if (!m_pasteRefused
        && m_picker.refusal(engineText(shownText(ended.finish(engineText(box->text()))))).isEmpty())
        return;
    m_typing = typing;
    {
        const QSignalBlocker blocker(box);
        m_picker.setDateTime(held);
        m_picker.m_unshown = unshown;
        box->setText(before);
        if (selected > 0)
            box->setSelection(selectionStart, selected);
        else
            box->setCursorPosition(caret);
    }
    m_picker.announce();
    QApplication::beep();
    FieldRefusal::report(
        &m_picker, SmartDateEngine::pasteRefusal(ComboBoxAccessible::nameOf(&m_picker)));
}

void PickerDateTyping::pasteInsertion(const LineInsertion &insertion)
{
    if (m_picker.isReadOnly())
        return;
    if (insertion.inserted.isEmpty()) {
        // A cut takes nothing out of a date typed at fixed places.
        QApplication::beep();
        return;
    }
    const QSignalBlocker blocker(&m_box);
    if (insertion.removed > 0)
        m_box.setSelection(insertion.at, insertion.removed);
    else
        m_box.setCursorPosition(insertion.at);
    typePasted(insertion.inserted);
}

bool PickerDateTyping::readInsertion(QEvent *event)
{
    QLineEdit *box = &m_box;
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
    case QEvent::KeyPress:
        // Ctrl+V or Shift+Insert given to the line itself rather than to
        // the picker that has the focus (an accessibility tool, a script).
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        typePasted(QGuiApplication::clipboard()->text());
        event->accept();
        return true;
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

void PickerDateTyping::finishTyping()
{
    const QString shown = m_box.text();
    const QString read = shownText(m_typing.finish(engineText(shown)));
    if (read != shown && !holdsNoDate(read)) {
        const QSignalBlocker blocker(&m_box);
        m_box.setText(read);
    }
}