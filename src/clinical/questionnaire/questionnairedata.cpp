// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairedata.h"

#include "platform/vb/dates.h"
#include "platform/vb/format.h"

using namespace Qt::StringLiterals;

namespace QuestionnaireData {

// Gives times one spelling for windows and notes: a text that parses is reformatted, and any other
// becomes empty.
QString mediumTime(const QString &text)
{
    const std::optional<QDateTime> when = Vb::parseDate(text);
    return when ? Vb::format(*when, u"Medium Time"_s) : QString();
}

} // namespace QuestionnaireData
