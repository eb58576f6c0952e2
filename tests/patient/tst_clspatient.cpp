// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "patient/clspatient.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/dates.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The patient record: the personal getters and their formats, the copies and
// their Nulls, reloading another chart, the employer and attorney, the
// balance members and the diagnosis set, on the demo clinic.
class tst_clsPatient : public QObject
{
    Q_OBJECT

private slots:
    void demoPatient();
    void nullColumns();
    // Qt Test pairs a slot whose name ends in _data with the slot of the same name without it, and
    // runs that test once for each row the table gets.
    void phones_data();
    void phones();
    void dateOfBirth_data();
    void dateOfBirth();
    void fullAddress_data();
    void fullAddress();
    void missingRowKeepsNothingOfThePrevious();
    void blackoutShowsNoPatient();
    void anotherChartDropsEverythingOfThePrevious();
    void zipCodeReadsTheRowFirst();
    void employerAndAttorney();
    void totalBalance();
    void pastDueTimePeriod_data();
    void pastDueTimePeriod();
    void diagnosisSet();
};

namespace {

// A patient row with the given fields (Null for the others).
void addPatient(Db::Database &db, const QString &chart, const QVariantMap &fields)
{
    // The three lists grow in step, so the nth mark binds the nth value, with the chart first. The
    // fields First and Last, for example, give ("Chart","First","Last") VALUES (?,?,?). An empty
    // map leaves the chart as the only column.
    QStringList names { u"\"Chart\""_s };
    QStringList marks { u"?"_s };
    QVariantList values { chart };
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        // The key goes into the SQL text as a quoted column name and only the value is bound, so a
        // key has to be spelled like the column itself, as "st" is.
        names.append(QLatin1Char('"') + field.key() + QLatin1Char('"'));
        marks.append(u"?"_s);
        values.append(field.value());
    }
    // The two-argument form of arg() puts in both texts in one pass, so nothing inside the column
    // list can be taken for the second place marker.
    db.execute(u"INSERT INTO \"SG_DP\" (%1) VALUES (%2)"_s.arg(
                   names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
}

// An omitted past due date is an invalid QVariant and goes in as Null. The chart needs its patient
// row as well, because setChart throws for a chart without one.
void addFinancial(Db::Database &db, const QString &chart, const QVariant &patBal,
    const QVariant &insBal, const QVariant &pastDue = QVariant())
{
    db.execute(u"INSERT INTO \"tblFinancial\" (\"Chart\", \"PatBal\", \"InsBal\", "
               "\"PastDueDate\") VALUES (?, ?, ?, ?)"_s,
        { chart, patBal, insBal, pastDue });
}

// The vertical tab is what the address getters put between two lines, so the expected texts are
// built with it rather than with a line feed.
const QString VT = QString(QChar(11));

} // namespace

void tst_clsPatient::demoPatient()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    clsPatient patient;
    patient.setChart(u"2024-00001"_s);
    QCOMPARE(patient.Chart(), u"2024-00001"_s);
    QCOMPARE(patient.FullName(), u"Ms. Lydia R. Ostrander"_s);
    QCOMPARE(patient.FirstName(), u"Lydia"_s);
    QCOMPARE(patient.LastName(), u"Ostrander"_s);
    QCOMPARE(patient.Nickname(), u"Liddy"_s);
    QCOMPARE(patient.ProviderID(), u"AQ"_s);
    QCOMPARE(patient.HPhone(), u"(503) 555-1001"_s);
    // The extension follows the number after a blank and an "x"; the phones test below goes
    // through the cases where it must stay away.
    QCOMPARE(patient.WPhone(), u"(503) 555-0188 x12"_s);
    QCOMPARE(patient.DOB().toDateTime().date(), QDate(1981, 4, 12));
    // Sex gives the word for a known code and SexCode the code itself, here "Female" and "F" from
    // one record.
    QCOMPARE(patient.Sex(), u"Female"_s);
    QCOMPARE(patient.SexCode(), u"F"_s);
    QCOMPARE(patient.SSN(), u"000-00-1001"_s);
    QCOMPARE(patient.Marital(), u"Married"_s);
    QCOMPARE(patient.Email(), u"lydia.ostrander@example.com"_s);
    QCOMPARE(patient.Address(), u"1442 Bramble Hill Road"_s);
    // The place forms a line of its own after the street, with two blanks between the state and
    // the ZIP code.
    QCOMPARE(
        patient.FullAddress(), u"1442 Bramble Hill Road"_s + VT + u"Brookhaven Falls, OR  97399"_s);
    QCOMPARE(patient.Admitted().date(), QDate(2024, 1, 15));
    QCOMPARE(patient.RefType(), qint16(0));
    QVERIFY(patient.Employed());
    QCOMPARE(patient.TBalance(), Currency::fromUnits(165));
    QVERIFY(patient.Financial().hasCurrent());
    QCOMPARE(patient.AccountType(), QString());
    QVERIFY(patient.GetLastVisitDate().isNull());
    // Prompts collect the messages a user would have seen, so an empty list shows that loading and
    // reading this record raised none.
    QVERIFY(test.prompts().isEmpty());
}

