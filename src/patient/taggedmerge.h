// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A visit record's data string saved item by item against what another
// workstation saved since it was shown, as RowMerge does for a table row.
// The window still builds its data string as it shows it; merge() then
// keeps, in every item the window did not change, what is stored now, and
// refuses (the engine's "changed by another user" error, which EditedRecord
// reports as a change made on another workstation) an item both changed to
// different values.
//
//     m_shown.remember(storedData, recordData());     // at the end of the show
//     data = m_shown.merge(recordData(), storedNow);  // in the save
//     m_shown.savedAsWritten();                       // after the commit
//
// Items compare by their values as read (an item missing and an empty one
// are the same). The window may write a value in a form of its own (a date
// "01/05/2026" read is written "1/5/2026"): what it wrote right after
// showing the record, not the stored text, is what the user's edits are
// told from, and another workstation that wrote the window's form wrote the
// value shown.
class TaggedMerge
{
public:
    // The record as read (its stored data string, "" for none) and as the
    // window builds it right after showing it.
    void remember(const QString &stored, const QString &asShown);
    // The data string to store: `mine` with every item the window did not
    // change taken from `storedNow`. Throws SpinologError (changed by
    // another user) naming the items both changed to different values.
    QString merge(const QString &mine, const QString &storedNow);
    // The items the last merge took from another workstation's save: the
    // window does not show them yet.
    QStringList takenFromElsewhere() const { return m_taken; }
    // The save's transaction committed: the record as written is the record
    // shown from now on.
    void savedAsWritten();

private:
    QString m_stored;
    QString m_asShown;
    QString m_mine; // what the window built for the last merge
    QStringList m_taken;
};
