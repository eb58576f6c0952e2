// SPDX-License-Identifier: GPL-2.0-or-later
#include "typedtimetext.h"

#include <QRegularExpression>
#include <QString>

using namespace Qt::StringLiterals;

namespace TypedTimeText {

namespace {

// One anchored pattern answers both questions about typed text. canGrow() takes a full or a
// partial match, while timeOf() needs a full one and then checks the ranges, which the pattern
// leaves open: "25" passes canGrow(), yet timeOf() refuses it.
const QRegularExpression &timeShape()
{
    // Groups 2 and 4 hold figures after a separator, 3 and 5 figures run on. For "930" the hour
    // first takes "93", cannot place the "0", and backs off to 9 and 30.
    static const QRegularExpression shape(
        u"^(\\d{1,2})(?:(?:[:.](\\d{1,2})|(\\d{2}))(?:(?:[:.](\\d{1,2})|(\\d{2})))?)? ?(?:([AP])M?)?$"_s,
        QRegularExpression::CaseInsensitiveOption);
    return shape;
}

} // namespace

bool canGrow(QStringView text)
{
    const QRegularExpressionMatch match
        = timeShape().match(text, 0, QRegularExpression::PartialPreferCompleteMatch);
    return match.hasMatch() || match.hasPartialMatch();
}

std::optional<QTime> timeOf(QStringView text)
{
    const QRegularExpressionMatch match = timeShape().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int first, int second) {
        const QStringView digits
            = match.hasCaptured(first) ? match.capturedView(first) : match.capturedView(second);
        return digits.isEmpty() ? 0 : digits.toInt();
    };
    int hour = match.capturedView(1).toInt();
    const int minute = number(2, 3);
    const int second = number(4, 5);
    const QString half = match.captured(6).toUpper();
    if (minute > 59 || second > 59)
        return std::nullopt;
    if (half.isEmpty()) {
        if (hour > 23)
            return std::nullopt;
    } else {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 % 12 is 0, so 12 A gives hour 0, 12 P gives 12 and 3 P gives 15.
        hour = hour % 12 + (half == u"P" ? 12 : 0);
    }
    return QTime(hour, minute, second);
}

} // namespace TypedTimeText
