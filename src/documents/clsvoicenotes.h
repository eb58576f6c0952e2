// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/clsvoicenote.h"

#include <QObject>

#include <map>
#include <memory>

class AudioBackend;
class clsMCI;

// The program's voice-note recorder: it records a spoken note on its
// wave-audio device, plays it back and, when the user ends the recording,
// saves it as a wave file in the voice-note folder with its row in
// tblVoiceNote. It keeps one note record per chart and the personal one
// (the empty key); the current one follows the current patient.
//
// A recording belongs to the record that was current when it started, even
// when another patient becomes current before it is saved. A file is never
// overwritten, also by workstations saving in the same second: a save takes
// the next name no one else has (VoiceNoteFile). The recording is written
// under a temporary name, its row goes in, in a transaction of its own, and
// only then the file takes its name; a row that cannot be added takes the
// file away again and leaves the recording to be saved once more. Files are
// readable by their owner only.
class clsVoiceNotes : public QObject
{
    Q_OBJECT

public:
    // On the core session's sound devices of the moment.
    explicit clsVoiceNotes(QObject *parent = nullptr);
    explicit clsVoiceNotes(std::shared_ptr<AudioBackend> audio, QObject *parent = nullptr);
    ~clsVoiceNotes() override;

    // Starts a new recording of the current record. A recording not saved
    // yet is asked about first; No keeps it and records nothing.
    void RecordNote();
    void PauseNote();
    void ResumeNote();
    void StopNote();
    void PlayNote();
    void ForwardNote();
    void RewindNote();
    // Saves the recording as a wave file and adds its row. Throws
    // SpinologError when the folder takes no file or the row cannot be
    // added (the file is gone again).
    void CloseNote();
    // Adds the row of the recording's record; throws SpinologError.
    void AddNewVoiceNote();
    void OpenVoiceNote() { }
    // Makes the record of the key current, making it when there is none.
    void StartVoiceNote(const QString &key, const QString &patient);
    void EndVoiceNote() { }
    // At start-up: finishes the saves of the voice-note folder that ended
    // before their file took its name (VoiceNoteFile), with a line in the
    // application log for each. Never throws.
    void FinishInterruptedSaves();

    // The current record; null before the first StartVoiceNote.
    clsVoiceNote *current() const { return m_CurrentNote; }
    // The record the device's recording belongs to; null when none.
    clsVoiceNote *recordingNote() const { return m_recordingNote; }
    // A recording stopped but not saved yet.
    bool hasUnsavedRecording() const;
    // Asks whether an unsaved recording may be dropped; true when there is
    // none or the user said Yes.
    bool mayDropRecording() const;
    clsMCI &mci() const { return *m_MCI; }

private:
    clsVoiceNote *GetVoiceNote(const QString &key) const;
    bool commandSent(void (clsMCI::*command)());

    std::unique_ptr<clsMCI> m_MCI;
    std::map<QString, std::unique_ptr<clsVoiceNote>> m_Notes;
    clsVoiceNote *m_CurrentNote = nullptr;
    clsVoiceNote *m_recordingNote = nullptr;
};
