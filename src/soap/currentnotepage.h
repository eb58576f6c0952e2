// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/soappageframe.h"

#include <QObject>

class EditedRecord;
class SoapNoteHost;

namespace Ui {
class frmPatientSOAPNotes;
}

// The New page of the SOAP note window: the note of the current visit,
// generated from the patient's stored records into TocCurrent, edited, and
// stored with the date, time, category and visit type the page shows.
//
// The note is the record the page is given (the window's own). Shown, the
// page starts blank: today, "ROV", the user's initials, the visit counted.
// Saved, a blank note or one the ink converter refuses is not stored (the
// user is told, the note stays); a stored note marks a check-out under way
// as having its note, and the page starts blank again. A failure to store
// is thrown to the record, which reports it and keeps the note.
class CurrentNotePage : public QObject
{
    Q_OBJECT

public:
    CurrentNotePage(Ui::frmPatientSOAPNotes &form, EditedRecord &record, SoapNoteHost &host,
        SoapPageFrame frame, QWidget *window);

    // The categories and initials the user may choose.
    void fillLists();
    // Writes the current visit's note into the editor. Asks first when the
    // editor holds unsaved text; writes nothing when another window of the
    // patient could not be saved.
    void GenerateSOAPNote();
    // The date and time become now.
    void ResetNoteTime();
    // A check-out under way is marked as having its note.
    void MarkNoteSaved();

private:
    void ResetCurrentNote();
    bool storeCurrentNote();
    // Empty or blanks only; line breaks and tabs are text.
    bool currentNoteIsBlank();
    QString initialsSuffix() const;

    Ui::frmPatientSOAPNotes &m_form; // the window's
    EditedRecord &m_record; // the window's
    SoapNoteHost &m_host;
    SoapPageFrame m_frame;
};
