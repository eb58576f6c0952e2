// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "documents/clsdocument.h"
#include "documents/documenteditor.h"
#include "documents/frmrichtext.h"

#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "platform/richtext/rtfreader.h"
#include "platform/settings/settings.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// The print preview window: the proposed file name, exporting to RTF (read
// back as another reader would), the folder the next export starts in, and
// the paper its prints start on.
class tst_frmRichText : public QObject
{
    Q_OBJECT

private slots:
    void proposedFileName_data();
    void proposedFileName();
    void exportWritesTheDocumentAndRemembersTheFolder();
    void cancelledExportKeepsTheWindow();
    void printsStartOnTheDefaultPaper_data();
    void printsStartOnTheDefaultPaper();
};

void tst_frmRichText::proposedFileName_data()
{
    QTest::addColumn<QString>("mi");
    QTest::addColumn<QString>("name");
    QTest::newRow("with middle initial") << u"R"_s << u"Ostrander, Lydia R [2024-00001].rtf"_s;
    // A null initial drops only the letter. The blank before it and the blank before the bracket
    // both stay, which gives the two blanks in the expected name.
    QTest::newRow("without: two blanks") << QString() << u"Ostrander, Lydia  [2024-00001].rtf"_s;
}

void tst_frmRichText::proposedFileName()
{
    QFETCH(QString, mi);
    QFETCH(QString, name);
    QCOMPARE(frmRichText::ProposedFileName(u"Ostrander"_s, u"Lydia"_s, mi, u"2024-00001"_s), name);
}

void tst_frmRichText::exportWritesTheDocumentAndRemembersTheFolder()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    frmRichText viewer;
    viewer.Toc1()->setPlainText(u"Monday, May 3, 2004\n\nNeck moves freely."_s);
    // The chosen path has no extension, yet the file is opened below as printed.rtf, so the export
    // must add the extension itself.
    const CommonDialogs::SaveFileChooser previous = CommonDialogs::setSaveFileChooser(
        [&](const QString &, const QString &) { return dir.filePath(u"printed"_s); });
    QVERIFY(viewer.SaveRichTextAs());
    CommonDialogs::setSaveFileChooser(previous);

    QFile file(dir.filePath(u"printed.rtf"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    // The reader returns a text that is empty on success. Reading into a fresh document proves
    // that the content, blank line included, came from the file and not from the viewer.
    QVERIFY(RtfReader::read(file.readAll(), &document).isEmpty());
    QCOMPARE(document.toPlainText(), u"Monday, May 3, 2004\n\nNeck moves freely."_s);
    // What is remembered is the folder alone, without the file name.
    QCOMPARE(Settings::getSetting(AppInfo::title(), u"FileIO"_s, u"InitialPath"_s, QString()),
        dir.path());
}

void tst_frmRichText::cancelledExportKeepsTheWindow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    frmRichText viewer;
    viewer.show();
    // An empty path is how the chooser reports that the user cancelled.
    const CommonDialogs::SaveFileChooser previous = CommonDialogs::setSaveFileChooser(
        [](const QString &, const QString &) { return QString(); });
    // Triggering the action instead of calling SaveRichTextAs covers what the window itself does
    // after a cancelled export.
    viewer.findChild<QAction *>(u"Save"_s)->trigger();
    CommonDialogs::setSaveFileChooser(previous);
    QVERIFY(viewer.isVisible());
    QCOMPARE(test.beeps(), 1);
}

void tst_frmRichText::printsStartOnTheDefaultPaper_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("paper");
    QTest::newRow("no country's locale: Letter") << u"C"_s << int(QPageSize::Letter);
    QTest::newRow("US units: Letter") << u"en_US"_s << int(QPageSize::Letter);
    QTest::newRow("metric units: A4") << u"de_DE"_s << int(QPageSize::A4);
    // The two English locales show that language does not decide: en_US gives Letter and en_GB
    // gives A4. The Canadian rows below show that metric units alone do not decide either.
    QTest::newRow("British units: A4") << u"en_GB"_s << int(QPageSize::A4);
    QTest::newRow("Canada, metric units: Letter") << u"en_CA"_s << int(QPageSize::Letter);
    QTest::newRow("Canada in French: Letter") << u"fr_CA"_s << int(QPageSize::Letter);
    QTest::newRow("Mexico: Letter") << u"es_MX"_s << int(QPageSize::Letter);
    QTest::newRow("the Philippines: Letter") << u"en_PH"_s << int(QPageSize::Letter);
    QTest::newRow("Spain: A4") << u"es_ES"_s << int(QPageSize::A4);
}

void tst_frmRichText::printsStartOnTheDefaultPaper()
{
    QFETCH(QString, locale);
    QFETCH(int, paper);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const QLocale before;
    // The default locale must be changed before the viewer and the document exist, since both are
    // expected to start on that locale's paper.
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    // No paper has this value, so the comparison fails if the chooser is never called.
    int chosen = -1;
    const CommonDialogs::PrinterChooser previous
        = CommonDialogs::setPrinterChooser([&](QPrinter &printer) {
              // The paper is read first, as the user would find it when the dialog opens. The
              // printer is then turned to a PDF file in the temporary folder, so that no paper is
              // printed, and true stands for an accepted dialog.
              chosen = int(printer.pageLayout().pageSize().id());
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(dir.filePath(u"note.pdf"_s));
              return true;
          });
    // The stored SOAP notes print through the viewer.
    frmRichText viewer;
    viewer.Toc1()->setPlainText(u"Neck moves freely."_s);
    const bool printed = viewer.PrintDocument();
    CommonDialogs::setPrinterChooser(previous);
    // A document's own printer, before its page layout is applied.
    clsDocument letter;
    const int letterPaper = int(letter.printer().pageLayout().pageSize().id());
    // The locale goes back before the checks, because a failing check returns from the function at
    // once and would leave the changed locale to the rows that follow.
    QLocale::setDefault(before);
    QVERIFY(printed);
    QCOMPARE(chosen, paper);
    QCOMPARE(letterPaper, paper);
}

QTEST_MAIN(tst_frmRichText)
#include "tst_frmrichtext.moc"
