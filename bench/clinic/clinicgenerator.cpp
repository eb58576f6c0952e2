// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinicgenerator.h"

#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/vb/windows1252.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// Charts are numbers from FirstChart on; the big patient has the first.
constexpr int FirstChart = 100000;

// Last names are syllable pairs, so that a clinic of 25,000 has a few hundred
// distinct ones; two more start with "Har" and are rare, as in a real list.
QStringList lastNames()
{
    const QStringList heads { "Ab", "Bel", "Cor", "Dun", "Ed", "Fal", "Gor", "Hu", "Ing", "Jes",
        "Kel", "Lor", "Mel", "Nor", "Ost", "Pel", "Quin", "Ros", "Éc", "Öl" };
    const QStringList tails { "ton", "ley", "son", "ford", "wood", "er", "ris", "well", "man",
        "ridge", "by", "field", "win", "worth", "ing", "more", "ham", "den", "low", "ole" };
    QStringList names;
    for (const QString &head : heads)
        for (const QString &tail : tails)
            names.append(head + tail);
    names << u"Harlow"_s << u"Hartley"_s;
    return names;
}

const QStringList FirstNames { "Ada", "Anaïs", "Ben", "Carla", "Dmitri", "Elena", "Farid", "Grace",
    "Hugo", "Ines", "Jack", "José", "Kira", "Liam", "Maya", "Noah", "Olga", "Pavel", "Quinn",
    "Rosa", "Sam", "Tariq", "Uma", "Victor", "Wen", "Xavier", "Yara", "Zoë", "Amir", "Bianca",
    "Chloé", "Dario", "Emma", "Felix", "Greta", "Hana", "Ivan", "Julia", "Karl", "Lena" };

struct CatalogueRow
{
    const char *id;
    const char *code;
    const char *text;
};

const CatalogueRow Procedures[] = {
    { "PR10", "98940", "Spinal manipulation, 1-2 regions" },
    { "PR11", "98941", "Spinal manipulation, 3-4 regions" },
    { "PR12", "98942", "Spinal manipulation, 5 regions" },
    { "PR13", "97140", "Manual therapy" },
    { "PR14", "97110", "Therapeutic exercise" },
    { "PR15", "97012", "Mechanical traction" },
    { "PR16", "97014", "Electrical stimulation" },
    { "PR17", "97035", "Ultrasound" },
    { "PR18", "99203", "New patient examination" },
    { "PR19", "99213", "Established patient re-examination" },
};

const CatalogueRow Diagnoses[] = {
    { "DX10", "M54.2", "Cervicalgia" },
    { "DX11", "M54.5", "Low back pain" },
    { "DX12", "M54.6", "Pain in thoracic spine" },
    { "DX13", "M99.01", "Segmental dysfunction, cervical" },
    { "DX14", "M99.02", "Segmental dysfunction, thoracic" },
    { "DX15", "M99.03", "Segmental dysfunction, lumbar" },
    { "DX16", "M99.04", "Segmental dysfunction, sacral" },
    { "DX17", "M62.830", "Muscle spasm of back" },
    { "DX18", "S13.4XXA", "Sprain of cervical ligaments" },
    { "DX19", "S33.5XXA", "Sprain of lumbar ligaments" },
    { "DX20", "M53.3", "Sacrococcygeal disorders" },
    { "DX21", "G44.209", "Tension-type headache" },
    { "DX22", "M25.511", "Pain in right shoulder" },
    { "DX23", "M25.512", "Pain in left shoulder" },
    { "DX24", "M79.1", "Myalgia" },
    { "DX25", "M51.26", "Disc displacement, lumbar" },
    { "DX26", "M50.20", "Disc displacement, cervical" },
    { "DX27", "M47.812", "Spondylosis, cervical" },
    { "DX28", "M47.816", "Spondylosis, lumbar" },
    { "DX29", "M54.30", "Sciatica" },
};

// Bulk statements on one clinic: rows made from a sequence of numbers, and
// the one expression that differs between the engines (a moment a number of
// minutes after a fixed time, as the engine stores it).
struct Bulk
{
    Db::Database &db;
    const ClinicSize &size;

    QString minutesAfter(const QString &start, const QString &minutes) const
    {
        if (db.engine() == Db::Engine::Sqlite)
            return u"strftime('%Y-%m-%d %H:%M:%f', '%1', '+' || (%2) || ' minutes')"_s.arg(
                start, minutes);
        return u"(TIMESTAMP '%1' + (%2) * INTERVAL '1 minute')"_s.arg(start, minutes);
    }

    // Runs `insert` (which reads n from seq) once for n = 0 .. count - 1.
    void forEach(int count, const QString &insert, const QVariantList &values = {})
    {
        if (count <= 0)
            return;
        db.execute(u"WITH RECURSIVE seq(n) AS (SELECT 0 UNION ALL "
                   "SELECT n + 1 FROM seq WHERE n < %1) "_s.arg(count - 1)
                + insert,
            values);
    }

    // A list of visit-record types with the data string each stores
    // (`storedVisitRecord`; NULL for a type without one).
    void listTypes(const QString &table, const QStringList &types)
    {
        db.execute(u"CREATE TEMPORARY TABLE \"%1\" (\"i\" INTEGER NOT NULL "
                   "PRIMARY KEY, \"Name\" VARCHAR(20) NOT NULL, \"Data\" TEXT)"_s.arg(table));
        for (int i = 0; i < types.size(); ++i) {
            const QString data = storedVisitRecord(types.at(i));
            db.execute(
                u"INSERT INTO \"%1\" (\"i\", \"Name\", \"Data\") VALUES (?, ?, ?)"_s.arg(table),
                { i, types.at(i),
                    data.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : data });
        }
    }

    void list(const QString &table, const QStringList &values)
    {
        db.execute(u"CREATE TEMPORARY TABLE \"%1\" (\"i\" INTEGER NOT NULL "
                   "PRIMARY KEY, \"Name\" VARCHAR(20) NOT NULL)"_s.arg(table));
        for (int i = 0; i < values.size(); ++i)
            db.execute(u"INSERT INTO \"%1\" (\"i\", \"Name\") VALUES (?, ?)"_s.arg(table),
                { i, values.at(i) });
    }

    // The chart of an ordinary patient (never the big one) by a number.
    QString ordinaryChart(const QString &number) const
    {
        return u"CAST(%1 + 1 + (%2) % %3 AS VARCHAR(10))"_s.arg(FirstChart)
            .arg(number)
            .arg(size.patients - 1);
    }
};

// The carrier catalogue: CarrierCount carriers, one in ten inactive, with
// two plans each (the first carrier has PlansOfFirstCarrier); every fourth
// plan names an adjuster, and every seventh policy names one of its own.
constexpr int CarrierCount = 5000;
constexpr int PlansOfFirstCarrier = 30;
constexpr int InsuranceCountersOfBigPatient = 40;

QString carrierId(const QString &number)
{
    return u"'CA' || CAST(10000 + (%1) AS VARCHAR(10))"_s.arg(number);
}

