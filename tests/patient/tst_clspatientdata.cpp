// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "patient/clspatientdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The clinical data container: flagged section texts over the newest visit
// records, the care status and the plan, the diagnosis text in both
// directions, and the services of the latest date of service.
class tst_clsPatientData : public QObject
{
    Q_OBJECT

private slots:
    void withoutChartNothingIsRead();
    void sectionGetter();
    void sectionSetter_data();
    void sectionSetter();
    void appendedRowsJoinTheEnd();
    void newestOfTheType_data();
    void newestOfTheType();
    void rowsAddedLaterStayUnseen();
    void sectionsReadTogetherSeeThisWorkstationsWrites();
    void careStatusAndPlan_data();
    void careStatusAndPlan();
    void replaceCareStatus();
    void careStatusWithoutBrackets();
    void newPlanKeepsCareStatus_data();
    void newPlanKeepsCareStatus();
    void longTexts();
    void diagnosisText();
    void writeDiagnosisSet();
    void diagnosisTextErrors();
    void servicesOfTheLatestDay();
    void servicesWithoutADate();
};

namespace {

// The tests rely on this demo chart bringing no visit records or diagnosis sets of its own; the
// case "no plan record" simply adds none.
const QString Chart = u"2024-00004"_s;
// Whole seconds matter: the moment is turned into text and back in the diagnosis test, and must
// still match the stored date afterwards.
const QDateTime Now(QDate(2026, 4, 10), QTime(10, 15, 30));

// A Created that is not a valid moment is stored as Null.
void addVisitRecord(Db::Database &db, const QString &chart, const QString &type,
    const QDateTime &created, const QVariant &data)
{
    // The user PLD and the stamp of 2020 differ from what the container writes itself, so a test
    // can tell an untouched column from a rewritten one.
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
               "\"EnteredBy\", \"ReplicationModified\") VALUES (?, ?, ?, ?, 'PLD', ?)"_s,
        { chart, type, created.isValid() ? QVariant(created) : QVariant(), data,
            QDateTime(QDate(2020, 1, 1), QTime(0, 0)) });
}

QDateTime at(int month, int day, int hour = 9)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, 0));
}

// A table name cannot be bound as a parameter and goes into the text. The count covers all charts,
// so most callers compare it with a count taken earlier.
int rowCount(Db::Database &db, const QString &table)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT COUNT(*) FROM \"%1\""_s.arg(table), Db::RecordsetType::Snapshot);
    return rows.value(0).toInt();
}

// Newest means added last here, by RecordID, whereas the container goes by Created first. This
// finds the row a setter has just appended, whatever its date.
Db::Recordset newestOfType(Db::Database &db, const QString &type)
{
    return db.openRecordset(u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
                            "ORDER BY \"RecordID\" DESC"_s,
        Db::RecordsetType::Snapshot, { Chart, type });
}

} // namespace

void tst_clsPatientData::withoutChartNothingIsRead()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addVisitRecord(test.db(), Chart, u"PC"_s, at(3, 1), u"<1:neck>"_s);
    // No chart is set on purpose. The neck record on file must not be found, since nothing says
    // whose it should be.
    clsPatientData data;
    QCOMPARE(data.Subjective(), QString());
    QCOMPARE(data.Assessment(), QString());
    QCOMPARE(data.Plan(), QString());
    QCOMPARE(data.dx(), QString());
    QCOMPARE(data.SALT(), QString());
    const int before = rowCount(test.db(), u"SG_DSD"_s);
    // The flag 1 asks for storing in each of these calls, so the missing chart is the only reason
    // why the row counts stay the same.
    data.setSubjective(u"1<1:back>"_s);
    data.setAssessment(u"1<Active>"_s);
    data.setPlan(u"1<x>"_s);
    data.setDx(u"1<739.1~~><><><><>"_s);
    QCOMPARE(rowCount(test.db(), u"SG_DSD"_s), before);
    QCOMPARE(rowCount(test.db(), u"tblDXSet"_s), 0);
    QVERIFY(test.prompts().isEmpty());
}

