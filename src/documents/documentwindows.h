// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class OfficeWindows;

// The office-window key of document processing.
inline const QString DocumentProcessingKey = QStringLiteral("DocumentProcessing");

// Registers the documents folder's office window: document processing,
// letters merged with the current patient, made on first use and gone when
// closed.
void registerDocumentWindows(OfficeWindows &windows);
