// SPDX-License-Identifier: GPL-2.0-or-later
#include "smarttimevalidator.h"

#include "fieldsupport.h"
#include "smarttimeengine.h"

#include "core/msgbox.h"
#include "platform/clock/clock.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

// Tells text put into the box from text set as a whole by comparing each new text with the last
// one kept and the selection noted before the change. noteCaret keeps that selection current from
// the box's signals, and validate cuts the insertion out, has SmartTimeEngine::insert read it and
// writes the result back through its reference parameters. While a Showing lives, texts pass
// unread but are still kept for the next comparison.
SmartTimeValidator::SmartTimeValidator(QLineEdit *box)
    : QValidator(box)
    , m_box(box)
    , m_text(box->text())
{
    noteCaret();
    connect(box, &QLineEdit::cursorPositionChanged, this, &SmartTimeValidator::noteCaret);
    connect(box, &QLineEdit::selectionChanged, this, &SmartTimeValidator::noteCaret);
}

SmartTimeValidator::Showing::Showing(SmartTimeValidator *validator)
    : m_validator(validator)
{
    if (m_validator)
        m_validator->m_showing = true;
}

SmartTimeValidator::Showing::~Showing()
{
    if (m_validator)
        m_validator->m_showing = false;
}

void SmartTimeValidator::noteCaret()
{
    if (!m_box)
        return;
    if (m_box->hasSelectedText()) {
        m_start = m_box->selectionStart();
        m_end = m_start + int(m_box->selectedText().size());
    } else {
        m_start = m_end = m_box->cursorPosition();
    }
}

QValidator::State SmartTimeValidator::validate(QString &input, int &pos) const
{
    const QString before = m_text;
    // What survives the change: the old text less the selection. With "09:05:00 AM", the caret at
    // 3 and "12" pasted, kept is 11, input has 13 characters, and mid(3, 2) gives "12".
    const int kept = int(before.size()) - (m_end - m_start);
    // Text put in over the selection, or at the caret.
    const bool inserted = !m_showing && m_box && input != before && m_start <= m_end
        && m_end <= before.size() && input.size() >= kept
        && input.startsWith(QStringView(before).left(m_start))
        && input.endsWith(QStringView(before).mid(m_end));
    const QString text = inserted ? input.mid(m_start, input.size() - kept) : QString();
    // A whole text the program sets (a time, the empty time, nothing) is
    // its own.
    if (!inserted || input.isEmpty() || (text == input && SmartTimeEngine::isAcceptable(input))) {
        m_text = input;
        return Acceptable;
    }
    std::optional<FieldEdit> edit;
    // An empty insertion, a selection removed with other text left, never reaches the engine and
    // is refused with the beep alone.
    if (!text.isEmpty())
        edit = SmartTimeEngine::insert(before, m_start, text, Clock::now());
    if (!edit) {
        // Refused whole: the box goes back to its text.
        FieldSupport::errorBeep();
        if (text.size() > 1) {
            MsgBox(u"\"%1\" is no time %2 can take.  Nothing was pasted."_s.arg(
                       text.trimmed(), FieldSupport::fieldCalled(m_box)),
                MsgBoxStyle::Exclamation);
        }
        // m_text stays unchanged here, so it still matches the text the line edit returns to.
        return Invalid;
    }
    input = edit->text;
    pos = edit->caret;
    m_text = input;
    return Acceptable;
}
