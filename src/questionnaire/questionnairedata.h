// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

class PatientWindow;
class sgvAddItemCombo;
class sgvCheckBoxGrid;

namespace Db {
class Database;
}

// What the questionnaire windows share: the time their records are created
// at, their catalogue lists, and the one form of the dates and times they
// keep inside stored strings.
namespace QuestionnaireData {

// Now, to the second, as Created is kept.
QDateTime createdNow();

// Sets a check list up over the catalogue type as a shared list of the
// public database, headed by the caption (none: a label of the form heads
// it); its changes are edits of the window.
void setUpCheckList(sgvCheckBoxGrid *list, const QString &type, const QString &caption,
    PatientWindow *window);
// Sets an extendable combo up over the catalogue type, named for its editor.
void setUpAddItemCombo(sgvAddItemCombo *combo, const QString &type, const QString &title,
    PatientWindow *window);

// A time as the windows show it ("10:30 AM"); empty for a text that is no time.
QString mediumTime(const QString &text);

} // namespace QuestionnaireData
