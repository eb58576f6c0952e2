// SPDX-License-Identifier: GPL-2.0-or-later
#include "reportdocument.h"

#include "core/commondialogs.h"
#include "platform/system/privatefiles.h"
#include "platform/widgets/modaldialog.h"
#include "platform/widgets/nullabledateedit.h"

#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Turns a table of strings into a rich-text document and takes it to a print preview or a PDF
// file, and separately asks the user for a report's day. The document's title metadata links the
// two halves: it is set while building and becomes the print job's name in preparePrinter(), which
// both outputs share. The caller owns the document and must keep it alive while an output function
// runs.
std::unique_ptr<QTextDocument> buildReportDocument(const ReportTable &report)
{
    QString html = u"<html><body>"_s;
    // Texts are escaped before they enter the markup, so a cell such as "a<b" prints as typed
    // instead of being read as a tag.
    html += u"<h2>%1</h2>"_s.arg(report.title.toHtmlEscaped());
    // The pre-wrap style keeps runs of spaces, which HTML would otherwise fold into one; the "  -
    // " separators of a report's subtitle depend on it.
    if (!report.subtitle.isEmpty())
        html += u"<p style=\"white-space: pre-wrap\">%1</p>"_s.arg(report.subtitle.toHtmlEscaped());
    // Without rows the captions are left out too, and only the empty text follows the heading.
    if (report.rows.isEmpty()) {
        html += u"<p>%1</p>"_s.arg(report.emptyText.toHtmlEscaped());
    } else {
        html += u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>"_s;
        for (const QString &caption : report.captions)
            html += u"<th align=\"left\">%1</th>"_s.arg(caption.toHtmlEscaped());
        html += u"</tr>"_s;
        for (const QStringList &row : report.rows) {
            html += u"<tr>"_s;
            // Cells are written as they come, with no padding, so a row needs as many cells as
            // there are captions to line up.
            for (const QString &cell : row)
                html += u"<td>%1</td>"_s.arg(cell.toHtmlEscaped());
            html += u"</tr>"_s;
        }
        html += u"</table>"_s;
    }
    html += u"</body></html>"_s;
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    // Unescaped, because metadata is plain text and not markup.
    document->setMetaInformation(QTextDocument::DocumentTitle, report.title);
    return document;
}

namespace {

// Portrait is set after the shared printer setup, so reports print upright whatever orientation
// that setup chose.
void preparePrinter(QPrinter &printer, const QTextDocument &document)
{
    CommonDialogs::applyPrinterSetup(printer);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
}

} // namespace

void previewReport(QTextDocument &document, const QString &title, QWidget *owner)
{
    // Declared before the dialog, which holds a pointer to it, so that it is destroyed after the
    // dialog.
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    ModalDialog<QPrintPreviewDialog> preview(&printer, owner);
    preview->setObjectName(u"dlgReportPreview"_s);
    preview->setWindowTitle(title);
    // Emitted whenever the preview needs its pages, and again for the actual printing, so the
    // document is laid out anew for the printer it is given. Capturing the document by reference
    // works because exec() returns only after the dialog has closed.
    QObject::connect(preview.get(), &QPrintPreviewDialog::paintRequested, preview.get(),
        [&document](QPrinter *target) {
            CommonDialogs::keepPrintFilePrivate(*target);
            document.print(target);
        });
    preview->resize(900, 700);
    preview.exec();
}

bool printReportToPdf(QTextDocument &document, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    // Set explicitly so that a path without a .pdf suffix also yields a PDF.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An exported report is the owner's alone, like the data.
    PrivateFiles::prepareFile(path);
    printer.setOutputFileName(path);
    document.print(&printer);
    // QTextDocument::print() returns nothing, so the printer's state is what tells a failure.
    return printer.printerState() != QPrinter::Error;
}

// The date goes in as the starting value and is overwritten only on acceptance; after a cancel it
// is unchanged.
bool askReportDate(QWidget *owner, const QString &title, QDate &date)
{
    ModalDialog<QDialog> run(owner);
    QDialog *dialog = run.get();
    dialog->setObjectName(u"dlgReportDate"_s);
    dialog->setWindowTitle(title);
    auto *day = new NullableDateEdit(dialog);
    day->setObjectName(u"txtReportDate"_s);
    // The report is always of a day.
    day->setNullable(false);
    day->setValue(QDateTime(date, QTime(0, 0)));
    auto *label = new QLabel(u"&Date:"_s, dialog);
    label->setBuddy(day);
    auto *form = new QFormLayout;
    form->addRow(label, day);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // A date the picker refused is mended before the report is made, not
    // replaced by the one it held: the refusal, once the focus has moved,
    // brings the focus back with the text as typed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, day] {
        // Waits for one turn of the event loop, so that a focus change caused by pressing OK is
        // settled before the check. The dialog as context drops the call if the dialog is gone by
        // then.
        QTimer::singleShot(0, dialog, [dialog, day] {
            // Accepts when the focus is elsewhere or the text equals the held date. With
            // 03/05/2024 held and "03/45/2024" typed, the field has the focus back and the texts
            // differ, so the dialog stays open; pressing Enter in an unchanged field still passes.
            if (!day->hasFocus() || day->text() == day->date().toString(u"MM/dd/yyyy"_s))
                dialog->accept();
        });
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *frame = new QVBoxLayout(dialog);
    frame->addLayout(form);
    frame->addWidget(buttons);
    if (run.exec() != ModalResult::Accepted)
        return false;
    date = day->date();
    return true;
}
