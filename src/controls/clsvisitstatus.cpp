// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsvisitstatus.h"

clsVisitStatus::clsVisitStatus()
    : CodedCombo(Scheme::Mapped,
        {
            { 0, QString(), QStringLiteral("Open") },
            { 3, QString(), QStringLiteral("Reschedule") },
            { 4, QString(), QStringLiteral("Missed") },
            { 5, QString(), QStringLiteral("Staff Error") },
        })
{ }

void clsVisitStatus::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
