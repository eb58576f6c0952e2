// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class OfficeWindows;

// The office-window keys of document processing and of the voice-note
// transcription window.
inline const QString DocumentProcessingKey = QStringLiteral("DocumentProcessing");
inline const QString TranscriptionKey = QStringLiteral("Dictate");

// Registers the documents folder's office windows: document processing,
// letters merged with the current patient, made on first use and gone when
// closed; the voice-note transcription window, a window of its own made on
// first use and kept, hidden when closed, for the rest of the session.
void registerDocumentWindows(OfficeWindows &windows);