void tst_clsPatientData::sectionGetter()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    // The newest by date is added second of three, so neither the first nor the last row added can
    // pass for it.
    addVisitRecord(db, Chart, u"PC"_s, at(3, 1), u"<1:first>"_s);
    addVisitRecord(db, Chart, u"PC"_s, at(3, 20), u"<1:newest>"_s);
    addVisitRecord(db, Chart, u"PC"_s, at(3, 10), u"<1:middle>"_s);
    addVisitRecord(db, Chart, u"ROM"_s, at(3, 25), QVariant());
    addVisitRecord(db, u"2024-00001"_s, u"VAS"_s, at(3, 25), u"7"_s);
    clsPatientData data;
    data.setChart(Chart);
    // The getter puts the flag 0 in front of the stored text; a text handed back for saving needs
    // a 1 there instead.
    QCOMPARE(data.Subjective(), u"0<1:newest>"_s);
    // A record without text still gives its flag, while a section without a record gives an empty
    // string, so the two can be told apart.
    QCOMPARE(data.ROM(), u"0"_s); // a Null data text
    QCOMPARE(data.VAS(), QString()); // another chart's
    QCOMPARE(data.Objective(), QString());
    QCOMPARE(data.OutsideReferrals(), QString());
    QCOMPARE(data.Exercise(), QString());
    QCOMPARE(data.XRay(), QString());
}

void tst_clsPatientData::sectionSetter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");
    // The first character is the flag and not part of the text. A row is written only for flag 1
    // with something after it, so this bare flag stores nothing.
    QTest::newRow("the flag alone") << u"1"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("flag 0") << u"0<1:x>"_s << false;
    QTest::newRow("another flag") << u"2<1:x>"_s << false;
    QTest::newRow("flag 1 with data") << u"1<1:low back>"_s << true;
}

void tst_clsPatientData::sectionSetter()
{
    QFETCH(QString, text);
    QFETCH(bool, stored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    Db::Database &db = test.db();
    clsPatientData data;
    data.setChart(Chart);
    const int before = rowCount(db, u"SG_DSD"_s);
    data.setSubjective(text);
    // The same text is set twice to show that the setter does not compare it with what is on file.
    data.setSubjective(text);
    if (!stored) {
        QCOMPARE(rowCount(db, u"SG_DSD"_s), before);
        return;
    }
    // Every call appends a row.
    QCOMPARE(rowCount(db, u"SG_DSD"_s), before + 2);
    Db::Recordset row = newestOfType(db, u"PC"_s);
    // The flag is cut off before storing: "1<1:low back>" leaves "<1:low back>" in the row.
    QCOMPARE(row.value(u"Data"_s).toString(), text.mid(1));
    // The setter receives nothing but the text; desktop, user and both moments are filled in by
    // the container, the moments from the overridden clock.
    QCOMPARE(row.value(u"DesktopUsed"_s).toString(), u"*PUBLIC"_s);
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"*QZ"_s);
    QCOMPARE(row.value(u"Created"_s).toDateTime(), Now);
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), Now);
}

void tst_clsPatientData::appendedRowsJoinTheEnd()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addVisitRecord(test.db(), Chart, u"ON"_s, at(3, 1), u"<old>"_s);
    clsPatientData data;
    data.setChart(Chart);
    data.setOrthoNeuro(u"1<new>"_s);
    QCOMPARE(data.OrthoNeuro(), u"0<old>"_s); // the newest when the chart was set
    data.setPrognosis(u"1<good>"_s);
    QCOMPARE(data.Prognosis(), u"0<good>"_s); // the type had no row then
    // Both types start without a row, so the first row the container appends becomes the one its
    // getter reads.
    data.setGeneralPhysical(u"1<g>"_s);
    data.setWorkStatus(u"1<w>"_s);
    QCOMPARE(data.GeneralPhysical(), u"0<g>"_s);
    QCOMPARE(data.WorkStatus(), u"0<w>"_s);
}

void tst_clsPatientData::newestOfTheType_data()
{
    // Rows of type "VAS" in the order they are added, Created (Null when
    // invalid) and data; the text the getter returns.
    QTest::addColumn<QList<QDateTime>>("created");
    QTest::addColumn<QString>("expected");
    // The test numbers the rows as it adds them, so "0<1>" means the first one, dated March 20,
    // wins over the later added March 1.
    QTest::newRow("latest created, not latest added")
        << QList<QDateTime> { at(3, 20), at(3, 1) } << u"0<1>"_s;
    // Rows 1 and 2 share the moment, and the order of adding decides between them; row 3 is older
    // and is out despite being added last.
    QTest::newRow("same moment: the one added last")
        << QList<QDateTime> { at(3, 5), at(3, 5), at(3, 1) } << u"0<2>"_s;
    // Row 3 is added last but has no date, so the dated row 2 comes first.
    QTest::newRow("a dated row before undated ones")
        << QList<QDateTime> { QDateTime(), at(3, 1), QDateTime() } << u"0<2>"_s;
    QTest::newRow("only undated rows: the one added last")
        << QList<QDateTime> { QDateTime(), QDateTime() } << u"0<2>"_s;
}

