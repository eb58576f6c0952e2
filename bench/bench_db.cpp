// SPDX-License-Identifier: GPL-2.0-or-later
// The data layer against plain QSqlQuery on the same SQLite file: Seek "=" and
// "<" on a 100,000-row visit table, a 10,000-row snapshot opened and walked,
// and 1,000 AddNew/Update in one transaction. After Google Benchmark's table
// it prints one line per case: "ratio <case> <layer/raw>".
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each Layer_ case has a Raw_ twin doing the same work on the same file, but over its own
// connection; data() holds both connections. main() calls build() to fill the table before any
// case runs, and the Seek cases draw keys from keyOf(), which repeats build()'s formula, so each
// key exists. The AddNew cases delete their rows after each iteration, which keeps the table at
// its built size. RatioReporter collects the times by case name, and main() pairs them by what
// follows the prefix.
constexpr int VisitRows = 100000;
// 100,000 rows over 5,000 charts give each chart 20 visits. As 5 divides 5,000, a chart keeps one
// type: row 5007 is chart "1007", 5007 % 5 = 2, "ROM".
constexpr int Charts = 5000;
const QStringList Types { "ASMT", "PC", "ROM", "HIST", "VAS" };

// Members are destroyed in reverse order, so both connections go before the directory that holds
// their file.
struct Data
{
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Db::Database> layer;
    QSqlDatabase raw;
};

// Built on the first call, which comes from build() once the QCoreApplication exists, and not
// during static initialisation.
Data &data()
{
    static Data instance;
    return instance;
}

// Stamps are 97 seconds apart: row 0 is 08:00:00, row 1 is 08:01:37. Two visits of one chart lie
// 5,000 rows or 485,000 seconds apart, so chart, type and stamp together name a single row.
QDateTime createdOf(int row)
{
    return QDateTime(QDate(2020, 1, 1), QTime(8, 0)).addSecs(qint64(row) * 97);
}

// The layer creates the file and table first; the raw connection then opens the same path and
// needs both to be there.
void build()
{
    Data &d = data();
    d.path = d.dir.filePath(u"kv_pub.mdb"_s);
    Db::OpenOptions options;
    options.create = true;
    d.layer = Db::Database::openSqlite(d.path, options);
    // The column order matters to the cases: "Data" is column 4, and the 8 in their loops is the
    // column count. The inserts leave out "RecordID", so the database has to number it. The cases
    // pass setIndex() only the part of the index name before the dot.
    d.layer->executeScript(
        u"CREATE TABLE \"SG_DSD\" (\"RecordID\" @AUTONUMBER@, \"Chart\" VARCHAR(20) NOT NULL, "
        "\"Type\" VARCHAR(10) NOT NULL, \"Created\" TIMESTAMP NOT NULL, \"Data\" TEXT, "
        "\"DesktopUsed\" VARCHAR(50), \"EnteredBy\" VARCHAR(50), \"ReplicationModified\" "
        "TIMESTAMP);\n"
        "CREATE INDEX \"ndxChartTypeCreated.SG_DSD\" ON \"SG_DSD\" (\"Chart\", \"Type\", \"Created\");\n"_s);
    d.raw = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"raw"_s);
    d.raw.setDatabaseName(d.path);
    d.raw.open();
    QSqlQuery insert(d.raw);
    // One transaction around all the inserts; otherwise SQLite would commit each row by itself.
    insert.exec(u"BEGIN"_s);
    insert.prepare(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
        "\"DesktopUsed\", \"EnteredBy\", \"ReplicationModified\") VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
    for (int row = 0; row < VisitRows; ++row) {
        // SQLite compares these stamps as text, so the raw queries must bind exactly this format.
        // Its fixed width makes text order equal time order.
        const QString stamp = createdOf(row).toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
        insert.bindValue(0, QString::number(1000 + row % Charts));
        insert.bindValue(1, Types.at(row % Types.size()));
        insert.bindValue(2, stamp);
        insert.bindValue(3, u"<1:Visit %1><2:0><3:~a~b~>"_s.arg(row));
        insert.bindValue(4, u"*PUBLIC"_s);
        insert.bindValue(5, u"DOC"_s);
        insert.bindValue(6, stamp);
        insert.exec();
    }
    QSqlQuery(d.raw).exec(u"COMMIT"_s);
}

// The upper bound is exclusive, so the result is 0 to 99,999, each a row that build() wrote.
int randomRow()
{
    return int(QRandomGenerator::global()->bounded(VisitRows));
}

