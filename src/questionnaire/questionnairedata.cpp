// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairedata.h"

#include "clinical/history/sgvadditemcombo.h"
#include "clinical/history/sgvcheckboxgrid.h"
#include "controls/checklistcatalogue.h"
#include "core/datasession.h"
#include "patient/patientwindow.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/unboundgrid.h"

#include <QComboBox>

namespace QuestionnaireData {

// Gives the questionnaire windows common helpers for record times, catalogue lists and time texts.
// The two set-up functions point a control at the shared owner's list in the public database and
// connect its changes to the window's markDirty, so a window need not connect them itself.
QDateTime createdNow()
{
    const QDateTime now = Clock::now();
    // Subtracts the milliseconds alone: 10:30:15.250 less 250 ms is 10:30:15.000.
    return now.addMSecs(-now.time().msec());
}

void setUpCheckList(
    sgvCheckBoxGrid *list, const QString &type, const QString &caption, PatientWindow *window)
{
    list->setOwnerName(CheckListCatalogue::SharedOwner);
    list->setDatabase(&DataSession::publicDatabase(window->objectName()));
    list->setListType(type);
    // Lists headed by a label of the form keep their caption off.
    if (!caption.isEmpty())
        list->setCaption(caption);
    // Focus given to the list goes on to the grid inside it, where the user works.
    list->setFocusProxy(list->grid());
    QObject::connect(list, &sgvCheckBoxGrid::Change, window, &PatientWindow::markDirty);
}

void setUpAddItemCombo(
    sgvAddItemCombo *combo, const QString &type, const QString &title, PatientWindow *window)
{
    combo->setOwnerName(CheckListCatalogue::SharedOwner);
    combo->setDatabase(&DataSession::publicDatabase(window->objectName()));
    combo->setListType(type);
    combo->setListTitle(title);
    combo->setFocusProxy(combo->combo());
    QObject::connect(combo, &sgvAddItemCombo::Change, window, &PatientWindow::markDirty);
}

QString mediumTime(const QString &text)
{
    // Any text parseDate accepts will do, so a full date and time is reduced to its time part.
    const std::optional<QDateTime> when = Vb::parseDate(text);
    return when ? Vb::format(*when, QStringLiteral("Medium Time")) : QString();
}

} // namespace QuestionnaireData