void tst_clsPatientData::newestOfTheType()
{
    QFETCH(QList<QDateTime>, created);
    QFETCH(QString, expected);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (int row = 0; row < created.size(); ++row)
        addVisitRecord(test.db(), Chart, u"VAS"_s, created.at(row), u"<%1>"_s.arg(row + 1));
    // Another chart's newer row and another type's are no candidates.
    addVisitRecord(test.db(), u"2024-00001"_s, u"VAS"_s, at(4, 1), u"<other chart>"_s);
    // Both extra rows are dated April 1, later than any candidate, so a search that forgets the
    // chart or the type would pick one of them.
    addVisitRecord(test.db(), Chart, u"ROM"_s, at(4, 1), u"<other type>"_s);
    clsPatientData data;
    data.setChart(Chart);
    QCOMPARE(data.VAS(), expected);
}

void tst_clsPatientData::rowsAddedLaterStayUnseen()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addVisitRecord(test.db(), Chart, u"PC"_s, at(3, 1), u"<on file>"_s);
    clsPatientData data;
    data.setChart(Chart);
    // Another workstation saves newer rows once the chart is set.
    addVisitRecord(test.db(), Chart, u"PC"_s, at(3, 2), u"<later>"_s);
    addVisitRecord(test.db(), Chart, u"ROM"_s, at(3, 2), u"<later>"_s);
    QCOMPARE(data.Subjective(), u"0<on file>"_s);
    // This type had no row when the chart was set, and the row saved since by someone else does
    // not fill the gap.
    QCOMPARE(data.ROM(), QString());
    // The container's own row of a new type is seen; the other's is not.
    data.setROM(u"1<mine>"_s);
    QCOMPARE(data.ROM(), u"0<mine>"_s);
    // Only a new container, or at least a new look at the chart, finds the later row; the first
    // one keeps to the row it chose.
    clsPatientData fresh;
    fresh.setChart(Chart);
    QCOMPARE(fresh.Subjective(), u"0<later>"_s);
}

void tst_clsPatientData::sectionsReadTogetherSeeThisWorkstationsWrites()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    addVisitRecord(db, Chart, u"PC"_s, at(3, 1), u"<1:neck>"_s);
    addVisitRecord(db, Chart, u"PC"_s, QDateTime(), u"<undated>"_s);
    addVisitRecord(db, Chart, u"ROM"_s, QDateTime(), u"<undated rom>"_s);
    // One record of type P holds both the care status, as its first bracketed item, and the plan
    // after it. Assessment and Plan are two views of the same row.
    addVisitRecord(db, Chart, u"P"_s, at(3, 1), u"<Active><plan>"_s);
    clsPatientData data;
    data.setChart(Chart);
    // A dated row wins over an undated one; a type with undated rows only
    // reads its last.
    QCOMPARE(data.Subjective(), u"0<1:neck>"_s);
    QCOMPARE(data.ROM(), u"0<undated rom>"_s);

    // Rows the other sections were read with are read again after a write
    // of this workstation.
    db.execute(u"UPDATE \"SG_DSD\" SET \"Data\" = ? WHERE \"Type\" = 'ROM'"_s, { u"<changed>"_s });
    // Which row is read was settled with the chart, but its text is not: a change made to that row
    // through the same database shows at once.
    QCOMPARE(data.ROM(), u"0<changed>"_s);
    data.setAssessment(u"1<Discharged>"_s);
    QCOMPARE(data.Assessment(), u"0<Discharged>"_s);
    // Replacing the care status leaves the rest of the shared record as it was.
    QCOMPARE(data.Plan(), u"0<plan>"_s);
    // A newest record deleted meanwhile gives way to the next.
    db.execute(u"DELETE FROM \"SG_DSD\" WHERE \"Type\" = 'PC' AND \"Created\" IS NOT NULL"_s);
    // With the dated row gone, the undated one that lost to it before takes its place instead of
    // an empty section.
    QCOMPARE(data.Subjective(), u"0<undated>"_s);
}

