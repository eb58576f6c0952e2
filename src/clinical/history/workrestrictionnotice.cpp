// SPDX-License-Identifier: GPL-2.0-or-later
#include "workrestrictionnotice.h"

#include "clinical/history/workrestrictionlist.h"
#include "core/commondialogs.h"
#include "patient/soapdata.h"
#include "patient/taggeddata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/system/privatefiles.h"
#include "platform/vb/format.h"
#include "platform/widgets/modaldialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace WorkRestrictionNotice {

namespace {

// Builds a printable letter from a chart's stored work status record and sends it to a printer, a
// preview or a PDF file. build reads the record, splits its tagged text into fields and assembles
// HTML, leaving out sections with nothing to say, and hands the caller a QTextDocument it owns.
// print, preview and savePdf each take that document and set up their own printer, so the letter
// is laid out for the output at hand. Stored text passes through the escaping helper before it
// enters the HTML.
QString escaped(const QString &text)
{
    // Escaping comes first; done the other way round, the inserted br tags would be escaped too
    // and show as text.
    return text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

QString patientName(Db::Database &db, const QString &chart)
{
    Db::Recordset row
        = db.openRecordset(u"SELECT \"First\", \"Last\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { chart });
    if (row.eof())
        return QString();
    const QString name
        = row.value(0).toString().trimmed() + u' ' + row.value(1).toString().trimmed();
    // The outer trim drops the blank left by a missing name: "" and "Smith" join to " Smith" and
    // come back as "Smith".
    return name.trimmed();
}

QString restrictionRows(const QString &text)
{
    QString rows;
    for (const WorkRestrictionEntry &entry : WorkRestrictionList::entriesOf(text)) {
        // An amount of 0 stands for none, so its cell stays empty rather than showing "0".
        const QString amount
            = entry.Amount > 0 ? WorkRestrictionList::amountText(entry.Amount) : QString();
        // The three values go into one arg call, which fills all places in a single pass; with
        // chained calls a "%2" typed in an action would be taken for a place marker.
        rows += u"<tr><td>%1</td><td>%2</td><td>%3</td></tr>"_s.arg(
            escaped(entry.Action), escaped(amount), escaped(entry.Units));
    }
    return rows;
}

} // namespace

QString disabilityPeriod(const QString &from, const QString &thru)
{
    if (from.isEmpty())
        return thru.isEmpty() ? QString() : u"through "_s + thru;
    if (thru.isEmpty())
        return u"from "_s + from;
    return u"from "_s + from + u" through "_s + thru;
}

std::unique_ptr<QTextDocument> build(Db::Database &db, const QString &chart)
{
    // Only the first row is used, so the letter depends on the order in which GetSoapData returns
    // the records.
    Db::Recordset rows = SoapData::GetSoapData(db, chart, u"WORK"_s);
    if (rows.eof())
        return nullptr;
    const TaggedData record = TaggedData::parse(rows.value(u"Data"_s).toString());

    QString html = u"<h2 align=\"center\">%1</h2>"_s.arg(QLatin1String(ReportName));
    html += u"<p>Date: %1</p>"_s.arg(escaped(Vb::format(Clock::now(), u"Long Date"_s)));
    html += u"<p>Patient: %1 (%2)</p>"_s.arg(escaped(patientName(db, chart)), escaped(chart));

    const struct
    {
        const char *label;
        QString text;
    } lines[] = {
        { "Total disability", disabilityPeriod(record.value(u"1"_s), record.value(u"2"_s)) },
        { "Partial disability", disabilityPeriod(record.value(u"3"_s), record.value(u"4"_s)) },
        { "Return to work", record.value(u"5"_s) },
        { "Revised disability through", record.value(u"6"_s) },
        { "Work status", record.value(u"7"_s) },
    };
    // The array's order is the letter's order, and a line whose field is empty is skipped together
    // with its label.
    for (const auto &line : lines) {
        if (!line.text.isEmpty())
            html += u"<p>%1: %2</p>"_s.arg(QLatin1String(line.label), escaped(line.text));
    }
    const QString restrictions = restrictionRows(record.value(u"8"_s));
    // No rows come back when the record names no restriction, and then the heading and the table
    // are left out as well.
    if (!restrictions.isEmpty()) {
        html += u"<p>Work restrictions:</p><table border=\"1\" cellpadding=\"4\" "
                "cellspacing=\"0\"><tr><th>Restriction</th><th>Amount</th>"
                "<th>Units</th></tr>"_s
            + restrictions + u"</table>"_s;
    }
    const QString typed = record.value(u"9"_s);
    if (!typed.isEmpty())
        html += u"<p>%1</p>"_s.arg(escaped(typed));
    html += u"<p><br><br>______________________________<br>Provider's signature</p>"_s;

    auto notice = std::make_unique<QTextDocument>();
    notice->setHtml(html);
    return notice;
}

bool print(QTextDocument &notice, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QLatin1String(ReportName));
    if (!CommonDialogs::choosePrinter(printer, parent))
        return false;
    notice.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

void preview(QTextDocument &notice, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    CommonDialogs::applyPrinterSetup(printer);
    printer.setDocName(QLatin1String(ReportName));
    ModalDialog<QPrintPreviewDialog> dialog(&printer, parent);
    dialog->setWindowTitle(QLatin1String(ReportName));
    // The dialog may ask for the pages more than once, so each request prints the whole letter
    // anew. The document is captured by reference and must live until exec returns.
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
        [&notice](QPrinter *target) {
            // This has to precede the print call, which is what writes to the target.
            CommonDialogs::keepPrintFilePrivate(*target);
            notice.print(target);
        });
    dialog.exec();
}

bool savePdf(QTextDocument &notice, const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    CommonDialogs::applyPrinterSetup(printer);
    printer.setDocName(QLatin1String(ReportName));
    // Set after the printer setup is applied, so that the PDF format has the last word.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An exported report is the owner's alone, like the data.
    PrivateFiles::prepareFile(fileName);
    printer.setOutputFileName(fileName);
    notice.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

} // namespace WorkRestrictionNotice
