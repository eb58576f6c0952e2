// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// Text columns of the tables shared with the office program hold the empty
// text, never Null, where a field is left blank (a Null there reads as a
// missing value in the other programs). A null QString would be bound as
// Null: this gives the empty text in its place.
inline QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
