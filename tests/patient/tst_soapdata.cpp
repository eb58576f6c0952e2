// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

// The visit record table: the newest row of a type by query and by seek, the
// handheld's mirror rows and the queues of changed rows.
class tst_SoapData : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::reset(); }
    void newestUpToTheBound_data();
    void newestUpToTheBound();
    void newestMatchesAReading_data();
    void newestMatchesAReading();
    void listPagesMatchAReading_data();
    void listPagesMatchAReading();
    void listPagesGoOnOverMicroseconds();
    void rowForWrite();
    void seekFindsOnlyTheChartsOwnRow();
    void mirrorAndQueue();
    void assessmentMirrorIsNotQueued();
    void mirrorRowsOfANewChart();
    void writeStamp();
};

namespace {

const QString Chart = u"T-100"_s;

QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 5, day), QTime(hour, 0));
}

void addVisitRecord(Db::Database &db, const QString &chart, const QString &type,
    const QVariant &created, const QString &data)
{
    db.execute(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") VALUES (?, ?, ?, ?)"_s,
        { chart, type, created, data });
}

const QStringList Charts { Chart, u"T-1000"_s };
const QStringList Types { u"PC"_s, u"ROM"_s };

// A row of a generated history, with the key it was stored under.
struct GeneratedRow
{
    QString chart;
    QString type;
    std::optional<QDateTime> created;
    qint64 id = 0;
};

// What a generated history is drawn from: up to `rows` rows, of the other
// chart and of the other type one in `elsewhere` each, without a date one in
// `undated`, the others on `days` days at two hours, so that dates repeat.
struct HistoryShape
{
    int rows;
    int elsewhere;
    int undated;
    int days;
};

std::vector<GeneratedRow> addHistory(Db::Database &db, int seed, const HistoryShape &shape)
{
    QRandomGenerator random { quint32(seed) };
    std::vector<GeneratedRow> rows;
    const int count = random.bounded(0, shape.rows);
    for (int i = 0; i < count; ++i) {
        GeneratedRow row { Charts.at(random.bounded(shape.elsewhere) == 0 ? 1 : 0),
            Types.at(random.bounded(shape.elsewhere) == 0 ? 1 : 0), std::nullopt };
        if (random.bounded(shape.undated) != 0)
            row.created = at(1 + random.bounded(shape.days), 8 + random.bounded(2));
        addVisitRecord(db, row.chart, row.type,
            row.created ? QVariant(*row.created) : QVariant(QMetaType(QMetaType::QDateTime)),
            u"row %1"_s.arg(i));
        row.id = db.openRecordset(
                       u"SELECT MAX(\"RecordID\") FROM \"SG_DSD\""_s, Db::RecordsetType::Snapshot)
                     .value(0)
                     .toLongLong();
        rows.push_back(row);
    }
    return rows;
}

QStringList dataOf(Db::Recordset rows)
{
    QStringList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(u"Data"_s).toString());
    return result;
}

QList<qint64> queued(Db::Database &db, const QString &table)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"UID\" FROM \"%1\" ORDER BY \"UID\""_s.arg(table), Db::RecordsetType::Snapshot);
    QList<qint64> result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0).toLongLong());
    return result;
}

Db::Recordset mirrorRows(Db::Database &db, const QString &chart)
{
    return db.openRecordset(
        u"SELECT * FROM \"tblQZFindings\" WHERE \"Chart\" = ? ORDER BY \"UID\""_s,
        Db::RecordsetType::Snapshot, { chart });
}

} // namespace

void tst_SoapData::newestUpToTheBound_data()
{
    QTest::addColumn<QDateTime>("bound");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("the newest of every row")
        << SoapData::AllRowsBound() << QStringList { u"third"_s };
    QTest::newRow("the newest that existed at an assessment")
        << at(2, 12) << QStringList { u"second"_s };
    QTest::newRow("before the first row") << at(1, 8) << QStringList {};
}

