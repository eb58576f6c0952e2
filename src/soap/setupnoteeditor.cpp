// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/setupnoteeditor.h"

#include "soap/noteeditor.h"
#include "soap/richtexthelpers.h"

using namespace Qt::StringLiterals;

// Sets the Tab key's behaviour and the default font, then empties the editor, dropping any content
// it held.
void SetupNoteEditor(NoteEditor &editor)
{
    editor.setTabChangesFocus(false);
    editor.DefaultFont(u"Tahoma"_s, 10);
    TerClearText(editor);
}
