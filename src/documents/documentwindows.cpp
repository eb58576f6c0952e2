// SPDX-License-Identifier: GPL-2.0-or-later
#include "documentwindows.h"

#include "documents/frmdocumentprocessing.h"
#include "patient/officewindows.h"

void registerDocumentWindows(OfficeWindows &windows)
{
    OfficeWindowKind processing;
    processing.key = DocumentProcessingKey;
    processing.factory
        = []() -> std::unique_ptr<QWidget> { return std::make_unique<frmDocumentProcessing>(); };
    windows.registerKind(std::move(processing));
}
