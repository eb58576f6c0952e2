// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class NoteEditor;
class QWidget;

// Asks for a file name and writes the editor's document there as RTF, its
// unsaved changes included. A cancelled dialog does nothing; a failure is
// reported under the procedure's name with the message.
void ExportDocumentAs(const NoteEditor &editor, QWidget *parent, const QString &procedure,
    const QString &failureMessage);
