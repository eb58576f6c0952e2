// SPDX-License-Identifier: GPL-2.0-or-later
#include "clseditmask.h"

#include "fieldeventfilter.h"
#include "fieldsupport.h"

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
        // Only the editor changes the text: nothing is dropped into the pattern.
        m_box->setAcceptDrops(false);
        m_filter = std::make_unique<FieldEventFilter>(m_box, static_cast<FieldEvents *>(this));
    }
}

int clsEditMask::apply(const FieldEdit &edit)
{
    if (edit.beep)
        FieldSupport::errorBeep();
    // A key that changes nothing keeps a selection for the key-press that follows.
    if (m_box && (edit.text != m_box->text() || edit.caret != FieldSupport::caretOf(*m_box)))
        FieldSupport::showText(*m_box, edit.text, edit.caret);
    return edit.keyCode;
}

int clsEditMask::KeyPress(int charCode)
{
    // The control characters of Ctrl combinations type nothing and leave the
    // selection as it is.
    if (!m_box || (charCode < FieldKeys::Space && charCode != FieldKeys::Backspace))
        return 0;
    const int selected = m_box->hasSelectedText() ? int(m_box->selectedText().size()) : 0;
    return apply(EditMaskEngine::keyPress(
        m_mask, m_box->text(), FieldSupport::caretOf(*m_box), charCode, selected));
}

int clsEditMask::KeyDown(int keyCode, int shift)
{
    if (!m_box)
        return keyCode == FieldKeys::Tab ? keyCode : 0;
    // Ctrl+A selects the whole field, so that what is typed next replaces it.
    if (keyCode == 'A' && shift == FieldKeys::CtrlMask) {
        m_box->selectAll();
        return 0;
    }
    return apply(
        EditMaskEngine::keyDown(m_mask, m_box->text(), FieldSupport::caretOf(*m_box), keyCode));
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
