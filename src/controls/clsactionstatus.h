// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// The status of a to-do action or a pop-up message: 0 "Open", 1 "Complete",
// 2 "Hold". The class keeps the code itself, with or without a combo box:
// binding one selects the code, and passing nullptr releases it (the code
// stays).
class clsActionStatus : public CodedCombo
{
public:
    clsActionStatus();

    void setCombo(QComboBox *combo);
    // A code outside 0 .. 2 is taken as 0.
    void setValue(qint16 code);
    // The bound combo box's selection (kept as the code), or the code; no
    // value when the combo box shows no selection.
    std::optional<qint16> Value();
    // The text of the kept code; "" when it has none.
    QString Text() const { return textOfCode(m_code); }

private:
    qint16 m_code = 0;
};
