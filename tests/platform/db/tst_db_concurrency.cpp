// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/testdatabase.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Db;

namespace {
// Starts several processes that add 1 to the same row at once, and checks that no increment
// reported as saved is missing from the row. The test creates the row with N at 0, passes each
// process the database and its count, then adds up the two figures each one prints. With 8
// processes of 150 increments, both the reported sum and the stored N must be 1200.
constexpr int Workstations = 8;
constexpr int IncrementsEach = 150;
} // namespace

// Several workstations saving the same row at once.
class tst_DbConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void optimisticIncrementsAreNeverLost();
};

void tst_DbConcurrency::optimisticIncrementsAreNeverLost()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    {
        // The block closes this connection before the processes start, so it cannot hold a lock
        // against them.
        auto db = test.open();
        db->executeScript(
            u"CREATE TABLE \"tblCounter\" (\"ID\" VARCHAR(10) NOT NULL PRIMARY KEY, \"N\" INTEGER, "
            "\"ReplicationModified\" TIMESTAMP);\n"
            "INSERT INTO \"tblCounter\" (\"ID\", \"N\") VALUES ('A', 0);\n"_s);
    }

    QStringList args;
    if (test.engine() == Engine::Postgres) {
        const PostgresSettings pg = test.postgresSettings();
        args = { u"postgres"_s, pg.host, QString::number(pg.port), pg.user, pg.database };
    } else {
        args = { u"sqlite"_s, test.sqlitePath() };
    }
    args.append(QString::number(IncrementsEach));

    std::vector<std::unique_ptr<QProcess>> workstations;
    // All are started before the first is waited for; waiting inside this loop would run them one
    // after another, with nothing to collide.
    for (int i = 0; i < Workstations; ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(SPINOLOG_INCREMENTER), args);
        workstations.push_back(std::move(process));
    }
    int saved = 0;
    int refused = 0;
    for (const auto &process : workstations) {
        QVERIFY(process->waitForFinished(240000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        // Saved and refused, as in "150 12": trimming drops the line end, leaving exactly two
        // parts.
        const QList<QByteArray> figures = process->readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(figures.size(), 2);
        saved += figures.at(0).toInt();
        refused += figures.at(1).toInt();
    }
    QCOMPARE(saved, Workstations * IncrementsEach);

    auto db = test.open();
    Recordset counter
        = db->openRecordset(u"SELECT \"N\" FROM \"tblCounter\""_s, RecordsetType::Snapshot);
    const int stored = counter.value(0).toInt();
    qInfo(
        "%d increments saved, %d refused and tried again, %d lost", saved, refused, saved - stored);
    QCOMPARE(stored, saved);
}

QTEST_GUILESS_MAIN(tst_DbConcurrency)
#include "tst_db_concurrency.moc"
