// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsactionstatus.h"

using namespace Qt::StringLiterals;

// Offers three states whose codes 0 to 2 are also their list positions, and holds the code in
// m_code so that it outlasts a combo box. setCombo and setValue push the code to the list; Value()
// pulls the list index back.
clsActionStatus::clsActionStatus()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), u"Open"_s },
            { 1, QString(), u"Complete"_s },
            { 2, QString(), u"Hold"_s },
        })
{ }

void clsActionStatus::setCombo(QComboBox *combo)
{
    if (!combo) {
        release();
        return;
    }
    bind(combo);
    setListIndex(m_code);
}

void clsActionStatus::setValue(qint16 code)
{
    m_code = (code < 0 || code > 2) ? qint16(0) : code;
    if (Combo())
        setListIndex(m_code);
}

std::optional<qint16> clsActionStatus::Value()
{
    if (Combo())
        m_code = qint16(listIndex());
    // An index of -1 has been stored in m_code by now, so the lack of a selection is remembered
    // after the combo is released.
    if (m_code < 0)
        return std::nullopt;
    return m_code;
}