void addCarriers(Bulk &bulk, int lastCount, int firstCount)
{
    bulk.forEach(CarrierCount,
        u"INSERT INTO \"tblCarrier\" (\"ID\", \"Status\", \"Company\", \"Contact\", "
        "\"Address\", \"City\", \"State\", \"Zip\", \"Phone\", \"Fax\", \"Remarks\") "
        "SELECT %1, CASE WHEN n % 10 = 3 THEN 'Inactive' ELSE 'Active' END, "
        "l.\"Name\" || CASE n % 4 WHEN 0 THEN ' Mutual' WHEN 1 THEN ' Health' "
        "WHEN 2 THEN ' Casualty' ELSE ' Insurance' END || ' ' || CAST(n AS VARCHAR(10)), "
        "f.\"Name\" || ' ' || l.\"Name\", "
        "CAST(100 + n % 900 AS VARCHAR(10)) || ' Commerce Way', "
        "CASE n % 3 WHEN 0 THEN 'Springfield' WHEN 1 THEN 'Peoria' ELSE 'Decatur' END, 'IL', "
        "'6270' || CAST(n % 10 AS VARCHAR(1)), '800555' || CAST(1000 + n AS VARCHAR(10)), "
        "'800556' || CAST(1000 + n AS VARCHAR(10)), "
        "CASE WHEN n % 5 = 0 THEN 'Claims by fax only' END "
        "FROM seq JOIN \"BenchLast\" l ON l.\"i\" = (n * 7) % %2 "
        "JOIN \"BenchFirst\" f ON f.\"i\" = n % %3"_s.arg(carrierId(u"n"_s))
            .arg(lastCount)
            .arg(firstCount));
    const auto plans = [&](int count, const QString &carrier, const QString &name) {
        bulk.forEach(count,
            u"INSERT INTO \"tblCoverage\" (\"CarrierID\", \"Description\", \"Type\", "
            "\"Deductible\", \"Renew\", \"AdjusterTitle\", \"AdjusterFirst\", "
            "\"AdjusterLast\", \"AdjusterPhone\", \"AdjusterFax\") "
            "SELECT %1, %2, 1 + n % 8, 500, '0101', "
            "CASE WHEN n % 4 = 0 THEN 'Ms.' END, CASE WHEN n % 4 = 0 THEN 'Rhea' END, "
            "CASE WHEN n % 4 = 0 THEN 'Kostova' END, "
            "CASE WHEN n % 4 = 0 THEN '8005557' || CAST(100 + n % 900 AS VARCHAR(10)) END, "
            "CASE WHEN n % 8 = 0 THEN '8005558' || CAST(100 + n % 900 AS VARCHAR(10)) END "
            "FROM seq"_s.arg(carrier, name));
    };
    plans(CarrierCount, carrierId(u"n"_s), u"'Basic'"_s);
    plans(CarrierCount, carrierId(u"n"_s), u"'PPO'"_s);
    plans(PlansOfFirstCarrier - 2, carrierId(u"0"_s), u"'Plan ' || CAST(n + 3 AS VARCHAR(10))"_s);
    bulk.db.execute(
        u"UPDATE \"tblThirdParty\" SET \"CoverageID\" = (SELECT MIN(c.\"RecordID\") FROM "
        "\"tblCoverage\" c WHERE c.\"CarrierID\" = \"tblThirdParty\".\"id\")"_s);
    bulk.db.execute(
        u"UPDATE \"tblThirdParty\" SET \"AdjusterFirst\" = 'Ira', \"AdjusterLast\" = 'Bell', "
        "\"AdjusterFax\" = '2175550199' WHERE \"RecordID\" % 7 = 0"_s);
}

// The visit counters. A diagnosis counter per patient: the big patient's and
// the history patients' cover their whole history with visits to spare, as
// do the insurance counters of their policies;
// the ordinary patients' began within the last years, of twelve visits, one
// in four expired (the average patient's among them), one in four expiring
// next year, the others open. Forty insurance counters of the big patient's
// policy a month apart, the newest current, covering its whole history.
void addVisitCounters(Bulk &bulk)
{
    const QString chart = u"CAST(%1 + n AS VARCHAR(10))"_s.arg(FirstChart);
    const QString begin = bulk.minutesAfter(u"2019-01-01 08:00:00"_s, u"(1800 + n % 400) * 1440"_s);
    const QString expires = u"CASE n % 4 WHEN 1 THEN %1 WHEN 2 THEN %2 END"_s.arg(
        bulk.minutesAfter(u"2025-06-30 00:00:00"_s, u"(n % 90) * 1440"_s),
        bulk.minutesAfter(u"2027-06-30 00:00:00"_s, u"(n % 90) * 1440"_s));
    bulk.forEach(bulk.size.patients,
        u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"RecordCreated\", "
        "\"EnteredOn\", \"ExpiresOn\", \"VisitsAllowed\") SELECT %1, 2, %2, %2, %3, 12 "
        "FROM seq"_s.arg(chart, begin, expires));
    QStringList histories;
    for (const Growth growth : { Growth::Base, Growth::Tenth, Growth::Tenfold })
        histories.append(u"'%1'"_s.arg(historyPatientChart(growth)));
    bulk.db.execute(
        u"UPDATE \"tblVisitCounter\" SET \"RecordCreated\" = "
        "'1930-01-01 08:00:00.000', \"EnteredOn\" = "
        "'1930-01-01 08:00:00.000', \"ExpiresOn\" = NULL, "
        "\"VisitsAllowed\" = 32000 WHERE \"Chart\" IN (%1)"_s.arg(histories.join(u", "_s)));
    const QString bigChart = u"'%1'"_s.arg(FirstChart);
    // The big patient's notes, one per visit, come with Clinic::completeBigPatient.
    const QString policy
        = u"(SELECT MIN(\"RecordID\") FROM \"tblThirdParty\" WHERE \"Chart\" = %1)"_s.arg(bigChart);
    const QString period = bulk.minutesAfter(
        u"2014-01-01 08:00:00"_s, u"(%1 - n) * 30 * 1440"_s.arg(InsuranceCountersOfBigPatient - 1));
    bulk.forEach(InsuranceCountersOfBigPatient,
        u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"Owner\", "
        "\"RecordCreated\", \"EnteredOn\", \"VisitsAllowed\", \"ChargeLimit\", "
        "\"Ignore\") SELECT %1, 1, %2, %3, %3, CASE WHEN n = 0 THEN 32000 ELSE 20 END, "
        "CASE WHEN n = 0 THEN 0 ELSE 1500 END, 0 FROM seq"_s.arg(bigChart, policy, period));
    bulk.db.execute(
        u"UPDATE \"tblThirdParty\" SET \"CounterId\" = (SELECT MAX(\"RecordCreated\") FROM "
        "\"tblVisitCounter\" WHERE \"Chart\" = %1 AND \"Type\" = 1) WHERE \"Chart\" = %1"_s.arg(
            bigChart));
    // The history patients' policies count their whole history as well.
    for (const Growth growth : { Growth::Tenth, Growth::Tenfold }) {
        const QString history = u"'%1'"_s.arg(historyPatientChart(growth));
        bulk.db.execute(
            u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"Owner\", \"RecordCreated\", "
            "\"EnteredOn\", \"VisitsAllowed\", \"ChargeLimit\", \"Ignore\") SELECT %1, 1, "
            "MIN(\"RecordID\"), '1930-01-01 08:00:00.000', '1930-01-01 08:00:00.000', 32000, 0, 0 "
            "FROM \"tblThirdParty\" WHERE \"Chart\" = %1"_s.arg(history));
        bulk.db.execute(u"UPDATE \"tblThirdParty\" SET \"CounterId\" = "
                        "'1930-01-01 08:00:00.000' WHERE \"Chart\" = %1"_s.arg(history));
    }
}

