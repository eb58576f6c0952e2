// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/db/database.h"
#include "support/errornumber.h"
#include "support/testdatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include <unistd.h>

using namespace Db;

class tst_DbDatabase : public QObject
{
    Q_OBJECT

private slots:
    void tablesInCreationOrder();
    void tableInfoDescribesKeysAndIndexes();
    void badSqliteFiles_data();
    void badSqliteFiles();
    void readOnlyDatabaseRefusesWrites();
    void unreachableServer();
    void refusedLogin();
};

void tst_DbDatabase::tablesInCreationOrder()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = test.open();
    db->executeScript(QStringLiteral(
        "CREATE TABLE \"tblZeta\" (\"ID\" INTEGER PRIMARY KEY);\n"
        "CREATE TABLE \"SG_DSD\" (\"ID\" INTEGER PRIMARY KEY);\n"
        "CREATE TABLE \"tblAlpha\" (\"ID\" INTEGER PRIMARY KEY);\n"));
    QCOMPARE(db->tableNames(), QStringList({ "tblZeta", "SG_DSD", "tblAlpha" }));
    QCOMPARE(db->tableOrdinalPosition(QStringLiteral("tblAlpha")), 2);
    QCOMPARE(db->tableOrdinalPosition(QStringLiteral("tblalpha")), -1);
    QCOMPARE(db->tableOrdinalPosition(QStringLiteral("tblMissing")), -1);
}

void tst_DbDatabase::tableInfoDescribesKeysAndIndexes()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = test.open();
    db->executeScript(QStringLiteral(
        "CREATE TABLE \"tblVerb\" (\"Owner\" VARCHAR(20) NOT NULL, \"Code\" INTEGER NOT NULL, "
        "\"Description\" VARCHAR(255), \"Amount\" NUMERIC(19,4), \"ReplicationModified\" TIMESTAMP, "
        "PRIMARY KEY (\"Owner\", \"Code\"));\n"
        "CREATE INDEX \"ndxDescription.tblVerb\" ON \"tblVerb\" (\"Description\", \"Code\");\n"
        "CREATE UNIQUE INDEX \"ndxCode.tblVerb\" ON \"tblVerb\" (\"Code\");\n"
        "CREATE TABLE \"tblAuto\" (\"RecordID\" @AUTONUMBER@, \"Text\" TEXT);\n"));
    const TableInfo verb = db->tableInfo(QStringLiteral("tblVerb"));
    QCOMPARE(verb.primaryKey, QStringList({ "Owner", "Code" }));
    QVERIFY(verb.hasReplicationModified());
    QCOMPARE(verb.column(QStringLiteral("amount"))->kind, ColumnKind::Numeric);
    QCOMPARE(verb.column(QStringLiteral("ReplicationModified"))->kind, ColumnKind::DateTime);
    QVERIFY(verb.index(QStringLiteral("PrimaryKey"))->primary);
    QCOMPARE(verb.index(QStringLiteral("ndxDescription"))->fields, QStringList({ "Description", "Code" }));
    QVERIFY(verb.index(QStringLiteral("ndxCode"))->unique);
    QVERIFY(!verb.isAutoIncrementKey());
    // Columns are found as spelled and in any case; a column added to a copy
    // after its columns were indexed is found too.
    QCOMPARE(verb.columnIndex(QStringLiteral("Description")), 2);
    QCOMPARE(verb.columnIndex(QStringLiteral("DESCRIPTION")), 2);
    QCOMPARE(verb.columnIndex(QStringLiteral("Descriptio")), -1);
    TableInfo extended = verb;
    ColumnInfo extra;
    extra.name = QStringLiteral("Extra");
    extended.columns.append(extra);
    QCOMPARE(extended.columnIndex(QStringLiteral("extra")), 5);
    QCOMPARE(extended.columnIndex(QStringLiteral("owner")), 0);

    const TableInfo autoNumbered = db->tableInfo(QStringLiteral("tblAuto"));
    QVERIFY(autoNumbered.isAutoIncrementKey());
    QCOMPARE(db->execute(QStringLiteral("INSERT INTO \"tblAuto\" (\"Text\") VALUES ('x')")), 1);
}

