// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindow.h"
#include "soap/soappageframe.h"

#include <QByteArray>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class NarrativesPage;
class NoteEditor;
class PriorNotesPage;
class frmPatientPrintSOAP;
class QAbstractButton;
class QMdiSubWindow;
class QTimer;
class QTreeWidget;
class SoapNoteEditors;
class SoapNoteHost;
class SpellChecker;

namespace Ui {
class frmPatientSOAPNotes;
}

// The SOAP note window of one open patient: the New page, where the current
// visit's note is generated from the stored records, edited and stored; the
// Prior page with the patient's stored notes and the Narratives page; and a
// vertical tool bar of eleven latching buttons whose meaning follows the
// page. Each page has its own change tracker; the current note's is the
// window's own, so the window is dirty while the current note is.
class frmPatientSOAPNotes : public PatientWindow
{
    Q_OBJECT

public:
    enum Page { PageNew = 0, PagePrior = 1, PageNarratives = 2 };

    frmPatientSOAPNotes(const PatientWindowKind &kind, std::shared_ptr<SoapNoteHost> host);
    ~frmPatientSOAPNotes() override;

    // Writes the current visit's note into the New page's editor. Asks first
    // when the editor holds unsaved text; writes nothing when another window
    // of the patient could not be saved.
    void GenerateSOAPNote();
    // Stores the New page's note; true when it was stored or there was
    // nothing to store. A failed save keeps the note, the window and its
    // changes. UnloadAfterSave closes the window after a save that did not fail.
    bool UpdateCurrent(bool UnloadAfterSave);
    // The New page's date and time become now.
    void ResetNoteTime();
    // A check-out under way is marked as having its note.
    void MarkNoteSaved();

    // The Edit commands on the shown page's editor.
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    void FittedView();
    void InitSpellTimeHist();

    // Prints the patient's stored notes the user chooses.
    void PrintPreviousNote();

    PriorNotesPage &priorNotes() { return *m_prior; }
    NarrativesPage &narratives() { return *m_narratives; }
    NoteEditor *editor(int page) const;
    clsDirty &tracker(int page);
    SpellChecker *spellChecker() const { return m_spelling.get(); }
    bool previousNotesLoaded() const { return m_previousNotesLoaded; }

protected:
    void readData() override;
    void writeRecord() override;
    bool closeRequested() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QAbstractButton *button(int index) const;
    void setButton(int index, bool enabled, const QString &toolTip = QString());
    void Form_Activate();
    void Form_Unload();
    void cTab_Click(int PreviousTab);
    void cToolBarButton_Click(int Index);
    void Timer300_Timer();
    void ResetCurrentNote();
    // Empties the page's pane: no document shown, editor empty and read-only,
    // the buttons that act on a shown document disabled.
    void resetPane(int page, QTreeWidget *list);
    void ResetPreviousNote();
    void ResetNarrative();
    void emptyPriorPane();
    void emptyNarrativePane();
    SoapPageFrame pageFrame(int page);
    void priorPageButton(int Index);
    void narrativesPageButton(int Index);
    bool askToSaveBeforeClosing(int page);
    void restoreLayoutSettings();
    void fillLists();
    // The stored form of the current note as the ink converter accepts it;
    // throws when the note is blank or refused.
    QByteArray acceptedNoteBytes();
    // Empty or blanks only; line breaks and tabs are text.
    bool currentNoteIsBlank();
    QString initialsSuffix() const;

    std::unique_ptr<Ui::frmPatientSOAPNotes> ui;
    std::shared_ptr<SoapNoteHost> m_host;
    std::unique_ptr<SpellChecker> m_spelling;
    std::unique_ptr<SoapNoteEditors> m_editors;
    PriorNotesPage *m_prior = nullptr; // child
    NarrativesPage *m_narratives = nullptr; // child
    std::unique_ptr<frmPatientPrintSOAP> m_printOptions;
    QTimer *m_timer300 = nullptr; // child
    QPointer<QMdiSubWindow> m_frame;
    std::array<bool, 3> m_tabEditing { false, false, false };
    bool m_previousNotesLoaded = false;
    bool m_narrativesLoaded = false;
    bool m_previousListReady = false;
    bool m_narrativeListReady = false;
    bool m_activated = false;
    int m_shownPage = PageNew;
    // The bytes UpdateCurrent had accepted, for the save it runs.
    std::optional<QByteArray> m_acceptedBytes;
};