// Five more policies of the big patient, six in all over three carriers:
// the first of them has three insurance counters of its own, the second
// names an employer.
void addBigPatientPolicies(Bulk &bulk)
{
    const QString bigChart = u"'%1'"_s.arg(FirstChart);
    bulk.forEach(5,
        u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"Created\", \"id\", \"ZOrder\", "
        "\"Status\", \"SubReltoPat\", \"SubID\", \"ClmNum\", \"Employed\", \"EmpID\") "
        "SELECT %1, %2, %3, 1 + n, 1, 0, 'BIG' || CAST(n AS VARCHAR(10)), "
        "'CLM' || CAST(n AS VARCHAR(10)), CASE WHEN n = 1 THEN -1 ELSE 0 END, "
        "CASE WHEN n = 1 THEN 'EMP1' END FROM seq"_s.arg(bigChart,
            bulk.minutesAfter(u"2021-03-01 09:00:00"_s, u"n * 1440"_s), carrierId(u"1 + n % 2"_s)));
    bulk.db.execute(
        u"UPDATE \"tblThirdParty\" SET \"CoverageID\" = (SELECT MIN(c.\"RecordID\") FROM "
        "\"tblCoverage\" c WHERE c.\"CarrierID\" = \"tblThirdParty\".\"id\") "
        "WHERE \"Chart\" = %1 AND \"CoverageID\" IS NULL"_s.arg(bigChart));
    bulk.db.execute(u"INSERT INTO \"tblEmployer\" (\"ID\", \"Status\", "
                    "\"Employer\", \"City\", \"State\") VALUES "
                    "('EMP1', 'Active', 'Prairie Mills', 'Springfield', 'IL')"_s);
    const QString policy = u"(SELECT \"RecordID\" FROM \"tblThirdParty\" WHERE \"Chart\" = %1 "
                           "AND \"SubID\" = 'BIG0')"_s.arg(bigChart);
    bulk.forEach(3,
        u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"Owner\", "
        "\"RecordCreated\", \"EnteredOn\", \"VisitsAllowed\", \"ChargeLimit\", "
        "\"Ignore\") SELECT %1, 1, %2, %3, %3, 12, 800, 0 FROM seq"_s.arg(
            bigChart, policy, bulk.minutesAfter(u"2021-04-01 08:00:00"_s, u"n * 30 * 1440"_s)));
    bulk.db.execute(u"UPDATE \"tblThirdParty\" SET \"CounterId\" = (SELECT "
                    "MAX(\"RecordCreated\") FROM \"tblVisitCounter\" WHERE "
                    "\"Owner\" = \"tblThirdParty\".\"RecordID\" AND \"Type\" = 1) "
                    "WHERE \"Chart\" = %1 AND \"SubID\" = 'BIG0'"_s.arg(bigChart));
}

void addCatalogues(Db::Database &db)
{
    for (const CatalogueRow &row : Procedures)
        db.execute(u"INSERT INTO \"tblProcedure\" (\"ID\", \"CPT\", \"Description\", "
                   "\"Category\", \"NotVisit\") VALUES (?, ?, ?, 1, 0)"_s,
            { QString::fromUtf8(row.id), QString::fromUtf8(row.code),
                QString::fromUtf8(row.text) });
    // A patient and an insurance payment, of their categories in the seed.
    db.execute(u"INSERT INTO \"tblProcedure\" (\"ID\", \"CPT\", \"Description\", "
               "\"Category\", \"NotVisit\") VALUES ('PPAY', '', 'Patient payment', "
               "2, -1), ('IPAY', '', 'Insurance payment', 3, -1)"_s);
    for (const CatalogueRow &row : Diagnoses)
        db.execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\", "
                   "\"Status\") VALUES (?, ?, ?, 'Active')"_s,
            { QString::fromUtf8(row.id), QString::fromUtf8(row.code),
                QString::fromUtf8(row.text) });
}

void addPatients(Bulk &bulk, int lastCount, int firstCount)
{
    const QString admitted = bulk.minutesAfter(u"2019-01-02 09:00:00"_s, u"(n % 2000) * 1440"_s);
    bulk.forEach(bulk.size.patients,
        u"INSERT INTO \"SG_DP\" (\"Chart\", \"Status\", \"Type\", \"DOC\", \"First\", \"MI\", "
        "\"Last\", \"Addr1\", \"City\", \"st\", \"Zip\", \"DOB\", \"Sex\", \"HPhone\", "
        "\"Admit\", \"ReplicationModified\") "
        "SELECT CAST(%1 + n AS VARCHAR(10)), "
        "CASE WHEN n % 11 = 5 THEN 'Inactive' WHEN n % 13 = 7 THEN 'PRN' ELSE 'Active' END, "
        "'Chiropractic', 'DOC', f.\"Name\", SUBSTR(m.\"Name\", 1, 1), l.\"Name\", "
        "CAST(100 + n % 900 AS VARCHAR(10)) || ' Main Street', 'Springfield', 'IL', '62701', "
        "%2, CASE WHEN n % 2 = 0 THEN 'F' ELSE 'M' END, "
        "'2175550' || CAST(100 + n % 900 AS VARCHAR(10)), %3, %3 "
        "FROM seq JOIN \"BenchLast\" l ON l.\"i\" = n % %4 "
        "JOIN \"BenchFirst\" f ON f.\"i\" = (n * 7) % %5 "
        "JOIN \"BenchFirst\" m ON m.\"i\" = (n * 13) % %5"_s.arg(FirstChart)
            .arg(bulk.minutesAfter(u"1940-01-01 00:00:00"_s, u"(n * 7919 % 25000) * 1440"_s))
            .arg(admitted)
            .arg(lastCount)
            .arg(firstCount));
}

// What the General window reads besides the patient's row: a financial row,
// a policy row and a user-defined row per patient, and the account types and
// providers its lists offer.
void addDemographics(Bulk &bulk)
{
    const QString chart = u"CAST(%1 + n AS VARCHAR(10))"_s.arg(FirstChart);
    bulk.forEach(bulk.size.patients,
        u"INSERT INTO \"tblFinancial\" (\"Chart\", \"PatBal\", \"InsBal\", "
        "\"Statement\", \"Receipt\") SELECT %1, (n % 97) * 5, (n % 89) * 10, 1, 1 "
        "FROM seq"_s.arg(chart));
    bulk.forEach(bulk.size.patients,
        u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"Created\", \"id\", "
        "\"SubReltoPat\", \"SubID\") SELECT %1, %2, %3, 0, "
        "'ID' || CAST(n AS VARCHAR(10)) FROM seq"_s.arg(chart,
            bulk.minutesAfter(u"2020-01-02 09:00:00"_s, u"(n % 1500) * 1440"_s),
            carrierId(u"n % %1"_s.arg(CarrierCount))));
    bulk.forEach(bulk.size.patients,
        u"INSERT INTO \"tblUserDefinedData\" (\"Chart\", \"Page\", \"Memo0\") "
        "SELECT %1, 0, 'Prefers morning visits' FROM seq"_s.arg(chart));
    for (const char *type : { "Cash", "Insurance", "Personal Injury", "Workers Comp", "Medicare" })
        bulk.db.execute(u"INSERT INTO \"tblAccountType\" (\"ID\", \"Description\", "
                        "\"Status\", \"Receipt\", \"Statement\") VALUES (?, ?, 1, 1, 1)"_s,
            { QString::fromLatin1(type).left(10), QString::fromLatin1(type) });
    for (const QString &provider : providerIds(bulk.size))
        bulk.db.execute(u"INSERT INTO \"tblProvider\" (\"ID\", \"Name\", "
                        "\"Status\") VALUES (?, ?, 'Active')"_s,
            { provider, QString(QLatin1String("Dr. ") + provider) });
}

