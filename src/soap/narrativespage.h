// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/soappageframe.h"

#include <QObject>

#include <functional>
#include <optional>

class NoteEditor;
class QTreeWidget;
class SoapNoteHost;
class clsDirty;

// The Narratives page of the SOAP note window: the patient's narratives
// newest first, the chosen one shown for editing, new ones generated from a
// template, and saving, exporting and deleting them.
class NarrativesPage : public QObject
{
    Q_OBJECT

public:
    NarrativesPage(QTreeWidget *list, NoteEditor *editor, clsDirty &tracker, SoapNoteHost &host,
        SoapPageFrame frame, QWidget *window);

    // Picks a template of the folder by its base name; empty for none. The
    // default is the template picker.
    using TemplateChooser = std::function<QString(const QString &folder)>;
    void setTemplateChooser(TemplateChooser chooser) { m_chooseTemplate = std::move(chooser); }

    void InitNarrative();
    void LoadNarrative();
    // Shows the narrative of NarrativeBookmark; true when its rich text was
    // shown (a narrative of the older layout is converted and stored instead).
    bool DisplayNarrative();
    void lvwNarrative_Click();
    bool EditNarrative(qint64 id);
    // Stores the shown narrative when it has unsaved changes; closes the view
    // afterwards unless keepShown. A failed save keeps the view and its edits.
    void UpdateNarrative(bool keepShown = false);
    void SaveNarrativeAs();
    void DeleteNarrative();
    void NewNarrative();
    void ResetNarrative();

    std::optional<qint64> NarrativeBookmark() const { return m_bookmark; }
    QString NarrativeName() const { return m_name; }

private:
    QString chart() const { return m_frame.chart(); }
    QString saveQuestion() const;

    QTreeWidget *m_list; // the window's
    NoteEditor *m_editor; // the window's
    clsDirty &m_tracker;
    SoapNoteHost &m_host;
    SoapPageFrame m_frame;
    QWidget *m_window;
    TemplateChooser m_chooseTemplate;
    std::optional<qint64> m_bookmark;
    QString m_name;
};
