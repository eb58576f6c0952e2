// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/db/database.h"
#include "support/errornumber.h"
#include "support/testdatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace Db;

// Checks what Database reports about its tables and which error number and text a failed open or
// write gives. Each test makes its own database, folder or settings, so the tests need no order
// among themselves. The schema tests and refusedLogin work on a TestDatabase; the file tests skip
// on PostgreSQL, and the server tests skip on SQLite. errorNumberOf turns a thrown error into its
// number for comparison; where the description matters too, the error is caught and kept as well.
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
    db->executeScript(u"CREATE TABLE \"tblZeta\" (\"ID\" INTEGER PRIMARY KEY);\n"
                      "CREATE TABLE \"SG_DSD\" (\"ID\" INTEGER PRIMARY KEY);\n"
                      "CREATE TABLE \"tblAlpha\" (\"ID\" INTEGER PRIMARY KEY);\n"_s);
    // The names are chosen so that creation order is not alphabetical order; a sorted list would
    // fail.
    QCOMPARE(db->tableNames(), QStringList({ "tblZeta", "SG_DSD", "tblAlpha" }));
    // Positions count from 0, and -1 means not found. Table names must match in case here, unlike
    // the column names in the next test.
    QCOMPARE(db->tableOrdinalPosition(u"tblAlpha"_s), 2);
    QCOMPARE(db->tableOrdinalPosition(u"tblalpha"_s), -1);
    QCOMPARE(db->tableOrdinalPosition(u"tblMissing"_s), -1);
}

void tst_DbDatabase::tableInfoDescribesKeysAndIndexes()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = test.open();
    // @AUTONUMBER@ is no SQL of either engine; it stands where each has its own way to declare a
    // key that numbers itself.
    db->executeScript(
        u"CREATE TABLE \"tblVerb\" (\"Owner\" VARCHAR(20) NOT NULL, \"Code\" INTEGER NOT NULL, "
        "\"Description\" VARCHAR(255), \"Amount\" NUMERIC(19,4), \"ReplicationModified\" "
        "TIMESTAMP, "
        "PRIMARY KEY (\"Owner\", \"Code\"));\n"
        "CREATE INDEX \"ndxDescription.tblVerb\" ON \"tblVerb\" (\"Description\", \"Code\");\n"
        "CREATE UNIQUE INDEX \"ndxCode.tblVerb\" ON \"tblVerb\" (\"Code\");\n"
        "CREATE TABLE \"tblAuto\" (\"RecordID\" @AUTONUMBER@, \"Text\" TEXT);\n"_s);
    const TableInfo verb = db->tableInfo(u"tblVerb"_s);
    QCOMPARE(verb.primaryKey, QStringList({ "Owner", "Code" }));
    QVERIFY(verb.hasReplicationModified());
    QCOMPARE(verb.column(u"amount"_s)->kind, ColumnKind::Numeric);
    QCOMPARE(verb.column(u"ReplicationModified"_s)->kind, ColumnKind::DateTime);
    // The table declares its key without a name, and it is found as the index "PrimaryKey".
    QVERIFY(verb.index(u"PrimaryKey"_s)->primary);
    // Indexes are looked up without the ".tblVerb" that ends their names in the database.
    QCOMPARE(verb.index(u"ndxDescription"_s)->fields, QStringList({ "Description", "Code" }));
    QVERIFY(verb.index(u"ndxCode"_s)->unique);
    QVERIFY(!verb.isAutoIncrementKey());
    // Columns are found as spelled and in any case; a column added to a copy
    // after its columns were indexed is found too.
    QCOMPARE(verb.columnIndex(u"Description"_s), 2);
    QCOMPARE(verb.columnIndex(u"DESCRIPTION"_s), 2);
    // A name that is only the beginning of a column's name must not match.
    QCOMPARE(verb.columnIndex(u"Descriptio"_s), -1);
    TableInfo extended = verb;
    ColumnInfo extra;
    extra.name = u"Extra"_s;
    // The lookups above came first on purpose: the copy has five columns at 0 to 4, and the one
    // appended now must be found at 5.
    extended.columns.append(extra);
    QCOMPARE(extended.columnIndex(u"extra"_s), 5);
    QCOMPARE(extended.columnIndex(u"owner"_s), 0);

    const TableInfo autoNumbered = db->tableInfo(u"tblAuto"_s);
    QVERIFY(autoNumbered.isAutoIncrementKey());
    // Only the text is given, so the database has to fill in RecordID; execute returns the number
    // of rows written.
    QCOMPARE(db->execute(u"INSERT INTO \"tblAuto\" (\"Text\") VALUES ('x')"_s), 1);
}

