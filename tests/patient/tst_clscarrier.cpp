// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "core/coresession.h"
#include "core/modsgocommonfunctions.h"
#include "core/schemasetup.h"
#include "patient/clscarrier.h"
#include "patient/clspatient.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/publicschemadatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The carrier-and-adjuster view of a policy: where the adjuster's name and
// the phone and fax pair come from, the carrier's address, one load per
// policy keyed by chart and Created, and the patient record's primary policy.
class tst_clsCarrier : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls each _data slot first and then runs the slot of the same name once per row, so
    // the two names must stay paired.
    void adjusterSource_data();
    void adjusterSource();
    void phoneAndFax_data();
    void phoneAndFax();
    void zipCode_data();
    void zipCode();
    void loadsOncePerPolicy();
    void policyWithoutRowShowsNothingOfThePrevious();
    void keyedByChartAndCreated();
    void patientRecordDescribesThePrimaryPolicy();
};

namespace {

// The seconds are part of the policy's key, which is compared as a full date and time.
const QDateTime Created(QDate(2024, 3, 4), QTime(8, 47, 52));

// A public database with one carrier "CAR", one plan and policies added by
// the test; beeps are counted.
class CarrierFixture
{
public:
    // Without a database the members stay null, so each test has to pass the skip check before it
    // adds rows or makes a view.
    CarrierFixture()
    {
        if (!test.isValid())
            return;
        db = test.open();
        SchemaSetup::attachCatalogue(*db, SchemaSetup::Kind::Public);
        core = std::make_unique<CoreSession>();
        core->setTrapHandler({});
        // The handler captures this fixture, and the count therefore starts at zero for each data
        // row, which builds a fixture of its own.
        setBeepHandler([this] { ++beeps; });
    }

    void addCarrier(const QVariantMap &columns) { insert(u"tblCarrier"_s, columns); }
    // Returns the new plan's RecordID for use as a policy's CoverageID. It is read back as the
    // highest one in the table, which relies on ids that rise with each insert and on no other
    // writer.
    int addPlan(const QVariantMap &columns)
    {
        QVariantMap all = columns;
        // Replaces a CarrierID the caller may have passed, so a plan always belongs to "CAR".
        all.insert(u"CarrierID"_s, u"CAR"_s);
        insert(u"tblCoverage"_s, all);
        Db::Recordset last = db->openRecordset(
            u"SELECT MAX(\"RecordID\") FROM \"tblCoverage\""_s, Db::RecordsetType::Snapshot);
        return last.value(0).toInt();
    }
    void addPolicy(const QString &chart, const QDateTime &created, const QVariantMap &columns)
    {
        QVariantMap all = columns;
        all.insert(u"Chart"_s, chart);
        all.insert(u"Created"_s, created);
        // Chart and Created are overwritten by the arguments, but a carrier id given in the
        // columns is kept; "CAR" is only the default.
        if (!all.contains(u"id"_s))
            all.insert(u"id"_s, u"CAR"_s);
        insert(u"tblThirdParty"_s, all);
    }
    // Builds the three lists in one pass, so each mark lines up with its value. The map is sorted
    // by key: ID "CAR" and Company "Carrier" become ("Company","ID") VALUES (?,?) with "Carrier"
    // bound first. Columns not in the map are left out of the statement and get the table's
    // default.
    void insert(const QString &table, const QVariantMap &columns)
    {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
            names.append(u"\""_s + column.key() + u"\""_s);
            marks.append(u"?"_s);
            values.append(column.value());
        }
        db->execute(u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(
                        table, names.join(u","_s), marks.join(u","_s)),
            values);
    }

    // Members are destroyed in reverse order, so the connection in db closes before the database
    // that test holds goes away.
    PublicSchemaDatabase test;
    std::unique_ptr<Db::Database> db;
    std::unique_ptr<CoreSession> core;
    int beeps = 0;
};

