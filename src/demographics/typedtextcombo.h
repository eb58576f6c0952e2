// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/measuredcombo.h"

// A drop-down list whose box takes any text, as it is typed: the list offers
// entries, and what is typed is not completed from them. Editable from the
// start ("editable" in a form changes nothing more), and, as a list that
// cannot be typed into, its open list is made when it is first opened: a
// window that is only looked at never makes it.
class TypedTextCombo : public MeasuredCombo
{
    Q_OBJECT

public:
    explicit TypedTextCombo(QWidget *parent = nullptr);
};
