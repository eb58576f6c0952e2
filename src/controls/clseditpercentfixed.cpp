// SPDX-License-Identifier: GPL-2.0-or-later
#include "clseditpercentfixed.h"

#include "fieldsupport.h"

#include "platform/error/spinologerror.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Switches an amount box between a capped percentage and an uncapped fixed amount. A choice in the
// combo reaches setMethod through the activated signal, and setMethod turns the maximum test of
// m_amount on or off. The two aliases stand in the order of the method numbers, so one index
// serves the combo, the aliases and setMethod.
clsEditPercentFixed::clsEditPercentFixed()
    : m_alias { u"%"_s, u"$"_s }
{ }

clsEditPercentFixed::~clsEditPercentFixed()
{
    QObject::disconnect(m_methodClicked);
}

void clsEditPercentFixed::MapControls(
    QLineEdit *amountBox, QComboBox *methodCombo, std::optional<float> percentCap)
{
    m_cap = percentCap.value_or(100.0f);
    // No maximum is passed here: the cap takes hold when setMethod(0) runs.
    m_amount.MapTextBox(amountBox, u"ShortCurrency"_s);
    m_method = methodCombo;
    if (!m_method)
        return;
    FieldSupport::appendItems(*m_method, { m_alias[0], m_alias[1] });
    QObject::disconnect(m_methodClicked);
    m_methodClicked = QObject::connect(
        m_method, &QComboBox::activated, m_method, [this](int) { setMethod(Method()); });
}

void clsEditPercentFixed::setMethod(int method)
{
    if (method == 0)
        m_amount.setMax(m_cap);
    else if (method == 1)
        m_amount.MaxTest(false);
    // setCurrentIndex does not emit activated, so this cannot call setMethod again; -1 clears the
    // selection.
    if (m_method && method >= -1 && method < m_method->count())
        m_method->setCurrentIndex(method);
}

int clsEditPercentFixed::Method() const
{
    return m_method ? m_method->currentIndex() : -1;
}

QString clsEditPercentFixed::AliasString(int index) const
{
    if (index < 0 || index >= int(m_alias.size()))
        throw SpinologError(9, u"Subscript out of range"_s, u"clsEditPercentFixed"_s);
    return m_alias[std::size_t(index)];
}

int clsEditPercentFixed::AliasToValue(const QString &text) const
{
    for (int i = 0; i < int(m_alias.size()); ++i) {
        if (m_alias[std::size_t(i)] == text)
            return i;
    }
    // One past the last index, which AliasString refuses.
    return count();
}