// Column names of the policy (tblThirdParty) and plan (tblCoverage) rows.
QVariantMap adjusterColumns(const QStringList &nameParts)
{
    // The order matches the name lists in the data rows: first, middle initial, last, title.
    static const QStringList columns
        = { u"AdjusterFirst"_s, u"AdjusterMI"_s, u"AdjusterLast"_s, u"AdjusterTitle"_s };
    QVariantMap map;
    // A shorter list leaves the remaining columns out: "Ann", a null string and "Cole" fill three
    // columns and never mention AdjusterTitle. An empty list gives an empty map.
    for (int part = 0; part < columns.size() && part < nameParts.size(); ++part)
        map.insert(columns.at(part), nameParts.at(part));
    return map;
}

} // namespace

// The rows fix the order of sources: the policy's adjuster, then the plan's, then the words
// "Insurance Adjuster". The name and title come from one source together and are not mixed.
void tst_clsCarrier::adjusterSource_data()
{
    QTest::addColumn<QStringList>("policy"); // first, MI, last, title
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<bool>("hasPlan");
    QTest::addColumn<QStringList>("expected"); // first, MI, last, title, full name

    // The missing middle initial also checks the joining of the full name: "Rhea Kostova" has one
    // blank, not two, and no stray period.
    const QStringList rhea { u"Rhea"_s, QString(), u"Kostova"_s, u"Ms."_s };
    QTest::newRow("the policy's adjuster wins")
        << QStringList { u"Ann"_s, u"B"_s, u"Cole"_s, u"Dr."_s } << rhea << true
        << QStringList { u"Ann"_s, u"B"_s, u"Cole"_s, u"Dr."_s, u"Ann B. Cole"_s };
    QTest::newRow("none on the policy: the plan's")
        << QStringList {} << rhea << true
        << QStringList { u"Rhea"_s, QString(), u"Kostova"_s, u"Ms."_s, u"Rhea Kostova"_s };
    // The policy's "Mr." is dropped along with the policy as a source: the expected title is the
    // plan's "Ms.".
    QTest::newRow("a title alone counts as none")
        << QStringList { QString(), QString(), QString(), u"Mr."_s } << rhea << true
        << QStringList { u"Rhea"_s, QString(), u"Kostova"_s, u"Ms."_s, u"Rhea Kostova"_s };
    // The plan is held to the same rule, so its lone "Ms." does not appear beside the stock name;
    // the title is empty.
    QTest::newRow("neither names one")
        << QStringList {} << QStringList { QString(), QString(), QString(), u"Ms."_s } << true
        << QStringList { u"Insurance"_s, QString(), u"Adjuster"_s, QString(),
               u"Insurance Adjuster"_s };
    QTest::newRow("a policy without a plan")
        << QStringList {} << QStringList {} << false
        << QStringList { u"Insurance"_s, QString(), u"Adjuster"_s, QString(),
               u"Insurance Adjuster"_s };
    // One name part is enough to choose the policy. Its empty first name and title stay empty
    // instead of being filled from the plan, and the full name has no leading blank.
    QTest::newRow("last name only")
        << QStringList { QString(), QString(), u"Cole"_s } << rhea << true
        << QStringList { QString(), QString(), u"Cole"_s, QString(), u"Cole"_s };
}

void tst_clsCarrier::adjusterSource()
{
    QFETCH(QStringList, policy);
    QFETCH(QStringList, plan);
    QFETCH(bool, hasPlan);
    QFETCH(QStringList, expected);
    CarrierFixture fixture;
    SPINOLOG_REQUIRE_DATABASE(fixture.test);
    fixture.addCarrier({ { u"ID"_s, u"CAR"_s }, { u"Company"_s, u"Carrier"_s } });
    QVariantMap policyColumns = adjusterColumns(policy);
    // Without a plan the CoverageID column is not written at all, which is how the row "a policy
    // without a plan" differs from a plan that names nobody.
    if (hasPlan)
        policyColumns.insert(u"CoverageID"_s, fixture.addPlan(adjusterColumns(plan)));
    fixture.addPolicy(u"C1"_s, Created, policyColumns);

    clsCarrier view(fixture.db.get());
    view.setChart(u"C1"_s);
    view.setCreated(Created);
    QCOMPARE(view.FirstName(), expected.at(0));
    QCOMPARE(view.MI(), expected.at(1));
    QCOMPARE(view.LastName(), expected.at(2));
    QCOMPARE(view.title(), expected.at(3));
    QCOMPARE(view.FullName(), expected.at(4));
    QCOMPARE(view.Company(), u"Carrier"_s);
    QCOMPARE(view.NoPacewarden(), QVariant(false));
    // Setting the chart first, while Created is still unset, must not count as a failed lookup;
    // the whole sequence ends without a beep.
    QCOMPARE(fixture.beeps, 0);
}

