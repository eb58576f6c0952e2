// SPDX-License-Identifier: GPL-2.0-or-later
#include "historytest.h"

#include "clinical/history/historynotewriters.h"
#include "platform/db/database.h"
#include "soap/notegenerator.h"
#include "soap/notewriterregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace HistoryTest;

namespace {

// The note of the chart, from its history records.
QString historyNote(Db::Database &db)
{
    // A fresh registry is filled for each call and holds what registerHistoryNoteWriters puts in
    // it. The request names only the patient key, so the generator has to find the stored records
    // through db.
    NoteWriterRegistry writers;
    registerHistoryNoteWriters(writers);
    NoteRequest request;
    request.patientKey = Chart;
    return NoteGenerator(db, writers).GenerateNote(request);
}

} // namespace

// The note's paragraphs of the history records, written through the note
// generator from a stored record of each type.
class tst_HistoryNoteWriters : public QObject
{
    Q_OBJECT

private slots:
    void paragraphs_data();
    void paragraphs();
    void theNewestRecordIsWritten();
    void progressIsNamedByTheClinicsCaption_data();
    void progressIsNamedByTheClinicsCaption();
};

// Each row gives a record type, its stored text and the whole expected note. The stored text is a
// run of <number:value> fields. A value of one blank counts as empty, and a list inside a value
// ends each piece with a tilde.
void tst_HistoryNoteWriters::paragraphs_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("note");
    // The stored grade counts from zero while the printed one counts from one, so <3:2> reads
    // "Current progress: 3". The two tilde pieces of field 4 are joined by a comma, and the text
    // of field 6 starts a line of its own.
    QTest::newRow("assessment")
        << u"ASMT"_s
        << u"<1: ><3:2><4:Nature of the injury~Patient compliance~><5: ><6:Responding well.>"
           "<3101: ><3102: >"_s
        << u"ASSESSMENT:\r\nCurrent progress: 3. The condition results from: Nature of the "
           "injury, Patient compliance.\r\nResponding well."_s;
    // The first grade is what the window holds before one is chosen, and -1
    // the diagnosis window's list with none chosen: neither is a finding.
    QTest::newRow("an untouched assessment states nothing")
        << u"ASMT"_s << u"<1: ><3:0><4: ><5: ><6: ><3101: ><3102: >"_s
        << u"No findings were recorded for this visit."_s;
    // Leaving out the grade must not drop the rest of the record: the text of field 6 still
    // follows the heading.
    QTest::newRow("a grade not chosen in the list states nothing")
        << u"ASMT"_s << u"<1: ><3:-1><4: ><5: ><6:Better.><3101: ><3102: >"_s
        << u"ASSESSMENT:\r\nBetter."_s;
    // The sentences do not follow the field numbers: the date from field 32 comes first, before
    // the position from field 1.
    QTest::newRow("accident")
        << u"AUTO"_s
        << u"<1:Driver><2:Van><3:35><4:0><10:1><11:Other vehicle hit the patient's vehicle>"
           "<14:1><17:Lap and shoulder belt~><26:Pickup truck><27:0><32:Monday, March 03, 2003>"_s
        << u"SUBJECTIVE:\r\nAutomobile accident: Date of accident: Monday, March 03, 2003. "
           "Position in the vehicle: Driver. Vehicle type: Van. Speed: 35 MPH. A police report "
           "was filed. Seat restraints: Lap and shoulder belt. Number of other vehicles: 1. "
           "Vehicle that hit the other: Other vehicle hit the patient's vehicle. Other vehicle "
           "type: Pickup truck."_s;
    // Field 1 holds pairs of date and complaint, which the note turns round: "01/02/2020~Low back
    // pain~" becomes "Low back pain (01/02/2020)". Field 6 is a plain list, so its pieces are only
    // joined.
    QTest::newRow("past history")
        << u"PAST"_s
        << u"<1:01/02/2020~Low back pain~><3:Once><6:Measles~Mumps~><9:Never smoked>"
           "<13:Dr. Palmer>"_s
        << u"SUBJECTIVE:\r\nPast history: Prior symptoms: Low back pain (01/02/2020). The same "
           "condition occurred: Once. Childhood diseases: Measles, Mumps. Smoking: Never smoked. "
           "Last chiropractic physician: Dr. Palmer."_s;
    // "Married" is not in the record; it comes from the patient that paragraphs() adds. Compared
    // with the empty record below, fields 2, 5 and 8 bring the boys, the parents and the
    // illnesses.
    QTest::newRow("family history")
        << u"FMLY"_s << u"<1: ><2:2><3: ><4:0><5:1><6: ><7:0><8:Diabetes~><9: ><10: >"_s
        << u"SUBJECTIVE:\r\nFamily history: Marital status: Married. Number of boys: 2. The "
           "patient's parents are alive. Family illnesses: Diabetes."_s;
    QTest::newRow("an empty family record writes nothing of its own")
        << u"FMLY"_s << u"<1: ><2: ><3: ><4:0><5:0><6: ><7:0><8: ><9: ><10: >"_s
        << u"SUBJECTIVE:\r\nFamily history: Marital status: Married."_s;
    // Field 8 is read in threes of text, amount and unit. "No lifting over", "20", "Pound(s)"
    // gives "No lifting over 20 pounds", while "No overhead work", "0" and an empty unit gives the
    // text alone.
    QTest::newRow("work status")
        << u"WORK"_s
        << u"<1:01/05/2026><2:01/19/2026><3: ><4: ><5:01/20/2026><6: ><7:Light duty>"
           "<8:No lifting over~20~Pound(s)~No overhead work~0~~><9: >"_s
        << u"PLAN:\r\nWork status: Light duty. Total disability from 01/05/2026 through "
           "01/19/2026. Return to work: 01/20/2026. Work restrictions: No lifting over "
           "20 pounds, No overhead work."_s;
}

