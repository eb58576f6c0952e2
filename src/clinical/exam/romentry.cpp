// SPDX-License-Identifier: GPL-2.0-or-later
#include "romentry.h"

#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

namespace RomEntry {

namespace {

// Works out the next text of a Today cell from its present text and the row's normal value,
// without touching a grid. These two words stand beside the numbers as values and are matched
// exactly, including case.
const QLatin1StringView Normal("Normal");
const QLatin1StringView Ankylosed("Ankylosed");

bool isNumeric(const QString &text)
{
    return Vb::isNumeric(QVariant(text));
}

// A sum kept in the Integer range.
QString stepped(const QString &from, int step)
{
    // The sum is formed as an int and only then converted again, so 32767 + 1 raises the overflow
    // instead of wrapping.
    return QString::number(Vb::cInt(QVariant(int(Vb::cInt(QVariant(from))) + step)));
}

} // namespace

QString IncrementDegree(const QString &value, const QString &normal, int step)
{
    QString result = value;
    if (isNumeric(value)) {
        result = stepped(value, step);
    } else if (value == Normal) {
        result = stepped(normal, step);
    } else if (value != Ankylosed) {
        result = isNumeric(normal) ? QString(Normal) : u"0"_s;
    } else if (step > 0) {
        result = u"0"_s;
    }
    if (isNumeric(result)) {
        // With a normal of "45", "44" stepped by 1 ends as "Normal"; "3" stepped by -5 gives -2
        // and ends as "Ankylosed".
        if (Vb::cInt(QVariant(result)) < 0)
            result = Ankylosed;
        else if (result == normal)
            result = Normal;
    }
    return result;
}

QString tooManyDegrees()
{
    return u"Please enter a range of motion from 0 to %1 degrees."_s.arg(MaxDegrees);
}

QString TypedValue(const QString &typed, const QString &normal)
{
    // Without the empty check, clearing the cell of a row that has no normal value would turn it
    // into "Normal".
    if (!normal.isEmpty() && typed == normal)
        return Normal;
    return typed;
}

} // namespace RomEntry