void tst_clsPatientData::careStatusAndPlan_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("assessment");
    QTest::addColumn<QString>("plan");
    // The text is split after the first ">": "<Active>" becomes the assessment and "<3x week><4
    // weeks>" the plan, each with its own flag 0.
    QTest::newRow("three items") << QVariant(u"<Active><3x week><4 weeks>"_s) << u"0<Active>"_s
                                 << u"0<3x week><4 weeks>"_s;
    QTest::newRow("the care status alone")
        << QVariant(u"<Active>"_s) << u"0<Active>"_s << QString();
    QTest::newRow("one character after it: no plan")
        << QVariant(u"<Active>x"_s) << u"0<Active>"_s << QString();
    QTest::newRow("no brackets") << QVariant(u"Active"_s) << QString() << QString();
    // A Null gives two empty strings here, not the lone "0" that the plain sections return for a
    // record without text.
    QTest::newRow("Null") << QVariant() << QString() << QString();
}

void tst_clsPatientData::careStatusAndPlan()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, assessment);
    QFETCH(QString, plan);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The older record is complete. If the newest one has no usable text, the getters must stay
    // empty and not fall back on "<Old>".
    addVisitRecord(test.db(), Chart, u"P"_s, at(2, 1), u"<Old><a><b>"_s);
    addVisitRecord(test.db(), Chart, u"P"_s, at(3, 1), stored);
    clsPatientData data;
    data.setChart(Chart);
    QCOMPARE(data.Assessment(), assessment);
    QCOMPARE(data.Plan(), plan);
}

void tst_clsPatientData::replaceCareStatus()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    Db::Database &db = test.db();
    addVisitRecord(db, Chart, u"P"_s, at(3, 1), u"<Active><3x week><4 weeks>"_s);
    clsPatientData data;
    data.setChart(Chart);
    const int before = rowCount(db, u"SG_DSD"_s);
    // Only the part up to the first ">" is taken over, so "ignored" must not turn up in the stored
    // text.
    data.setAssessment(u"1<Maintenance>ignored"_s);
    // Unlike the plain sections, the care status is changed in the existing record, and no row is
    // added.
    QCOMPARE(rowCount(db, u"SG_DSD"_s), before);
    Db::Recordset row = newestOfType(db, u"P"_s);
    QCOMPARE(row.value(u"Data"_s).toString(), u"<Maintenance><3x week><4 weeks>"_s);
    // Created and the user who entered the record stay, because the record is still the same one;
    // only the replication stamp moves.
    QCOMPARE(row.value(u"Created"_s).toDateTime(), at(3, 1));
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"PLD"_s);
    // Every write is stamped, so the other workstations and the handheld see it.
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), Now);
    QCOMPARE(data.Assessment(), u"0<Maintenance>"_s);
    QCOMPARE(data.Plan(), u"0<3x week><4 weeks>"_s);

    // Without a plan record a new one is made.
    clsPatientData other;
    other.setChart(u"2024-00001"_s);
    other.setAssessment(u"1<Active>"_s);
    QCOMPARE(other.Assessment(), u"0<Active>"_s);
    Db::Recordset made = db.openRecordset(
        u"SELECT \"Data\", \"EnteredBy\" FROM \"SG_DSD\" WHERE \"Chart\" = '2024-00001'"_s,
        Db::RecordsetType::Snapshot);
    // A record made for the care status alone gets two blank items after it, which keep the places
    // of the plan.
    QCOMPARE(made.value(0).toString(), u"<Active>< >< >"_s);
    QCOMPARE(made.value(1).toString(), u"*QZ"_s);
    QVERIFY(test.prompts().isEmpty());
}

void tst_clsPatientData::careStatusWithoutBrackets()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    addVisitRecord(db, Chart, u"P"_s, at(3, 1), u"<Active><a>"_s);
    addVisitRecord(db, u"2024-00001"_s, u"P"_s, at(3, 1), u"<Active>"_s);
    clsPatientData data;
    data.setChart(Chart);
    data.setAssessment(u"1Discharged"_s);
    QCOMPARE(test.prompts(), QStringList { u"Unable to process care status data."_s });
    QCOMPARE(test.boxes().shown().first().style, 48);
    // The failed care status is stored as a blank item, and the plan "<a>" behind it survives.
    QCOMPARE(newestOfType(db, u"P"_s).value(u"Data"_s).toString(), u"< ><a>"_s);

    // A plan record without anything after its care status is left alone.
    test.boxes().clear();
    clsPatientData other;
    other.setChart(u"2024-00001"_s);
    other.setAssessment(u"1<Discharged>"_s);
    // The boxes were cleared before this part, so the single entry comes from the second
    // container.
    QCOMPARE(test.prompts(), QStringList { u"Unable to process care status data."_s });
    QCOMPARE(other.Assessment(), u"0<Active>"_s);
}

