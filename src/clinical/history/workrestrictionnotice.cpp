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

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace WorkRestrictionNotice {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

QString patientName(Db::Database &db, const QString &chart)
{
    Db::Recordset row = db.openRecordset(
        QStringLiteral("SELECT \"First\", \"Last\" FROM \"SG_DP\" WHERE \"Chart\" = ?"),
        Db::RecordsetType::Snapshot, { chart });
    if (row.eof())
        return QString();
    const QString name
        = row.value(0).toString().trimmed() + u' ' + row.value(1).toString().trimmed();
    return name.trimmed();
}

QString restrictionRows(const QString &text)
{
    QString rows;
    for (const WorkRestrictionEntry &entry : WorkRestrictionList::entriesOf(text)) {
        const QString amount
            = entry.Amount > 0 ? WorkRestrictionList::amountText(entry.Amount) : QString();
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(escaped(entry.Action), escaped(amount), escaped(entry.Units));
    }
    return rows;
}

} // namespace

QString disabilityPeriod(const QString &from, const QString &thru)
{
    if (from.isEmpty())
        return thru.isEmpty() ? QString() : QStringLiteral("through ") + thru;
    if (thru.isEmpty())
        return QStringLiteral("from ") + from;
    return QStringLiteral("from ") + from + QStringLiteral(" through ") + thru;
}

std::unique_ptr<QTextDocument> build(Db::Database &db, const QString &chart)
{
    Db::Recordset rows = SoapData::GetSoapData(db, chart, QStringLiteral("WORK"));
    if (rows.eof())
        return nullptr;
    const TaggedData record = TaggedData::parse(rows.value(QStringLiteral("Data")).toString());

    QString html = QStringLiteral("<h2 align=\"center\">%1</h2>").arg(QLatin1String(ReportName));
    html += QStringLiteral("<p>Date: %1</p>")
                .arg(escaped(Vb::format(Clock::now(), QStringLiteral("Long Date"))));
    html += QStringLiteral("<p>Patient: %1 (%2)</p>")
                .arg(escaped(patientName(db, chart)), escaped(chart));

    const struct
    {
        const char *label;
        QString text;
    } lines[] = {
        { "Total disability",
            disabilityPeriod(
                record.value(QStringLiteral("1")), record.value(QStringLiteral("2"))) },
        { "Partial disability",
            disabilityPeriod(
                record.value(QStringLiteral("3")), record.value(QStringLiteral("4"))) },
        { "Return to work", record.value(QStringLiteral("5")) },
        { "Revised disability through", record.value(QStringLiteral("6")) },
        { "Work status", record.value(QStringLiteral("7")) },
    };
    for (const auto &line : lines) {
        if (!line.text.isEmpty())
            html += QStringLiteral("<p>%1: %2</p>")
                        .arg(QLatin1String(line.label), escaped(line.text));
    }
    const QString restrictions = restrictionRows(record.value(QStringLiteral("8")));
    if (!restrictions.isEmpty()) {
        html += QStringLiteral("<p>Work restrictions:</p><table border=\"1\" cellpadding=\"4\" "
                               "cellspacing=\"0\"><tr><th>Restriction</th><th>Amount</th>"
                               "<th>Units</th></tr>")
            + restrictions + QStringLiteral("</table>");
    }
    const QString typed = record.value(QStringLiteral("9"));
    if (!typed.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(escaped(typed));
    html += QStringLiteral("<p><br><br>______________________________<br>Provider's signature</p>");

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
    printer.setDocName(QLatin1String(ReportName));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QLatin1String(ReportName));
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&notice](QPrinter *target) {
            CommonDialogs::keepPrintFilePrivate(*target);
            notice.print(target);
        });
    dialog.exec();
}

bool savePdf(QTextDocument &notice, const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QLatin1String(ReportName));
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An exported report is the owner's alone, like the data.
    PrivateFiles::prepareFile(fileName);
    printer.setOutputFileName(fileName);
    notice.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

} // namespace WorkRestrictionNotice
