// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaschampusprogind.h"

clsAliasChampusProgInd::clsAliasChampusProgInd()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), QStringLiteral("Sponsor") },
            { 2, QString(), QStringLiteral("Spouse") },
            { 3, QString(), QStringLiteral("Widow") },
            { 4, QString(), QStringLiteral("1 Child") },
            { 5, QString(), QStringLiteral("2 Children") },
            { 6, QString(), QStringLiteral("3 Children") },
            { 7, QString(), QStringLiteral("4 Children") },
            { 8, QString(), QStringLiteral("5 Children") },
            { 9, QString(), QStringLiteral("6 Children") },
            { 10, QString(), QStringLiteral("7 Children") },
            { 11, QString(), QStringLiteral("8 Children") },
            { 12, QString(), QStringLiteral("9 Children") },
        })
{ }

void clsAliasChampusProgInd::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
