// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clseditnumeric.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;

// An amount that is either a percentage ("%", capped) or a fixed amount ("$"),
// chosen in a combo box next to the amount's box.
class clsEditPercentFixed
{
public:
    clsEditPercentFixed();
    ~clsEditPercentFixed();
    clsEditPercentFixed(const clsEditPercentFixed &) = delete;
    clsEditPercentFixed &operator=(const clsEditPercentFixed &) = delete;

    clsEditNumeric &Amount() { return m_amount; }

    // Binds the amount box ("ShortCurrency", no maximum) and the method combo,
    // which gets "%" and "$". The cap of a percentage is 100 unless given.
    // Choosing a method in the combo applies it (and the cap) at once.
    void MapControls(QLineEdit *amountBox, QComboBox *methodCombo,
        std::optional<float> percentCap = std::nullopt);

    // 0 percentage (the cap applies at once), 1 fixed amount (no cap).
    void setMethod(int method);
    int Method() const; // the combo's index, -1 when none
    int count() const { return 2; }
    // "%" for 0 and "$" for 1; another index raises "Subscript out of range" (9).
    QString AliasString(int index) const;
    QString ValueToAlias(int index) const { return AliasString(index); }
    // 0 for "%", 1 for "$", 2 for any other text.
    int AliasToValue(const QString &text) const;

private:
    clsEditNumeric m_amount;
    std::array<QString, 2> m_alias;
    QPointer<QComboBox> m_method;
    float m_cap = 100;
    QMetaObject::Connection m_methodClicked;
};
