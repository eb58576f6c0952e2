// SPDX-License-Identifier: GPL-2.0-or-later
#include "listeditorlibrary.h"

// Anchors the interface's vtable here through its out-of-line virtual destructor.
ListEditorLibrary::~ListEditorLibrary() = default;
