// SPDX-License-Identifier: GPL-2.0-or-later
#include "soapnotewindow.h"

#include "soap/noteprinting.h"

#include "core/clssgdatabase.h"
#include "core/commondialogs.h"
#include "documents/frmpatientprintsoap.h"
#include "platform/richtext/notebytes.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using SoapTest::Chart;
using SoapTest::NoteWindow;

// Printing stored notes: the history the print options list, the date
// stamps, and the notes merged into the note template and printed to PDF.
class tst_NotePrinting : public QObject
{
    Q_OBJECT

private slots:
    void historyListsTheChartNewestFirst();
    // Qt Test pairs a slot with its rows by name: headers() runs once for each row headers_data()
    // adds, so a slot and its _data twin must be renamed together.
    void headers_data();
    void headers();
    void printedNotesReachThePdf();
    void everyPageNamesThePatient_data();
    void everyPageNamesThePatient();
    void thePageHeaderIsTakenFromTheTemplate();
    void aMissingTemplateIsSaid();
};

namespace {

// The day is fixed because the expected texts depend on it: 3 May 2004 was a Monday, which the
// long date stamps spell out.
QDateTime may3(int hour, int minute)
{
    return QDateTime(QDate(2004, 5, 3), QTime(hour, minute));
}

// The date is a QVariant so that a test can store a note with no date at all; an invalid QVariant
// is bound as NULL.
void addNote(Db::Database &db, const QString &chart, const QVariant &when, const QByteArray &rtf,
    const QString &category = u"ROV"_s)
{
    db.execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", \"VisitType\", "
               "\"binNote\", \"EnteredBy\") VALUES (?, ?, ?, 'CV', ?, 'JMK')"_s,
        { chart, when, category, NoteBytes::fromRtf(rtf) });
}

// Answers the print options: every note, the date stamp as chosen, Print.
void printAllOnTheNextOptions(bool international)
{
    // PrintPreviousNote() blocks while the options dialog is open, so the answer is queued
    // beforehand and runs from the dialog's own event loop. Each call answers one dialog and must
    // come before the print call.
    QTimer::singleShot(0, [international] {
        auto *options = qobject_cast<frmPatientPrintSOAP *>(QApplication::activeModalWidget());
        // A failed check leaves only this lambda, not the test that queued it.
        QVERIFY(options);
        // The range and the date type have to be clicked before cCmd_0, which sends the options
        // off as they then stand.
        options->findChild<QRadioButton *>(u"cRange_0"_s)->click();
        if (international)
            options->findChild<QRadioButton *>(u"cDateType_1"_s)->click();
        options->findChild<QPushButton *>(u"cCmd_0"_s)->click();
    });
}

// The "-" sends the text to standard output. Runs of blanks and line breaks are folded into single
// spaces, so an expected sentence matches wherever the page happened to wrap it. A conversion that
// does not finish within 20 seconds gives an empty string.
QString pdfText(const QString &pdf)
{
    QProcess convert;
    convert.start(u"pdftotext"_s, { u"-layout"_s, pdf, u"-"_s });
    if (!convert.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(convert.readAllStandardOutput()).simplified();
}

} // namespace

// The notes go in out of date order, with one undated and one on another chart. The list must sort
// by date rather than by insertion, put the undated note last and leave the other chart out.
void tst_NotePrinting::historyListsTheChartNewestFirst()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addNote(test.db(), Chart, may3(9, 5), "{\\rtf1 a}");
    addNote(test.db(), Chart, QVariant(), "{\\rtf1 b}", u"Re-exam"_s);
    addNote(test.db(), Chart, may3(14, 30), "{\\rtf1 c}");
    addNote(test.db(), u"2024-00002"_s, may3(15, 0), "{\\rtf1 d}");
    const NotePrinting::NoteHistory lines
        = NotePrinting::LoadNoteHistory(test.db(), Chart, NotePrinting::NoteSource::StoredNotes);
    QStringList texts;
    for (const NoteHistoryLine &line : lines)
        texts.append(line.text);
    QCOMPARE(texts,
        QStringList({ u"05-03-2004 02:30 pm\tROV\tJMK"_s, u"05-03-2004 09:05 am\tROV\tJMK"_s,
            u"<Missing Date>\tRe-exam\tJMK"_s }));
    // The first line is the 02:30 pm note, inserted third, and the second is the 09:05 am note,
    // inserted first; the keys therefore follow the order of insertion.
    QVERIFY(lines.first().key > lines.at(1).key);
}

