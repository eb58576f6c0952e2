// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"
#include "support/errornumber.h"
#include "support/testengine.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Db;

// A workstation whose database server goes away. The test runs its own
// throwaway PostgreSQL cluster, so restarting it disturbs no other test.
class tst_DbReconnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lostConnectionIsReportedOnceThenReopened();
    void openTransactionIsReportedAsRolledBack();
    void unreachableServerIsANetworkErrorUntilItIsBack();

private:
    bool server(const QString &action, QString *output = nullptr);
    bool restartServer();
    int countRows();
    static void expectLost(const std::function<void()> &action, const char *expectedText);

    // Holds the cluster's files and removes them when destroyed, which is after cleanupTestCase()
    // has stopped the server.
    std::unique_ptr<QTemporaryDir> m_dir;
    PostgresSettings m_settings;
    std::unique_ptr<Database> m_db;
};

// Runs the cluster script with an action and the cluster's directory, and waits up to two minutes.
// A script that does not start, does not finish in time or exits with an error has its error
// output logged and gives false; output is filled only on success.
bool tst_DbReconnect::server(const QString &action, QString *output)
{
    QProcess script;
    script.start(QStringLiteral(SPINOLOG_SOURCE_DIR "/scripts/start-test-postgres.sh"),
        { action, m_dir->path() });
    if (!script.waitForFinished(120000) || script.exitCode() != 0) {
        qWarning("%s", script.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = QString::fromUtf8(script.readAllStandardOutput());
    return true;
}

// Stops the server as a crash would and starts it again. The cluster commits
// without waiting for its log, so what is committed is written out first.
bool tst_DbReconnect::restartServer()
{
    // Uses a short-lived connection of its own. m_db is not touched, so it still holds the
    // connection the restart breaks and finds out at its next call.
    Database::openPostgres(m_settings)->execute(u"CHECKPOINT"_s);
    return server(u"restart"_s);
}

void tst_DbReconnect::initTestCase()
{
    // A socket path must stay short: the cluster lives under /tmp.
    m_dir = std::make_unique<QTemporaryDir>(u"/tmp/spinolog-reconnect.XXXXXX"_s);
    QString variables;
    if (!m_dir->isValid() || !server(u"start"_s, &variables)) {
        // Where PostgreSQL is required, a missing server is a failure; elsewhere the skip here
        // keeps all tests of this class from running.
        if (TestEngine::postgresRequired())
            QFAIL("cannot start a PostgreSQL cluster of this test's own");
        QSKIP("no PostgreSQL server programs");
    }
    // A line such as SPINOLOG_TEST_PG_PORT=5433 gives "PORT" and "5433"; other output of the
    // script is passed over.
    static const QRegularExpression line(u"SPINOLOG_TEST_PG_(HOST|PORT)=(\\S+)"_s);
    for (const QRegularExpressionMatch &match : line.globalMatch(variables)) {
        if (match.captured(1) == QLatin1String("HOST"))
            m_settings.host = match.captured(2);
        else
            m_settings.port = match.captured(2).toInt();
    }
    m_settings.user = u"postgres"_s;
    m_settings.database = u"postgres"_s;
    // A database cannot be created from within itself, so this connects to postgres first; the
    // settings name the new database only once it exists.
    auto admin = Database::openPostgres(m_settings);
    admin->execute(u"CREATE DATABASE reconnect"_s);
    m_settings.database = u"reconnect"_s;
}

void tst_DbReconnect::cleanupTestCase()
{
    m_db.reset();
    // Qt Test also calls this after initTestCase() has failed or skipped, so there may be no
    // usable directory to pass on.
    if (m_dir && m_dir->isValid())
        server(u"stop"_s);
}

void tst_DbReconnect::init()
{
    m_db = Database::openPostgres(m_settings);
    // The cluster is shared by the tests of this class; rows left by one of them, such as 'F',
    // would spoil the count of 3 that the others expect.
    m_db->execute(u"DROP TABLE IF EXISTS \"tblGeneral\""_s);
    m_db->execute(u"CREATE TABLE \"tblGeneral\" (\"ID\" VARCHAR(50) NOT NULL PRIMARY KEY, "
                  "\"Data\" TEXT)"_s);
    m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('A'), ('B'), ('C')"_s);
}

void tst_DbReconnect::cleanup()
{
    m_db.reset();
}

// Also serves as the call that runs into a lost connection. COUNT(*) gives one row even for an
// empty table, so eof() need not be asked.
int tst_DbReconnect::countRows()
{
    return m_db->openRecordset(u"SELECT COUNT(*) FROM \"tblGeneral\""_s, RecordsetType::Snapshot)
        .value(0)
        .toInt();
}

// The action must throw a SpinologError with the number NetworkError and a description containing
// expectedText; other exceptions pass through. The check macros return from this helper only, so a
// calling test runs on after a failure.
void tst_DbReconnect::expectLost(const std::function<void()> &action, const char *expectedText)
{
    try {
        action();
        QFAIL("the lost connection was not reported");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), int(ErrorNumber::NetworkError));
        QVERIFY2(error.description().contains(QLatin1String(expectedText)),
            qPrintable(error.description()));
    }
}

