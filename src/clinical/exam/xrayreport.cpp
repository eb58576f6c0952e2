// SPDX-License-Identifier: GPL-2.0-or-later
#include "xrayreport.h"

#include "core/commondialogs.h"
#include "platform/clock/clock.h"
#include "platform/system/privatefiles.h"

#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

// Lays out the report as a rich text document with a title, a borderless table of facts and two
// text sections, and sends it to a printer or a PDF file. document() is the one layout for both:
// print() and writePdf() each prepare a QPrinter and pass it to printOn().
QTextCharFormat heading(int pointSize)
{
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontWeight(QFont::Bold);
    return format;
}

} // namespace

XrayReport::XrayReport(Data data)
    : m_data(std::move(data))
{ }

XrayReport::~XrayReport() = default;

std::unique_ptr<QTextDocument> XrayReport::document() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setMetaInformation(QTextDocument::DocumentTitle, title());
    QFont body = document->defaultFont();
    body.setPointSize(11);
    document->setDefaultFont(body);

    QTextCursor cursor(document.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setBottomMargin(12);
    cursor.setBlockFormat(centred);
    cursor.insertText(title(), heading(16));

    QTextTableFormat grid;
    grid.setBorder(0);
    grid.setCellPadding(2);
    const QList<QPair<QString, QString>> facts {
        { u"Patient:"_s, m_data.patientName + u" ("_s + m_data.chart + u')' },
        { u"Studies:"_s, m_data.dates },
        { u"Printed:"_s,
            QLocale(QLocale::English, QLocale::UnitedStates)
                    .toString(Clock::today(), u"MMM d, yyyy"_s)
                + (m_data.userName.isEmpty() ? QString() : u" by "_s + m_data.userName) },
    };
    // Starts a paragraph with plain format, so the title's centring and margin do not carry on.
    cursor.insertBlock(QTextBlockFormat());
    QTextTable *table = cursor.insertTable(int(facts.size()), 2, grid);
    for (int row = 0; row < facts.size(); ++row) {
        table->cellAt(row, 0).firstCursorPosition().insertText(facts.at(row).first, heading(11));
        table->cellAt(row, 1).firstCursorPosition().insertText(facts.at(row).second);
    }
    // insertTable leaves the cursor in the first cell; without this move the sections would be
    // written inside the table.
    cursor.movePosition(QTextCursor::End);

    QTextBlockFormat section;
    section.setTopMargin(14);
    section.setBottomMargin(4);
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignJustify);
    const auto addSection = [&](const QString &name, const QString &text) {
        cursor.insertBlock(section);
        cursor.insertText(name, heading(12));
        // The empty character format ends the bold heading style, which the text would otherwise
        // inherit.
        cursor.insertBlock(paragraph, QTextCharFormat());
        // Trimming drops the two blanks that follow the last sentence's stop.
        cursor.insertText(text.trimmed());
    };
    addSection(u"Findings"_s, m_data.findings);
    addSection(u"Summary"_s, m_data.summary);
    return document;
}

void XrayReport::printOn(QPrinter &printer) const
{
    printer.setDocName(title());
    // The temporary document lives until the end of this statement, and print() has finished with
    // it by then.
    document()->print(&printer);
}

bool XrayReport::print(QWidget *parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title());
    // Cancelling leaves before anything is laid out. The result tells only whether a printer was
    // chosen.
    if (!CommonDialogs::choosePrinter(printer, parent))
        return false;
    printOn(printer);
    return true;
}

bool XrayReport::writePdf(const QString &fileName) const
{
    QPrinter printer(QPrinter::HighResolution);
    CommonDialogs::applyPrinterSetup(printer);
    // Set after the general printer setup, so that the PDF format has the last word.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An exported report is the owner's alone, like the data.
    PrivateFiles::prepareFile(fileName);
    printer.setOutputFileName(fileName);
    printOn(printer);
    // Printing returns no result, so success is judged by the file: a missing file and an empty
    // one both have size 0.
    return QFileInfo(fileName).size() > 0;
}