// Must follow the same arithmetic as build()'s loop, or the seeks would miss. The stamp stays a
// QDateTime: the layer takes it so, and Raw_SeekEqual turns it into text itself.
QVariantList keyOf(int row)
{
    return { QString::number(1000 + row % Charts), Types.at(row % Types.size()), createdOf(row) };
}

void readAll(const QSqlQuery &query, int columns)
{
    for (int i = 0; i < columns; ++i)
        benchmark::DoNotOptimize(query.value(i));
}

// --- Seek "=" --------------------------------------------------------------

void Layer_SeekEqual(benchmark::State &state)
{
    // Opening the table and choosing the index stay outside the loop, as the prepare does in the
    // raw twin, so only the seek and the read are timed.
    Db::Recordset rs = data().layer->openTable(u"SG_DSD"_s);
    rs.setIndex(u"ndxChartTypeCreated"_s);
    for (auto _ : state) {
        rs.seek(u"="_s, keyOf(randomRow()));
        benchmark::DoNotOptimize(rs.value(4));
    }
}

void Raw_SeekEqual(benchmark::State &state)
{
    QSqlQuery query(data().raw);
    query.setForwardOnly(true);
    query.prepare(
        u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? AND "
        "\"Created\" = ? ORDER BY \"Chart\", \"Type\", \"Created\", \"RecordID\" LIMIT 1"_s);
    for (auto _ : state) {
        const QVariantList key = keyOf(randomRow());
        query.bindValue(0, key.at(0));
        query.bindValue(1, key.at(1));
        query.bindValue(2, key.at(2).toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s));
        query.exec();
        query.next();
        readAll(query, 8);
        // LIMIT 1 is read without running to the end, so the statement is reset here before the
        // next binding, which also lets go of its read lock.
        query.finish();
    }
}

// --- Seek "<": the newest row of a chart and type -----------------------------

void Layer_SeekLess(benchmark::State &state)
{
    Db::Recordset rs = data().layer->openTable(u"SG_DSD"_s);
    rs.setIndex(u"ndxChartTypeCreated"_s);
    // Later than every visit, so "<" lands on the newest row of the chart and type. For row 7
    // (chart "1007", "ROM") that is row 95007.
    const QDateTime never(QDate(9999, 12, 31), QTime(23, 59, 59));
    for (auto _ : state) {
        const QVariantList key = keyOf(randomRow());
        rs.seek(u"<"_s, { key.at(0), key.at(1), never });
        benchmark::DoNotOptimize(rs.value(4));
    }
}

// The row comparison goes column by column from the left, and the descending order makes LIMIT 1
// the nearest row below the key. It would slip to the preceding chart or type if the pair had no
// visits, but keyOf() gives only pairs that have them.
void Raw_SeekLess(benchmark::State &state)
{
    QSqlQuery query(data().raw);
    query.setForwardOnly(true);
    query.prepare(
        u"SELECT * FROM \"SG_DSD\" WHERE (\"Chart\", \"Type\", \"Created\", \"RecordID\") "
        "< (?, ?, ?, ?) ORDER BY \"Chart\" DESC, \"Type\" DESC, \"Created\" DESC, "
        "\"RecordID\" DESC LIMIT 1"_s);
    for (auto _ : state) {
        const QVariantList key = keyOf(randomRow());
        query.bindValue(0, key.at(0));
        query.bindValue(1, key.at(1));
        query.bindValue(2, u"9999-12-31 23:59:59.000"_s);
        query.bindValue(3, 0);
        query.exec();
        query.next();
        readAll(query, 8);
        query.finish();
    }
}

// --- A 10,000-row snapshot, opened and walked -------------------------------

const QString SnapshotSql
    = u"SELECT * FROM \"SG_DSD\" WHERE \"RecordID\" <= 10000 ORDER BY \"RecordID\""_s;

// The open is inside the loop, so each iteration pays for the query as well as the walk.
void Layer_Snapshot(benchmark::State &state)
{
    for (auto _ : state) {
        Db::Recordset rs = data().layer->openRecordset(SnapshotSql, Db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < 8; ++i)
                benchmark::DoNotOptimize(rs.value(i));
        }
    }
}

