// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

// One line of a patient's note history as the print options list it: the
// text (date, tab, category, tab, creator) and the key of the note's row.
struct NoteHistoryLine
{
    QString text;
    qint64 key = 0;
};
using NoteHistory = QList<NoteHistoryLine>;