void tst_NotePrinting::headers_data()
{
    QTest::addColumn<bool>("dateStamp");
    QTest::addColumn<bool>("us");
    QTest::addColumn<bool>("timeStamp");
    QTest::addColumn<QString>("header");
    QTest::newRow("US date") << true << true << false << u"Monday, May 3, 2004"_s;
    QTest::newRow("international date and time")
        << true << false << true << u"Monday, 3, May, 2004 02:30 pm"_s;
    // Without a date the header still begins with the blank that sets the time apart, so the
    // expected text has a leading space.
    QTest::newRow("time only") << false << true << true << u" 02:30 pm"_s;
}

void tst_NotePrinting::headers()
{
    QFETCH(bool, dateStamp);
    QFETCH(bool, us);
    QFETCH(bool, timeStamp);
    QFETCH(QString, header);
    // The three choices are first turned into a format, which is then applied to the note's date;
    // a wrong header can come from either step.
    const QString format = NotePrinting::HeaderFormat({ dateStamp, us, timeStamp });
    QCOMPARE(NotePrinting::Header(may3(14, 30), format), header);
}

// Three notes are printed through the real window and dialog, and the text is read back from the
// PDF.
void tst_NotePrinting::printedNotesReachThePdf()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext is not installed");
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addNote(test.db(), Chart, may3(9, 5), "{\\rtf1\\ansi Neck sore on waking.\\par \\par }");
    addNote(test.db(), Chart, may3(14, 30), "{\\rtf1\\ansi Neck moves freely.}");
    // A note without text is left out with its header.
    addNote(test.db(), Chart, QDateTime(QDate(2004, 5, 4), QTime(8, 0)), "");
    NoteWindow notes(test);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"notes.pdf"_s);
    // The replacement chooser stands in for the printer dialog and sends the output to a file. It
    // refers to local variables, so the previous chooser is put back as soon as the printing is
    // done.
    const CommonDialogs::PrinterChooser previous
        = CommonDialogs::setPrinterChooser([&](QPrinter &printer) {
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              return true;
          });
    printAllOnTheNextOptions(true);
    notes.window->PrintPreviousNote();
    CommonDialogs::setPrinterChooser(previous);

    const QString text = pdfText(pdf);
    // The newest note comes first, each under its own stamp. No time follows the date, and the
    // blank paragraphs ending the 09:05 note do not matter after folding. Prompts raised on the
    // way are added to the failure message.
    QVERIFY2(text.contains(u"Monday, 3, May, 2004 Neck moves freely. Monday, 3, May, 2004 Neck "
                           "sore on waking."_s),
        qPrintable(text + test.prompts().join(u'|')));
    // The note without text is dated 4 May 2004, a Tuesday, so that weekday would appear only if
    // its header had been printed.
    QVERIFY(!text.contains(u"Tuesday"_s));
    // The template's merge fields are filled from the patient.
    QVERIFY2(text.contains(u"(Chart 2024-00001)"_s), qPrintable(text));
    // A left guillemet in the output would mean that a merge field was left unfilled.
    QVERIFY(!text.contains(QChar(0xab)));
    // The template was put in place for the clinic.
    QVERIFY(QFile::exists(dataSession().gDBEnvironment->DocumentPath() + u"NoteTemplate.rtf"_s));
}

void tst_NotePrinting::everyPageNamesThePatient_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("paper");
    QTest::newRow("US units print on Letter") << u"en_US"_s << int(QPageSize::Letter);
    QTest::newRow("metric units print on A4") << u"de_DE"_s << int(QPageSize::A4);
}

