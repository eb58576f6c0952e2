// SPDX-License-Identifier: GPL-2.0-or-later
#include "soapedititems.h"

#include "soap/frmpatientsoapnotes.h"

void SOAPMainItemHandler(QWidget *window, int Index)
{
    // The window itself, or the note window around the editor that asked.
    frmPatientSOAPNotes *notes = nullptr;
    for (QWidget *each = window; each && !notes; each = each->parentWidget())
        notes = qobject_cast<frmPatientSOAPNotes *>(each);
    // The control that showed the menu, or the window's focused one.
    const QWidget *control = window != notes ? window : notes ? notes->focusWidget() : nullptr;
    if (!notes || !control)
        return;
    switch (Index) {
    case 0:
        notes->Undo();
        break;
    case 2:
        notes->Redo();
        break;
    case 4:
        notes->Cut();
        break;
    case 5:
        notes->Copy();
        break;
    case 6:
        notes->Paste();
        break;
    case 8:
        notes->SelectAll();
        break;
    case 10:
        notes->FittedView();
        break;
    default:
        break;
    }
}
