// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsfdlookahead.h"

clsFDLookAhead::clsFDLookAhead()
    : CodedCombo(Scheme::Mapped,
        {
            { 0, QString(), QStringLiteral("None") },
            { 600, QString(), QStringLiteral("All Day") },
            { 15, QString(), QStringLiteral("15 minutes") },
            { 30, QString(), QStringLiteral("30 minutes") },
            { 45, QString(), QStringLiteral("45 minutes") },
            { 60, QString(), QStringLiteral("1 hour") },
            { 120, QString(), QStringLiteral("2 hours") },
            { 180, QString(), QStringLiteral("3 hours") },
            { 240, QString(), QStringLiteral("4 hours") },
        })
{ }

void clsFDLookAhead::setMinutes(std::optional<qint16> minutes)
{
    if (!minutes) {
        setListIndex(-1);
        return;
    }
    for (const Item &item : items()) {
        if (item.code == *minutes) {
            selectCode(*minutes);
            return;
        }
    }
    setListIndex(0);
}