void tst_NotePrinting::everyPageNamesThePatient()
{
    QFETCH(QString, locale);
    QFETCH(int, paper);
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext is not installed");
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // A default-constructed QLocale takes the current default, which is kept here to be restored
    // after printing.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    QByteArray rtf = "{\\rtf1\\ansi ";
    // The note needs enough lines to run over several pages, or the check of every page would
    // prove little.
    for (int line = 1; line <= 160; ++line)
        rtf += "Line " + QByteArray::number(line) + " of the visit.\\par ";
    rtf += "The end of the note.}";
    addNote(test.db(), Chart, may3(9, 5), rtf);
    NoteWindow notes(test);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"long.pdf"_s);
    int chosenPaper = -1;
    const CommonDialogs::PrinterChooser previous
        = CommonDialogs::setPrinterChooser([&](QPrinter &printer) {
              // The page size is noted before the printer is changed, so it is the one the
              // printing code picked for the locale.
              chosenPaper = int(printer.pageLayout().pageSize().id());
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              return true;
          });
    printAllOnTheNextOptions(false);
    notes.window->PrintPreviousNote();
    CommonDialogs::setPrinterChooser(previous);
    QLocale::setDefault(before);
    // Compared only after the chooser and the locale are back, because a failing QCOMPARE returns
    // at once and would leave them changed for later tests.
    QCOMPARE(chosenPaper, paper);

    QProcess convert;
    convert.start(u"pdftotext"_s, { pdf, u"-"_s });
    QVERIFY(convert.waitForFinished(20000));
    // pdftotext ends each page with a form feed, so the split leaves an empty string after the
    // last page, which is removed before counting.
    QStringList pages = QString::fromUtf8(convert.readAllStandardOutput()).split(u'\f');
    pages.removeAll(QString());
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (const QString &page : std::as_const(pages)) {
        const QString text = page.simplified();
        QVERIFY2(text.startsWith(u"Ms. Lydia R. Ostrander Chart 2024-00001 Date of birth:"_s),
            qPrintable(text.left(200)));
        QVERIFY2(text.contains(u"Visit: 05/03/2004"_s), qPrintable(text.left(200)));
    }
    // The provider signs under the note, on its last page.
    const QString last = pages.last().simplified();
    QVERIFY2(
        last.contains(u"The end of the note. Provider: Ada Quillby, D.C."_s), qPrintable(last));
}

void tst_NotePrinting::thePageHeaderIsTakenFromTheTemplate()
{
    // Three traps are set in one template: \headerl must not be taken for \header, the escaped
    // braces must not close the group, and the nested \b group must not end it early. The header
    // becomes a document of its own with a copy of the font table, so that its font numbers still
    // have a meaning.
    const NotePrinting::TemplateParts parts
        = NotePrinting::SplitPageHeader("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}{\\headerl left}{\\header "
                                        "\\{Top\\} {\\b bold}\\par}Body}");
    QCOMPARE(parts.body, QByteArray("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}{\\headerl left}Body}"));
    QCOMPARE(parts.header,
        QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Tahoma;}} \\{Top\\} {\\b "
                   "bold}\\par}"));
    // A template without a header is all body.
    QCOMPARE(NotePrinting::SplitPageHeader("{\\rtf1 Body}").header, QByteArray());
}

void tst_NotePrinting::aMissingTemplateIsSaid()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addNote(test.db(), Chart, may3(9, 5), "{\\rtf1\\ansi Text.}");
    // A folder where the template should be: it cannot be read or replaced.
    const QString templateFile
        = dataSession().gDBEnvironment->DocumentPath() + u"NoteTemplate.rtf"_s;
    // mkpath makes a directory of that very name, so the path exists but cannot be opened as a
    // file.
    QVERIFY(QDir().mkpath(templateFile));
    NoteWindow notes(test);
    bool printed = false;
    // This chooser only records that it was asked; the missing template must stop the printing
    // before that point.
    const CommonDialogs::PrinterChooser previous
        = CommonDialogs::setPrinterChooser([&](QPrinter &) { return printed = true; });
    printAllOnTheNextOptions(false);
    notes.window->PrintPreviousNote();
    CommonDialogs::setPrinterChooser(previous);
    QVERIFY(!printed);
    QCOMPARE(test.prompts(),
        QStringList { u"Unable to locate file or error opening file named:  \r\n\r\n"_s
            + QDir::toNativeSeparators(templateFile) });
}

// The test class is declared in this source file, so the moc output has to be included here as
// well.
QTEST_MAIN(tst_NotePrinting)
#include "tst_noteprinting.moc"