void tst_clsPatient::nullColumns()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // With no fields given only the chart is stored, so the getters below meet Null in the columns
    // they read.
    addPatient(test.db(), u"N1"_s, {});
    clsPatient patient;
    patient.setChart(u"N1"_s);
    // Copies of Null text fields hold a blank; the name parts read as empty.
    QCOMPARE(patient.Address(), u" "_s);
    QCOMPARE(patient.City(), u" "_s);
    QCOMPARE(patient.State(), u" "_s);
    QCOMPARE(patient.ZipCode(), u" "_s);
    QCOMPARE(patient.Race(), u" "_s);
    QCOMPARE(patient.Sex(), u" "_s);
    QCOMPARE(patient.RefBy(), u" "_s);
    QCOMPARE(patient.AttyID(), u" "_s);
    QCOMPARE(patient.Email(), u" "_s);
    // Unlike the blank copies above, a Null SSN reads as empty. The getter also drops outer
    // blanks, as " 12345 " of chart N2 shows below.
    QCOMPARE(patient.SSN(), QString());
    // With city, state and ZIP all Null the place line is left out altogether: no separator and no
    // lone comma follow the blank street.
    QCOMPARE(patient.FullAddress(), u" "_s);
    QCOMPARE(patient.FirstName(), QString());
    QCOMPARE(patient.LastName(), QString());
    QCOMPARE(patient.MI(), QString());
    QCOMPARE(patient.FullName(), QString());
    QCOMPARE(patient.Marital(), QString());
    QCOMPARE(patient.ProviderID(), QString());
    // The result is a variant holding an empty string, which does not compare equal to an invalid
    // variant. The blackout record gives the invalid one, so callers can meet both forms.
    QCOMPARE(patient.DOB(), QVariant(QString()));
    // Admitted returns a date and not a variant, so it has no way to hand back an empty text; a
    // Null becomes the zero date instead.
    QCOMPARE(patient.Admitted(), Vb::zeroDate());
    QCOMPARE(patient.RefType(), qint16(0));
    QVERIFY(!patient.Employed());
    // No financial row: an open, empty row set and no balance.
    QVERIFY(patient.Financial().isOpen());
    // An open row set may still have no row, so hasCurrent has to be asked before a value is read
    // from it.
    QVERIFY(!patient.Financial().hasCurrent());
    QCOMPARE(patient.TBalance(), Currency());

    // The name without title and initial; "m" is not a code the record knows.
    addPatient(test.db(), u"N2"_s,
        { { u"First"_s, u"Ada"_s }, { u"Last"_s, u"Moss"_s }, { u"Sex"_s, u"m"_s },
            { u"SSN"_s, u" 12345 "_s } });
    // The same object takes the second chart. Its name has only two parts, and the missing title
    // and initial must not leave extra blanks in "Ada Moss".
    patient.setChart(u"N2"_s);
    QCOMPARE(patient.FullName(), u"Ada Moss"_s);
    // The lower-case letter comes back as stored, since only a known code is turned into a word.
    QCOMPARE(patient.Sex(), u"m"_s);
    QCOMPARE(patient.SSN(), u"12345"_s);
}