void tst_DbReconnect::lostConnectionIsReportedOnceThenReopened()
{
    // Opened before the restart and standing on 'A', so that its use afterwards shows whether it
    // survives the change of connection.
    Recordset table = m_db->openTable(u"tblGeneral"_s);
    QVERIFY(restartServer());

    expectLost([&] { countRows(); }, "connection to the database server");
    // The next call connects again; the session settings and open recordsets work as before.
    QCOMPARE(countRows(), 3);
    table.moveNext();
    // One step from 'A' gives 'B': the recordset has kept its place and not gone back to the
    // start.
    QCOMPARE(table.value(u"ID"_s).toString(), u"B"_s);
    table.edit();
    table.setValue(u"Data"_s, u"after"_s);
    table.update();
    QCOMPARE(m_db->execute(u"UPDATE \"tblGeneral\" SET \"Data\" = 'x' WHERE \"ID\" = 'A'"_s), 1);
}

void tst_DbReconnect::openTransactionIsReportedAsRolledBack()
{
    {
        Transaction transaction(*m_db);
        m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('D')"_s);
        QVERIFY(restartServer());
        // The lost connection took 'D' with it. Were this INSERT run on a new connection, 'E'
        // would be stored without 'D', so it has to fail.
        expectLost([&] { m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('E')"_s); },
            "rolled back");
        // The transaction is gone: nothing more runs in it, and commit says so.
        expectLost([&] { countRows(); }, "rolled back");
        expectLost([&] { transaction.commit(); }, "rolled back");
    }
    // Once the Transaction object is gone, the database is usable again. Neither 'D' nor 'E' was
    // stored, which leaves the three rows from init().
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(countRows(), 3);
    {
        Transaction transaction(*m_db);
        m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('F')"_s);
        transaction.commit();
    }
    // The three rows from init() and 'F': a new transaction commits normally after the lost one.
    QCOMPARE(countRows(), 4);
}

void tst_DbReconnect::unreachableServerIsANetworkErrorUntilItIsBack()
{
    // This test stops the server without restartServer(), so it has to write out the committed
    // rows itself.
    Database::openPostgres(m_settings)->execute(u"CHECKPOINT"_s);
    QVERIFY(server(u"stop"_s));
    expectLost([&] { countRows(); }, "connection to the database server");
    // The first call found its open connection broken; from here on each call tries to connect and
    // fails, hence the other text.
    expectLost([&] { countRows(); }, "cannot be reached");
    expectLost([&] { countRows(); }, "cannot be reached");
    QVERIFY(server(u"restart"_s));
    // The same Database object connects again by itself; a failed attempt does not put it out of
    // use.
    QCOMPARE(countRows(), 3);
}

QTEST_GUILESS_MAIN(tst_DbReconnect)
#include "tst_db_reconnect.moc"
