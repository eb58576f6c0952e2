// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// One note record of the voice-note recorder: the patient's (keyed by the
// chart) or the personal one (the empty key).
class clsVoiceNote
{
public:
    QString sChart; // the key, written to the row's Chart
    QString sTitle; // the row's title; empty
    QString sCategory; // kept, never read or written
    bool bTranscribe = true; // the row's Transcribe flag
    QString sFileName; // file name (no folder) of the last saved recording
    bool bHasNote = false; // a recording may be played, positioned and saved
    QString sPatient; // the row's Patient text, fixed when the record is made
};
