// SPDX-License-Identifier: GPL-2.0-or-later
#include "clseditnumericbuddy.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/currency.h"

#include <QApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// Keeps two amount boxes adding up to a total. Each box's textChanged runs UpdateBuddy, which
// writes the remainder into the box without the focus. The connections capture this object while
// the boxes may outlive it, so the destructor has to cut them.
clsEditNumericBuddy::~clsEditNumericBuddy()
{
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
}

void clsEditNumericBuddy::MapControls(QLineEdit *firstBox, QLineEdit *secondBox, float total)
{
    m_total = total;
    m_first.MapTextBox(firstBox, u"ShortCurrency"_s, total);
    m_second.MapTextBox(secondBox, u"ShortCurrency"_s, total);
    for (QLineEdit *box : { firstBox, secondBox }) {
        if (box)
            m_connections.push_back(
                QObject::connect(box, &QLineEdit::textChanged, box, [this] { UpdateBuddy(); }));
    }
}

void clsEditNumericBuddy::UpdateBuddy()
{
    // Every failure is passed over: the other box simply keeps its amount.
    try {
        const QWidget *active = QApplication::focusWidget();
        if (!active)
            return;
        const Currency total = Currency::fromDouble(double(m_total));
        // With a total of 100 and 30 typed in the first box, the second gets 70. If that write
        // runs UpdateBuddy again, the focus has not moved, so the box being typed in is not
        // written to.
        if (active == m_first.hwnd())
            m_second.setValue(total - m_first.Value());
        else if (active == m_second.hwnd())
            m_first.setValue(total - m_second.Value());
    } catch (const SpinologError &) { }
}
