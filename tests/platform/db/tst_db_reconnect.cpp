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

    std::unique_ptr<QTemporaryDir> m_dir;
    PostgresSettings m_settings;
    std::unique_ptr<Database> m_db;
};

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
    Database::openPostgres(m_settings)->execute(QStringLiteral("CHECKPOINT"));
    return server(QStringLiteral("restart"));
}

void tst_DbReconnect::initTestCase()
{
    // A socket path must stay short: the cluster lives under /tmp.
    m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/spinolog-reconnect.XXXXXX"));
    QString variables;
    if (!m_dir->isValid() || !server(QStringLiteral("start"), &variables)) {
        if (TestEngine::postgresRequired())
            QFAIL("cannot start a PostgreSQL cluster of this test's own");
        QSKIP("no PostgreSQL server programs");
    }
    static const QRegularExpression line(QStringLiteral("SPINOLOG_TEST_PG_(HOST|PORT)=(\\S+)"));
    for (const QRegularExpressionMatch &match : line.globalMatch(variables)) {
        if (match.captured(1) == QLatin1String("HOST"))
            m_settings.host = match.captured(2);
        else
            m_settings.port = match.captured(2).toInt();
    }
    m_settings.user = QStringLiteral("postgres");
    m_settings.database = QStringLiteral("postgres");
    auto admin = Database::openPostgres(m_settings);
    admin->execute(QStringLiteral("CREATE DATABASE reconnect"));
    m_settings.database = QStringLiteral("reconnect");
}

void tst_DbReconnect::cleanupTestCase()
{
    m_db.reset();
    if (m_dir && m_dir->isValid())
        server(QStringLiteral("stop"));
}

void tst_DbReconnect::init()
{
    m_db = Database::openPostgres(m_settings);
    m_db->execute(QStringLiteral("DROP TABLE IF EXISTS \"tblGeneral\""));
    m_db->execute(QStringLiteral("CREATE TABLE \"tblGeneral\" (\"ID\" VARCHAR(50) NOT NULL PRIMARY KEY, "
                                 "\"Data\" TEXT)"));
    m_db->execute(QStringLiteral("INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('A'), ('B'), ('C')"));
}

void tst_DbReconnect::cleanup()
{
    m_db.reset();
}

int tst_DbReconnect::countRows()
{
    return m_db->openRecordset(QStringLiteral("SELECT COUNT(*) FROM \"tblGeneral\""), RecordsetType::Snapshot)
        .value(0)
        .toInt();
}

void tst_DbReconnect::expectLost(const std::function<void()> &action, const char *expectedText)
{
    try {
        action();
        QFAIL("the lost connection was not reported");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), int(ErrorNumber::NetworkError));
        QVERIFY2(error.description().contains(QLatin1String(expectedText)), qPrintable(error.description()));
    }
}

void tst_DbReconnect::lostConnectionIsReportedOnceThenReopened()
{
    Recordset table = m_db->openTable(QStringLiteral("tblGeneral"));
    QVERIFY(restartServer());

    expectLost([&] { countRows(); }, "connection to the database server");
    // The next call connects again; the session settings and open recordsets work as before.
    QCOMPARE(countRows(), 3);
    table.moveNext();
    QCOMPARE(table.value(QStringLiteral("ID")).toString(), QStringLiteral("B"));
    table.edit();
    table.setValue(QStringLiteral("Data"), QStringLiteral("after"));
    table.update();
    QCOMPARE(m_db->execute(QStringLiteral("UPDATE \"tblGeneral\" SET \"Data\" = 'x' WHERE \"ID\" = 'A'")), 1);
}

void tst_DbReconnect::openTransactionIsReportedAsRolledBack()
{
    {
        Transaction transaction(*m_db);
        m_db->execute(QStringLiteral("INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('D')"));
        QVERIFY(restartServer());
        expectLost([&] { m_db->execute(QStringLiteral("INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('E')")); },
                   "rolled back");
        // The transaction is gone: nothing more runs in it, and commit says so.
        expectLost([&] { countRows(); }, "rolled back");
        expectLost([&] { transaction.commit(); }, "rolled back");
    }
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(countRows(), 3);
    {
        Transaction transaction(*m_db);
        m_db->execute(QStringLiteral("INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('F')"));
        transaction.commit();
    }
    QCOMPARE(countRows(), 4);
}

void tst_DbReconnect::unreachableServerIsANetworkErrorUntilItIsBack()
{
    Database::openPostgres(m_settings)->execute(QStringLiteral("CHECKPOINT"));
    QVERIFY(server(QStringLiteral("stop")));
    expectLost([&] { countRows(); }, "connection to the database server");
    expectLost([&] { countRows(); }, "cannot be reached");
    expectLost([&] { countRows(); }, "cannot be reached");
    QVERIFY(server(QStringLiteral("restart")));
    QCOMPARE(countRows(), 3);
}

QTEST_GUILESS_MAIN(tst_DbReconnect)
#include "tst_db_reconnect.moc"
