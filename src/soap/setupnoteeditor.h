// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class NoteEditor;

// The set-up shared by the SOAP note window's three note editors: 10-point
// Tahoma for text without a font of its own, the Tab key kept in the note,
// and a clean start (empty, nothing to undo).
void SetupNoteEditor(NoteEditor &editor);