void tst_clsPatient::phones_data()
{
    QTest::addColumn<QVariant>("home");
    QTest::addColumn<QVariant>("work");
    QTest::addColumn<QVariant>("extension");
    QTest::addColumn<QString>("homeShown");
    QTest::addColumn<QString>("workShown");

    const QVariant null;
    QTest::newRow("seven and ten digits")
        << QVariant(u"5551234"_s) << QVariant(u"5551234567"_s) << QVariant(u"12"_s) << u"555-1234"_s
        << u"(555) 123-4567 x12"_s;
    // The digits are handled as text. Taken as a number, 0551234 would lose its first digit and no
    // longer have the seven places the pattern needs.
    QTest::newRow("leading zeros stay") << QVariant(u"0551234"_s) << QVariant(u"0551234"_s) << null
                                        << u"055-1234"_s << u"055-1234"_s;
    // With its outer blanks the value has nine characters, so neither pattern applies even though
    // seven digits are inside. The home phone is then shown trimmed, the work phone with its
    // blanks.
    QTest::newRow("other lengths as stored") << QVariant(u" 5551234 "_s) << QVariant(u" 5551234 "_s)
                                             << null << u"5551234"_s << u" 5551234 "_s;
    // "555x123456" has ten characters like a full number, so this row fails if the length alone
    // decides on the pattern.
    QTest::newRow("not all digits") << QVariant(u"555-1234"_s) << QVariant(u"555x123456"_s) << null
                                    << u"555-1234"_s << u"555x123456"_s;
    QTest::newRow("empty extension: no lone x")
        << null << QVariant(u"5551234567"_s) << QVariant(u""_s) << QString() << u"(555) 123-4567"_s;
    QTest::newRow("blank extension: no lone x")
        << null << QVariant(u"5551234567"_s) << QVariant(u"   "_s) << QString()
        << u"(555) 123-4567"_s;
    // An extension belongs to a number; without one even a filled extension shows nothing.
    QTest::newRow("no work phone, no extension")
        << null << null << QVariant(u"12"_s) << QString() << QString();
    QTest::newRow("empty work phone, empty extension: no lone x")
        << null << QVariant(u""_s) << QVariant(u""_s) << QString() << QString();
    // Ten blanks have the length of a full number but no digits. They count as no phone, and the
    // extension 12 is dropped with them.
    QTest::newRow("blank work phone with an extension: nothing shown")
        << null << QVariant(u"          "_s) << QVariant(u"12"_s) << QString() << QString();
}

void tst_clsPatient::phones()
{
    QFETCH(QVariant, home);
    QFETCH(QVariant, work);
    QFETCH(QVariant, extension);
    QFETCH(QString, homeShown);
    QFETCH(QString, workShown);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"P1"_s,
        { { u"HPhone"_s, home }, { u"WPhone"_s, work }, { u"Ext"_s, extension } });
    clsPatient patient;
    patient.setChart(u"P1"_s);
    QCOMPARE(patient.HPhone(), homeShown);
    QCOMPARE(patient.WPhone(), workShown);
}

void tst_clsPatient::dateOfBirth_data()
{
    // Both columns are variants because a row may hold a date, a Null or a string, and the
    // comparison has to tell these apart.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("a date") << QVariant(QDateTime(QDate(1980, 2, 29), QTime(0, 0)))
                            << QVariant(QDateTime(QDate(1980, 2, 29), QTime(0, 0)));
    // The last day of the year 9999 is stored in place of a missing date and must not reach the
    // user; it reads just like a Null.
    QTest::newRow("no date: 12/31/9999")
        << QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0))) << QVariant(QString());
    QTest::newRow("Null") << QVariant() << QVariant(QString());
}

void tst_clsPatient::dateOfBirth()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, shown);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"D1"_s, { { u"DOB"_s, stored } });
    clsPatient patient;
    patient.setChart(u"D1"_s);
    QCOMPARE(patient.DOB(), shown);
}