void tst_clsPatientData::newPlanKeepsCareStatus_data()
{
    QTest::addColumn<QVariant>("newest");
    QTest::addColumn<QString>("stored");
    QTest::newRow("care status kept") << QVariant(u"<Active><a><b>"_s) << u"<Active><x><y>"_s;
    QTest::newRow("care status alone") << QVariant(u"<Active>"_s) << u"< ><x><y>"_s;
    QTest::newRow("no plan record") << QVariant() << u"< ><x><y>"_s;
}

void tst_clsPatientData::newPlanKeepsCareStatus()
{
    QFETCH(QVariant, newest);
    QFETCH(QString, stored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    // A Null in this table means that no record is added at all, not that one is added with Null
    // data.
    if (!newest.isNull())
        addVisitRecord(db, Chart, u"P"_s, at(3, 1), newest);
    clsPatientData data;
    data.setChart(Chart);
    const int before = rowCount(db, u"SG_DSD"_s);
    data.setPlan(u"1<x><y>"_s);
    // A new plan makes a new record, while a new care status edits the old one. The former plan
    // therefore stays on file with its own date.
    QCOMPARE(rowCount(db, u"SG_DSD"_s), before + 1);
    Db::Recordset row = newestOfType(db, u"P"_s);
    // For the first row the new text is put together from two sources: "<Active>" from the newest
    // record and "<x><y>" from the caller.
    QCOMPARE(row.value(u"Data"_s).toString(), stored);
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"*QZ"_s);
}

void tst_clsPatientData::longTexts()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Positions past 32767 are ordinary positions.
    const QString careStatus = u'<' + QString(40000, u'c') + u'>';
    // With its brackets the care status is 40002 characters long, so the plan begins beyond
    // position 32767 and both parts must still be found.
    addVisitRecord(test.db(), Chart, u"P"_s, at(3, 1), QString(careStatus + u"<plan>"_s));
    clsPatientData data;
    data.setChart(Chart);
    QCOMPARE(data.Assessment(), QString(u'0' + careStatus));
    QCOMPARE(data.Plan(), u"0<plan>"_s);
    data.setAssessment(u"1<short>"_s);
    // The replaced part shrinks from 40002 characters to 7, and the plan has to be found at its
    // new place.
    QCOMPARE(data.Plan(), u"0<plan>"_s);
    QCOMPARE(data.Assessment(), u"0<short>"_s);
}

void tst_clsPatientData::diagnosisText()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    clsPatientData none;
    none.setChart(Chart);
    QCOMPARE(none.dx(), QString());

    // The hour differs from the DateStamp of the same set, 14 against 9, so the expected text
    // shows which of the two dates the getter gives out.
    const QDateTime dxDate = at(3, 2, 14);
    db.execute(
        u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\", \"DX1\", \"Mod1\", "
        "\"DX2\", \"DX3\", \"Mod3\", \"CurrentVisit\", \"MaxVisits\", \"ResetOn\") "
        "VALUES (?, ?, ?, '739.1', 'A', '  ', '847.0', NULL, 3, 12, NULL)"_s,
        { Chart, at(3, 2), dxDate });
    // This set is added last but stamped in January, so it must lose to the one from March.
    db.execute(
        u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DX1\") VALUES (?, ?, 'OLD')"_s,
        { Chart, at(1, 2) });
    clsPatientData data;
    data.setChart(Chart);
    // The blank second code is skipped and the third moves up, its Null modifier leaving two "~"
    // together. Then come the reset date, empty here, the visits 3 and 12, and the set's own date.
    QCOMPARE(data.dx(), u"0<739.1~A~847.0~~><><3><12><"_s + Vb::cStr(dxDate) + u'>');
}