// The newest row alone, never the others: a window showing one record reads
// that row whatever the length of the history.
void tst_SoapData::newestUpToTheBound()
{
    QFETCH(QDateTime, bound);
    QFETCH(QStringList, rows);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addVisitRecord(test.db(), Chart, u"PC"_s, at(2), u"second"_s);
    addVisitRecord(test.db(), Chart, u"PC"_s, at(1), u"first"_s);
    addVisitRecord(test.db(), Chart, u"PC"_s, at(3), u"third"_s);
    addVisitRecord(test.db(), Chart, u"ASMT"_s, at(2), u"other type"_s);
    addVisitRecord(test.db(), u"T-1000"_s, u"PC"_s, at(2), u"other chart"_s);
    QCOMPARE(dataOf(SoapData::GetSoapData(test.db(), Chart, u"PC"_s, bound)), rows);
}

void tst_SoapData::newestMatchesAReading_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 4; ++seed)
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

// Generated histories of two charts and types, with equal dates, rows
// without a date and bounds between, on and beyond the dates: the newest
// row is the one a reading of every row in the test finds, and the only one.
void tst_SoapData::newestMatchesAReading()
{
    QFETCH(int, seed);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    using Row = GeneratedRow;
    const std::vector<Row> rows = addHistory(test.db(), seed, { 25, 2, 6, 5 });
    const QList<QDateTime> bounds { at(1, 7), at(2, 8), at(3, 9), at(5, 12),
        SoapData::AllRowsBound() };
    for (const QString &chart : Charts) {
        for (const QString &type : Types) {
            for (const QDateTime &bound : bounds) {
                // The reading: the latest date up to the bound, the later row
                // of equal dates; a row without a date when no row has one
                // and every row is asked for.
                const Row *expected = nullptr;
                for (const Row &row : rows) {
                    if (row.chart != chart || row.type != type || !row.created
                        || *row.created > bound)
                        continue;
                    if (!expected || *row.created > *expected->created
                        || (*row.created == *expected->created && row.id > expected->id))
                        expected = &row;
                }
                if (!expected && bound == SoapData::AllRowsBound())
                    for (const Row &row : rows)
                        if (row.chart == chart && row.type == type && !row.created
                            && (!expected || row.id > expected->id))
                            expected = &row;
                Db::Recordset newest = SoapData::GetSoapData(test.db(), chart, type, bound);
                const QString what = u"%1 %2 up to %3"_s.arg(chart, type, bound.toString());
                if (!expected) {
                    QVERIFY2(newest.eof(), qPrintable(what));
                    continue;
                }
                QVERIFY2(!newest.eof(), qPrintable(what));
                QCOMPARE(newest.value(u"RecordID"_s).toLongLong(), expected->id);
                newest.moveNext();
                QVERIFY2(newest.eof(), qPrintable(what + u": more than the newest read"_s));
            }
        }
    }
}

void tst_SoapData::listPagesMatchAReading_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 6; ++seed)
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

// Generated histories with many equal dates and rows without a date, read a
// page at a time in pages of every size: the pages joined are the chart's
// rows of the type in the order a reading of every row in the test gives
// (newest first, the later row of equal dates first, those without a date
// last), each once.
void tst_SoapData::listPagesMatchAReading()
{
    QFETCH(int, seed);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    using Row = GeneratedRow;
    const std::vector<Row> rows = addHistory(test.db(), seed, { 60, 4, 5, 4 });
    const int count = int(rows.size());
    for (const QString &chart : Charts) {
        for (const QString &type : Types) {
            // The reading.
            std::vector<const Row *> ordered;
            for (const Row &row : rows) {
                if (row.chart == chart && row.type == type)
                    ordered.push_back(&row);
            }
            std::sort(ordered.begin(), ordered.end(), [](const Row *a, const Row *b) {
                if (a->created.has_value() != b->created.has_value())
                    return a->created.has_value();
                if (a->created && *a->created != *b->created)
                    return *a->created > *b->created;
                return a->id > b->id;
            });
            QList<qint64> expected;
            for (const Row *row : ordered)
                expected.append(row->id);

            for (int limit = 1; limit <= 8; ++limit) {
                QList<qint64> listed;
                std::optional<RecordListEntry> last;
                for (int pages = 0; pages <= count; ++pages) {
                    const QList<RecordListEntry> page = SoapData::ListSoapDataPage(
                        test.db(), chart, type, last ? &*last : nullptr, limit);
                    QVERIFY(page.size() <= limit);
                    for (const RecordListEntry &entry : page)
                        listed.append(entry.key.key().value(0).toLongLong());
                    if (page.size() < limit)
                        break;
                    last = page.constLast();
                }
                QVERIFY2(listed == expected,
                    qPrintable(u"%1 %2 in pages of %3"_s.arg(chart, type).arg(limit)));
            }
        }
    }
}

