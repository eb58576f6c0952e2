// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliassymptomindicator.h"

using namespace Qt::StringLiterals;

// Fills a combo with a blank item and two texts, coded 0 to 2 by position; setting no value clears
// the selection instead of choosing the blank.
clsAliasSymptomIndicator::clsAliasSymptomIndicator()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), u"Illness"_s },
            { 2, QString(), u"LMP"_s },
        })
{ }

void clsAliasSymptomIndicator::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