// Each provider's day template: a slot every quarter of an hour from 08:00,
// as many as a day's appointments, Monday to Friday.
void addProviderSchedules(Bulk &bulk)
{
    const QStringList providers = providerIds(bulk.size);
    const int perDay = bulk.size.appointmentsPerDay;
    for (int provider = 0; provider < providers.size(); ++provider)
        bulk.forEach(5 * perDay,
            u"INSERT INTO \"tblProviderSchedule\" (\"Provider\", \"DayCode\", "
            "\"Time\", \"Slot\") SELECT ?, 2 + n / %1, %2, 1 FROM seq"_s.arg(perDay)
                .arg(bulk.minutesAfter(u"1899-12-30 08:00:00"_s, u"(n % %1) * 15"_s.arg(perDay))),
            { providers.at(provider) });
}

// The data string (SQL) of a visit record of the type (an SQL text) at the
// visit (an SQL number), `data` (SQL) the type's stored record or NULL. A
// treatment plan is written as the plan window writes one, of the seed's
// visit statuses and regions and of modalities the catalogue keeps active
// (the care status left blank: the assessment keeps it); a type with a stored
// record holds it; the others a short tagged text.
QString visitRecordData(const QString &type, const QString &data, const QString &visit)
{
    return u"CASE WHEN %1 = 'P' THEN '< ><' || CASE WHEN (%2) = 0 THEN 'VS-NEW' "
           "WHEN (%2) % 12 = 0 THEN 'VS-REEX' ELSE 'VS-EST' END || "
           "'><M1:RGN-CERV, RGN-THOR~M7:RGN-LUMB~><Stretch twice a day>' "
           "WHEN %3 IS NOT NULL THEN %3 "
           "ELSE '<Active care><Visit ' || CAST(%2 AS VARCHAR(10)) || '><' || %1 || "
           "' findings>' END"_s.arg(type, visit, data);
}

// The spinal palpation chart of every visit of a chart (SQL), on the
// visit's day (SQL), as the palpation window stores it.
void addPalpationCharts(Bulk &bulk, int count, const QString &chart, const QString &date)
{
    bulk.forEach(count,
        u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\", "
        "\"ReplicationModified\") SELECT %1, %2, 'L4=~TS|L5=PR~FT|Sacrum=~F|', %2 "
        "FROM seq"_s.arg(chart, date));
}

void addVisitRecords(Bulk &bulk)
{
    const int types = int(visitTypes().size());
    const QString insert
        = u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", \"DesktopUsed\", "
          "\"EnteredBy\", \"ReplicationModified\") "
          "SELECT %1, t.\"Name\", %2, %3, '*PUBLIC', 'DOC', %2 "
          "FROM seq JOIN \"BenchType\" t ON t.\"i\" = %4"_s;
    // The big patient: a record of every type at each visit, two days apart.
    const int bigRows = bulk.size.bigPatientVisits * types;
    bulk.forEach(bigRows,
        insert
            .arg(u"'%1'"_s.arg(FirstChart),
                bulk.minutesAfter(
                    u"2019-01-07 08:00:00"_s, u"(n / %1) * 2880 + n % %1"_s.arg(types)),
                visitRecordData(u"t.\"Name\""_s, u"t.\"Data\""_s, u"n / %1"_s.arg(types)))
            .arg(u"n % %1"_s.arg(types)));
    addPalpationCharts(bulk, bulk.size.bigPatientVisits, u"'%1'"_s.arg(FirstChart),
        bulk.minutesAfter(u"2019-01-07 08:00:00"_s, u"n * 2880"_s));
    // Everyone else: a week apart, the types in turn. One record of the
    // count is the average patient's progress note with its plan, written
    // with the appointments.
    const int others = bulk.size.patients - 1;
    bulk.forEach(bulk.size.visitRecords - bigRows - 1,
        insert
            .arg(bulk.ordinaryChart(u"n"_s),
                bulk.minutesAfter(
                    u"2019-01-07 08:00:00"_s, u"(n / %1) * 10080 + n % 480"_s.arg(others)),
                visitRecordData(u"t.\"Name\""_s, u"t.\"Data\""_s, u"n / %1"_s.arg(others)))
            .arg(u"(n / %1 + n) % %2"_s.arg(others).arg(types)));
}

// Stored notes of the ordinary patients, 37 minutes apart; every fiftieth
// holds ink, audio or both.
void addStoredNotes(Bulk &bulk)
{
    QByteArray note = "{\\rtf1\\ansi ";
    while (note.size() < 2000)
        note += "Cervical rotation limited to the left; adjusted C5 and T4.\\par ";
    note += "}";
    note += '\0';
    bulk.forEach(bulk.size.storedNotes,
        u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", "
        "\"VisitType\", \"binNote\", \"EnteredBy\", \"NoteAnnotateMask\") "
        "SELECT %1, %2, 'ROV', 'CV', ?, 'PLD', CASE WHEN n % 50 = 0 THEN 1 + "
        "(n / 50) % 3 ELSE 0 END FROM seq"_s.arg(
            bulk.ordinaryChart(u"n"_s), bulk.minutesAfter(u"2015-01-05 08:00:00"_s, u"n * 37"_s)),
        { note });
}

// The bulk insert of diagnosis sets: %1 the chart's SQL, %2 the set's date.
QString diagnosisSetInsert()
{
    return u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\", \"Narrative\", "
           u"\"DX1\", "
           "\"Mod1\", \"DX2\", \"Mod2\", \"CurrentVisit\", \"MaxVisits\", \"ReplicationModified\") "
           "SELECT %1, %2, %2, 'Set ' || CAST(n AS VARCHAR(10)), "
           "'DX' || CAST(10 + n % 20 AS VARCHAR(10)), '', "
           "'DX' || CAST(10 + (n + 7) % 20 AS VARCHAR(10)), '', n % 12, 12, %2 FROM seq"_s;
}

void addDiagnosisSets(Bulk &bulk)
{
    const QString insert = diagnosisSetInsert();
    // One set per patient, and one more every ten visits of the big patient.
    bulk.forEach(bulk.size.patients,
        insert.arg(u"CAST(%1 + n AS VARCHAR(10))"_s.arg(FirstChart),
            bulk.minutesAfter(u"2019-01-07 08:30:00"_s, u"(n % 1000) * 1440"_s)));
    bulk.forEach(bulk.size.bigPatientVisits / 10,
        insert.arg(u"'%1'"_s.arg(FirstChart),
            bulk.minutesAfter(u"2019-01-07 08:45:00"_s, u"n * 28800"_s)));
}

// The SQL of a provider id by its number.
QString providerOf(const QString &number)
{
    return u"CASE WHEN %1 = 0 THEN 'DOC' ELSE 'DOC' || CAST(1 + %1 AS VARCHAR(10)) END"_s.arg(
        number);
}

