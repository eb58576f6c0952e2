// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/setupnoteeditor.h"

#include "soap/noteeditor.h"
#include "soap/richtexthelpers.h"

void SetupNoteEditor(NoteEditor &editor)
{
    editor.setTabChangesFocus(false);
    editor.DefaultFont(QStringLiteral("Tahoma"), 10);
    TerClearText(editor);
}
