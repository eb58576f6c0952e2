// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "documents/clsdocument.h"
#include "documents/documenteditor.h"
#include "documents/documentsession.h"
#include "documents/mergevalues.h"

#include "core/commondialogs.h"
#include "patient/clspatient.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The merge fields: the fields found in the text, their numbers, the values
// of the vocabulary for the demo clinic's patients, the referral read with a
// bound chart, the last visit, the prompts, and a failing field that keeps
// its name while the merge goes on.
class tst_DocumentMerge : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in the order they are declared. A slot whose name ends in
    // _data is not run as a test: it fills the table of rows for the slot it is named after, which
    // then runs once for each row.
    void values_data();
    void values();
    void heOrShe_data();
    void heOrShe();
    void diagnoses();
    void lastVisitDate();
    void referredBy_data();
    void referredBy();
    void prompts();
    void fieldsFoundInTheText_data();
    void fieldsFoundInTheText();
    void mergeFillsTheFieldsAndRefillsThem();
    void failingFieldKeepsItsNameAndTheMergeGoesOn();
    void letterSavedReopenedMergedAndPrinted();

private:
    // The page layout the documents of each test share.
    DocumentSession m_documents;
};

namespace {

const QString Lydia = u"2024-00001"_s; // Ms. Lydia R. Ostrander, F
const QString Kenji = u"2024-00006"_s; // referred by Lydia

// Answers the merge's questions from a list and notes the prompts.
class ScriptedPrompts : public MergePrompts
{
public:
    // Used up from the front, one for each question. A test that lists fewer answers than there
    // are questions leaves the later ones with a null string.
    QStringList answers;
    QStringList asked;
    QString recipient;
    int pickerShown = 0;

    // The prompt is noted before an answer is taken, so a question without an answer still shows
    // up in asked. With one answer listed, the first call returns it and the second returns a null
    // QString, which the tests use for a cancelled question.
    QString askText(const QString &prompt) override
    {
        asked.append(prompt);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString pickRecipient() override
    {
        ++pickerShown;
        return recipient;
    }
};

// The document is handed the addresses of the editor and the prompts beside it, so the three have
// to live together in one place. The editor is declared before the document and is therefore built
// first and destroyed after it.
struct MergedLetter
{
    DocumentEditor editor;
    clsDocument document;
    ScriptedPrompts prompts;

    explicit MergedLetter(const QString &text)
    {
        document.SetTextControl(&editor);
        document.setMergePrompts(&prompts);
        editor.setPlainText(text);
    }
};

} // namespace

// Each row pairs a field name with the exact text expected for Lydia's chart. The amounts, the
// address and the employer come from the demo clinic's records, so a change to that data has to be
// followed here.
void tst_DocumentMerge::values_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("First") << u"First"_s << u"Lydia"_s;
    QTest::newRow("Last") << u"Last"_s << u"Ostrander"_s;
    QTest::newRow("Full Name") << u"Full Name"_s << u"Ms. Lydia R. Ostrander"_s;
    // The street and the city are separated by a vertical tab, not by a newline, and two spaces
    // stand before the zip code. The comparison is exact, so both count.
    QTest::newRow("Full Address keeps its line break")
        << u"Full Address"_s << u"1442 Bramble Hill Road\vBrookhaven Falls, OR  97399"_s;
    QTest::newRow("DOB") << u"DOB"_s << u"04/12/1981"_s;
    QTest::newRow("Total Balance") << u"Total Balance"_s << u"$165.00"_s;
    QTest::newRow("Minimum Due") << u"Minimum Due"_s << u"$45.00"_s;
    QTest::newRow("Past Due: as of the last statement") << u"Past Due"_s << u"$0.00"_s;
    QTest::newRow("employer") << u"Employer Name"_s << u"Copperleaf Bakery"_s;
    QTest::newRow("employer's city") << u"Employer City"_s << u"Brookhaven Falls"_s;
    // A known field with nothing to show gives an empty text. That differs from the single blank
    // of the unknown names below, and the comparison tells the two apart.
    QTest::newRow("no attorney: empty") << u"Attorney Firm"_s << QString();
    QTest::newRow("Sex") << u"Sex"_s << u"Female"_s;
    // Field names are matched with their capitals: "First" gives Lydia, while "first" is treated
    // like a name outside the vocabulary and gives one blank.
    QTest::newRow("other capitals: a blank") << u"first"_s << u" "_s;
    QTest::newRow("unknown name: a blank") << u"Favourite Colour"_s << u" "_s;
    QTest::newRow("SOAP Date shows its name") << u"SOAP Date"_s << u"<SOAP Date>"_s;
    QTest::newRow("SOAP Note shows its name") << u"SOAP Note"_s << u"<SOAP Note>"_s;
    QTest::newRow("School Name: a blank") << u"School Name"_s << u" "_s;
    // Holds only under the clock that values() fixes at 5 March 2026.
    QTest::newRow("Current Date") << u"Current Date"_s << u"03/05/2026"_s;
    QTest::newRow("no custom diagnosis") << u"Custom Diagnosis"_s << u"N/A"_s;
    // PROVIDER is a marker, not the expected text: values() replaces it with the name stored for
    // the patient's provider.
    QTest::newRow("provider") << u"Provider Formal Name"_s << u"PROVIDER"_s;
}