// The fax number decides the source in these rows: the policy's pair is used if it has a fax, else
// the plan's if that has one, else the carrier's. Phone and fax always move together, so a policy
// phone without a fax is passed over.
void tst_clsCarrier::phoneAndFax_data()
{
    QTest::addColumn<QStringList>("policy"); // phone, fax
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<QStringList>("carrier");
    // The local number and area code are cut from the fax, not the phone: 5035550101 gives "503"
    // and "5550101".
    QTest::addColumn<QStringList>("expected"); // phone, fax, local, area code

    const QStringList plan { u"8005550142"_s, u"8005550141"_s };
    const QStringList carrier { u"8005550140"_s, u"8005550199"_s };
    QTest::newRow("the policy adjuster's pair")
        << QStringList { u"5035550100"_s, u"5035550101"_s } << plan << carrier
        << QStringList { u"(503) 555-0100"_s, u"(503) 555-0101"_s, u"5550101"_s, u"503"_s };
    QTest::newRow("a phone without a fax: the plan's pair")
        << QStringList { u"5035550100"_s, QString() } << plan << carrier
        << QStringList { u"(800) 555-0142"_s, u"(800) 555-0141"_s, u"5550141"_s, u"800"_s };
    // Both adjusters have a phone but no fax, so both phones are ignored and the carrier's
    // 8005550140 is shown.
    QTest::newRow("no adjuster fax: the carrier's pair")
        << QStringList { u"5035550100"_s, QString() } << QStringList { u"8005550142"_s, QString() }
        << carrier
        << QStringList { u"(800) 555-0140"_s, u"(800) 555-0199"_s, u"5550199"_s, u"800"_s };
    // Seven characters are formatted as 555-0101, and the area code is empty because there are no
    // digits in front of the local part.
    QTest::newRow("a seven-character fax")
        << QStringList { u"5550100"_s, u"5550101"_s } << plan << carrier
        << QStringList { u"555-0100"_s, u"555-0101"_s, u"5550101"_s, QString() };
    // The carrier is the last source and is used even without a fax: its phone still shows, while
    // the fax and both of its parts are empty.
    QTest::newRow("no fax anywhere")
        << QStringList { u"5035550100"_s, QString() } << QStringList {}
        << QStringList { u"8005550140"_s, QString() }
        << QStringList { u"(800) 555-0140"_s, QString(), QString(), QString() };
}

void tst_clsCarrier::phoneAndFax()
{
    QFETCH(QStringList, policy);
    QFETCH(QStringList, plan);
    QFETCH(QStringList, carrier);
    QFETCH(QStringList, expected);
    CarrierFixture fixture;
    SPINOLOG_REQUIRE_DATABASE(fixture.test);
    // Builds the columns for one pair: an empty prefix gives the carrier's Phone and Fax,
    // "Adjuster" gives AdjusterPhone and AdjusterFax. Empty or absent numbers are left out, so
    // those columns are never written as empty strings; value() allows a list shorter than two.
    const auto numbers = [](const QString &prefix, const QStringList &pair) {
        QVariantMap map;
        if (!pair.value(0).isEmpty())
            map.insert(prefix + u"Phone"_s, pair.at(0));
        if (!pair.value(1).isEmpty())
            map.insert(prefix + u"Fax"_s, pair.at(1));
        return map;
    };
    QVariantMap carrierColumns = numbers(QString(), carrier);
    carrierColumns.insert(u"ID"_s, u"CAR"_s);
    fixture.addCarrier(carrierColumns);
    QVariantMap policyColumns = numbers(u"Adjuster"_s, policy);
    // A plan row is added even for an empty plan list, so the fallback to the carrier is tested
    // with a plan that exists but has no numbers.
    policyColumns.insert(u"CoverageID"_s, fixture.addPlan(numbers(u"Adjuster"_s, plan)));
    fixture.addPolicy(u"C1"_s, Created, policyColumns);

    clsCarrier view(fixture.db.get());
    view.setChart(u"C1"_s);
    view.setCreated(Created);
    QCOMPARE(view.Phone(), expected.at(0));
    QCOMPARE(view.Fax(), expected.at(1));
    QCOMPARE(view.FaxLocal(), expected.at(2));
    QCOMPARE(view.FaxAreaCode(), expected.at(3));
}

