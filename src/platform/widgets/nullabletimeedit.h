// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/nullabledatetimeedit.h"

// A time picker with a "no time" state ("h:mm:ss AP"). For Designer forms:
// promote a QDateTimeEdit to it.
class NullableTimeEdit : public NullableDateTimeEdit
{
    Q_OBJECT

public:
    explicit NullableTimeEdit(QWidget *parent = nullptr)
        : NullableDateTimeEdit(Kind::Time, parent)
    { }
};
