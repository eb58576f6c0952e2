// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/printpreviousnote.h"

#include "soap/inkconverter.h"
#include "soap/mergefields.h"
#include "soap/noteprinting.h"
#include "soap/previousnotes.h"

#include "core/clssgdatabase.h"
#include "core/commondialogs.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "documents/frmpatientprintsoap.h"
#include "documents/frmrichtext.h"
#include "patient/clspatient.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/modaldialog.h"

#include <QDir>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// Gathers the stored notes chosen in the options dialog into one text, merges it into the clinic's
// note template, and prints the result or shows it. The converter is checked first, as the notes
// cannot be collected without it. After that the steps depend on each other: the dialog supplies
// the keys and header choice, these yield the text and merge fields, and both fill the document
// inside the preview window. That window is used even for direct printing, since it holds the
// document and does the printing.
void PrintPreviousNote(
    clsPatient &patient, InkConverter &converter, frmPatientPrintSOAP &options, QWidget *parent)
{
    if (!converter.isAvailable()) {
        MsgBox(u"Microsoft ActiveSync is required for note printing.  It is "
               "installed with the handheld's desktop software."_s);
        return;
    }
    ErrorTrap trap(u"frmPatientSOAPNotes"_s, u"PrintPreviousNote"_s);
    trap.setMessage(u"Unable to print SOAP notes."_s);
    // The source and chart are set before the dialog opens, so that its list offers this patient's
    // stored notes.
    trap.run(1, [&] {
        options.iType = int(NotePrinting::NoteSource::StoredNotes);
        options.setChart(patient.Chart());
    });
    // Print and Preview accept the dialog; Cancel, Esc and its close box do not.
    if (execModal(options) != ModalResult::Accepted || !options.OK())
        return;

    Db::Database &db = DataSession::publicDatabase(u"frmPatientSOAPNotes"_s);
    NotePrinting::HeaderChoice choice;
    choice.dateStamp = options.dateStamp();
    choice.usFormat = options.usDateFormat();
    choice.timeStamp = options.timeStamp();
    QByteArray collected;
    MergeFields::List fields;
    // The notes and the fields are gathered in one step: if either fails, the function returns
    // before the template is touched.
    if (!trap.run(2, [&] {
            WaitCursor busy;
            collected = NotePrinting::CollectNotes(
                db, converter, options.selectedKeys(), NotePrinting::HeaderFormat(choice));
            fields = MergeFields::BuildMergeFieldList(patient, db);
            QList<QDateTime> dates;
            // The notes are read again just for their dates; one without a date adds nothing to
            // the list.
            for (const qint64 uid : options.selectedKeys()) {
                const QVariant date = PreviousNotes::Read(db, uid).noteDate;
                if (!date.isNull())
                    dates.append(date.toDateTime());
            }
            Db::Recordset provider
                = db.openRecordset(u"SELECT \"Name\" FROM \"tblProvider\" WHERE \"ID\" = ?"_s,
                    Db::RecordsetType::Snapshot, { patient.ProviderID() });
            // A provider who is not found gives an empty name, and the printing goes on.
            NotePrinting::AddNoteFields(
                fields, dates, provider.eof() ? QString() : provider.value(0).toString().trimmed());
        }))
        return;

    const QString folder = dataSession().gDBEnvironment->DocumentPath();
    const QString templateFile
        = QDir(folder).filePath(QString::fromUtf16(NotePrinting::NoteTemplateName));
    // Called before the merge, which expects the template in the document folder; a merge that
    // still fails is told with the file's full path.
    NotePrinting::InstallNoteTemplate(folder);
    ModalDialog<frmRichText> preview(parent);
    QTextDocument pageHeader;
    if (!NotePrinting::MergeIntoTemplate(
            *preview->Toc1()->document(), templateFile, collected, fields, &pageHeader)) {
        MsgBox(u"Unable to locate file or error opening file named:  \r\n\r\n"_s
                + QDir::toNativeSeparators(templateFile),
            MsgBoxStyle::Exclamation, u"Spinolog"_s);
        return;
    }
    // Every page names the patient.
    preview->setPageHeader(pageHeader);
    if (!options.Preview()) {
        preview->PrintDocument();
        return;
    }
    // The patient is needed for the window alone, so it is set after the direct-print branch has
    // returned.
    preview->SetPatient(patient);
    preview.exec();
}
