// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The one form of the times the questionnaire records keep inside their
// stored strings, as their windows and notes show them.
namespace QuestionnaireData {

// A time as the windows show it ("10:30 AM"); empty for a text that is no time.
QString mediumTime(const QString &text);

} // namespace QuestionnaireData