void addAppointmentsAndCharges(Bulk &bulk, int lastCount, int firstCount, QDate today)
{
    const ClinicSize &size = bulk.size;
    // The patient of appointment n is ordinary patient (n * 31); the names
    // follow the patients' own.
    const QString patient = u"(1 + (n * 31) % %1)"_s.arg(size.patients - 1);
    const QString appointment
        = u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", \"Slot\", \"Provider\", "
          "\"Status\", \"ReplicationModified\") "
          "SELECT CAST(%1 + %2 AS VARCHAR(10)), l.\"Name\" || ', ' || f.\"Name\", %3, 1, "
          "%7, %4, %3 "
          "FROM seq JOIN \"BenchLast\" l ON l.\"i\" = %2 % %5 "
          "JOIN \"BenchFirst\" f ON f.\"i\" = (%2 * 7) % %6"_s;
    // Appointment n: weekday n / day's appointments from Monday 2019-01-07,
    // of provider (n / per provider's day) % providers, a quarter of an hour
    // after the one before.
    const int perDay = size.appointmentsPerDay;
    const int perClinicDay = perDay * size.providers;
    const QString weekday = u"(n / %1)"_s.arg(perClinicDay);
    const QString day = u"(%1 + 2 * (%1 / 5))"_s.arg(weekday);
    const QString provider = providerOf(u"(n / %1) % %2"_s.arg(perDay).arg(size.providers));
    const QString quarter = u"(n % %1) * 15"_s.arg(perDay);
    const QString past
        = bulk.minutesAfter(u"2019-01-07 08:00:00"_s, u"%1 * 1440 + %2"_s.arg(day, quarter));
    bulk.forEach(size.appointments,
        appointment.arg(QString::number(FirstChart), patient, past, u"1"_s)
            .arg(lastCount)
            .arg(firstCount)
            .arg(provider));
    // Today's, and the growth days': a tenth and ten times a day's. The
    // provider's appointments share the ten hours from 08:00.
    const auto onDay = [&](QDate date, int count) {
        const int perProvider = std::max(1, count / size.providers);
        bulk.forEach(count,
            appointment
                .arg(QString::number(FirstChart), patient,
                    bulk.minutesAfter(date.toString(u"yyyy-MM-dd 08:00:00"_s),
                        u"(n % %1) * 600 / %1"_s.arg(perProvider)),
                    u"0"_s)
                .arg(lastCount)
                .arg(firstCount)
                .arg(providerOf(u"(n / %1) % %2"_s.arg(perProvider).arg(size.providers))));
    };
    onDay(today, size.appointmentsToday);
    onDay(growthDay(Growth::Tenth, today), std::max(size.providers, size.appointmentsToday / 10));
    onDay(growthDay(Growth::Tenfold, today), size.appointmentsToday * 10);

    // A charge for every past appointment, and three at each visit of the
    // big patient and of the history patients, a visit a day up to the end
    // of 2025 (the counters cover them all).
    const QString charge
        = u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\", \"LineNo\", \"ID\", "
          "\"Description\", \"QTY\", \"Amount\", \"NotVisit\", \"ReplicationModified\") "
          "SELECT %1, %2, %2, %3, 'PR' || CAST(10 + n % 10 AS VARCHAR(10)), 'Visit charge', 1, "
          "45.5, 0, %2 FROM seq"_s;
    bulk.forEach(size.appointments,
        charge.arg(u"CAST(%1 + %2 AS VARCHAR(10))"_s.arg(FirstChart).arg(patient),
            bulk.minutesAfter(u"2019-01-07 00:00:00"_s, u"%1 * 1440"_s.arg(day)), u"1"_s));
    for (const Growth growth : { Growth::Base, Growth::Tenth, Growth::Tenfold })
        bulk.forEach(3 * grown(size.bigPatientVisits, growth),
            charge.arg(u"'%1'"_s.arg(historyPatientChart(growth)),
                // The longer histories begin earlier; all end on 2025-12-31.
                bulk.minutesAfter(QDate(2026, 1, 1)
                                      .addDays(-grown(size.bigPatientVisits, growth))
                                      .toString(u"yyyy-MM-dd 00:00:00"_s),
                    u"(n / 3) * 1440"_s),
                u"1 + n % 3"_s));
}

// The modality catalogue (every tenth retired), an office plan for every
// tenth patient, and for the average patient a plan of four lines and a
// newest progress note whose plan lists three modalities.
void addModalitiesAndPlans(Bulk &bulk, QDate today)
{
    bulk.forEach(bulk.size.modalities,
        u"INSERT INTO \"tblSGVModality\" (\"ID\", \"Description\", \"Owner\", "
        "\"Inactive\", \"Slot\", \"PID0\", \"PID1\", \"PID2\") "
        "SELECT 'M' || CAST(n AS VARCHAR(10)), 'Modality ' || CAST(1000 + n AS "
        "VARCHAR(10)), '*PUBLIC', CASE WHEN n % 10 = 9 THEN -1 ELSE 0 END, 1 + n % 3, "
        "CAST(97000 + n AS VARCHAR(10)), CASE WHEN n % 2 = 0 THEN '97140' END, "
        "CASE WHEN n % 5 = 0 THEN '98940' END FROM seq"_s);
    const QString plan
        = u"INSERT INTO \"tblPlan\" (\"Chart\", \"PlanID0\", \"PlanID1\", \"PlanID2\", "
          "\"PlanID3\", \"PlanStatus0\", \"PlanStatus1\", \"PlanStatus2\", \"PlanStatus3\") "
          "SELECT %1, 'M' || CAST(n % %2 AS VARCHAR(10)), 'M' || CAST((n + 7) % %2 AS "
          "VARCHAR(10)), "
          "'M' || CAST((n + 13) % %2 AS VARCHAR(10)), 'M' || CAST((n + 21) % %2 AS VARCHAR(10)), "
          "'A', 'A', 'I', 'A' FROM seq"_s;
    bulk.forEach(bulk.size.patients / 10,
        plan.arg(u"CAST(%1 + 10 + n * 10 AS VARCHAR(10))"_s.arg(FirstChart))
            .arg(bulk.size.modalities));
    bulk.forEach(1, plan.arg(u"'%1'"_s.arg(averagePatientChart())).arg(bulk.size.modalities));
    bulk.db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", "
                    "\"Data\", \"DesktopUsed\", \"EnteredBy\") "
                    "VALUES (?, 'P', ?, ?, '*PUBLIC', 'DOC')"_s,
        { averagePatientChart(), QDateTime(today, QTime(7, 30)),
            u"< ><VS-EST><M1:RGN-CERV, RGN-THOR~M7:RGN-LUMB~M22:RGN-SACR~><>"_s });
}

// Pop-up messages spread over the ordinary patients in turn, so that each
// has eight (the average patient among them), all due and marked to pop up;
// every other one is deleted when complete.
void addMessages(Bulk &bulk)
{
    bulk.forEach(bulk.size.messages,
        u"INSERT INTO \"tblPatientMessage\" (\"Chart\", \"EnteredDate\", "
        "\"EnteredBy\", \"Description\", \"Note\", \"Status\", \"AutoPurge\", "
        "\"DueDate\", \"SG\", \"ReplicationModified\") "
        "SELECT %1, %2, '3', 'Bring the claim form to the next visit.', '', 0, "
        "CASE WHEN n % 2 = 0 THEN -1 ELSE 0 END, %2, -1, %2 FROM seq"_s.arg(
            bulk.ordinaryChart(u"n"_s),
            bulk.minutesAfter(u"2023-01-02 08:00:00"_s, u"n % 500000"_s)));
}