void tst_clsPatient::fullAddress_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("fullAddress");

    // These place fields are shared by later rows. The nine-digit ZIP 973011234 has to come out as
    // 97301-1234.
    const QVariantMap place { { u"City"_s, u"Salem"_s }, { u"st"_s, u"OR"_s },
        { u"Zip"_s, u"973011234"_s } };
    // The copy is changed on its own; place keeps its three fields.
    QVariantMap twoLines = place;
    twoLines.insert(u"Addr1"_s, u"1 Main St"_s);
    twoLines.insert(u"Addr2"_s, u"Suite 4"_s);
    QTest::newRow("two lines, ZIP+4")
        << twoLines << u"1 Main St"_s + VT + u"Suite 4"_s
        << u"1 Main St"_s + VT + u"Suite 4"_s + VT + u"Salem, OR  97301-1234"_s;
    // A Null first line is kept as a blank with its separator, so "Suite 4" stays on the second
    // line. No place fields are given, so nothing follows it.
    QVariantMap secondOnly { { u"Addr2"_s, u"Suite 4"_s } };
    QTest::newRow("only the second line")
        << secondOnly << u" "_s + VT + u"Suite 4"_s << u" "_s + VT + u"Suite 4"_s;
    // The second line is an empty string here and not Null, and it must add no separator. With the
    // state missing, one blank stands before the ZIP code instead of two.
    QVariantMap emptySecond { { u"Addr1"_s, u"1 Main St"_s }, { u"Addr2"_s, QString(u""_s) },
        { u"City"_s, u"Salem"_s }, { u"Zip"_s, u"97301"_s } };
    QTest::newRow("no state: the ZIP follows the city")
        << emptySecond << u"1 Main St"_s << u"1 Main St"_s + VT + u"Salem, 97301"_s;
}

void tst_clsPatient::fullAddress()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, address);
    QFETCH(QString, fullAddress);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"A1"_s, fields);
    clsPatient patient;
    patient.setChart(u"A1"_s);
    QCOMPARE(patient.Address(), address);
    QCOMPARE(patient.FullAddress(), fullAddress);
}

void tst_clsPatient::missingRowKeepsNothingOfThePrevious()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    clsPatient patient;
    // The first chart is loaded for its attorney, so that the failing load afterwards has
    // something it could wrongly leave behind.
    patient.setChart(u"2024-00003"_s);
    QCOMPARE(patient.AttyID(), u"A200"_s);
    try {
        patient.setChart(u"NOSUCH"_s);
        // QFAIL notes the failure and returns from the test, so a load that does not throw never
        // reaches the checks below.
        QFAIL("a chart without a row loads");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::NoCurrentRecord);
    }
    // The new chart number is already in place when the error leaves setChart, and the old copies
    // are gone. They read as empty and not as a blank, because no row was there to copy.
    QCOMPARE(patient.Chart(), u"NOSUCH"_s);
    QCOMPARE(patient.FullName(), QString());
    QCOMPARE(patient.AttyID(), QString());
    QCOMPARE(patient.Address(), QString());
    QCOMPARE(patient.RefType(), qint16(0));
    QCOMPARE(patient.HPhone(), QString());
}

void tst_clsPatient::blackoutShowsNoPatient()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // A new record.
    clsPatient fresh;
    // This chart has no patient behind it, yet setChart does not throw as it does for "NOSUCH".
    // The personal row set stays closed, while the financial one is opened and is empty.
    fresh.setChart(u"%%Blackout"_s);
    QVERIFY(!fresh.Personal().isOpen());
    QCOMPARE(fresh.FullName(), QString());
    // The variant is invalid here, not the empty string that a Null date of birth gives.
    QVERIFY(!fresh.DOB().isValid());
    QVERIFY(fresh.Financial().isOpen());
    QVERIFY(!fresh.Financial().hasCurrent());

    // The appointment resolution window's record, moving from a patient to a
    // blackout row, shows nothing of that patient.
    clsPatient reused;
    reused.setChart(u"2024-00001"_s);
    reused.setChart(u"%%Blackout"_s);
    QCOMPARE(reused.FullName(), QString());
    QCOMPARE(reused.HPhone(), QString());
    QCOMPARE(reused.WPhone(), QString());
    QCOMPARE(reused.Marital(), QString());
    QVERIFY(!reused.DOB().isValid());
    QCOMPARE(reused.Address(), QString());
    QCOMPARE(reused.City(), QString());
    QCOMPARE(reused.Email(), QString());
    // The balance was 165 for the chart before, so a zero shows that the financial row was let go
    // too.
    QCOMPARE(reused.TBalance(), Currency());
}