// Rows that tie on a time another program stored with microseconds (read
// to the millisecond) are each listed once, in pages of every size.
void tst_SoapData::listPagesGoOnOverMicroseconds()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    const QString insert = db.engine() == Db::Engine::Sqlite
        ? u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
          "VALUES (?, 'PC', ?, 'row')"_s
        : u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
          "VALUES (?, 'PC', CAST(? AS TIMESTAMP), 'row')"_s;
    for (int i = 0; i < 10; ++i)
        db.execute(insert, { Chart, u"2026-05-03 09:00:00.123456"_s });
    addVisitRecord(db, Chart, u"PC"_s, at(4), u"newer"_s);
    addVisitRecord(db, Chart, u"PC"_s, at(2), u"older"_s);
    const QList<RecordListEntry> all = SoapData::ListSoapDataPage(db, Chart, u"PC"_s, nullptr, 100);
    QCOMPARE(all.size(), 12);
    for (int limit = 1; limit <= 5; ++limit) {
        QList<RecordListEntry> listed;
        std::optional<RecordListEntry> last;
        for (int pages = 0; pages <= 12; ++pages) {
            const QList<RecordListEntry> page
                = SoapData::ListSoapDataPage(db, Chart, u"PC"_s, last ? &*last : nullptr, limit);
            listed += page;
            if (page.size() < limit)
                break;
            last = page.constLast();
        }
        QCOMPARE(listed.size(), all.size());
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(listed.at(i).key.key(), all.at(i).key.key());
    }
}

// A stored row is written by its key alone; one deleted since it was listed
// is reported as deleted, and a new row is added where none stands.
void tst_SoapData::rowForWrite()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addVisitRecord(test.db(), Chart, u"PC"_s, at(1), u"first"_s);
    addVisitRecord(test.db(), Chart, u"PC"_s, at(2), u"second"_s);
    const Db::Bookmark shown
        = SoapData::ListSoapDataPage(test.db(), Chart, u"PC"_s, nullptr, 1).constFirst().key;
    Db::Recordset row = SoapData::RowForWrite(test.db(), shown);
    QCOMPARE(row.value(u"Data"_s).toString(), u"second"_s);
    row.edit();
    row.setValue(u"Data"_s, u"second, edited"_s);
    row.update();
    QCOMPARE(dataOf(SoapData::GetSoapData(test.db(), Chart, u"PC"_s)),
        QStringList { u"second, edited"_s });

    Db::Recordset added = SoapData::RowForWrite(test.db(), Db::Bookmark());
    QVERIFY(added.eof());
    added.addNew();
    added.setValue(u"Chart"_s, Chart);
    added.setValue(u"Type"_s, u"PC"_s);
    added.setValue(u"Created"_s, at(3));
    added.setValue(u"Data"_s, u"third"_s);
    added.update();
    QCOMPARE(dataOf(SoapData::GetSoapData(test.db(), Chart, u"PC"_s)), QStringList { u"third"_s });

    test.db().execute(u"DELETE FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s, shown.key());
    try {
        SoapData::RowForWrite(test.db(), shown);
        QFAIL("a deleted row was opened for a write");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), int(ErrorNumber::RecordDeleted));
    }
}

