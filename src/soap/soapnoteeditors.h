// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsdirty.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class NoteEditor;
class QTabWidget;
class QTimer;
class SpellChecker;
class clsPatient;

// The three note editors of the SOAP note window, one per tab of cTab
// (TocCurrent on the New tab, TocPrevious on Prior, TocNarrative on
// Narratives): how the window answers their events, and the Edit commands,
// which work on the editor of the selected tab.
//
// Events: an editor that gets the focus becomes the phrase glossary's
// target; a change makes its pane's tracker dirty (and disables the
// new-narrative button, tool-bar button 3, for the narrative); a drop gets
// the note's spacing around it, makes the tracker dirty and starts the
// window's focus timer. The Tab key stays in the editors.
class SoapNoteEditors : public QObject
{
    Q_OBJECT

public:
    enum Pane { PaneCurrent = 0, PanePrevious = 1, PaneNarrative = 2 };
    static constexpr int PaneCount = 3;

    struct Parts
    {
        QWidget *window = nullptr; // its tool-bar buttons are "cToolBarButton_<n>"
        QTabWidget *tabs = nullptr; // cTab
        std::array<NoteEditor *, PaneCount> editors {}; // by pane
        QTimer *focusTimer = nullptr; // Timer300, started by a drop
        // The panes' trackers, by pane, where the window keeps them (its
        // records'); a pane without one gets a tracker of its own.
        std::array<clsDirty *, PaneCount> trackers {};
    };

    // None of the parts is owned; they live as long as the window.
    explicit SoapNoteEditors(const Parts &parts, QObject *parent = nullptr);
    ~SoapNoteEditors() override;

    NoteEditor *editor(int pane) const;
    // The pane's change tracker: the window's, or one made (with the window
    // as its parent) when first asked for.
    clsDirty &tracker(int pane);
    // Where the text of the drop under way begins.
    int DropStart() const { return m_dropStart; }

    // The Edit commands on the selected tab's editor; with any other tab
    // selected they do nothing.
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    // Toggles the fitted view and keeps the new state for the next window:
    // "FittedCurrent", "FittedPrevious" or "FittedNarrative" in section
    // "SOAPMain", as "True" or "False".
    void FittedView();
    static QString fittedViewKey(int pane);

    // Prepares spelling before a text is put into an editor: the open
    // patient's last name, first name and city (the record is read for the
    // chart when the entry has none yet) become the only session words.
    void InitSpellTimeHist(int patientIndex, const QString &chart);

private:
    void connectEditor(int pane);
    NoteEditor *selectedEditor() const;
    void runOnSelected(int command);
    void editorChanged(int pane);
    void dropStarting(int pane);
    void dropInserted(int pane);

    Parts m_parts;
    std::array<std::unique_ptr<clsDirty>, PaneCount> m_trackers;
    int m_dropStart = 0;
};

// The spelling checker's session words for a patient: cleared, then the last
// name, first name and city in lower case.
void InitSpellTimeHist(SpellChecker &checker, const clsPatient &patient);
