// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "documents/clsdocument.h"
#include "documents/documenteditor.h"

#include "controls/frmprocessing.h"
#include "core/commondialogs.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTimer>

using namespace Qt::StringLiterals;

// Printing a document: the pages chosen in the print dialog, a cancelled
// dialog, Cancel in the progress window, and the pages printed into a larger
// job; the output is a PDF file whose pages pdfinfo counts.
class tst_DocumentPrint : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. A skip here skips all the tests of the class, which is why
    // none of them looks for pdfinfo again.
    void initTestCase();
    void pageRange_data();
    void pageRange();
    void cancelledDialogPrintsNothing();
    void cancelAfterTheFirstPageAbortsTheJob();
    void progressWindowStaysWhenAsked();
    void compositeJob_data();
    void compositeJob();
};

namespace {

// The number of pages pdfinfo reads in the file; -1 when it cannot.
int pdfPages(const QString &path)
{
    QProcess info;
    info.start(u"pdfinfo"_s, { path });
    // A missing or unreadable file makes pdfinfo end with an error, so the caller compares -1 with
    // its page count and fails instead of reading an empty output.
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    // A line such as "Pages:   5" matches with 5 as the captured number, whatever the width of the
    // gap.
    const QRegularExpressionMatch pages
        = QRegularExpression(u"Pages:\\s+(\\d+)"_s)
              .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// A document of `pages` pages, each a paragraph that starts a new page.
struct PagedLetter
{
    DocumentEditor editor;
    clsDocument document;
    QTemporaryDir dir;

    explicit PagedLetter(int pages)
    {
        document.SetTextControl(&editor);
        document.setName(u"letter.txm"_s);
        QTextCursor cursor(editor.document());
        // The first page uses the paragraph an empty document already has. Each later one inserts
        // a paragraph with a break before it, so three pages take two breaks.
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) {
                QTextBlockFormat format;
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.insertBlock(format);
            }
            cursor.insertText(u"Page "_s + QString::number(page));
        }
    }
    QString pdf() const { return dir.filePath(u"printed.pdf"_s); }
    // The print dialog answered: to the PDF file, the pages from `from` to
    // `to` (0: all of them); false cancels it.
    void answerPrintDialog(bool print, int from = 0, int to = 0)
    {
        const QString file = pdf();
        // The function is kept and called later, when the document prints, so it holds copies of
        // the path and the arguments. With from at 0 the printer's page range is left untouched,
        // which prints all pages.
        CommonDialogs::setPrinterChooser([=](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return print;
        });
    }
};

} // namespace

void tst_DocumentPrint::initTestCase()
{
    if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
}

void tst_DocumentPrint::pageRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    // Both ends of the range are printed: 2 to 3 gives two pages, and 5 to 5 gives one.
    QTest::newRow("pages 2 to 3") << 2 << 3 << 2;
    QTest::newRow("every page") << 0 << 0 << 5;
    QTest::newRow("the last page") << 5 << 5 << 1;
}

void tst_DocumentPrint::pageRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    PagedLetter letter(5);
    // Makes sure the letter really has five pages, as the counts in the table mean nothing
    // otherwise.
    QCOMPARE(letter.editor.pageCount(), 5);
    letter.answerPrintDialog(true, from, to);
    QVERIFY(letter.document.PrintFile());
    QCOMPARE(pdfPages(letter.pdf()), pages);
    QVERIFY(!letter.document.progressWindow());
    QVERIFY(test.prompts().isEmpty());
}

void tst_DocumentPrint::cancelledDialogPrintsNothing()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    PagedLetter letter(2);
    letter.answerPrintDialog(false);
    // These are the arguments with which progressWindowStaysWhenAsked() finds the window still
    // there; after a cancelled dialog there must be none.
    QVERIFY(!letter.document.PrintFile(true, false, true));
    QVERIFY(!QFile::exists(letter.pdf()));
    QVERIFY(!letter.document.progressWindow());
    QVERIFY(test.prompts().isEmpty());
}

void tst_DocumentPrint::cancelAfterTheFirstPageAbortsTheJob()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    PagedLetter letter(5);
    letter.answerPrintDialog(true);
    QStringList pagesSeen;
    // Cancel is pressed while the first page prints.
    QTimer presser;
    // PrintFile() does not return until the job ends, so the timer fires only when events are
    // handled during printing. It finds the progress window by polling, notes each new status text
    // once, and presses Cancel as soon as "Page 1" shows.
    connect(&presser, &QTimer::timeout, this, [&] {
        frmProcessing *progress = letter.document.progressWindow();
        if (!progress)
            return;
        const QString status = progress->findChild<QLabel *>(u"cLabel_1"_s)->text();
        if (!status.isEmpty() && (pagesSeen.isEmpty() || pagesSeen.last() != status))
            pagesSeen.append(status);
        if (status == u"Page 1"_s)
            progress->findChild<QPushButton *>(u"cButton_0"_s)->click();
    });
    presser.start(0);
    // The progress window goes although it was to stay loaded.
    QVERIFY(!letter.document.PrintFile(true, false, true));
    presser.stop();
    // A second entry would mean that the job went on to another page after Cancel.
    QCOMPARE(pagesSeen, QStringList { u"Page 1"_s });
    QVERIFY(!letter.document.progressWindow());
    QVERIFY2(!QFile::exists(letter.pdf()), "the partial PDF file was removed");
    QVERIFY(test.prompts().isEmpty());
}

void tst_DocumentPrint::progressWindowStaysWhenAsked()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    PagedLetter letter(1);
    // The progress window shows this name and not the document's own, letter.txm.
    letter.document.PrintFileName = u"Letter to Dr. Vale"_s;
    letter.answerPrintDialog(true);
    QVERIFY(letter.document.PrintFile(true, false, true));
    frmProcessing *progress = letter.document.progressWindow();
    QVERIFY(progress);
    QCOMPARE(progress->findChild<QLabel *>(u"cLabel_0"_s)->text(), u"Letter to Dr. Vale"_s);
    QCOMPARE(pdfPages(letter.pdf()), 1);
}

void tst_DocumentPrint::compositeJob_data()
{
    QTest::addColumn<bool>("newPageAfter");
    QTest::addColumn<int>("pages");
    // The cover takes sheet 1 and the two pages of the letter take sheets 2 and 3. With no break
    // after them, the first page printed at the end is drawn on sheet 3, which leaves three. With
    // a break after each page that last drawing lands on a fresh sheet 4.
    QTest::newRow("breaks before the pages") << false << 3;
    QTest::newRow("breaks after the pages") << true << 4;
}

void tst_DocumentPrint::compositeJob()
{
    QFETCH(bool, newPageAfter);
    QFETCH(int, pages);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    PagedLetter letter(2);
    PagedLetter cover(1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(letter.pdf());
    // Set before the painter opens the job, so that the first sheet already has the layout of the
    // letter.
    printer.setPageLayout(letter.editor.pageLayout());
    QPainter painter(&printer);
    cover.document.PrintComposite(painter); // one page, then the letter on its own sheets
    printer.newPage();
    letter.document.PrintComposite(painter, newPageAfter);
    letter.document.PrintCompositeFirstPage(painter); // after the job's breaks
    // Finishes the PDF file, which pdfinfo could not read as a whole while the job is open.
    painter.end();
    QCOMPARE(pdfPages(letter.pdf()), pages);
}

QTEST_MAIN(tst_DocumentPrint)
#include "tst_documentprint.moc"