// Projects: the first 200 of the average patient, the others spread over
// the other ordinary patients; assigned in turn to users "1" to "20", every
// seventh private; the alarms of user "1"'s first ten have come, the others
// lie years ahead.
void addActions(Bulk &bulk)
{
    bulk.forEach(bulk.size.actions,
        u"INSERT INTO \"tblAction\" (\"id\", \"EnteredDate\", \"EnteredBy\", "
        "\"Chart\", \"Category\", \"Description\", \"Note\", \"Priority\", "
        "\"Responsible\", \"Security\", \"Status\", \"DueDate\", \"Alarm\", "
        "\"AlarmValue\", \"AlarmPeriod\", \"ReplicationModified\") "
        "SELECT n + 1, %1, CAST(1 + n % 20 AS VARCHAR(10)), "
        "CASE WHEN n < 200 THEN '%2' ELSE %3 END, 1 + n % 3, "
        "'Request the records from the hospital.', '', CAST(1 + n % 5 AS VARCHAR(1)), "
        "CAST(1 + n % 20 AS VARCHAR(10)), CASE WHEN n % 7 = 0 THEN -1 ELSE 0 END, "
        "n % 3, %1, CASE WHEN n % 20 = 0 AND n < 200 THEN %4 ELSE %5 END, 15, 0, %1 "
        "FROM seq"_s.arg(bulk.minutesAfter(u"2024-01-02 08:00:00"_s, u"n"_s),
            QString::number(FirstChart + 1),
            u"CAST(%1 + 2 + n % %2 AS VARCHAR(10))"_s.arg(FirstChart).arg(bulk.size.patients - 2),
            bulk.minutesAfter(u"2024-01-01 08:00:00"_s, u"n"_s),
            bulk.minutesAfter(u"2031-01-01 08:00:00"_s, u"n"_s)));
}

// Voice notes of users "1" to "20" in turn, every seventh private, spread
// over the ordinary patients a minute apart, with a short transcription on
// every other one and a revision date on every third.
constexpr int VoiceNoteCount = 20000;

void addVoiceNotes(Bulk &bulk)
{
    bulk.forEach(std::min(VoiceNoteCount, bulk.size.patients * 8),
        u"INSERT INTO \"tblVoiceNote\" (\"Chart\", \"Owner\", \"title\", "
        "\"Patient\", \"NoteDate\", \"Transcribe\", \"FileName\", \"Notes\", "
        "\"RevisedDate\", \"Private\", \"ReplicationModified\") "
        "SELECT %1, CAST(1 + n % 20 AS VARCHAR(10)), 'Follow-up call', "
        "'Bench Patient ' || %1, %2, CASE WHEN n % 2 = 0 THEN -1 ELSE 0 END, "
        "'bench' || CAST(n AS VARCHAR(10)) || '.wav', CASE WHEN n % 2 = 0 THEN "
        "'{\\rtf1\\ansi Patient reports less stiffness in the morning; "
        "continue the home exercises and review in two weeks.\\par }' END, "
        "CASE WHEN n % 3 = 0 THEN %2 END, CASE WHEN n % 7 = 0 THEN -1 ELSE 0 END, "
        "%2 FROM seq"_s.arg(
            bulk.ordinaryChart(u"n"_s), bulk.minutesAfter(u"2022-01-03 08:00:00"_s, u"n"_s)));
}

// The big patient's charges as billing left them, and claim numbers that
// policies share. Of every 6,000 charges (scaled to the patient's visits):
// 500 billed to its last policy and not yet on a claim, 900 billed to it and
// on a claim, 200 of its own to bill late, the others on claims of its
// first policy. Every three policies of the ordinary patients share a
// claim number.
void addBillingStates(Bulk &bulk)
{
    const QString bigChart = u"'%1'"_s.arg(FirstChart);
    const int charges = 3 * bulk.size.bigPatientVisits;
    const auto share = [charges](int ofSixThousand) {
        return std::max(1, int(qint64(charges) * ofSixThousand / 6000));
    };
    const int unclaimed = share(500);
    const int claimed = unclaimed + share(900);
    const int unbilled = claimed + share(200);
    const QString rank = u"(\"RecordID\" - (SELECT MIN(t.\"RecordID\") FROM "
                         "\"tblTransaction\" t WHERE t.\"Chart\" = %1))"_s.arg(bigChart);
    const QString policy = u"(SELECT p.\"%1\" FROM \"tblThirdParty\" p WHERE p.\"Chart\" = %2 "
                           "AND p.\"SubID\" = '%3')"_s;
    const QString bill = u"UPDATE \"tblTransaction\" SET \"Assigned\" = -1, \"BillTo\" = %1, "
                         "\"BillToCreated\" = %2, \"OnClaim\" = %3 WHERE \"Chart\" = %4 AND %5"_s;
    const QString last = u"BIG4"_s;
    bulk.db.execute(
        bill.arg(policy.arg(u"id"_s, bigChart, last), policy.arg(u"Created"_s, bigChart, last),
            u"'1901-01-01 00:00:00.000'"_s, bigChart, u"%1 < %2"_s.arg(rank).arg(unclaimed)));
    bulk.db.execute(bill.arg(policy.arg(u"id"_s, bigChart, last),
        policy.arg(u"Created"_s, bigChart, last), u"'2020-02-03 00:00:00.000'"_s, bigChart,
        u"%1 >= %2 AND %1 < %3"_s.arg(rank).arg(unclaimed).arg(claimed)));
    const QString first = u"ID0"_s;
    bulk.db.execute(
        bill.arg(policy.arg(u"id"_s, bigChart, first), policy.arg(u"Created"_s, bigChart, first),
            u"'2020-02-03 00:00:00.000'"_s, bigChart, u"%1 >= %2"_s.arg(rank).arg(unbilled)));
    bulk.db.execute(
        u"UPDATE \"tblThirdParty\" SET \"ClmNum\" = 'SHARED' || CAST(\"RecordID\" / 3 AS "
        "VARCHAR(10)) WHERE \"ClmNum\" IS NULL"_s);
}

// The work-compensation catalogue and reports: 20,000 employers (one in
// ten inactive) and 50,000 New York C-4 reports, 60 of them the big
// patient's, a day apart, the others over the ordinary patients.
constexpr int EmployerCount = 20000;
constexpr int NYC4ReportCount = 50000;
constexpr int NYC4ReportsOfBigPatient = 60;

void addWorkCompensation(Bulk &bulk)
{
    bulk.forEach(std::min(EmployerCount, bulk.size.patients * 10),
        u"INSERT INTO \"tblEmployer\" (\"ID\", \"Status\", \"Employer\", "
        "\"Address\", \"City\", \"State\", \"Zip\", \"Phone\", \"Fax\") "
        "SELECT 'EW' || CAST(100000 + n AS VARCHAR(10)), CASE WHEN n % 10 = 9 THEN "
        "'Inactive' ELSE 'Active' END, 'Employer ' || CAST(n AS VARCHAR(10)), "
        "CAST(n % 900 AS VARCHAR(10)) || ' Mill Road', 'Springfield', 'NY', "
        "'12345', '5185550' || CAST(100 + n % 900 AS VARCHAR(10)), NULL FROM seq"_s);
    const QString columns
        = u"INSERT INTO \"tblThirdPartyNYC4\" (\"Chart\", \"ReplicationModified\", "
          u"\"NYC4Created\", "
          "\"NYC4IntervalType\", \"NYC4ProviderType\", \"NYC4WCBCaseNo\", \"NYC4InjuryDate\", "
          "\"NYC4InjuryHistory\", \"NYC4ExamDate\", \"NYC4PercentLoss\", \"NYC4DisabilityType\") "_s;
    const QString values = u"SELECT %1, %2, %2, n % 3, 2, 'G' || CAST(n AS VARCHAR(10)), %2, "
                           "'Lifted a crate at work.', %2, n % 101, 1 FROM seq"_s;
    bulk.forEach(NYC4ReportsOfBigPatient,
        columns
            + values.arg(u"'%1'"_s.arg(FirstChart),
                bulk.minutesAfter(u"2021-01-04 09:00:00"_s, u"n * 1440"_s)));
    bulk.forEach(std::min(NYC4ReportCount, bulk.size.patients * 20) - NYC4ReportsOfBigPatient,
        columns
            + values.arg(
                bulk.ordinaryChart(u"n"_s), bulk.minutesAfter(u"2020-01-02 08:00:00"_s, u"n"_s)));
}