void tst_clsPatientData::writeDiagnosisSet()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    Db::Database &db = test.db();
    clsPatientData data;
    data.setChart(Chart);

    // Nothing without codes.
    data.setDx(u"1<><><><><>"_s);
    // A modifier without a code does not count: the blank before the first "~" means there is no
    // diagnosis, and no set is made.
    data.setDx(u"1< ~A~><><><><>"_s);
    QCOMPARE(rowCount(db, u"tblDXSet"_s), 0);

    // No date: a new set dated now; nine codes keep the first eight; a last
    // token without its "~" is dropped; 32-bit counts.
    QString nine;
    // The loop builds C1~M1~C2~M2~ and so on up to C9~M9~, one pair more than a set has columns
    // for.
    for (int n = 1; n <= 9; ++n)
        nine += u"C%1~M%1~"_s.arg(n);
    // The items are the codes, the reset date, the current and the largest visit number, and the
    // set's date. The last is empty, which makes this a new set; 40000 would not fit into 16 bits.
    data.setDx(u"1<"_s + nine + u"><3/1/2026><40000><12><>"_s);
    QCOMPARE(rowCount(db, u"tblDXSet"_s), 1);
    Db::Recordset set
        = db.openRecordset(u"SELECT * FROM \"tblDXSet\""_s, Db::RecordsetType::Snapshot);
    QCOMPARE(set.value(u"Chart"_s).toString(), Chart);
    QCOMPARE(set.value(u"DateStamp"_s).toDateTime(), Now);
    QCOMPARE(set.value(u"DxDate"_s).toDateTime(), Now);
    // The eighth pair fills the last columns, and the ninth is dropped without an error.
    QCOMPARE(set.value(u"DX8"_s).toString(), u"C8"_s);
    QCOMPARE(set.value(u"Mod8"_s).toString(), u"M8"_s);
    QCOMPARE(set.value(u"ResetOn"_s).toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    QCOMPARE(set.value(u"CurrentVisit"_s).toInt(), 40000);
    QCOMPARE(set.value(u"MaxVisits"_s).toInt(), 12);

    // The getter's text goes back in: the set of that date is updated.
    clsPatientData again;
    again.setChart(Chart);
    // What the getter returns ends with the date of the set, and that date leads the next write
    // back to the same row.
    const QString read = again.dx();
    QVERIFY2(read.startsWith(u"0<C1~M1~C2~M2~"_s), qPrintable(read));
    // The getter's flag 0 is cut off here and replaced by a 1 below, since a text with flag 0
    // would not be stored.
    QString changed = read.mid(1);
    changed.replace(u"C1~M1~"_s, u" 739.1 ~ A ~"_s);
    changed.replace(u"<40000>"_s, u"<not a number>"_s);
    again.setDx(u'1' + changed);
    QCOMPARE(rowCount(db, u"tblDXSet"_s), 1);
    set = db.openRecordset(u"SELECT * FROM \"tblDXSet\""_s, Db::RecordsetType::Snapshot);
    // The blanks put around code and modifier are trimmed before storing.
    QCOMPARE(set.value(u"DX1"_s).toString(), u"739.1"_s);
    QCOMPARE(set.value(u"Mod1"_s).toString(), u"A"_s);
    // "not a number" cannot be read as a count, so the column keeps its 40000 instead of falling
    // to 0.
    QCOMPARE(set.value(u"CurrentVisit"_s).toInt(), 40000); // kept
    QCOMPARE(set.value(u"DX8"_s).toString(), u"C8"_s);

    // A date no set has: a new set.
    again.setDx(u"1<X1~~><><><><1/5/2026>"_s);
    // January 5 matches neither set date on file, so the write adds a row and leaves the first set
    // alone.
    QCOMPARE(rowCount(db, u"tblDXSet"_s), 2);
    QVERIFY(test.prompts().isEmpty());

    // The date of an older set, read by a container that had read only the
    // newest: that older set is updated, not a third one added.
    db.execute(
        u"UPDATE \"tblDXSet\" SET \"DateStamp\" = ? WHERE \"DX1\" = 'X1'"_s, { Now.addDays(1) });
    // The X1 set was just stamped a day after the other, which makes it the newest and so the one
    // this container reads first.
    clsPatientData third;
    third.setChart(Chart);
    QVERIFY2(third.dx().startsWith(u"0<X1~~"_s), qPrintable(third.dx()));
    third.setDx(u"1<Y1~~><><><><"_s + Vb::cStr(Now) + u'>');
    QCOMPARE(rowCount(db, u"tblDXSet"_s), 2);
    set = db.openRecordset(
        u"SELECT * FROM \"tblDXSet\" WHERE \"DX1\" = 'Y1'"_s, Db::RecordsetType::Snapshot);
    // The row is looked up by its new code, so its being there with the date of the first set
    // shows that the older row was overwritten.
    QVERIFY(set.hasCurrent());
    QCOMPARE(set.value(u"DxDate"_s).toDateTime(), Now);
}