void tst_DocumentMerge::values()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Fixes the current time for as long as the override lives, so the Current Date row gives
    // 03/05/2026 on whatever day the test runs.
    Clock::Override clock(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    clsPatient patient;
    patient.setChart(Lydia);
    ScriptedPrompts prompts;
    MergeValues values(patient, prompts);
    QString expected = value;
    // The provider's name is read from the table through the patient's ProviderID, so the row does
    // not depend on which provider the demo data assigns. The check for an empty name keeps a
    // failed lookup from passing as a match of two empty texts.
    if (value == u"PROVIDER"_s) {
        const QVariant formal
            = test.db()
                  .openRecordset(u"SELECT \"Name\" FROM \"tblProvider\" WHERE \"ID\" = ?"_s,
                      Db::RecordsetType::Snapshot, { patient.ProviderID() })
                  .value(u"Name"_s);
        QVERIFY(!formal.toString().isEmpty());
        expected = formal.toString();
    }
    // value() returns an optional. Comparing it with a filled one also fails when no value comes
    // back, which a comparison of plain strings could hide for the rows that expect an empty text.
    QCOMPARE(values.value(name), std::optional<QString>(expected));
    QVERIFY(prompts.asked.isEmpty());
    QVERIFY(test.prompts().isEmpty());
}

void tst_DocumentMerge::heOrShe_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("heShe");
    QTest::addColumn<QString>("hisHer");
    QTest::newRow("M") << u"M"_s << u"he"_s << u"his"_s;
    QTest::newRow("m") << u"m"_s << u"he"_s << u"his"_s;
    QTest::newRow("F") << u"F"_s << u"she"_s << u"her"_s;
    QTest::newRow("empty") << QString() << u"she"_s << u"her"_s;
    // The word NULL stands for a database Null, which a QString column cannot tell from the empty
    // text of the row above. heOrShe() turns it into an empty QVariant before binding it.
    QTest::newRow("Null") << u"NULL"_s << u"she"_s << u"her"_s;
}

void tst_DocumentMerge::heOrShe()
{
    QFETCH(QString, sex);
    QFETCH(QString, heShe);
    QFETCH(QString, hisHer);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The record is changed before the patient object exists, so whatever that object reads from
    // it is already the sex of this row.
    test.db().execute(u"UPDATE \"SG_DP\" SET \"Sex\" = ? WHERE \"Chart\" = ?"_s,
        { sex == u"NULL"_s ? QVariant() : QVariant(sex), Lydia });
    clsPatient patient;
    patient.setChart(Lydia);
    ScriptedPrompts prompts;
    MergeValues values(patient, prompts);
    // Only the male values choose "he" and "his". Empty and Null fall to the female forms along
    // with "F", so there is no third result.
    QCOMPARE(values.value(u"He/She"_s), std::optional<QString>(heShe));
    QCOMPARE(values.value(u"His/Her"_s), std::optional<QString>(hisHer));
    // The record shows "M" as "Male", which counts as well.
    QVERIFY(MergeValues::isMale(u"Male"_s) && MergeValues::isMale(u"MALE"_s));
    QVERIFY(!MergeValues::isMale(u"Female"_s));
}