void tst_DbDatabase::badSqliteFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("directory");
    QTest::addColumn<int>("number");
    QTest::newRow("missing") << QByteArray() << false << 3024;
    QTest::newRow("not a database")
        << QByteArray(8192, 'x') << false << int(ErrorNumber::CorruptDatabase);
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
    const QString path = dir.filePath(u"kv_pub.mdb"_s);
    if (directory) {
        QVERIFY(QDir(dir.path()).mkdir(u"kv_pub.mdb"_s));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // errorNumberOf passes on only the number, so the lambda keeps a copy of the error for its
    // description and throws it again.
    SpinologError caught(0, QString());
    QCOMPARE(errorNumberOf([&] {
        try {
            // Opened with the default options, which do not create a missing file, so the first
            // row gets an error and not a new database.
            Database::openSqlite(path);
        } catch (const SpinologError &error) {
            caught = error;
            throw;
        }
    }),
        number);
    QVERIFY2(caught.description().contains(QLatin1String("kv_pub.mdb")),
        qPrintable(caught.description()));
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
    const QString path = dir.filePath(u"kv_sys.mdb"_s);
    {
        // The file has to exist with its table first: the insert below must be refused for being a
        // write, not for want of a table. The block closes this connection before the read-only
        // one opens.
        OpenOptions create;
        create.create = true;
        auto db = Database::openSqlite(path, create);
        db->execute(u"CREATE TABLE \"tblState\" (\"Code\" VARCHAR(2) PRIMARY KEY)"_s);
    }
    OpenOptions readOnly;
    readOnly.readOnly = true;
    auto db = Database::openSqlite(path, readOnly);
    QCOMPARE(errorNumberOf([&] { db->execute(u"INSERT INTO \"tblState\" VALUES ('NY')"_s); }),
        int(ErrorNumber::NotUpdatable));

    if (geteuid() != 0) { // permissions do not bind root
        QFile::setPermissions(path, QFile::ReadOwner);
        // Without the readOnly option a file that cannot be written is refused when it is opened,
        // not at the first write.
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
        // With no port given the system picks a free one, which is noted before the block ends and
        // closes the listener.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    PostgresSettings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = port;
    settings.database = u"kv_pub"_s;
    settings.user = u"postgres"_s;
    settings.connectTimeoutSeconds = 2;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(
        errorNumberOf([&] { Database::openPostgres(settings); }), int(ErrorNumber::NetworkError));
    // Well above the 2 seconds allowed for connecting, so a slow machine passes but an open that
    // ignores the timeout and hangs does not.
    QVERIFY(timer.elapsed() < 10000);
}

void tst_DbDatabase::refusedLogin()
{
    if (!TestEngine::isPostgres())
        QSKIP("PostgreSQL only");
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    // Starts from settings that work, so the user is the only reason for the refusal.
    PostgresSettings settings = test.postgresSettings();
    settings.user = u"no_such_user"_s;
    settings.password = u"secret-not-to-be-shown"_s;
    // Number 0 stays if nothing is thrown, and then the comparison below fails.
    SpinologError caught(0, QString());
    try {
        Database::openPostgres(settings);
    } catch (const SpinologError &error) {
        caught = error;
    }
    QCOMPARE(caught.number(), int(ErrorNumber::CannotOpen));
    QVERIFY(!caught.description().contains(settings.password));
    // Brings back the working user, so that this time only the database name is wrong.
    settings = test.postgresSettings();
    settings.database = u"no_such_database"_s;
    QCOMPARE(
        errorNumberOf([&] { Database::openPostgres(settings); }), int(ErrorNumber::CannotOpen));
}

QTEST_GUILESS_MAIN(tst_DbDatabase)
#include "tst_db_database.moc"