void tst_clsPatientData::diagnosisTextErrors()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    clsPatientData data;
    data.setChart(Chart);
    try {
        // The second ">" has no "<" before it, and the setter answers with an error rather than
        // guessing where the items end.
        data.setDx(u"1<C1~~>><><><>"_s);
        QFAIL("two \">\" in a row were taken");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::InvalidProcedureCall);
    }
    try {
        // The number is larger than 2147483647, the most a 32-bit count can hold. Unlike a text
        // that is no number, it is not passed over but raises an error.
        data.setDx(u"1<C1~~><><99999999999><><>"_s);
        QFAIL("a count out of range was taken");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::Overflow);
    }
    // Neither failed call may leave a partly written set behind.
    QCOMPARE(rowCount(test.db(), u"tblDXSet"_s), 0);
}

void tst_clsPatientData::servicesOfTheLatestDay()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    const QString insert
        = u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\", \"LineNo\", "
          "\"ID\", \"QTY\", \"Amount\") VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
    // The date of service is at midnight, while the entry moments below carry hours; the day is
    // chosen by the first and the order within it by the second.
    const QDateTime latest = at(3, 9, 0);
    db.execute(insert, { Chart, latest, at(3, 9, 11), 2, u"97140"_s, QVariant(), u"35.5"_s });
    db.execute(insert, { Chart, latest, at(3, 9, 11), 1, u"98940"_s, 2, 45 });
    // The row has the latest day and the latest entry moment but no service code, and it must not
    // appear.
    db.execute(insert, { Chart, latest, at(3, 10, 8), 1, QVariant(), 1, 10 });
    // The missing amount counts as 0. Entered at 8 o'clock, it comes after the two entered at 11
    // although its line number is 1, so later entries go first and lines count within them.
    db.execute(insert, { Chart, latest, at(3, 9, 8), 1, u"XYZ"_s, 1, QVariant() });
    db.execute(insert, { Chart, at(3, 2, 0), at(3, 2, 9), 1, u"98941"_s, 1, 50 });
    db.execute(insert, { Chart, at(3, 1, 0), at(3, 1, 9), 1, u"98941"_s, 1, 50 });
    clsPatientData data;
    data.setChart(Chart);
    // Each service gives code, quantity, amount, description and a closing code. For XYZ the last
    // two are empty, and the services of March 1 and 2 are left out.
    QCOMPARE(data.SALT(),
        u"<98940~2~45~Spinal manipulation, 1-2 regions~98940>"
        "<97140~1~35.5~Manual therapy~97140>"
        "<XYZ~1~0~~>"_s);
}

void tst_clsPatientData::servicesWithoutADate()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const QString insert = u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"LineNo\", "
                           "\"ID\", \"QTY\", \"Amount\") VALUES (?, ?, ?, ?, 1, 20)"_s;
    test.db().execute(insert, { Chart, QVariant(), 2, u"97140"_s });
    test.db().execute(insert, { Chart, QVariant(), 1, u"98940"_s });
    // The dated service belongs to another chart and must not set the latest day for this one, or
    // the undated services would vanish.
    test.db().execute(insert, { u"2024-00001"_s, at(3, 1), 1, u"98941"_s });
    clsPatientData data;
    data.setChart(Chart);
    // No date of service at all: every undated service, by line.
    QCOMPARE(data.SALT(),
        u"<98940~1~20~Spinal manipulation, 1-2 regions~98940>"
        "<97140~1~20~Manual therapy~97140>"_s);
    // A dated service on file makes its day the latest.
    test.db().execute(insert, { Chart, at(3, 2), 1, u"98941"_s });
    // A container of its own is used here, so that the result does not depend on what the first
    // one has already read.
    clsPatientData dated;
    dated.setChart(Chart);
    QVERIFY2(dated.SALT().startsWith(u"<98941~1~20~"_s), qPrintable(dated.SALT()));
    // Once a day is known, services without a date no longer belong to the latest day and drop
    // out.
    QVERIFY(!dated.SALT().contains(u"97140"_s));
}

QTEST_MAIN(tst_clsPatientData)
#include "tst_clspatientdata.moc"