void tst_HistoryNoteWriters::paragraphs()
{
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QString, note);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The marital status is stored for every row, but it shows only in the family history
    // paragraphs.
    addPatient(test.db(), u"Married"_s);
    addRecord(test.db(), type, data);
    // The whole note is compared, so an extra paragraph or a changed line break fails the row too.
    QCOMPARE(historyNote(test.db()), note);
}

void tst_HistoryNoteWriters::theNewestRecordIsWritten()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Both records are of one type and differ in their creation time and field 7. Fields that are
    // absent altogether, not just blank, add no sentence.
    addRecord(test.db(), u"WORK"_s, u"<7:Off work>"_s, QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    addRecord(test.db(), u"WORK"_s, u"<7:Full duty>"_s, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    QCOMPARE(historyNote(test.db()), u"PLAN:\r\nWork status: Full duty."_s);
}

void tst_HistoryNoteWriters::progressIsNamedByTheClinicsCaption_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("note");
    QTest::newRow("captioned") << u"2"_s << u"ASSESSMENT:\r\nCurrent progress: Improving."_s;
    // The captions set in the test are "Worse", a blank and "Improving", counted from zero. Grade
    // 2 finds "Improving"; grade 1 finds the blank and falls back to its number plus one, 2.
    QTest::newRow("an empty caption gives the design one")
        << u"1"_s << u"ASSESSMENT:\r\nCurrent progress: 2."_s;
    // Past the three stored captions the grade is printed as stored: 7 gives #7, not #8.
    QTest::newRow("beyond the clinic's captions")
        << u"7"_s << u"ASSESSMENT:\r\nCurrent progress: User Defined #7."_s;
}

void tst_HistoryNoteWriters::progressIsNamedByTheClinicsCaption()
{
    QFETCH(QString, grade);
    QFETCH(QString, note);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // An UPDATE adds no row, so the test relies on the session's database already holding an
    // ASMTRADIOS row. It must run before the note is generated.
    test.db().execute(
        u"UPDATE \"SG_DGI\" SET \"GI_DATA\" = 'Worse~ ~Improving' WHERE \"GI_TYPE\" = 'ASMTRADIOS'"_s);
    addRecord(test.db(), u"ASMT"_s, u"<1: ><3:"_s + grade + u"><4: ><5: ><6: ><3101: ><3102: >"_s);
    QCOMPARE(historyNote(test.db()), note);
}

QTEST_MAIN(tst_HistoryNoteWriters)
#include "tst_historynotewriters.moc"