void tst_SoapData::seekFindsOnlyTheChartsOwnRow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // "T-0" comes before "T-100" in the index: a seek "<" for T-100's
    // newest "PC" lands on it when T-100 has none.
    addVisitRecord(test.db(), u"T-0"_s, u"PC"_s, at(1), u"another chart"_s);
    addVisitRecord(test.db(), Chart, u"ASMT"_s, at(1), u"another type"_s);
    Db::Recordset table = test.db().openTable(u"SG_DSD"_s);
    QVERIFY(!SoapData::SeekNewest(table, Chart, u"PC"_s));

    addVisitRecord(test.db(), Chart, u"PC"_s, at(1), u"older"_s);
    addVisitRecord(test.db(), Chart, u"PC"_s, at(4), u"newest"_s);
    Db::Recordset again = test.db().openTable(u"SG_DSD"_s);
    QVERIFY(SoapData::SeekNewest(again, Chart, u"PC"_s));
    QCOMPARE(again.value(u"Data"_s).toString(), u"newest"_s);
}

void tst_SoapData::mirrorAndQueue()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::setNow(at(6));
    const qint64 uid = SoapData::WriteMirror(
        test.db(), Chart, u"PC"_s, u"<1:neck>"_s, SoapData::MirrorChange::Queue);
    Clock::advance(60'000);
    // Saved again while the first entry is still queued: one entry.
    QCOMPARE(SoapData::WriteMirror(
                 test.db(), Chart, u"PC"_s, u"<1:back>"_s, SoapData::MirrorChange::Queue),
        uid);
    QCOMPARE(queued(test.db(), u"tblQZFindingChanges"_s), QList<qint64> { uid });

    Db::Recordset rows = mirrorRows(test.db(), Chart);
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(rows.value(u"Type"_s).toString(), u"T-100~PC"_s);
    QCOMPARE(rows.value(u"Data"_s).toString(), u"<1:back>"_s);
    // The stamp of the second write.
    QVERIFY(rows.value(u"ftModifiedHigh"_s).toInt() != 0);
    const quint64 stamp = (quint64(quint32(rows.value(u"ftModifiedHigh"_s).toInt())) << 32)
        | quint32(rows.value(u"ftModifiedLow"_s).toInt());
    QCOMPARE(QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(qint64(stamp / 10000)),
        at(6).addSecs(60).toUTC());
}

void tst_SoapData::assessmentMirrorIsNotQueued()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    SoapData::WriteMirror(test.db(), Chart, u"ASMT"_s, u"<1:x>"_s, SoapData::MirrorChange::NoQueue);
    QCOMPARE(mirrorRows(test.db(), Chart).value(u"Type"_s).toString(), u"T-100~ASMT"_s);
    QVERIFY(queued(test.db(), u"tblQZFindingChanges"_s).isEmpty());
}

void tst_SoapData::mirrorRowsOfANewChart()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    SoapData::AddMirrorRowsForNewChart(test.db(), Chart);
    QStringList types;
    for (Db::Recordset rows = mirrorRows(test.db(), Chart); !rows.eof(); rows.moveNext()) {
        types.append(rows.value(u"Type"_s).toString());
        QVERIFY(rows.value(u"Data"_s).isNull());
        QVERIFY(!rows.value(u"ftModifiedLow"_s).isNull());
    }
    QCOMPARE(types, (QStringList { u"T-100~P"_s, u"T-100~OP"_s, u"T-100~PC"_s, u"T-100~ASMT"_s }));
}

void tst_SoapData::writeStamp()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::setNow(at(7, 15));
    Db::Recordset rows = SoapData::GetSoapData(test.db(), Chart, u"HIST"_s);
    rows.addNew();
    rows.setValue(u"Chart"_s, Chart);
    rows.setValue(u"Type"_s, u"HIST"_s);
    SoapData::SetWriteStamp(rows, u"PLD"_s);
    rows.update();
    Db::Recordset written = SoapData::GetSoapData(test.db(), Chart, u"HIST"_s);
    QCOMPARE(written.value(u"DesktopUsed"_s).toString(), u"*PUBLIC"_s);
    QCOMPARE(written.value(u"EnteredBy"_s).toString(), u"PLD"_s);
    QCOMPARE(written.value(u"ReplicationModified"_s).toDateTime(), at(7, 15));
}

QTEST_MAIN(tst_SoapData)
#include "tst_soapdata.moc"
