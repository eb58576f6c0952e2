// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/soappageframe.h"

#include "patient/editedrecord.h"

#include <QObject>

#include <functional>
#include <optional>

class NoteEditor;
class QTreeWidget;
class SoapNoteHost;

// The Narratives page of the SOAP note window: the patient's narratives
// newest first, the chosen one shown for editing, new ones generated from a
// template, and saving, exporting and deleting them.
//
// The narrative shown is the page's record: shown, it is the narrative as
// stored (or an empty pane when none is chosen); saved, the editor's text is
// stored over it, or as a new narrative of the chosen template.
class NarrativesPage : public QObject
{
    Q_OBJECT

public:
    NarrativesPage(QTreeWidget *list, NoteEditor *editor, SoapNoteHost &host, SoapPageFrame frame,
        QWidget *window);

    EditedRecord &record() { return m_record; }
    // Whether a narrative is open in the editor.
    bool isEditing() const { return m_editing; }
    // The page was shown: the list is set up and filled the first time.
    void pageShown();

    // Picks a template of the folder by its base name; empty for none. The
    // default is the template picker.
    using TemplateChooser = std::function<QString(const QString &folder)>;
    void setTemplateChooser(TemplateChooser chooser) { m_chooseTemplate = std::move(chooser); }

    void InitNarrative();
    void LoadNarrative();
    // Shows the narrative of NarrativeBookmark again, as stored (the
    // record's show); a narrative of the older layout is converted and
    // stored as it is shown.
    void DisplayNarrative();
    void lvwNarrative_Click();
    // Shows the narrative, after offering to save the edits of the one
    // shown; false when they could not be saved (that one stays shown).
    bool EditNarrative(qint64 id);
    // Stores the shown narrative when it has unsaved changes; closes the view
    // afterwards unless keepShown. False when it was not stored: the failure
    // was reported, and the view keeps its edits.
    bool UpdateNarrative(bool keepShown = false);
    void SaveNarrativeAs();
    void DeleteNarrative();
    void NewNarrative();
    void ResetNarrative();

    std::optional<qint64> NarrativeBookmark() const { return m_bookmark; }
    QString NarrativeName() const { return m_name; }

private:
    // Offers to save the shown narrative's edits before something else takes
    // its place; false when the user wanted them saved and they could not be.
    bool leaveShownNarrative();
    void showNarrative();
    // Writes the editor's text over the shown narrative, or as a new one;
    // false when that failed (it was reported).
    bool storeNarrative();
    QString chart() const { return m_frame.chart(); }
    QString saveQuestion() const;

    QTreeWidget *m_list; // the window's
    NoteEditor *m_editor; // the window's
    SoapNoteHost &m_host;
    SoapPageFrame m_frame;
    QWidget *m_window;
    TemplateChooser m_chooseTemplate;
    EditedRecord m_record;
    std::optional<qint64> m_bookmark;
    QString m_name;
    bool m_editing = false;
    bool m_listReady = false;
};