void tst_clsPatient::anotherChartDropsEverythingOfThePrevious()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    // The code has to be in the diagnosis table as well as in the set, which names it by its ID.
    db.execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\") VALUES "
               "('739.1', 'M99.01', 'Segmental dysfunction, cervical')"_s);
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DX1\", "
               "\"Narrative\") VALUES (?, ?, '739.1', 'Neck pain')"_s,
        { u"2024-00001"_s, QDateTime(QDate(2024, 6, 1), QTime(9, 0)) });

    clsPatient patient;
    patient.setChart(u"2024-00001"_s);
    // Employer, attorney, diagnoses and insurance are each loaded by a call of their own after
    // setChart. The checks that follow make sure there is something to drop.
    patient.ReadEmployer();
    patient.ReadAttorney();
    patient.ReadDx();
    patient.ReadInsurance();
    QCOMPARE(patient.EmpName(), u"Copperleaf Bakery"_s);
    QCOMPARE(patient.DiagnosisID(0), u"739.1"_s);
    QCOMPARE(patient.CustomDiagnosis(), u"Neck pain"_s);
    QCOMPARE(patient.Insurance().value(u"id"_s).toString(), u"BSM"_s);

    // 2024-00005 has no employer, no attorney, no diagnosis set, no policy.
    patient.setChart(u"2024-00005"_s);
    // Checked before any new read: setChart itself has to clear these members, or the former
    // patient's employer would show under the new chart.
    QCOMPARE(patient.EmpName(), QString());
    QCOMPARE(patient.DiagnosisID(0), QString());
    QCOMPARE(patient.CustomDiagnosis(), QString());
    // The policy row set is closed by the change of chart and opened again only by ReadInsurance,
    // which leaves it open and empty for a chart without a policy.
    QVERIFY(!patient.Insurance().isOpen());
    patient.ReadEmployer();
    patient.ReadDx();
    patient.ReadInsurance();
    QCOMPARE(patient.EmpName(), QString());
    QCOMPARE(patient.EmpPhone(), QString());
    QCOMPARE(patient.DiagnosisID(0), QString());
    QVERIFY(patient.Insurance().isOpen());
    QVERIFY(!patient.Insurance().hasCurrent());
    QVERIFY(test.prompts().isEmpty());
}

void tst_clsPatient::zipCodeReadsTheRowFirst()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"Z1"_s, { { u"Zip"_s, u"973011234"_s } });
    clsPatient patient;
    patient.setChart(u"Z1"_s);
    // Closing the row set shows that the getter does not depend on it being open: ZipCode opens it
    // again, reads 973011234 and puts the hyphen after the fifth digit.
    patient.Personal().close();
    QCOMPARE(patient.ZipCode(), u"97301-1234"_s);
    QVERIFY(patient.Personal().isOpen());
}

