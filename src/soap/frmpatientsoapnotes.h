// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindow.h"
#include "soap/soappageframe.h"

#include <QPointer>

#include <memory>

class CurrentNotePage;
class NarrativesPage;
class NoteEditor;
class PriorNotesPage;
class QMdiSubWindow;
class QTimer;
class QTreeView;
class SoapNoteEditors;
class SoapNoteHost;
class SoapToolBar;
class SpellChecker;
class frmPatientPrintSOAP;

namespace Ui {
class frmPatientSOAPNotes;
}

// The SOAP note window of one open patient: the New page, where the current
// visit's note is generated from the stored records, edited and stored; the
// Prior page with the patient's stored notes and the Narratives page; and a
// vertical tool bar of eleven latching buttons whose meaning follows the
// page shown.
//
// Each page edits one record: the current note (the window's own record),
// the prior note shown and the narrative shown. Closing asks about each
// modified one in that order ("Would you like to save your changes to
// <caption>?") until one is answered Yes: that one is saved, and so is every
// modified one after it, without another question. A No moves the question
// on; Cancel, a box closed unanswered or a failed save keeps the window.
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
    // The record the page edits, and its tracker.
    EditedRecord &pageRecord(int page);
    clsDirty &tracker(int page) { return pageRecord(page).dirty(); }
    SpellChecker *spellChecker() const { return m_spelling.get(); }
    bool previousNotesLoaded() const;

    // The window became the active one: it shows the New page, with the
    // default category, maximised.
    void activated() override;

protected:
    void readData() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    SoapPageFrame pageFrame(int page);
    bool isShown(int page) const;
    // The list of the Prior or the Narratives page.
    QTreeView *documentList(int page) const;
    void maximize();
    void emptyPane(int page);
    void cTab_Click();
    void showPageButtons(int page);
    void toolBarPressed(int Index);
    void newPageButton(int Index);
    void priorPageButton(int Index);
    void narrativesPageButton(int Index);
    // Closes the document shown on the Prior or Narratives page, asking
    // first about its edits.
    void closeShownDocument(int page);
    void Timer300_Timer();
    void Form_Unload();
    void restoreLayoutSettings();

    std::unique_ptr<Ui::frmPatientSOAPNotes> ui;
    std::shared_ptr<SoapNoteHost> m_host;
    std::unique_ptr<SpellChecker> m_spelling;
    std::unique_ptr<SoapNoteEditors> m_editors;
    SoapToolBar *m_toolBar = nullptr; // child
    CurrentNotePage *m_current = nullptr; // child
    PriorNotesPage *m_prior = nullptr; // child
    NarrativesPage *m_narratives = nullptr; // child
    std::unique_ptr<frmPatientPrintSOAP> m_printOptions;
    QTimer *m_timer300 = nullptr; // child
    QPointer<QMdiSubWindow> m_frame;
};