void tst_DocumentMerge::diagnoses()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    // Removes the sets the demo data may hold for this chart, which leaves the one inserted below
    // as the only source of both fields.
    db.execute(u"DELETE FROM \"tblDXSet\" WHERE \"Chart\" = ?"_s, { Lydia });
    db.execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\") VALUES "
               "('T1', 'S13.4', 'Neck sprain'), ('T2', 'M99.01', 'Cervical dysfunction')"_s);
    // DX1 and DX3 are filled and DX2 is left out, so the expected text proves that an empty slot
    // in the middle is skipped: T1 gives the first line and T2 follows it directly, with no blank
    // line between.
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DX1\", \"DX3\", "
               "\"Narrative\") VALUES (?, ?, 'T1', 'T2', ?)"_s,
        { Lydia, QDateTime(QDate(2026, 1, 2), QTime(9, 0)), u"Whiplash, see notes"_s });
    clsPatient patient;
    patient.setChart(Lydia);
    ScriptedPrompts prompts;
    MergeValues values(patient, prompts);
    // Only the filled slots, each ending in a line break.
    QCOMPARE(values.value(u"ICD Diagnosis"_s),
        std::optional<QString>(u"S13.4\tNeck sprain\r\nM99.01\tCervical dysfunction\r\n"_s));
    // The set's narrative is the custom diagnosis. Without one the field reads N/A, as the table
    // of values() expects for Lydia's unchanged chart.
    QCOMPARE(values.value(u"Custom Diagnosis"_s), std::optional<QString>(u"Whiplash, see notes"_s));
}

void tst_DocumentMerge::lastVisitDate()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    clsPatient patient;
    patient.setChart(Kenji);
    ScriptedPrompts prompts;
    MergeValues values(patient, prompts);
    QCOMPARE(values.value(u"Last Visit Date"_s), std::optional<QString>(u"<unknown>"_s));
    const QString insert = u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\", \"ID\", "
                           "\"LineNo\") VALUES (?, ?, ?, ?, 1)"_s;
    // The newest entry, of 16 March, carries a code that does not count as a visit. The result
    // must therefore be the 9th: a query that took the latest date without looking at the code
    // would give 03/16/2026.
    for (const auto &[day, code] : { std::pair { 2, u"98940"_s }, std::pair { 9, u"98941"_s },
             std::pair { 16, u"97010"_s } }) { // hot packs are no visit
        // A null time with a valid date makes Qt use midnight, so the entries are dated by day
        // alone.
        const QDateTime dos(QDate(2026, 3, day), QTime());
        test.db().execute(insert, { Kenji, dos, dos, code });
    }
    // One merge reads the visits once: its letter shows one date throughout.
    QCOMPARE(values.value(u"Last Visit Date"_s), std::optional<QString>(u"<unknown>"_s));
    // Patient and prompts are the same objects as before and only the MergeValues is new. What was
    // read is thus kept in the MergeValues, and a new merge needs a new one to see the visits
    // added meanwhile.
    MergeValues nextMerge(patient, prompts);
    QCOMPARE(nextMerge.value(u"Last Visit Date"_s), std::optional<QString>(u"03/09/2026"_s));
}

void tst_DocumentMerge::referredBy_data()
{
    QTest::addColumn<int>("refType");
    QTest::addColumn<QString>("refBy");
    QTest::addColumn<QString>("shown");
    // The referral shows first and last name only, without the title and middle initial that Full
    // Name gives for the same patient.
    QTest::newRow("by a patient") << 0 << Lydia << u"Lydia Ostrander"_s;
    QTest::newRow("by a chart with no patient: unchanged") << 0 << u"NONE"_s << u"<Referred by>"_s;
    QTest::newRow("a chart with a quote is bound") << 0 << u"O'B"_s << u"<Referred by>"_s;
    // The chart is valid here, so only the referral type can keep the name from being filled in.
    QTest::newRow("referred otherwise: unchanged") << 2 << Lydia << u"<Referred by>"_s;
}