// Null and empty are told apart: a Null zip code reads as one blank, an empty one as an empty
// string. Nine characters are split after the fifth, so 973021234 becomes 97302-1234.
void tst_clsCarrier::zipCode_data()
{
    QTest::addColumn<QVariant>("zip");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Null: one blank") << QVariant() << u" "_s;
    QTest::newRow("empty") << QVariant(u""_s) << QString();
    QTest::newRow("five characters") << QVariant(u"97302"_s) << u"97302"_s;
    QTest::newRow("nine characters") << QVariant(u"973021234"_s) << u"97302-1234"_s;
}

void tst_clsCarrier::zipCode()
{
    QFETCH(QVariant, zip);
    QFETCH(QString, expected);
    CarrierFixture fixture;
    SPINOLOG_REQUIRE_DATABASE(fixture.test);
    fixture.addCarrier({ { u"ID"_s, u"CAR"_s }, { u"Zip"_s, zip }, { u"Address"_s, u"1 Main"_s },
        { u"City"_s, u"Salem"_s }, { u"State"_s, u"OR"_s } });
    // The policy has no plan; the address still comes through its carrier id, and SubID from the
    // policy row itself.
    fixture.addPolicy(u"C1"_s, Created, { { u"SubID"_s, u"ID-77"_s } });
    clsCarrier view(fixture.db.get());
    view.setChart(u"C1"_s);
    view.setCreated(Created);
    QCOMPARE(view.ZipCode(), expected);
    QCOMPARE(view.Address(), u"1 Main"_s);
    QCOMPARE(view.City(), u"Salem"_s);
    QCOMPARE(view.State(), u"OR"_s);
    QCOMPARE(view.SubID(), u"ID-77"_s);
}

// A lookup is done once per key whether it succeeds or fails; the beep count and a row changed
// behind the view's back make extra reads visible.
void tst_clsCarrier::loadsOncePerPolicy()
{
    CarrierFixture fixture;
    SPINOLOG_REQUIRE_DATABASE(fixture.test);
    fixture.addCarrier({ { u"ID"_s, u"CAR"_s } });
    fixture.addPolicy(u"C1"_s, Created, adjusterColumns({ u"Ann"_s, QString(), u"Cole"_s }));

    // Never keyed: the zero date finds nothing, one beep, and no more reads.
    clsCarrier unset(fixture.db.get());
    QCOMPARE(unset.FullName(), QString());
    // A second getter after the failed lookup must not try again, or the count below would be two.
    QCOMPARE(unset.Company(), QString());
    QCOMPARE(fixture.beeps, 1);

    clsCarrier view(fixture.db.get());
    view.setChart(u"C1"_s);
    view.setCreated(Created);
    QCOMPARE(view.FullName(), u"Ann Cole"_s);
    // The row changes; the same Created again runs no second query.
    fixture.db->execute(u"UPDATE \"tblThirdParty\" SET \"AdjusterLast\" = 'Dunn'"_s);
    // A fresh read would give "Ann Dunn"; the old name shows that setting an equal Created keeps
    // the loaded values.
    view.setCreated(Created);
    QCOMPARE(view.FullName(), u"Ann Cole"_s);
    QCOMPARE(view.Created(), Created);
    QCOMPARE(fixture.beeps, 1);
}

