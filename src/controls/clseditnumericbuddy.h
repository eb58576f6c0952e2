// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clseditnumeric.h"

#include <QMetaObject>

#include <vector>

class QLineEdit;

// Two amounts that always add up to a total (a claim split between the
// patient's share and the write-off): editing one sets the other to the total
// minus it. Only the box with the focus drives the other.
class clsEditNumericBuddy
{
public:
    clsEditNumericBuddy() = default;
    ~clsEditNumericBuddy();
    clsEditNumericBuddy(const clsEditNumericBuddy &) = delete;
    clsEditNumericBuddy &operator=(const clsEditNumericBuddy &) = delete;

    clsEditNumeric &First() { return m_first; }
    clsEditNumeric &Second() { return m_second; }

    // Binds both boxes ("ShortCurrency", the total as their maximum); each
    // box's changes run UpdateBuddy.
    void MapControls(QLineEdit *firstBox, QLineEdit *secondBox, float total);
    void UpdateBuddy();

private:
    clsEditNumeric m_first;
    clsEditNumeric m_second;
    float m_total = 0;
    std::vector<QMetaObject::Connection> m_connections;
};
