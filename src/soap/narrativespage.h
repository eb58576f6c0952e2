// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/storeddocumentpage.h"

#include <functional>
#include <optional>

// The Narratives page of the SOAP note window: the patient's narratives
// newest first, the chosen one shown for editing, new ones generated from a
// template, and saving, exporting and deleting them.
//
// The narrative shown is the page's record: shown, it is the narrative as
// stored (or an empty pane when none is chosen); saved, the editor's text is
// stored over it, or as a new narrative of the chosen template.
class NarrativesPage : public StoredDocumentPage
{
    Q_OBJECT

public:
    NarrativesPage(QTreeView *list, NoteEditor *editor, SoapNoteHost &host, SoapPageFrame frame,
        QWidget *window);

    // The page was shown: the list is set up and filled the first time.
    void pageShown();

    // Picks a template of the folder by its base name; empty for none, and
    // nothing when the window went, with the page, while the user chose. The
    // default is the template picker.
    using TemplateChooser = std::function<std::optional<QString>(const QString &folder)>;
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

    std::optional<qint64> NarrativeBookmark() const { return m_shown; }
    QString NarrativeName() const { return m_name; }

protected:
    void showDocument() override;
    bool saveDocument() override { return UpdateNarrative(false); }
    void listClicked() override { lvwNarrative_Click(); }
    QString saveQuestion() const override;

private:
    // Writes the editor's text over the shown narrative, or as a new one;
    // false when that failed (it was reported).
    bool storeNarrative();

    TemplateChooser m_chooseTemplate;
    QString m_name;
};