// X-ray studies: one at every visit of the big patient, the regions in
// turn, and two for every tenth ordinary patient. A findings record is 17
// items each closed by "|"; the studies hold four kinds of findings in turn
// (none, disk spaces with lordosis and osteophytes, ankylosis with foramen
// encroachment, osteoporosis and subluxation, graded disk spaces with
// osteoarthrosis, Schmorl's nodes and scoliosis), at the region's levels.
QString xrayFindings(int kind, QChar level)
{
    QStringList items(17);
    const auto at
        = [level](int segment) -> QString { return QString(level) + QString::number(segment); };
    switch (kind) {
    case 1:
        items[2] = u"Mild at %1.  "_s.arg(at(5));
        items[7] = u"reduced"_s;
        items[10] = u"%1, %2.  "_s.arg(at(5), at(6));
        break;
    case 2:
        items[0] = u"%1 and %2"_s.arg(at(4), at(5));
        items[4] = u"Moderate at %1.  "_s.arg(at(4));
        items[11] = u"mild"_s;
        items[16] = u"%1.  "_s.arg(at(3));
        break;
    case 3:
        items[2] = u"Mild at %1.  Severe between %2 and %3.  "_s.arg(at(3), at(4), at(5));
        items[9] = u"Moderate at %1.  "_s.arg(at(5));
        items[12] = at(2);
        items[13] = u"mild"_s;
        break;
    default:
        break;
    }
    return items.join(u'|') + u'|';
}

// Adds `count` X-ray studies: study n of the chart `chart` (SQL) on `date`
// (SQL), of region n % 3 with findings of kind n % 4, twelve records in turn.
void addXrayStudies(Bulk &bulk, int count, const QString &chart, const QString &date)
{
    const QStringList areas { u"Cervical"_s, u"Thoracic"_s, u"Lumbar"_s };
    QString findings = u"CASE n % 12"_s;
    QVariantList records;
    for (int turn = 0; turn < 12; ++turn) {
        findings += u" WHEN %1 THEN ?"_s.arg(turn);
        records.append(xrayFindings(turn % 4, areas.at(turn % 3).at(0)));
    }
    findings += u" END"_s;
    bulk.forEach(count,
        u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", \"Findings\", "
        "\"ReplicationModified\") SELECT %1, %2, CASE n % 3 WHEN 0 THEN 'Cervical' "
        "WHEN 1 THEN 'Thoracic' ELSE 'Lumbar' END, %3, %2 FROM seq"_s.arg(chart, date, findings),
        records);
}

void addXrayStudies(Bulk &bulk)
{
    addXrayStudies(bulk, bulk.size.bigPatientVisits, u"'%1'"_s.arg(FirstChart),
        bulk.minutesAfter(u"2019-01-07 08:20:00"_s, u"n * 2880"_s));
    addXrayStudies(bulk, (bulk.size.patients - 1) / 10 * 2,
        u"CAST(%1 + 10 + (n / 2) * 10 AS VARCHAR(10))"_s.arg(FirstChart),
        bulk.minutesAfter(u"2020-03-02 09:00:00"_s, u"(n % 2) * 10080 + (n / 2) % 700 * 1440"_s));
}

// The charts of the short and the long history: at each visit, a visit
// a day up to the end of 2025, a visit record of each type the clinical
// windows show, a stored note, a diagnosis set and an X-ray study.
void addChartHistories(Bulk &bulk)
{
    const QByteArray note = "{\\rtf1\\ansi Patient seen for follow-up. Adjusted C5, T4, L5.\\par}";
    for (const Growth growth : { Growth::Tenth, Growth::Tenfold }) {
        const int visits = chartHistoryVisits(bulk.size, growth);
        const QString chart = u"'%1'"_s.arg(chartHistoryChart(growth));
        const QString first = QDate(2026, 1, 1).addDays(-visits).toString(u"yyyy-MM-dd 08:00:00"_s);
        const QStringList &types = chartWindowTypes();
        bulk.forEach(visits * int(types.size()),
            u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
            "\"DesktopUsed\", \"EnteredBy\", \"ReplicationModified\") "
            "SELECT %1, t.\"Name\", %2, %3, '*PUBLIC', 'DOC', %2 "
            "FROM seq JOIN \"BenchWindowType\" t ON t.\"i\" = n % %4"_s
                .arg(chart,
                    bulk.minutesAfter(first, u"(n / %1) * 1440 + n % %1"_s.arg(types.size())),
                    visitRecordData(
                        u"t.\"Name\""_s, u"t.\"Data\""_s, u"n / %1"_s.arg(types.size())))
                .arg(types.size()));
        addPalpationCharts(bulk, visits, chart, bulk.minutesAfter(first, u"n * 1440"_s));
        bulk.forEach(visits,
            u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", "
            "\"VisitType\", \"binNote\", \"EnteredBy\", \"NoteAnnotateMask\") "
            "SELECT %1, %2, 'ROV', 'CV', ?, 'PLD', 0 FROM seq"_s.arg(
                chart, bulk.minutesAfter(first, u"n * 1440 + 30"_s)),
            { QByteArray(note + '\0') });
        bulk.forEach(
            visits, diagnosisSetInsert().arg(chart, bulk.minutesAfter(first, u"n * 1440 + 10"_s)));
        addXrayStudies(bulk, visits, chart, bulk.minutesAfter(first, u"n * 1440 + 20"_s));
    }
}

// The front office's patients: their messages (every other one complete,
// none popping up), their C-4 reports a day apart, and for the usual one a stored
// note of twenty pages and a short one.
void addOfficePatients(Bulk &bulk)
{
    for (const Growth growth : { Growth::Tenth, Growth::Base, Growth::Tenfold }) {
        const QString chart = u"'%1'"_s.arg(officePatientChart(growth));
        const QString entered = bulk.minutesAfter(u"2020-01-02 08:00:00"_s, u"n * 60"_s);
        bulk.forEach(grown(bulk.size.officeMessages, growth),
            u"INSERT INTO \"tblPatientMessage\" (\"Chart\", \"EnteredDate\", "
            "\"EnteredBy\", \"Description\", \"Note\", \"Status\", \"AutoPurge\", "
            "\"DueDate\", \"SG\", \"ReplicationModified\") "
            "SELECT %1, %2, '3', 'Call about the claim ' || CAST(n AS VARCHAR(10)), "
            "'', n % 2, 0, %2, 0, %2 FROM seq"_s.arg(chart, entered));
        const QString day = bulk.minutesAfter(u"2015-01-05 09:00:00"_s, u"n * 1440"_s);
        bulk.forEach(grown(bulk.size.officeReports, growth),
            u"INSERT INTO \"tblThirdPartyNYC4\" (\"Chart\", \"ReplicationModified\", "
            "\"NYC4Created\", \"NYC4IntervalType\", \"NYC4ProviderType\", "
            "\"NYC4WCBCaseNo\", \"NYC4InjuryDate\", \"NYC4InjuryHistory\", "
            "\"NYC4ExamDate\", \"NYC4PercentLoss\", \"NYC4DisabilityType\") "
            "SELECT %1, %2, %2, n % 3, 2, 'W' || CAST(n AS VARCHAR(10)), %2, "
            "'Lifted a crate at work.', %2, n % 101, 1 FROM seq"_s.arg(chart, day));
    }
    // Twenty pages: fifty lines of a page, twenty pages.
    QByteArray longNote = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    for (int line = 0; line < 20 * 50; ++line)
        longNote += "Line " + QByteArray::number(line + 1)
            + ": cervical rotation limited to the left, adjusted C5 and T4, tolerated well.\\par ";
    longNote += "}";
    const QByteArray shortNote = "{\\rtf1\\ansi Patient seen for follow-up.\\par }";
    const QString insert
        = u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", \"VisitType\", "
          "\"binNote\", \"EnteredBy\", \"NoteAnnotateMask\") VALUES (?, ?, 'ROV', 'CV', ?, 'PLD', 0)"_s;
    bulk.db.execute(insert,
        { officePatientChart(), QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
            QByteArray(longNote + '\0') });
    bulk.db.execute(insert,
        { officePatientChart(), QDateTime(QDate(2024, 3, 11), QTime(9, 0)),
            QByteArray(shortNote + '\0') });
}