void tst_DocumentMerge::referredBy()
{
    QFETCH(int, refType);
    QFETCH(QString, refBy);
    QFETCH(QString, shown);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    clsPatient patient;
    patient.setChart(Kenji);
    // Type and chart of the referral are set on the object after the chart is chosen, so each
    // row's values apply and not those of Kenji's own record.
    patient.setRefType(qint16(refType));
    patient.setRefBy(refBy);
    // The second field stands behind the referral on purpose: "for Kenji." in the result shows
    // that an unresolved referral does not end the merge.
    MergedLetter letter(u"Thanks to <Referred by> for <First>."_s);
    letter.document.MergeFields(patient);
    // The merge goes on after the referral, and nobody is told of it.
    QCOMPARE(letter.editor.toPlainText(), u"Thanks to "_s + shown + u" for Kenji."_s);
    QVERIFY(test.prompts().isEmpty());
}

void tst_DocumentMerge::prompts()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    clsPatient patient;
    patient.setChart(Lydia);
    MergedLetter letter(
        u"<Ask For Recipient Full Name>|<Ask For Recipient Zip>|<Recipient Catalog>|"_s);
    letter.prompts.answers = QStringList { u"Dr. Ann Vale"_s }; // the zip is cancelled
    letter.prompts.recipient = u"Hale & Hale\r\nJ. Hale"_s;
    letter.document.MergeFields(patient);
    // The questions come in the order of the fields in the text, and the recipient catalog goes
    // through the picker instead of adding a question.
    QCOMPARE(letter.prompts.asked,
        (QStringList { u"Please enter the recipient's full name."_s,
            u"Please enter the recipient's zip code."_s }));
    QCOMPARE(letter.prompts.pickerShown, 1);
    // The cancelled zip leaves nothing between its two bars. The carriage return and line feed in
    // the recipient become one line break in the editor, and the ampersand stays as it is.
    QCOMPARE(letter.editor.toPlainText(), u"Dr. Ann Vale||Hale & Hale\nJ. Hale|"_s);
}

void tst_DocumentMerge::fieldsFoundInTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("two fields") << u"Dear <First> <Last>,"_s
                                << QStringList { u"First"_s, u"Last"_s };
    QTest::newRow("side by side") << u"<First><Last>"_s << QStringList { u"First"_s, u"Last"_s };
    QTest::newRow("< without a later >") << u"a < b, <First"_s << QStringList();
    // The first "<" pairs with the next ">", so "x < y >" counts as a field named " y " with its
    // spaces kept, and the search goes on behind it.
    QTest::newRow("every pair, whatever it holds")
        << u"x < y > <First>"_s << QStringList { u" y "_s, u"First"_s };
    QTest::newRow("a field in the last two characters") << u"a<>"_s << QStringList { QString() };
}

void tst_DocumentMerge::fieldsFoundInTheText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    MergedLetter letter(text);
    // The lookup is made for its side effect as well: it collects the fields from the text, so it
    // must come before the checks of m_colFields and fieldCount(). A name that is not found gives
    // 0, as real fields are numbered from 1.
    QCOMPARE(letter.document.GetFieldIndex(u"Missing"_s), qint16(0));
    QCOMPARE(letter.document.m_colFields, fields);
    QCOMPARE(letter.editor.fieldCount(), fields.size());
    QCOMPARE(letter.editor.toPlainText(), text); // collecting changes no text
}

