// SPDX-License-Identifier: GPL-2.0-or-later
#include "documentwindows.h"

#include "documents/frmdictate.h"
#include "documents/frmdocumentprocessing.h"
#include "patient/officewindows.h"

// Describes each document window by a key and a factory and hands the description over.
// Registering builds no widget, as that is left to the factory. Each description is moved away, so
// it must be complete before registerKind.
void registerDocumentWindows(OfficeWindows &windows)
{
    OfficeWindowKind processing;
    processing.key = DocumentProcessingKey;
    processing.factory
        = []() -> std::unique_ptr<QWidget> { return std::make_unique<frmDocumentProcessing>(); };
    windows.registerKind(std::move(processing));

    OfficeWindowKind transcription;
    transcription.key = TranscriptionKey;
    transcription.ownWindow = true;
    transcription.factory
        = []() -> std::unique_ptr<QWidget> { return std::make_unique<frmDictate>(); };
    windows.registerKind(std::move(transcription));
}