// The chart of a growth case: the shorter and the longer history are the
// charts that many after the first, the usual one is `base`.
QString grownChart(Growth growth, int tenth, int tenfold, const QString &base)
{
    switch (growth) {
    case Growth::Tenth:
        return QString::number(FirstChart + tenth);
    case Growth::Tenfold:
        return QString::number(FirstChart + tenfold);
    case Growth::Base:
        break;
    }
    return base;
}

} // namespace

const QStringList &visitTypes()
{
    static const QStringList types { "PC", "OP", "P", "VAS", "WORK", "ON", "ROM", "GPHY", "PROG",
        "ASMT" };
    return types;
}

const QStringList &chartWindowTypes()
{
    static const QStringList types { "ON", "ROM", "GPHY", "P", "ASMT", "PC" };
    return types;
}

QString storedVisitRecord(const QString &type)
{
    // The orthopaedic test's result codes are characters of the
    // workstation's code page.
    const auto code = [](int value) { return QChar(Windows1252::toUnicode(uchar(value))); };
    static const QHash<QString, QString> records {
        { u"PC"_s, u"|LB~EX~3~1~6.5~40~<A01~A05><I01~I02><P*100~PA003~PB004~PY4><7><20><L>|"_s },
        { u"VAS"_s, u"<1:6><2: >"_s },
        { u"GPHY"_s,
            u"<1:Right><2:5><3:6><4:150><5:98.6><6:70><7:16><8:132><9:120><10:86><11:80>"
            "<12:Sitting><13:><14:><15:><16:><17:><18: ><19:0><20:0><21: ><22: ><23: ><24: >"
            "<25: ><26: ><27: ><28:0><29:0><30:0><31: ><32: ><33: ><34: ><35: ><36: ><37: >"
            "<38: ><39: ><40: ><41: ><42: ><43: >"_s },
        { u"ROM"_s,
            u"<LUMBAR~Normal (Degree)~Patient (Degree)~Lumbar Spine~Flexion~90~1~60~1~2~"
            "Extension~30~1~Normal~1~0~Left Lateral Flexion~25~1~Untested~1~0~>"_s },
        { u"ON"_s, u"<ON-SLR~"_s + code(138) + code(145) + u"~~45~~~>"_s },
        { u"ASMT"_s,
            u"<1:CARE-ACUTE><3:2><4:Nature of the injury~><5: ><6:Responding to care.>"
            "<3101: ><3102: >"_s },
        { u"PROG"_s,
            u"<1: ><2:Maximum medical improvement not yet reached~><3:6~Week(s)><4: ><5: ><6: >"
            "<7:2><8: ><9: >"_s },
        { u"WORK"_s,
            u"<1: ><2: ><3: ><4: ><5:03/16/2026><6: ><7:Light duty>"
            "<8:No lifting over~20~Pound(s)~><9: >"_s },
    };
    return records.value(type);
}

QString bigPatientChart()
{
    return QString::number(FirstChart);
}

QString averagePatientChart()
{
    return QString::number(FirstChart + 1);
}

QString alarmUser()
{
    return u"1"_s;
}

int grown(int count, Growth growth)
{
    switch (growth) {
    case Growth::Tenth:
        return std::max(1, count / 10);
    case Growth::Tenfold:
        return count * 10;
    case Growth::Base:
        break;
    }
    return count;
}

QString officePatientChart(Growth growth)
{
    return grownChart(growth, 4, 5, QString::number(FirstChart + 3));
}

QString historyPatientChart(Growth growth)
{
    return grownChart(growth, 6, 7, bigPatientChart());
}

QString chartHistoryChart(Growth growth)
{
    return grownChart(growth, 8, 9, bigPatientChart());
}

int chartHistoryVisits(const ClinicSize &size, Growth growth)
{
    if (growth == Growth::Tenth)
        return std::max(1, size.bigPatientVisits / 30);
    return grown(size.bigPatientVisits, growth);
}

QStringList providerIds(const ClinicSize &size)
{
    QStringList ids { u"DOC"_s };
    for (int provider = 2; provider <= size.providers; ++provider)
        ids.append(u"DOC%1"_s.arg(provider));
    return ids;
}

QDate growthDay(Growth growth, QDate today)
{
    return today.addDays(growth == Growth::Tenth ? 2 : growth == Growth::Tenfold ? 3 : 0);
}

QDate freeWeekday(QDate today)
{
    QDate day = today.addDays(1);
    while (day.dayOfWeek() > Qt::Friday || day == growthDay(Growth::Tenth, today)
        || day == growthDay(Growth::Tenfold, today))
        day = day.addDays(1);
    return day;
}

void generate(Db::Database &database, const ClinicSize &size, QDate today)
{
    Bulk bulk { database, size };
    const QStringList lasts = lastNames();
    Db::Workspace workspace;
    workspace.attach(database);
    workspace.beginTrans();
    bulk.list(u"BenchLast"_s, lasts);
    bulk.list(u"BenchFirst"_s, FirstNames);
    bulk.listTypes(u"BenchType"_s, visitTypes());
    bulk.listTypes(u"BenchWindowType"_s, chartWindowTypes());
    addCatalogues(database);
    addPatients(bulk, int(lasts.size()), int(FirstNames.size()));
    addDemographics(bulk);
    addProviderSchedules(bulk);
    addCarriers(bulk, int(lasts.size()), int(FirstNames.size()));
    addVisitCounters(bulk);
    addBigPatientPolicies(bulk);
    addVisitRecords(bulk);
    addStoredNotes(bulk);
    addDiagnosisSets(bulk);
    addAppointmentsAndCharges(bulk, int(lasts.size()), int(FirstNames.size()), today);
    addModalitiesAndPlans(bulk, today);
    addMessages(bulk);
    addActions(bulk);
    addVoiceNotes(bulk);
    addBillingStates(bulk);
    addWorkCompensation(bulk);
    addXrayStudies(bulk);
    addOfficePatients(bulk);
    addChartHistories(bulk);
    for (const char *table : { "BenchLast", "BenchFirst", "BenchType", "BenchWindowType" })
        database.execute(u"DROP TABLE \"%1\""_s.arg(QLatin1String(table)));
    workspace.commitTrans();
    // On the server, a vacuum now marks the new rows visible to all, so that
    // neither the first reads nor an automatic vacuum during the timings
    // write to the tables.
    database.execute(
        database.engine() == Db::Engine::Postgres ? u"VACUUM ANALYZE"_s : u"ANALYZE"_s);
}

} // namespace BenchClinic