void tst_clsPatient::employerAndAttorney()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    db.execute(u"INSERT INTO \"tblEmployer\" (\"ID\", \"Employer\", \"Phone\") "
               "VALUES ('E900', 'Small Shop', '5551234')"_s);
    // The patient row carries only the two IDs; names, addresses and phones come from the employer
    // and attorney tables when they are read.
    addPatient(db, u"W1"_s, { { u"EmpID"_s, u"E900"_s }, { u"AttyID"_s, u"A201"_s } });

    clsPatient patient;
    patient.setChart(u"2024-00002"_s);
    patient.ReadEmployer();
    QCOMPARE(patient.EmpName(), u"Tanager Freight Lines"_s);
    QCOMPARE(patient.EmpAddress(), u"2201 Depot Avenue"_s);
    QCOMPARE(patient.EmpCity(), u"Harlow Junction"_s);
    QCOMPARE(patient.EmpState(), u"OR"_s);
    QCOMPARE(patient.EmpZip(), u"97388"_s);
    QCOMPARE(patient.EmpPhone(), u"(503) 555-0121"_s);
    QCOMPARE(patient.EmpFax(), u"(503) 555-0122"_s);

    // A seven-digit phone fills only the last places of the pattern; a Null
    // fax is kept as a blank.
    patient.setChart(u"W1"_s);
    patient.ReadEmployer();
    QCOMPARE(patient.EmpName(), u"Small Shop"_s);
    // The stored 5551234 leaves the area code places empty but keeps their parentheses. The
    // patient's own phones are formatted differently and would show 555-1234.
    QCOMPARE(patient.EmpPhone(), u"() 555-1234"_s);
    QCOMPARE(patient.EmpFax(), u" "_s);

    patient.ReadAttorney();
    QCOMPARE(patient.AttyName(), u"Odalys Crane Law Office"_s);
    QCOMPARE(patient.AttyContact(), u"Odalys Crane"_s);
    QCOMPARE(patient.AttyAddress(), u"5 Alder Court"_s);
    QCOMPARE(patient.AttyPhone(), u"(503) 555-0177"_s);
    QCOMPARE(patient.AttyFax(), QString());
    // The setter changes the copy only.
    patient.setAttyID(u"A200"_s);
    // The patient row still says A201, so finding A200's name proves that the lookup goes by the
    // copy in the object.
    patient.ReadAttorney();
    QCOMPARE(patient.AttyName(), u"Pellinore & Vask, Attorneys"_s);
    QVERIFY(test.prompts().isEmpty());
}

void tst_clsPatient::totalBalance()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    addPatient(db, u"B1"_s, {});
    addFinancial(db, u"B1"_s, 100, QVariant());
    addPatient(db, u"B2"_s, {});
    // The amounts are given as text so that no binary fraction gets in before they are stored;
    // 12.34 + 0.66 has to make exactly 13.
    addFinancial(db, u"B2"_s, u"12.34"_s, u"0.66"_s);
    clsPatient patient;
    patient.setChart(u"B1"_s);
    QCOMPARE(patient.TBalance(), Currency::fromUnits(100)); // a Null amount counts as 0
    patient.setChart(u"B2"_s);
    QCOMPARE(patient.TBalance(), Currency::fromUnits(13));
}

void tst_clsPatient::pastDueTimePeriod_data()
{
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<QString>("period");
    // Zero days and dates still ahead are not past due and give no text.
    QTest::newRow("today") << 0 << QString();
    QTest::newRow("ahead") << -3 << QString();
    QTest::newRow("yesterday") << 1 << u"1 day"_s;
    // Fourteen is the last count told in days; from 15 on the text changes to weeks, and 15 / 7 =
    // 2.14 gives 2.
    QTest::newRow("14") << 14 << u"14 days"_s;
    QTest::newRow("15 rounds to 2 weeks") << 15 << u"2 weeks"_s;
    // 45 / 7 = 6.43 gives 6 weeks, the last row told in weeks. One day more is told in months of
    // 30 days: 46 / 30 = 1.53, so 2.
    QTest::newRow("45") << 45 << u"6 weeks"_s;
    QTest::newRow("46") << 46 << u"2 months"_s;
    // 75 / 30 = 2.5 lies exactly on the half. Rounding to the even number would give 2, so this
    // row fixes the direction.
    QTest::newRow("75: a half rounds up") << 75 << u"3 months"_s;
    QTest::newRow("100") << 100 << u"3 months"_s;
}

