// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/exportdocument.h"

#include "soap/noteeditor.h"

#include "core/commondialogs.h"
#include "core/errortrap.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

// Runs the file dialog and the write as one step of an ErrorTrap, and turns a write that reports
// false into a SpinologError so that it is reported like other failures.
void ExportDocumentAs(const NoteEditor &editor, QWidget *parent, const QString &procedure,
    const QString &failureMessage)
{
    const QString objectName = u"frmPatientSOAPNotes"_s;
    ErrorTrap trap(objectName, procedure);
    trap.setMessage(failureMessage);
    trap.run(2, [&] {
        const QString fileName = CommonDialogs::chooseSaveFileName(
            parent, u"Save As"_s, u"Rich Text Format (*.rtf)"_s, u"rtf"_s);
        // No name means the dialog was cancelled; that ends the step without an error.
        if (fileName.isEmpty())
            return;
        if (!editor.SaveToFile(fileName))
            throw SpinologError(ErrorNumber::PermissionDenied,
                u"The file %1 could not be written."_s.arg(fileName), objectName);
    });
}
