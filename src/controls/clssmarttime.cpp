// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssmarttime.h"

#include "fieldeventfilter.h"
#include "fieldsupport.h"
#include "smarttimeengine.h"

#include "core/msgbox.h"
#include "platform/clock/clock.h"

#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

clsSmartTime::clsSmartTime() = default;
clsSmartTime::~clsSmartTime() = default;

void clsSmartTime::setTextBox(QLineEdit *box)
{
    m_filter.reset();
    m_box = box;
    if (m_box) {
        m_box->setAcceptDrops(false);
        m_filter = std::make_unique<FieldEventFilter>(m_box, static_cast<FieldEvents *>(this));
    }
}

int clsSmartTime::run(int event, int key)
{
    if (!m_box)
        return 0;
    const FieldEdit edit = SmartTimeEngine::handle(SmartTimeEngine::Event(event), m_box->text(),
        FieldSupport::caretOf(*m_box), key, Clock::now());
    FieldSupport::showText(*m_box, edit.text, edit.caret);
    return edit.keyCode;
}

int clsSmartTime::KeyDown(int keyCode, int /*shift*/)
{
    return run(int(SmartTimeEngine::Event::KeyDown), keyCode);
}

int clsSmartTime::KeyPress(int charCode)
{
    return run(int(SmartTimeEngine::Event::KeyPress), charCode);
}

void clsSmartTime::Click()
{
    run(int(SmartTimeEngine::Event::KeyPress), 0);
}

void clsSmartTime::DblClick()
{
    run(int(SmartTimeEngine::Event::KeyPress), '/');
}

void clsSmartTime::fieldLostFocus()
{
    if (!m_validatesOnLeaving)
        return;
    QTimer::singleShot(0, m_filter.get(), [this] {
        if (m_box && m_box->isVisible())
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
    QPointer<QLineEdit> box = m_box;
    FieldSupport::errorBeep();
    MsgBox(u"Please enter a valid time."_s, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
    if (box) {
        box->setText(SmartTimeEngine::emptyText());
        box->setFocus();
    }
    return false;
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
    if (m_box)
        FieldSupport::setValueText(*m_box, SmartTimeEngine::display(value));
}

QLineEdit *clsSmartTime::TextBox() const
{
    return m_box;
}