void tst_clsPatient::pastDueTimePeriod()
{
    QFETCH(int, daysAgo);
    QFETCH(QString, period);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const QDateTime now(QDate(2026, 4, 10), QTime(15, 30));
    // The clock stands still for the rest of the test, so the day count does not depend on when
    // the test is run.
    Clock::Override clock(now);
    addPatient(test.db(), u"PD"_s, {});
    // The due time of 16:00 is later in the day than the clock's 15:30. Yesterday's date is then
    // only 23.5 hours back but must count as 1 day, so calendar dates are compared and not hours.
    addFinancial(test.db(), u"PD"_s, 10, 0, QDateTime(now.date().addDays(-daysAgo), QTime(16, 0)));
    clsPatient patient;
    patient.setChart(u"PD"_s);
    QCOMPARE(patient.PastDueTimePeriod(), period);
}

void tst_clsPatient::diagnosisSet()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    const QString chart = u"2024-00004"_s;
    db.execute(
        u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\") VALUES "
        "('739.1', 'M99.01', 'Cervical dysfunction'), ('739.2', 'M99.02', 'Thoracic dysfunction'), "
        "('847.0', 'S13.4', 'Neck sprain'), ('724.2', 'M54.5', 'Low back pain')"_s);
    const QString insert
        = u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DX1\", \"DX2\", \"DX3\", "
          "\"Narrative\") VALUES (?, ?, ?, ?, ?, ?)"_s;
    // This older set must lose to the June one; its code 724.2 or its narrative showing up below
    // would mean the wrong set was read.
    db.execute(insert,
        { chart, QDateTime(QDate(2024, 3, 1), QTime(9, 0)), u"724.2"_s, QVariant(), QVariant(),
            u"Older set"_s });
    db.execute(insert,
        { chart, QDateTime(QDate(2024, 6, 1), QTime(9, 0)), u"847.0"_s, u"739.1"_s, u"739.2"_s,
            QVariant() });

    clsPatient patient;
    patient.setChart(chart);
    patient.ReadDx(true);
    // The count is 7 although only three codes are on file, so it does not tell how many slots are
    // filled.
    QCOMPARE(patient.DiagnosisCount(), qint16(7));
    // The newest set, its codes in their order; a Null narrative is empty.
    QCOMPARE(patient.CustomDiagnosis(), QString());
    QCOMPARE(patient.DiagnosisID(0), u"847.0"_s);
    QCOMPARE(patient.DiagnosisICD(0), u"S13.4"_s);
    QCOMPARE(patient.DiagnosisBrief(0), u"Neck sprain"_s);
    QCOMPARE(patient.DiagnosisID(1), u"739.1"_s);
    QCOMPARE(patient.DiagnosisID(2), u"739.2"_s);
    for (int slot = 3; slot <= 7; ++slot)
        QCOMPARE(patient.DiagnosisID(slot), QString());
    // An index outside the slots gives an empty text on either side and raises no error.
    QCOMPARE(patient.DiagnosisID(8), QString());
    QCOMPARE(patient.DiagnosisBrief(-1), QString());

    // Nothing is cached between two reads.
    db.execute(u"UPDATE \"tblDXSet\" SET \"DX2\" = NULL, \"DX3\" = NULL, "
               "\"Narrative\" = 'Edited' WHERE \"DX1\" = '847.0'"_s);
    // The second read must also empty slots that were filled before: 739.1 stood in slot 1 and its
    // column is Null now.
    patient.ReadDx();
    QCOMPARE(patient.CustomDiagnosis(), u"Edited"_s);
    QCOMPARE(patient.DiagnosisID(0), u"847.0"_s);
    QCOMPARE(patient.DiagnosisID(1), QString());

    // A chart without a set shows none.
    patient.setCustomDiagnosis(u"kept?"_s);
    // A second object is used while the first still holds its narrative, so a text shared between
    // records would show here.
    clsPatient other;
    other.setChart(u"2024-00005"_s);
    other.ReadDx();
    QCOMPARE(other.DiagnosisID(0), QString());
    QCOMPARE(other.CustomDiagnosis(), QString());
    QVERIFY(test.prompts().isEmpty());
}

// The macro supplies main(). The moc output is included at the end because a class with Q_OBJECT
// defined in a source file needs its generated code in that same file.
QTEST_MAIN(tst_clsPatient)
#include "tst_clspatient.moc"
