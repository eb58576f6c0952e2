// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssmarttime.h"

#include "fieldeventfilter.h"
#include "fieldsupport.h"
#include "smarttimeengine.h"
#include "smarttimevalidator.h"

#include "core/msgbox.h"
#include "platform/clock/clock.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

clsSmartTime::clsSmartTime() = default;
clsSmartTime::~clsSmartTime() = default;

void clsSmartTime::setTextBox(QLineEdit *box)
{
    m_filter.reset();
    if (m_box && m_validator && m_box->validator() == m_validator)
        m_box->setValidator(nullptr);
    delete m_validator;
    m_box = box;
    FieldRefusal::attach(m_box, this);
    if (m_box) {
        m_box->setAcceptDrops(false);
        // Text that reaches the box other than by its keys is read there.
        m_validator = new SmartTimeValidator(m_box);
        m_box->setValidator(m_validator);
        m_filter = std::make_unique<FieldEventFilter>(m_box, static_cast<FieldEvents *>(this));
    }
}

int clsSmartTime::run(int event, int key)
{
    if (!m_box)
        return 0;
    const int caret = FieldSupport::caretOf(*m_box);
    const FieldEdit edit = SmartTimeEngine::handle(
        SmartTimeEngine::Event(event), m_box->text(), caret, key, Clock::now());
    if (edit.beep)
        FieldSupport::errorBeep();
    // The caret goes where the key leaves it, a selection ending there.
    if (edit.text != m_box->text() || edit.caret != caret || m_box->hasSelectedText()) {
        const SmartTimeValidator::Showing showing(m_validator);
        FieldSupport::showText(*m_box, edit.text, edit.caret);
    }
    return edit.keyCode;
}

int clsSmartTime::KeyDown(int keyCode, int shift)
{
    // Ctrl and Alt combinations type nothing: Ctrl+A selects the time, so
    // that what is typed next starts at its beginning, and Ctrl+V types
    // what was copied.
    if (shift & (FieldKeys::CtrlMask | FieldKeys::AltMask)) {
        if (m_box && shift == FieldKeys::CtrlMask && keyCode == 'A')
            m_box->selectAll();
        else if (m_box && shift == FieldKeys::CtrlMask && keyCode == 'V'
            && !QApplication::clipboard()->text().isEmpty())
            m_box->insert(QApplication::clipboard()->text());
        return 0;
    }
    return run(int(SmartTimeEngine::Event::KeyDown), keyCode);
}

int clsSmartTime::KeyPress(int charCode)
{
    // The control characters of Ctrl combinations type nothing and leave the
    // selection as it is; Backspace, Enter and Esc keep their meaning.
    if (charCode > 0 && charCode < FieldKeys::Space && charCode != FieldKeys::Backspace
        && charCode != FieldKeys::Enter && charCode != FieldKeys::Escape)
        return 0;
    return run(int(SmartTimeEngine::Event::KeyPress), charCode);
}

void clsSmartTime::Click()
{
    run(int(SmartTimeEngine::Event::KeyPress), 0);
}

void clsSmartTime::DblClick()
{
    // A time has no calendar: the caret rules alone, as for a click.
    run(int(SmartTimeEngine::Event::KeyPress), 0);
}

void clsSmartTime::fieldLostFocus()
{
    if (!m_validatesOnLeaving)
        return;
    // After the focus change, and only while the window is still shown. A
    // save meanwhile (a press on its button took the focus) asks for the
    // time first, and then this checks nothing.
    FieldRefusal::left(m_box, this);
    QTimer::singleShot(0, m_filter.get(), [this] {
        if (FieldRefusal::settle(this) && m_box && m_box->isVisible())
            Validate();
    });
}

bool clsSmartTime::Validate()
{
    if (!m_box)
        return false;
    const QString text = m_box->text();
    m_scratch = SmartTimeEngine::valueOf(text);
    if (SmartTimeEngine::isAcceptable(text))
        return true;
    // The text stays as typed: emptying the box would read as no time, and
    // a later save would store none over the time held before.
    QPointer<QLineEdit> box = m_box;
    FieldSupport::errorBeep();
    MsgBox(u"Please enter a valid time."_s, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
    if (box)
        box->setFocus();
    return false;
}

bool clsSmartTime::takeTyped()
{
    FieldRefusal::settle(this);
    // A window that checks the time itself does so before its save.
    if (!m_validatesOnLeaving || !m_box || !m_box->isEnabled() || m_box->isReadOnly())
        return true;
    return Validate();
}

QString clsSmartTime::Text()
{
    const QString text = m_box ? m_box->text() : QString();
    m_scratch = SmartTimeEngine::valueOf(text);
    return SmartTimeEngine::textOf(text);
}

QVariant clsSmartTime::Value() const
{
    return m_box ? SmartTimeEngine::valueOf(m_box->text()) : QVariant();
}

void clsSmartTime::setValue(const QVariant &value)
{
    if (m_box) {
        const SmartTimeValidator::Showing showing(m_validator);
        FieldSupport::setValueText(*m_box, SmartTimeEngine::display(value));
    }
}

QLineEdit *clsSmartTime::TextBox() const
{
    return m_box;
}
