// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"

#include <QByteArray>
#include <QWidget>

#include <memory>
#include <optional>

class AudioBackend;
class EditedRecord;
class QCloseEvent;
class QKeyEvent;
class VoiceNoteListModel;
class clsMCI;

namespace Ui {
class frmDictate;
}

// "Voice Notes": where stored voice notes are listed, listened to and
// transcribed. It lists the signed-in user's notes, or everybody's but the
// others' private ones; shows the chosen note with its details; plays its
// wave file on a wave-audio device of its own; saves the title, the
// Transcribe and Private boxes and the transcription (RTF) into the note's
// row; and deletes a note, row and file, after asking. The note shown is the
// window's record: what the user changes in its boxes is its unsaved
// changes, asked about with the one leave question before the window closes.
//
// Rows are reached by their key. A row's file name is used only as a bare
// name inside the voice-note folder: one with a folder part is neither
// played nor deleted. The window records nothing: its Record stays off.
class frmDictate : public QWidget
{
    Q_OBJECT

public:
    // On the core session's sound devices of the moment.
    explicit frmDictate(QWidget *parent = nullptr);
    explicit frmDictate(std::shared_ptr<AudioBackend> audio, QWidget *parent = nullptr);
    ~frmDictate() override;

    // Fills the list: the user's own notes, or everybody's. No note is
    // current afterwards; the details keep what they showed.
    void ListVoiceNotes();
    // Asks, then deletes the current note's row and its wave file.
    void DeleteVoiceNote();

    clsMCI &mci() const { return *m_MCI; }
    // The key of the note shown, while one is current.
    std::optional<qint64> currentNote() const { return m_current; }

protected:
    void showEvent(QShowEvent *event) override;
    // Escape closes the window, as it closes every dialog.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // A note changed here and not saved is asked about first.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUp();
    void Form_Load();
    void lvwVoiceNotes_Click();
    // "Only Mine" or "Everybody's" picked: the note shown is left first.
    void cDisplayOption_Click();
    // Makes the note of the key the list's current item; false when it is
    // not listed.
    bool selectNote(qint64 key);
    void GetVoiceNoteInformation();
    // True when the note was saved.
    bool SaveVoiceNote();
    void cRecorderCmd_Click(int index);
    void cTranscribeCmd_Click(int index);
    void cPrevNotesCmd_Click(int index);
    void enablePlayer(bool enable);
    bool mayClose();
    void toggleFormat(int key);

    std::unique_ptr<Ui::frmDictate> ui;
    std::unique_ptr<clsMCI> m_MCI;
    VoiceNoteListModel *m_notes = nullptr; // owned by this window
    EditedRecord *m_note = nullptr; // child: the edits of the note shown
    std::optional<qint64> m_current;
    RowMerge m_shown; // the current note's row as shown, for the save's merge
    QByteArray m_shownTranscription; // its transcription as shown, written out
    QString m_sVoiceFile;
    bool m_loaded = false;
    bool m_listsEverybody = false; // the option the list was filled with
    bool m_bRecorderBusy = false;
    bool m_bTranscribeBusy = false;
};
