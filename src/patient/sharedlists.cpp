// SPDX-License-Identifier: GPL-2.0-or-later
#include "sharedlists.h"

#include "controls/checklistcatalogue.h"
#include "controls/sgvadditemcombo.h"
#include "controls/sgvcheckboxgrid.h"
#include "core/datasession.h"
#include "patient/patientwindow.h"
#include "platform/widgets/unboundgrid.h"

#include <QComboBox>

namespace SharedLists {

// Ties a list control to the catalogue's shared lists. Both functions first set the owner, the
// public database found by the window's object name, and the list type, then the heading and
// focus, and last connect Change to the window's markModified.
void setUpCheckList(
    sgvCheckBoxGrid *list, const QString &type, const QString &caption, PatientWindow *window)
{
    list->setOwnerName(CheckListCatalogue::SharedOwner);
    list->setDatabase(&DataSession::publicDatabase(window->objectName()));
    list->setListType(type);
    // Lists headed by a label of the form keep their caption off.
    if (!caption.isEmpty())
        list->setCaption(caption);
    // setFocus on the list lands in its inner grid.
    list->setFocusProxy(list->grid());
    // Each call connects again: setting up the same list twice would run markModified twice per
    // change.
    QObject::connect(list, &sgvCheckBoxGrid::Change, window, &PatientWindow::markModified);
}

void setUpAddItemCombo(
    sgvAddItemCombo *combo, const QString &type, const QString &title, PatientWindow *window)
{
    combo->setOwnerName(CheckListCatalogue::SharedOwner);
    combo->setDatabase(&DataSession::publicDatabase(window->objectName()));
    combo->setListType(type);
    combo->setListTitle(title);
    combo->setFocusProxy(combo->combo());
    QObject::connect(combo, &sgvAddItemCombo::Change, window, &PatientWindow::markModified);
}

} // namespace SharedLists
