// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/soappageframe.h"

#include "patient/editedrecord.h"

#include <QObject>

#include <optional>

class NoteEditor;
class QTreeWidget;
class QTreeWidgetItem;
class SoapNoteHost;

// The Prior page of the SOAP note window: the patient's stored notes newest
// first, the chosen one shown for editing (read-only while another
// workstation holds it), and the commands on them: save, undo, export,
// delete, import, details and the context menu.
//
// The note shown is the page's record: shown, it is the note as stored (or
// an empty pane when none is chosen); saved, the editor's text is stored.
class PriorNotesPage : public QObject
{
    Q_OBJECT

public:
    PriorNotesPage(QTreeWidget *list, NoteEditor *editor, SoapNoteHost &host, SoapPageFrame frame,
        QWidget *window);

    EditedRecord &record() { return m_record; }
    // Whether a note is open in the editor.
    bool isEditing() const { return m_editing; }

    // The page was shown: the list's columns are set up the first time, and
    // the list is filled until it has been (no note is shown then).
    void pageShown();
    bool notesLoaded() const { return m_notesLoaded; }
    // The list is filled again the next time the page is shown.
    void setNotesStale() { m_notesLoaded = false; }

    // Sets the list's columns up.
    void InitPellornNotes();
    // Fills the list; the number of notes listed.
    int LoadPreviousNotes();
    void lvwPrevious_ItemClick();
    // Shows the note, after offering to save the edits of the one shown;
    // false when they could not be saved (that note stays shown).
    bool EditPreviousNote(qint64 uid);
    // Shows the note of PreviousBookmark again, as stored (the record's show).
    void DisplayPreviousNote();
    // Stores the editor's text over the shown note, or as a new note when
    // none is shown, and empties the pane. False when it was not stored: the
    // user was told, and the text stays in the editor, unsaved. A save given
    // up under the handheld's lock drops the edits, as the user was told.
    bool UpdatePreviousNote();
    void SavePreviousNoteAs();
    void DeletePreviousNote();
    // Asks for a file and imports it.
    void ImportNote();
    void ImportNoteFile(const QString &fileName);
    // The date, time and category of the list's note.
    void EditPreviousDetail(QTreeWidgetItem *item);
    // Runs the context menu's command of that index.
    void runMenuChoice(int choice);

    // The pane is emptied; no note is shown.
    void ResetPreviousNote();
    std::optional<qint64> PreviousBookmark() const { return m_previousBookmark; }

signals:
    // The context menu's "&Print notes...".
    void printRequested();

private:
    // Offers to save the shown note's edits before something else takes its
    // place; false when the user wanted them saved and they could not be.
    bool leaveShownNote();
    void showPreviousNote();
    void lvwPrevious_MouseUp(const QPoint &position);
    QString chart() const { return m_frame.chart(); }

    QTreeWidget *m_list; // the window's
    NoteEditor *m_editor; // the window's
    SoapNoteHost &m_host;
    SoapPageFrame m_frame;
    QWidget *m_window;
    EditedRecord m_record;
    std::optional<qint64> m_previousBookmark;
    bool m_editing = false;
    bool m_listReady = false;
    bool m_notesLoaded = false;
};