void tst_DbDatabase::badSqliteFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("directory");
    QTest::addColumn<int>("number");
    QTest::newRow("missing") << QByteArray() << false << 3024;
    QTest::newRow("not a database") << QByteArray(8192, 'x') << false << int(ErrorNumber::CorruptDatabase);
    QTest::newRow("a folder") << QByteArray() << true << int(ErrorNumber::CannotOpen);
}

void tst_DbDatabase::badSqliteFiles()
{
    if (TestEngine::isPostgres())
        QSKIP("database files are SQLite only");
    QFETCH(QByteArray, content);
    QFETCH(bool, directory);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kv_pub.mdb"));
    if (directory) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kv_pub.mdb")));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    SpinologError caught(0, QString());
    QCOMPARE(errorNumberOf([&] {
                 try {
                     Database::openSqlite(path);
                 } catch (const SpinologError &error) {
                     caught = error;
                     throw;
                 }
             }),
             number);
    QVERIFY2(caught.description().contains(QLatin1String("kv_pub.mdb")), qPrintable(caught.description()));
    // Nothing stored is changed by the failed open.
    if (!content.isEmpty() && !directory) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

void tst_DbDatabase::readOnlyDatabaseRefusesWrites()
{
    if (TestEngine::isPostgres())
        QSKIP("database files are SQLite only");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kv_sys.mdb"));
    {
        OpenOptions create;
        create.create = true;
        auto db = Database::openSqlite(path, create);
        db->execute(QStringLiteral("CREATE TABLE \"tblState\" (\"Code\" VARCHAR(2) PRIMARY KEY)"));
    }
    OpenOptions readOnly;
    readOnly.readOnly = true;
    auto db = Database::openSqlite(path, readOnly);
    QCOMPARE(errorNumberOf([&] { db->execute(QStringLiteral("INSERT INTO \"tblState\" VALUES ('NY')")); }),
             int(ErrorNumber::NotUpdatable));

    if (geteuid() != 0) { // permissions do not bind root
        QFile::setPermissions(path, QFile::ReadOwner);
        QCOMPARE(errorNumberOf([&] { Database::openSqlite(path); }), int(ErrorNumber::CannotOpen));
    }
}

void tst_DbDatabase::unreachableServer()
{
    if (!TestEngine::isPostgres())
        QSKIP("PostgreSQL only");
    // A port that accepts nothing: the listener is closed again at once.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    PostgresSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.database = QStringLiteral("kv_pub");
    settings.user = QStringLiteral("postgres");
    settings.connectTimeoutSeconds = 2;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(errorNumberOf([&] { Database::openPostgres(settings); }), int(ErrorNumber::NetworkError));
    QVERIFY(timer.elapsed() < 10000);
}

void tst_DbDatabase::refusedLogin()
{
    if (!TestEngine::isPostgres())
        QSKIP("PostgreSQL only");
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    PostgresSettings settings = test.postgresSettings();
    settings.user = QStringLiteral("no_such_user");
    settings.password = QStringLiteral("secret-not-to-be-shown");
    SpinologError caught(0, QString());
    try {
        Database::openPostgres(settings);
    } catch (const SpinologError &error) {
        caught = error;
    }
    QCOMPARE(caught.number(), int(ErrorNumber::CannotOpen));
    QVERIFY(!caught.description().contains(settings.password));
    settings = test.postgresSettings();
    settings.database = QStringLiteral("no_such_database");
    QCOMPARE(errorNumberOf([&] { Database::openPostgres(settings); }), int(ErrorNumber::CannotOpen));
}

QTEST_GUILESS_MAIN(tst_DbDatabase)
#include "tst_db_database.moc"
