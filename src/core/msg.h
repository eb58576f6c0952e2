// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The numbered messages: recurring texts asked for by number with up to two
// arguments, each with its own box style. Callers never compose these texts.

// Builds the message, beeps, shows it titled with the application title and
// returns the answer (1 OK, 2 Cancel, 6 Yes, 7 No). A number that is not in
// the catalogue shows nothing and answers 1.
qint16 ShowMessage(qint16 id, const QString &A1 = QString(), const QString &A2 = QString());

// The catalogue: whether the id is in it, its style and its text.
bool MessageExists(qint16 id);
int MessageStyle(qint16 id);
QString MessageText(qint16 id, const QString &A1, const QString &A2);
