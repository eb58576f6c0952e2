// SPDX-License-Identifier: GPL-2.0-or-later
#include "clseditnumeric.h"

#include "editnumericengine.h"
#include "fieldeventfilter.h"
#include "fieldsupport.h"

#include "core/msgbox.h"
#include "platform/error/spinologerror.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// Ctrl+V as the box's key-press sees it.
constexpr int PasteKey = 22;
} // namespace

// Connects a line edit to the typing rules of EditNumericEngine. Keys, clicks and focus changes
// arrive through the event filter made in MapTextBox; typing() packs the box's state for the
// engine, and the edit that comes back is written to the box by show() or KeyDown.
// m_fractionRefused carries a refused decimal point from one key to the next, so a click, a focus
// change or a value set from code resets it. Callers of typing() and show() must have tested m_box
// first.
clsEditNumeric::clsEditNumeric() = default;
clsEditNumeric::~clsEditNumeric() = default;

void clsEditNumeric::MapTextBox(
    QLineEdit *box, const std::optional<QString> &style, std::optional<float> max)
{
    // The old filter goes first, so that the previous box stops sending its events here before
    // another one is bound.
    m_filter.reset();
    m_box = box;
    if (!style)
        m_format = u"#,##0"_s;
    else if (*style == QLatin1String("ShortCurrency"))
        m_format = u"0.00"_s;
    // An absent maximum leaves an earlier one, and its test, as they were.
    if (max) {
        m_max = *max;
        m_maxTest = true;
    }
    if (m_box) {
        // Text comes in only through the editor (keys, a paste, the
        // middle-click's selection): no drop, no menu.
        FieldSupport::keepTextToEditor(*m_box);
        m_filter = std::make_unique<FieldEventFilter>(m_box, static_cast<FieldEvents *>(this));
    }
}

EditNumericEngine::Typing clsEditNumeric::typing() const
{
    return EditNumericEngine::Typing { m_box->text(), FieldSupport::caretOf(*m_box),
        int(m_box->selectedText().size()), m_fractionRefused };
}

int clsEditNumeric::KeyPress(int charCode)
{
    if (!m_box)
        return 0;
    // Ctrl+V: the clipboard's text as if typed.
    if (charCode == PasteKey) {
        paste(QApplication::clipboard()->text());
        return 0;
    }
    const EditNumericEngine::NumericEdit edit = EditNumericEngine::keyPress(
        m_format, EditNumericEngine::Limit { m_maxTest, m_max }, typing(), charCode);
    // False means the box was destroyed while the message was open, so m_box must not be used
    // below.
    if (!show(edit))
        return 0;
    // Enter moves on by sending the box a Tab key, so the focus follows the window's own tab
    // order.
    if (edit.focusNext) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(m_box, &tab);
    }
    return edit.keyCode;
}

bool clsEditNumeric::show(const EditNumericEngine::NumericEdit &edit)
{
    m_fractionRefused = edit.fractionRefused;
    if (edit.beep)
        FieldSupport::errorBeep();
    if (!edit.message.isEmpty()) {
        // The message first, then the maximum in the box.
        QPointer<QLineEdit> box = m_box;
        MsgBox(edit.message, MsgBoxStyle::OKOnly);
        // The message box runs its own event loop, in which the line edit can be deleted. The
        // local pointer can be tested without reading this object, which may have gone with the
        // box.
        if (!box)
            return false;
    }
    if (edit.text != m_box->text() || edit.caret != FieldSupport::caretOf(*m_box))
        FieldSupport::showText(*m_box, edit.text, edit.caret);
    return true;
}

int clsEditNumeric::KeyDown(int keyCode, int shift)
{
    if (!m_box)
        return keyCode;
    // Shift+Insert pastes as Ctrl+V does.
    if (keyCode == FieldKeys::Insert && shift == FieldKeys::ShiftMask) {
        paste(QApplication::clipboard()->text());
        return 0;
    }
    const EditNumericEngine::NumericEdit edit = EditNumericEngine::keyDown(typing(), keyCode);
    m_fractionRefused = edit.fractionRefused;
    // A key that leaves the text alone must not rewrite the box, or a selection would be lost.
    if (edit.text != m_box->text())
        FieldSupport::showText(*m_box, edit.text, edit.caret);
    return edit.keyCode;
}

bool clsEditNumeric::fieldInsert(const QString &text)
{
    if (m_box)
        paste(text);
    return true;
}

void clsEditNumeric::paste(const QString &pasted)
{
    const EditNumericEngine::NumericEdit edit = EditNumericEngine::paste(
        m_format, EditNumericEngine::Limit { m_maxTest, m_max }, typing(), pasted);
    if (edit.pasteRefused) {
        // A refused paste breaks off the typing, so the digits typed next no longer count as
        // following a refused point.
        m_fractionRefused = false;
        FieldSupport::refusePaste(m_box, pasted);
        return;
    }
    show(edit);
}

void clsEditNumeric::GotFocus()
{
    m_fractionRefused = false;
    if (m_box)
        m_box->selectAll();
}

void clsEditNumeric::Click()
{
    m_fractionRefused = false;
    if (m_box)
        m_box->setCursorPosition(int(m_box->text().size()));
}

// Reads the text as an amount and writes it back, which puts it into m_format.
void clsEditNumeric::LostFocus()
{
    m_fractionRefused = false;
    setValue(Value());
}

Currency clsEditNumeric::Value() const
{
    return m_box ? EditNumericEngine::valueOf(m_box->text()) : Currency();
}

void clsEditNumeric::setValue(const Currency &amount)
{
    m_fractionRefused = false;
    if (!m_box)
        return;
    // This also runs while the box is losing the focus, and an exception must not travel through
    // Qt's event handling.
    try {
        FieldSupport::setValueText(*m_box, EditNumericEngine::formatValue(m_format, amount));
    } catch (const SpinologError &) {
        // The text stays as it was.
    }
}

void clsEditNumeric::setMax(float max)
{
    // Both fields are set before the check because CheckMax reads them: with 150 in the box,
    // setMax(100) shows the message at once.
    m_max = max;
    m_maxTest = true;
    CheckMax();
}

void clsEditNumeric::MaxTest(bool on)
{
    // m_max is kept while the test is off, so MaxTest(true) brings the last maximum back.
    m_maxTest = on;
    CheckMax();
}

void clsEditNumeric::setText(const QString &text)
{
    m_fractionRefused = false;
    if (m_box)
        m_box->setText(text);
}

void clsEditNumeric::CheckMax()
{
    if (!m_box)
        return;
    // The engine works on a copy, which reaches the box only after the message has been closed.
    QString text = m_box->text();
    const QString message
        = EditNumericEngine::checkMax(EditNumericEngine::Limit { m_maxTest, m_max }, text);
    if (message.isEmpty())
        return;
    QPointer<QLineEdit> box = m_box;
    MsgBox(message, MsgBoxStyle::OKOnly);
    if (box)
        box->setText(text);
}

QLineEdit *clsEditNumeric::hwnd() const
{
    return m_box;
}
