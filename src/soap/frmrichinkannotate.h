// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/editedrecord.h"
#include "patient/rowmerge.h"
#include "soap/annotatednotes.h"

#include <QWidget>

#include <memory>

class InkConverter;
class QCloseEvent;

namespace Ui {
class frmRichInkAnnotate;
}

// "Pocket PC Rich Ink & Audio Annotation": the stored notes of every patient
// that hold the handheld's ink or audio, one at a time, oldest first, with the
// patient's particulars. The note on screen can be edited and saved back: the
// bytes through the stored-note writer, a new modification stamp, and the
// note queued for the handheld. A note the handheld's synchronisation holds
// is shown read-only on grey with the lock message.
//
// An edited note is never left without the question, whether the user moves
// on, refreshes the list or closes the window. When the converter cannot be
// used nothing is opened and every command but closing is off.
class frmRichInkAnnotate : public QWidget
{
    Q_OBJECT

public:
    // The window keeps the converter (the workstation's one converter, made
    // for it by the shell) for its lifetime.
    explicit frmRichInkAnnotate(std::unique_ptr<InkConverter> converter, QWidget *parent = nullptr);
    ~frmRichInkAnnotate() override;

    // Whether the note on screen was edited since it was shown or saved.
    bool isEdited() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void ClearRichInkDisplay();
    void clearParticulars();
    bool TestRichInkLock();
    bool DisplayRichInkNote(bool locked);
    void showNote();
    void ShowRichInkPosition();
    // The save question before the note on screen is left: what it came to.
    EditedRecord::LeaveResult AskSaveRichInkNote();
    bool Save();
    // Save, and a failure told as "Note is NOT saved.": the Save button and
    // Yes to the save question.
    bool saveOrTell();
    void EnableRichInkNavigation(bool enable);
    void showSymbols(const QVariant &mask);
    void showCurrentNote();
    void openBrowsingSet();
    // A move of a navigation button: a beep when it is not allowed, the
    // save question, the move, and the note it reaches.
    void move(bool allowed, void (AnnotatedNotes::*step)());

    void btnFirst_Click();
    void btnPrevious_Click();
    void btnNext_Click();
    void btnLast_Click();
    void btnRefresh_Click();
    void btnSave_Click();
    void ctlRichTextMain_Change();

    std::unique_ptr<Ui::frmRichInkAnnotate> ui;
    std::unique_ptr<InkConverter> m_converter;
    EditedRecord *m_note; // owned as a child
    AnnotatedNotes m_notes;
    bool m_locked = false; // the note on screen is held elsewhere
    bool m_shown = false; // the last note was shown
    RowMerge m_shownNote; // the stored row of the note on screen
    bool m_changedElsewhere = false; // the last save was refused for another's change
};
