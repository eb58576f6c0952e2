// SPDX-License-Identifier: GPL-2.0-or-later
#include "mainwindowpatientcontrols.h"

#include "core/openpatienttable.h"

#include <QAction>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// A QPointer passed here turns null once its action is destroyed, so a late refresh skips it
// instead of touching freed memory.
void setEnabled(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

} // namespace

void applyOpenPatientCount(const MainWindowPatientControls &controls, int openCount)
{
    const bool open = openCount > 0;
    setEnabled(controls.mnuFileExit, !open);
    if (controls.mnuFileExit) {
        // A greyed Exit says why, in the status bar and on the item itself.
        const QString why
            = open ? u"Close every open patient before leaving the program."_s : QString();
        controls.mnuFileExit->setStatusTip(why);
        // With no patient open the text is empty, and Qt then falls back to the action's own text
        // as the tooltip.
        controls.mnuFileExit->setToolTip(why);
    }
    setEnabled(controls.mnuFileClosePatient, open);
    setEnabled(controls.mnuFileCloseAllPatient, open);
    setEnabled(controls.mnuPatientDocProcessing, open);
    for (const QPointer<QAction> &item : controls.mnuPatientItem) {
        // An item whose text is a lone "-" counts as a separator too.
        if (item && !item->isSeparator() && item->text() != QLatin1String("-"))
            item->setEnabled(open);
    }
    setEnabled(controls.mnuPatientSendMail, open);
    if (controls.cQuaddle)
        controls.cQuaddle->setEnabled(open);
    // The emptiness test matters because calling an empty std::function throws.
    if (!open && controls.setVMPatGroup)
        controls.setVMPatGroup(2);
    if (controls.VMPat)
        controls.VMPat->setVisible(open);
    // Unlike the others, this depends on the limit: at MaxOpenPatients it is disabled, one below
    // it enabled.
    setEnabled(controls.mnuFileNewPatient, openCount < OpenPatientTable::MaxOpenPatients);
}
