// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// The stored notes that hold ink or audio (NoteAnnotateMask not 0), of every
// patient that is on file, oldest note date first and ties by chart: what the
// ink annotation window browses. Opening the set reads the notes' UIDs in
// that order and nothing else; the note at the position is read, with its
// patient's particulars, when it is shown, so a set of thousands of notes
// opens at once and a note always shows what is stored now.
class AnnotatedNotes
{
public:
    // One note and its patient's particulars, as stored (Null stays Null).
    struct Note
    {
        qint64 uid = 0;
        QString chart;
        QVariant noteDate;
        QByteArray bytes; // binNote
        QVariant annotateMask;
        QVariant title, first, mi, last, sfx, sex;
        QVariant dob, accountType, provider;
        RowMerge shown; // the note's row as read, for a save over it
    };

    // Runs the query again: the position is on the first note, or nowhere
    // when there is none.
    void open(Db::Database &db);
    void close();
    bool isOpen() const { return m_open; }

    int count() const { return int(m_uids.size()); }
    // The position from 0; -1 when the set has no note.
    int position() const { return m_position; }
    bool hasCurrent() const { return m_position >= 0 && m_position < count(); }
    bool isFirst() const { return hasCurrent() && m_position == 0; }
    bool isLast() const { return hasCurrent() && m_position == count() - 1; }
    qint64 currentUid() const;

    // Moves within the set; a move beyond an end does nothing.
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    // The note at the position. Error 3167 when it (or its patient) was
    // deleted since the set was opened.
    Note read(Db::Database &db) const;

private:
    QList<qint64> m_uids;
    int m_position = -1;
    bool m_open = false;
};

// The patient's name as the window shows it, every part trimmed of blanks
// and Null counted as empty: the title and a blank, or "Mr. " when the sex is
// exactly "M" and "Ms. " otherwise; the first name and a blank; the middle
// initial and ". " when there is one; the last name; ", " and the suffix when
// there is one.
QString BuildPatientName(const AnnotatedNotes::Note &note);