void tst_clsCarrier::policyWithoutRowShowsNothingOfThePrevious()
{
    CarrierFixture fixture;
    SPINOLOG_REQUIRE_DATABASE(fixture.test);
    fixture.addCarrier({ { u"ID"_s, u"CAR"_s }, { u"Company"_s, u"Carrier"_s },
        { u"Address"_s, u"1 Main"_s }, { u"Fax"_s, u"5035550101"_s } });
    fixture.addPolicy(u"C1"_s, Created, adjusterColumns({ u"Ann"_s, QString(), u"Cole"_s }));
    clsCarrier view(fixture.db.get());
    view.setChart(u"C1"_s);
    view.setCreated(Created);
    QCOMPARE(view.FullName(), u"Ann Cole"_s);

    // One day later, 5 March at 08:47:52, no policy exists for this chart, so the lookup fails
    // after an earlier one had filled the fields.
    view.setCreated(Created.addDays(1));
    // Checked before a getter is called: the beep already comes with the new key. The same check
    // at the end shows that reading the emptied fields adds none.
    QCOMPARE(fixture.beeps, 1);
    QCOMPARE(view.FullName(), QString());
    QCOMPARE(view.Company(), QString());
    QCOMPARE(view.Address(), QString());
    QCOMPARE(view.Fax(), QString());
    QCOMPARE(fixture.beeps, 1);
}

void tst_clsCarrier::keyedByChartAndCreated()
{
    CarrierFixture fixture;
    SPINOLOG_REQUIRE_DATABASE(fixture.test);
    fixture.addCarrier({ { u"ID"_s, u"CAR"_s } });
    // Two charts' policies created in the same second.
    fixture.addPolicy(u"C1"_s, Created, adjusterColumns({ u"Ann"_s, QString(), u"Cole"_s }));
    fixture.addPolicy(u"C2"_s, Created, adjusterColumns({ u"Ben"_s, QString(), u"Dunn"_s }));
    clsCarrier view(fixture.db.get());
    // C2 was inserted second and is read first, so a lookup by Created alone could not give the
    // right name for both charts.
    view.setChart(u"C2"_s);
    view.setCreated(Created);
    QCOMPARE(view.FullName(), u"Ben Dunn"_s);
    // Only the chart changes here. The equal Created must not be taken for the same policy, so a
    // new chart alone has to discard the loaded values.
    view.setChart(u"C1"_s);
    QCOMPARE(view.FullName(), u"Ann Cole"_s);
}

// Works on the demo clinic through a full session instead of CarrierFixture, since the patient
// record itself has to find the policy and key its Carrier; setting the chart is all the test
// does.
void tst_clsCarrier::patientRecordDescribesThePrimaryPolicy()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    clsPatient patient;
    patient.setChart(u"2024-00004"_s);
    QCOMPARE(patient.Carrier.FullName(), u"Rhea Kostova"_s);
    QCOMPARE(patient.Carrier.title(), u"Ms."_s);
    QCOMPARE(patient.Carrier.Fax(), u"(800) 555-0141"_s);
    QCOMPARE(patient.Carrier.Phone(), u"(800) 555-0142"_s);
    QCOMPARE(patient.Carrier.Company(), u"Northgate Workers' Comp Fund"_s);
    QCOMPARE(patient.Carrier.SubID(), u"NGV-WC-30921"_s);

    // Of two active policies the one ordered first.
    patient.setChart(u"2024-00006"_s);
    QCOMPARE(patient.Carrier.Company(), u"Bluestem Mutual Health"_s);
    QCOMPARE(patient.Carrier.SubID(), u"BSM448130877"_s);

    // A patient without a policy: empty fields and one beep.
    const int beeps = test.beeps();
    patient.setChart(u"2024-00005"_s);
    QCOMPARE(patient.Carrier.FullName(), QString());
    QCOMPARE(patient.Carrier.Company(), QString());
    // Compared with the count taken just before, so beeps from the earlier charts do not matter.
    // The two getters together add one beep, as with a view that was never keyed.
    QCOMPARE(test.beeps(), beeps + 1);
}

QTEST_MAIN(tst_clsCarrier)
#include "tst_clscarrier.moc"
