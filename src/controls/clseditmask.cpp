// SPDX-License-Identifier: GPL-2.0-or-later
#include "clseditmask.h"

#include "fieldeventfilter.h"
#include "fieldsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

clsEditMask::clsEditMask() = default;
clsEditMask::~clsEditMask() = default;

void clsEditMask::MapTextBox(QLineEdit *box, int maskType)
{
    m_filter.reset();
    m_box = box;
    if (const auto mask = EditMaskEngine::maskOfType(maskType))
        m_mask = *mask;
    if (m_box) {
        FieldSupport::keepTextToEditor(*m_box);
        m_filter = std::make_unique<FieldEventFilter>(m_box, static_cast<FieldEvents *>(this));
    }
}

int clsEditMask::apply(const FieldEdit &edit, bool endsSelection)
{
    if (edit.beep)
        FieldSupport::errorBeep();
    // A key that changes nothing keeps a selection for the key-press that
    // follows; a key that moves the caret ends it.
    if (m_box
        && (endsSelection || edit.text != m_box->text()
            || edit.caret != FieldSupport::caretOf(*m_box)))
        FieldSupport::showText(*m_box, edit.text, edit.caret);
    return edit.keyCode;
}

int clsEditMask::selectionLength() const
{
    return m_box->hasSelectedText() ? int(m_box->selectedText().size()) : 0;
}

int clsEditMask::KeyPress(int charCode)
{
    // Ctrl+C copies as in any box; the other control characters of Ctrl
    // combinations type nothing and leave the selection as it is.
    constexpr int CopyCharCode = 3;
    if (m_box && charCode == CopyCharCode)
        return charCode;
    if (!m_box || (charCode < FieldKeys::Space && charCode != FieldKeys::Backspace))
        return 0;
    // A key taken over a selection ends it, even where the text stays the same.
    const int selected = selectionLength();
    const FieldEdit edit = EditMaskEngine::keyPress(
        m_mask, m_box->text(), FieldSupport::caretOf(*m_box), charCode, selected);
    return apply(edit, selected > 0 && !edit.beep);
}

int clsEditMask::KeyDown(int keyCode, int shift)
{
    if (!m_box)
        return keyCode == FieldKeys::Tab ? keyCode : 0;
    const bool ctrl = shift == FieldKeys::CtrlMask;
    // Ctrl+A selects the whole field, so that what is typed next replaces it.
    if (ctrl && keyCode == 'A') {
        m_box->selectAll();
        return 0;
    }
    // A paste is read as its characters typed; a copy is the box's own.
    if ((ctrl && keyCode == 'V') || (shift == FieldKeys::ShiftMask && keyCode == FieldKeys::Insert))
        return paste(QApplication::clipboard()->text());
    if (ctrl && (keyCode == 'C' || keyCode == FieldKeys::Insert))
        return keyCode;
    const bool moves = keyCode == FieldKeys::Left || keyCode == FieldKeys::Right
        || keyCode == FieldKeys::Home || keyCode == FieldKeys::End || keyCode == FieldKeys::Delete;
    return apply(
        EditMaskEngine::keyDown(m_mask, m_box->text(), FieldSupport::caretOf(*m_box), keyCode),
        moves);
}

int clsEditMask::paste(const QString &text)
{
    const EditMaskEngine::PasteEdit pasted = EditMaskEngine::paste(
        m_mask, m_box->text(), FieldSupport::caretOf(*m_box), text, selectionLength());
    if (pasted.refused) {
        FieldSupport::refusePaste(m_box, text);
        return 0;
    }
    return apply(pasted.edit, pasted.taken);
}

bool clsEditMask::fieldInsert(const QString &text)
{
    if (m_box)
        paste(text);
    return true;
}

void clsEditMask::LostFocus()
{
    setValue(Value());
}

void clsEditMask::SetInsertPosition()
{
    if (!m_box)
        return;
    const int caret = FieldSupport::caretOf(*m_box);
    m_box->setCursorPosition(EditMaskEngine::insertPosition(m_mask, m_box->text(), caret));
}

QString clsEditMask::Value() const
{
    return m_box ? EditMaskEngine::valueOf(m_mask, m_box->text()) : QString();
}

void clsEditMask::setValue(const QString &value)
{
    if (m_box)
        FieldSupport::setValueText(*m_box, EditMaskEngine::formatValue(m_mask, value));
}

QString clsEditMask::Text() const
{
    return m_box ? m_box->text() : QString();
}

QString clsEditMask::filledText() const
{
    return m_box ? EditMaskEngine::filledText(m_mask, m_box->text()) : QString();
}

QLineEdit *clsEditMask::box() const
{
    return m_box;
}