// The rows are first copied into memory and then walked in a second pass, so the time covers
// holding the whole result as a snapshot does, not just a forward read.
void Raw_Snapshot(benchmark::State &state)
{
    for (auto _ : state) {
        QSqlQuery query(data().raw);
        query.setForwardOnly(true);
        query.exec(SnapshotSql);
        QVector<QVector<QVariant>> rows;
        while (query.next()) {
            QVector<QVariant> row(8);
            for (int i = 0; i < 8; ++i)
                row[i] = query.value(i);
            rows.append(std::move(row));
        }
        for (const auto &row : std::as_const(rows))
            for (const QVariant &value : row)
                benchmark::DoNotOptimize(value);
    }
}

// --- 1,000 AddNew/Update in one transaction --------------------------------

void removeAdded()
{
    // The built charts are the numbers 1000 to 5999, so 'BENCH' matches only the added rows. This
    // runs on the raw connection, so the adding transaction must be committed first or its lock
    // would block the delete.
    QSqlQuery(data().raw).exec(u"DELETE FROM \"SG_DSD\" WHERE \"Chart\" = 'BENCH'"_s);
}

void Layer_AddNew(benchmark::State &state)
{
    Db::Workspace workspace;
    workspace.attach(*data().layer);
    Db::Recordset rs = data().layer->openTable(u"SG_DSD"_s);
    for (auto _ : state) {
        workspace.beginTrans();
        for (int i = 0; i < 1000; ++i) {
            rs.addNew();
            rs.setValue(u"Chart"_s, u"BENCH"_s);
            rs.setValue(u"Type"_s, u"ASMT"_s);
            rs.setValue(u"Created"_s, createdOf(i));
            rs.setValue(u"Data"_s, u"<1:x>"_s);
            rs.setValue(u"DesktopUsed"_s, u"*PUBLIC"_s);
            rs.setValue(u"EnteredBy"_s, u"DOC"_s);
            rs.update();
        }
        workspace.commitTrans();
        // The delete is kept out of the measured time; without it the table would grow by 1,000
        // rows per iteration.
        state.PauseTiming();
        removeAdded();
        state.ResumeTiming();
    }
}

void Raw_AddNew(benchmark::State &state)
{
    QSqlQuery insert(data().raw);
    insert.prepare(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
        "\"DesktopUsed\", \"EnteredBy\", \"ReplicationModified\") VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at once instead of at the first insert.
        QSqlQuery(data().raw).exec(u"BEGIN IMMEDIATE"_s);
        for (int i = 0; i < 1000; ++i) {
            insert.bindValue(0, u"BENCH"_s);
            insert.bindValue(1, u"ASMT"_s);
            insert.bindValue(2, createdOf(i).toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s));
            insert.bindValue(3, u"<1:x>"_s);
            insert.bindValue(4, u"*PUBLIC"_s);
            insert.bindValue(5, u"DOC"_s);
            insert.bindValue(
                6, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s));
            insert.exec();
            // Fetching the new row's key counts as part of the raw cost of an add.
            benchmark::DoNotOptimize(insert.lastInsertId());
        }
        QSqlQuery(data().raw).exec(u"COMMIT"_s);
        state.PauseTiming();
        removeAdded();
        state.ResumeTiming();
    }
}

// main() finds the pairs by these names, so both halves must share the text after "Layer_" and
// "Raw_". They must also share a unit, since the recorded times are in each case's own unit.
BENCHMARK(Layer_SeekEqual);
BENCHMARK(Raw_SeekEqual);
BENCHMARK(Layer_SeekLess);
BENCHMARK(Raw_SeekLess);
BENCHMARK(Layer_Snapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Snapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_AddNew)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_AddNew)->Unit(benchmark::kMillisecond);

// Keeps each case's time per iteration for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The base class still prints the usual table. A later run of the same name replaces the
        // earlier time.
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char *argv[])
{
    // As the program does: glibc reads the zone file once instead of per call.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    build();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *name : { "SeekEqual", "SeekLess", "Snapshot", "AddNew" }) {
        const auto layer = reporter.times.find(std::string("Layer_") + name);
        const auto raw = reporter.times.find(std::string("Raw_") + name);
        // A case left out by a filter has no time, so its pair gets no line. A layer time of 30
        // against a raw 20 prints 1.50: above 1 the layer is slower.
        if (layer != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
            std::printf("ratio %s %.2f\n", name, layer->second / raw->second);
    }
    // Qt wants no handle left on a connection when it is removed, so the stored one is replaced by
    // an empty one first. The layer is closed here too, while the application object still exists.
    data().layer.reset();
    data().raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"raw"_s);
    benchmark::Shutdown();
    return 0;
}
