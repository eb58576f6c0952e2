// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/soappageframe.h"

#include <QObject>

#include <optional>

class NoteEditor;
class QTreeWidget;
class QTreeWidgetItem;
class SoapNoteHost;
class clsDirty;

// The Prior page of the SOAP note window: the patient's stored notes newest
// first, the chosen one shown for editing (read-only while another
// workstation holds it), and the commands on them: save, undo, export,
// delete, import, details and the context menu.
class PriorNotesPage : public QObject
{
    Q_OBJECT

public:
    PriorNotesPage(QTreeWidget *list, NoteEditor *editor, clsDirty &tracker, SoapNoteHost &host,
        SoapPageFrame frame, QWidget *window);

    // Sets the list's columns up, once.
    void InitPellornNotes();
    // Fills the list; the number of notes listed.
    int LoadPreviousNotes();
    void lvwPrevious_ItemClick();
    // Shows the note, after offering to save the edits of the one shown.
    void EditPreviousNote(qint64 uid);
    // Shows the note of PreviousBookmark again, as stored.
    void DisplayPreviousNote();
    // Stores the editor's text over the shown note, or as a new note when
    // none is shown. The pane is empty afterwards, except when a new note
    // could not be streamed.
    void UpdatePreviousNote();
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
    void lvwPrevious_MouseUp(const QPoint &position);
    QString chart() const { return m_frame.chart(); }

    QTreeWidget *m_list; // the window's
    NoteEditor *m_editor; // the window's
    clsDirty &m_tracker;
    SoapNoteHost &m_host;
    SoapPageFrame m_frame;
    QWidget *m_window;
    std::optional<qint64> m_previousBookmark;
};
