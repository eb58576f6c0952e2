// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/storeddocumentpage.h"

#include "soap/previousnotes.h"

#include "patient/rowmerge.h"

#include <optional>

// The Prior page of the SOAP note window: the patient's stored notes newest
// first, the chosen one shown for editing (read-only while another
// workstation holds it), and the commands on them: save, undo, export,
// delete, import, details and the context menu.
//
// The note shown is the page's record: shown, it is the note as stored (or
// an empty pane when none is chosen); saved, the editor's text is stored.
class PriorNotesPage : public StoredDocumentPage
{
    Q_OBJECT

public:
    PriorNotesPage(QTreeView *list, NoteEditor *editor, SoapNoteHost &host, SoapPageFrame frame,
        QWidget *window);

    // The page was shown: the list's columns are set up the first time, and
    // the list is filled until it has been (no note is shown then).
    void pageShown();
    bool notesLoaded() const { return m_notesLoaded; }
    // The list is filled again the next time the page is shown.
    void setNotesStale() { m_notesLoaded = false; }

    // Sets the list's columns up.
    void InitPellornNotes();
    // Lists the notes, a page at a time as the list is scrolled; the number
    // listed at first.
    int LoadPreviousNotes();
    void lvwPrevious_ItemClick();
    // Shows the note, after offering to save the edits of the one shown;
    // false when they could not be saved (that note stays shown).
    bool EditPreviousNote(qint64 uid);
    // Shows the note of PreviousBookmark again, as stored (the record's show).
    void DisplayPreviousNote();
    // Stores the editor's text over the shown note, or as a new note when
    // none is shown, and empties the pane. False when it was not stored: the
    // user was told, and the text stays in the editor, unsaved (also when
    // another workstation changed the note's text since it was shown). A
    // save given up under the handheld's lock drops the edits, as the user
    // was told.
    bool UpdatePreviousNote();
    void SavePreviousNoteAs();
    void DeletePreviousNote();
    // Asks for a file and imports it.
    void ImportNote();
    void ImportNoteFile(const QString &fileName);
    // The date, time and category of the listed note of the key.
    void EditPreviousDetail(std::optional<qint64> uid);
    // Runs the context menu's command of that index.
    void runMenuChoice(int choice);

    // The pane is emptied; no note is shown.
    void ResetPreviousNote();
    std::optional<qint64> PreviousBookmark() const { return m_shown; }

signals:
    // The context menu's "&Print notes...".
    void printRequested();

protected:
    void showDocument() override;
    bool saveDocument() override { return UpdatePreviousNote(); }
    void listClicked() override { lvwPrevious_ItemClick(); }
    QString saveQuestion() const override;

private:
    void lvwPrevious_MouseUp(const QPoint &position);
    // Lists the notes as stored now; the note shown stays, with its edits.
    void relistKeepingShown();
    // What the list shows of the note of the key; nothing when it is not listed.
    std::optional<PreviousNotes::ListedDetail> listedDetail(qint64 uid);

    bool m_notesLoaded = false;
    RowMerge m_shownNote; // the stored row of the note shown
};
