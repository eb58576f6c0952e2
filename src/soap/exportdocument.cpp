// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/exportdocument.h"

#include "soap/noteeditor.h"

#include "core/commondialogs.h"
#include "core/errortrap.h"
#include "platform/error/spinologerror.h"

void ExportDocumentAs(const NoteEditor &editor, QWidget *parent, const QString &procedure,
    const QString &failureMessage)
{
    const QString objectName = QStringLiteral("frmPatientSOAPNotes");
    ErrorTrap trap(objectName, procedure);
    trap.setMessage(failureMessage);
    trap.run(2, [&] {
        const QString fileName = CommonDialogs::chooseSaveFileName(parent, QStringLiteral("Save As"),
            QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("rtf"));
        if (fileName.isEmpty())
            return;
        if (!editor.SaveToFile(fileName))
            throw SpinologError(ErrorNumber::PermissionDenied,
                QStringLiteral("The file %1 could not be written.").arg(fileName), objectName);
    });
}
