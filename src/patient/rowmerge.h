// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// One table row a record edits, saved column by column against what another
// workstation saved since the row was shown. The window's save writes the
// row as it shows it, or only the columns edited on it; merge() then keeps,
// in every column the window did not change, what is stored now, and
// refuses (the engine's "changed by another user" error, which EditedRecord
// reports as a change made on another workstation) where both changed one
// column to different values.
//
//     m_personalShown.remember(m_personalRow);              // when shown
//     personal.edit();                                       // in the save
//     m_personalShown.merge(personal, [&] { page->save(personal); });
//     personal.update();
//
// The merge compares values, so what is remembered is the values shown,
// nothing more: no stored version of the row is read for it. A deletion,
// which overlaps every change, goes only while the row is as shown
// (removeUnchanged).
//
// A row that was not there when shown counts as a row of Nulls: a row another
// workstation added meanwhile is edited, not added a second time.
class RowMerge
{
public:
    // Columns the save stamps every time (modification times): they take
    // this save's value and are never a conflict. ReplicationModified is one.
    void setStamps(const QStringList &columns);
    // Columns that merge as one unit (the slots of a list kept in order): a
    // change of any of them on one side is a change of the whole group, so
    // the group keeps one side's values, and both sides changing it
    // differently is an overlap, whichever of its columns each changed.
    void addColumnGroup(const QStringList &columns);
    // The row's values as shown; nothing when it stands on no row.
    void remember(const Db::Recordset &row);
    // A row a record keeps in fields of its own (an appointment): the values
    // it was shown with, by column name.
    void remember(const QHash<QString, QVariant> &values);
    // The record showed `column` not as stored but as `value` (a Null as
    // "0"): the user's change of it is measured from `value`, another
    // workstation's from the value remembered as stored. Given after
    // remember(), which forgets it.
    void rememberOnScreen(const QString &column, const QVariant &value);
    bool wasShown() const { return m_shown; }
    // With `row` in Edit (so holding what is stored now): runs `write`, which
    // puts the window's values into the row, then merges. A window may
    // write only what was edited on it: a column it does not set is no
    // change of its own. Throws SpinologError. A row in AddNew is written as it is. Either way
    // the row as it will be stored is kept for savedAsWritten().
    void merge(Db::Recordset &row, const std::function<void()> &write);
    // Deletes the row `row` stands on, a change that overlaps every column:
    // the row is locked (Edit with lock-edits on) and goes only while every
    // column but the stamps is as shown; otherwise the "changed by another
    // user" error is thrown and nothing is deleted. Run it inside the
    // caller's transaction, so that the lock lasts until the deletion ends.
    void removeUnchanged(Db::Recordset &row) const;
    // The save's transaction committed: the row as written is the row shown
    // from now on (a save that failed leaves the row shown as it was),
    // wherever the record shows what is stored, a value both workstations
    // set alike included. Where another workstation's value was kept, the
    // record still shows its own (as it showed it on screen), so a later
    // edit of it is a change over one the user has not seen.
    void savedAsWritten();
    // Whether the last merge kept, in a column the window did not change,
    // what another workstation stored since the row was shown: the record
    // then shows the row as stored once its save committed.
    bool keptStored() const { return m_keptStored; }
    // The record wrote one column by a statement of its own: its value is
    // the one shown from now on.
    void noteWritten(const QString &column, const QVariant &value);

    // Whether two stored or shown values are the same for a merge: Null and
    // "" are, and so are numbers or texts of one value in different types.
    static bool sameValue(const QVariant &a, const QVariant &b);

private:
    // With `row` in Edit (holding what is stored now): throws the "changed by
    // another user" error unless every column but the stamps is as shown.
    void checkUnchanged(const Db::Recordset &row) const;
    // The row's columns by position, each group's columns as one unit.
    QList<QList<int>> mergeUnits(const QStringList &names) const;
    // What the user was shown in the column: the value on screen where the
    // record gave one, otherwise the value stored.
    QVariant shownOnScreen(const QString &column) const;

    bool m_shown = false;
    QHash<QString, QVariant> m_values; // by lower-case column name
    QHash<QString, QVariant> m_onScreen; // where the screen showed another value
    QHash<QString, QVariant> m_written; // the row as the last merge left it
    QHash<QString, QVariant> m_writtenOnScreen; // m_onScreen as the last merge left it
    QStringList m_stamps { QStringLiteral("replicationmodified") };
    QList<QStringList> m_groups; // lower-case column names
    bool m_keptStored = false; // the last merge kept another workstation's value
};
