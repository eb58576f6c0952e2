// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class PatientWindow;
class sgvAddItemCombo;
class sgvCheckBoxGrid;

// The catalogue's shared lists as the patient windows set them up: over the
// public database of the window's workstation, owned by the shared owner,
// every change an edit of the window's first record.
namespace SharedLists {

// A check list over the catalogue type, headed by the caption (none: a label
// of the form heads it).
void setUpCheckList(
    sgvCheckBoxGrid *list, const QString &type, const QString &caption, PatientWindow *window);
// An extendable combo over the catalogue type, named for its editor.
void setUpAddItemCombo(
    sgvAddItemCombo *combo, const QString &type, const QString &title, PatientWindow *window);

} // namespace SharedLists