void tst_DocumentMerge::mergeFillsTheFieldsAndRefillsThem()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    MergedLetter letter(
        u"Dear <First> <Last>,\n<First>, <first> is <His/Her> <SOAP Note>.\n<Last><First>"_s);
    // The numbers follow the text: First 1, Last 2, First 3, first 4. A name that occurs twice is
    // found at its first place, and different capitals make a different name.
    QCOMPARE(letter.document.GetFieldIndex(u"First"_s), qint16(1)); // the first of two
    QCOMPARE(letter.document.GetFieldIndex(u"Last"_s), qint16(2));
    QCOMPARE(letter.document.GetFieldIndex(u"first"_s), qint16(4));
    clsPatient lydia;
    lydia.setChart(Lydia);
    // The unknown "first" becomes one blank between the two spaces around it, hence the three
    // spaces in the expected text. SOAP Note is filled with its own name in brackets.
    letter.document.MergeFields(lydia);
    QCOMPARE(letter.editor.toPlainText(),
        u"Dear Lydia Ostrander,\nLydia,   is her <SOAP Note>.\nOstranderLydia"_s);
    // Another patient refills the same fields by number.
    clsPatient kenji;
    kenji.setChart(Kenji);
    // The names are no longer in the text after the first merge, so this works only because the
    // document remembers which stretch of text belongs to which field.
    letter.document.MergeFields(kenji);
    QCOMPARE(letter.editor.toPlainText(),
        u"Dear Kenji Harada,\nKenji,   is his <SOAP Note>.\nHaradaKenji"_s);
    // Text put in as a whole has fields of its own.
    letter.editor.setPlainText(u"Hello <Last>"_s);
    letter.document.MergeFields(lydia);
    QCOMPARE(letter.editor.toPlainText(), u"Hello Ostrander"_s);
    QVERIFY(test.prompts().isEmpty());
}

void tst_DocumentMerge::failingFieldKeepsItsNameAndTheMergeGoesOn()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    clsPatient patient;
    patient.setChart(Lydia);
    MergedLetter letter(u"<First> last seen <Last Visit Date>, again <Last Visit Date>; <Last>"_s);
    // The visits cannot be read: the query's table is gone.
    test.db().execute(u"DROP TABLE \"tblTransaction\""_s);
    // The failing field occurs twice in the letter but is listed once in the single message, and
    // the fields before and after it are filled.
    letter.document.MergeFields(patient);
    QCOMPARE(letter.editor.toPlainText(),
        u"Lydia last seen <Last Visit Date>, again <Last Visit Date>; Ostrander"_s);
    QCOMPARE(test.prompts(),
        QStringList {
            u"These fields could not be filled and keep their names:\r\n<Last Visit Date>"_s });
}

void tst_DocumentMerge::letterSavedReopenedMergedAndPrinted()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"balance letter.txm"_s);
    {
        // The draft lives in a block of its own and is gone before the file is opened, so all the
        // merged letter holds has come through the saved file.
        MergedLetter draft { QString() };
        draft.document.NewFile();
        draft.editor.setPlainText(u"Dear <Full Name>,\nYour balance is <Total Balance>. "_s);
        // The provider field is expected at the very end of the letter, while setting the text
        // leaves the cursor at its start.
        draft.editor.moveCursor(QTextCursor::End);
        draft.document.InsertField(u"Provider Casual Name"_s);
        draft.document.setDataChanged(true);
        // Stands in for the save dialog and answers with the path in the temporary folder.
        CommonDialogs::setSaveFileChooser([&](const QString &, const QString &) { return file; });
        QVERIFY(draft.document.SaveFile());
    }
    MergedLetter letter { QString() };
    QVERIFY(letter.document.OpenFile(file));
    clsPatient patient;
    patient.setChart(Lydia);
    letter.document.MergeFields(patient);
    const QString casual = patient.Provider().Casual();
    QCOMPARE(letter.editor.toPlainText(),
        u"Dear Ms. Lydia R. Ostrander,\nYour balance is $165.00. "_s + casual);

    const QString pdf = dir.filePath(u"letter.pdf"_s);
    // Answers the print dialog with a PDF file; returning true means that the user accepted.
    CommonDialogs::setPrinterChooser([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QVERIFY(letter.document.PrintFile());
    QProcess text;
    text.start(u"pdftotext"_s, { pdf, u"-"_s });
    QVERIFY(text.waitForFinished(30000));
    // Runs of spaces and line breaks become single spaces, so the searches below do not depend on
    // how pdftotext lays out the lines.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(printed.contains(u"Dear Ms. Lydia R. Ostrander,"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"Your balance is $165.00."_s), qPrintable(printed));
    QVERIFY(test.prompts().isEmpty());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included below the class.
QTEST_MAIN(tst_DocumentMerge)
#include "tst_documentmerge.moc"
