// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/nullabledatetimeedit.h"

// A date picker with a calendar pop-up and a "no date" state ("MM/dd/yyyy").
// For Designer forms: promote a QDateTimeEdit to it.
class NullableDateEdit : public NullableDateTimeEdit
{
    Q_OBJECT

public:
    explicit NullableDateEdit(QWidget *parent = nullptr)
        : NullableDateTimeEdit(Kind::Date, parent)
    { }
};
