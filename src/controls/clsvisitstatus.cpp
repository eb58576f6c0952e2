// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsvisitstatus.h"

using namespace Qt::StringLiterals;

clsVisitStatus::clsVisitStatus()
    : CodedCombo(Scheme::Mapped,
        {
            { 0, QString(), u"Open"_s },
            { 3, QString(), u"Reschedule"_s },
            { 4, QString(), u"Missed"_s },
            { 5, QString(), u"Staff Error"_s },
        })
{ }

void clsVisitStatus::setValue(std::optional<qint16> code)
{
    // The optional is tested, not the number, because 0 is the real code for "Open"; code 4, for
    // instance, selects list index 2.
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
