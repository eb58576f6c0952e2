// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/txmfile.h"

// The program-wide state of the documents: the page layout every document
// shares, filled from the editor before a ".txm" file is written, applied to
// it after one is read, and set to the new-document values by a new file.
// The program owns one from start-up to shut-down; tests build one around
// each test that opens or writes documents.
class DocumentSession
{
public:
    DocumentSession();
    ~DocumentSession();
    DocumentSession(const DocumentSession &) = delete;
    DocumentSession &operator=(const DocumentSession &) = delete;

    // The one instance, or nullptr.
    static DocumentSession *current();

    TxmFile::PageSetup pageSetup;
};

// The running program's DocumentSession; error 91 from `source` when there
// is none.
DocumentSession &documentSession(const QString &source);
