// SPDX-License-Identifier: GPL-2.0-or-later
#include "kveditnumeric.h"

#include "controls/clseditnumeric.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// Ties a line edit to a numeric editor object that reads and writes its text, and adds stepping by
// keys. keyPressEvent turns the arrow and page keys into step(), which takes Value(), applies the
// limits and writes back through setValue(). The limits in step() do not apply to a direct
// setValue() call.
kvEditNumeric::kvEditNumeric(QWidget *parent)
    : QLineEdit(parent)
    , m_editor(std::make_unique<clsEditNumeric>())
{
    // No display style of its own: the box shows whole numbers as typed.
    m_editor->MapTextBox(this, u"None"_s);
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

kvEditNumeric::~kvEditNumeric() = default;

double kvEditNumeric::Value() const
{
    return m_editor->Value().toDouble();
}

void kvEditNumeric::setValue(qint64 value)
{
    QString text = Vb::format(Currency::fromUnits(value), m_formatString);
    // A format can yield no text at all; a value other than 0 then appears as plain digits, while
    // 0 may leave the box empty.
    if (text.isEmpty() && value != 0)
        text = QString::number(value);
    m_editor->setText(text);
}

void kvEditNumeric::setMax(double max)
{
    m_max = max;
    m_editor->setMax(float(max));
    // Stated again after the maximum, so that setting a maximum does not by itself leave the test
    // on.
    if (!m_maxTest)
        m_editor->MaxTest(false);
}

void kvEditNumeric::setMaxTest(bool on)
{
    m_maxTest = on;
    m_editor->MaxTest(on);
}

void kvEditNumeric::step(qint64 by)
{
    if (isReadOnly() || !isEnabled())
        return;
    qint64 value = std::llround(Value()) + by;
    // The lower limit comes first: 3 stepped by -10 is -7 and becomes 0. With a maximum of 100
    // under test, 95 stepped by 10 is 105 and becomes 100.
    if (m_minTest || value < 0)
        value = std::max<qint64>(value, 0);
    if (m_maxTest)
        value = std::min<qint64>(value, std::llround(m_max));
    setValue(value);
    selectAll();
}

void kvEditNumeric::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        step(1);
        break;
    case Qt::Key_Down:
        step(-1);
        break;
    case Qt::Key_PageUp:
        step(m_bigIncrement);
        break;
    case Qt::Key_PageDown:
        step(-m_bigIncrement);
        break;
    default:
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Stepping keys are consumed even when step() did nothing, as in a read-only box.
    event->accept();
}
