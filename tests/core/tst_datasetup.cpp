// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/clssgdatabase.h"
#include "core/datasetup.h"
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "support/fulldisk.h"
#include "support/testdatafolder.h"

#include <QFile>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

// Runs DataSetup::run against temporary folders and checks both what a set-up creates and what a
// refused or failed one leaves behind. Tests that need a finished clinic take a TestDataFolder.
// Those that start from nothing point Settings into a QTemporaryDir and put the folder back with
// an empty string at the end. Several tests compare the settings file byte for byte around a
// failing run, because it decides which data folder the program opens next. Tests of the file
// layout skip on Postgres, while others run on both engines or pick the matching data row.
class tst_DataSetup : public QObject
{
    Q_OBJECT

private slots:
    void createsTheDataLayout();
    void secondRunKeepsWhatIsThere();
    void failureLeavesNoHalfDatabase();
    void siteMustBeAPlainFolderName();
    void failedSetUpLeavesTheSettingsAndNoHalfFiles_data();
    void failedSetUpLeavesTheSettingsAndNoHalfFiles();
    void unusableSiteSettingIsRefused();
    void readOnlySettingsFolderIsSaidSo();
    void databaseWithoutSchemaIsMadeAfresh_data();
    void databaseWithoutSchemaIsMadeAfresh();
    void foreignDatabaseIsRefused();
    void failedServerSetUpLeavesTheSettings_data();
    void failedServerSetUpLeavesTheSettings();
    void dataIsPrivate();
    void serverArgument_data();
    void serverArgument();

private:
    // Returns the raw file so that two calls can be compared exactly. A file that cannot be opened
    // gives an empty array, just like an empty file, so two equal results prove something only
    // when the first had content.
    static QByteArray settingsBytes();
};

namespace {

// The owner's bits are left out on purpose: a file with mode 0640 still shows ReadGroup under this
// mask, while 0600 shows nothing.
constexpr auto OthersMayTouch = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QFile::Permissions othersBits(const QString &path)
{
    return QFileInfo(path).permissions() & OthersMayTouch;
}

// The public database of a SQLite set-up, replaced by what the row gives.
enum class Stand { ZeroBytes, NoTables, ForeignTable };

// Returns void because QVERIFY leaves a function with a plain return. The caller must not hold the
// database open, since the file is deleted and built again.
void replacePublicDatabase(const QString &path, Stand stand)
{
    // The old file goes first, otherwise the new table would be added to the set-up's own tables
    // and the database would still carry its schema.
    QFile::remove(path);
    if (stand == Stand::ZeroBytes) {
        // Opening for writing is enough to create the file. It is closed at its full length of 0
        // bytes when the function returns.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        return;
    }
    Db::OpenOptions options;
    options.create = true;
    auto database = Db::Database::openSqlite(path, options);
    // NoTables creates the table as well and drops it again. SQLite writes a new file only once
    // something is stored, so this gives a real database file without tables instead of a second
    // 0-byte case.
    database->execute(u"CREATE TABLE \"Other\" (\"ID\" INTEGER PRIMARY KEY)"_s);
    if (stand == Stand::NoTables)
        database->execute(u"DROP TABLE \"Other\""_s);
}

} // namespace

// Lets a test data column hold a Stand and QFETCH read it back. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Stand)

QByteArray tst_DataSetup::settingsBytes()
{
    QFile file(Settings::filePath(Settings::SgoIni));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes no set-up call of its own: it checks the layout that is there once the TestDataFolder is
// ready. The clsSGDatabase is never told the folder, so the first path comparison also shows that
// it finds the right one by itself.
void tst_DataSetup::createsTheDataLayout()
{
    TestDataFolder data;
    SPINOLOG_REQUIRE_DATABASE(data);
    clsSGDatabase environment;
    environment.setSite(u"Main"_s);
    QCOMPARE(environment.PublicPath(), QDir(data.folder()).filePath(u"Data"_s));
    QVERIFY(QFileInfo::exists(environment.SystemPathName()));
    QVERIFY(QFileInfo::exists(environment.WorkgroupFilePathName()));
    QVERIFY(QFileInfo::exists(DataSetup::verbiageTemplatePath(environment.FullPublicRootPath())));
    QVERIFY(QFileInfo(environment.InformationPath()).isDir());
    QVERIFY(QFileInfo(environment.VoiceNotePath()).isDir());

    std::unique_ptr<Db::Database> publicDB;
    // An empty PublicServer means that the public database is a local file. Each branch checks the
    // engine first, so a Postgres run that ended up with a SQLite file fails here instead of
    // passing on the wrong database.
    if (const auto server = environment.PublicServer()) {
        QVERIFY(TestEngine::isPostgres());
        QCOMPARE(server->database, data.publicServer()->postgresSettings().database);
        publicDB = Db::Database::openPostgres(*server);
    } else {
        QVERIFY(!TestEngine::isPostgres());
        publicDB = Db::Database::openSqlite(environment.FullPublicPathName());
    }
    QCOMPARE(SchemaSetup::version(*publicDB), SchemaSetup::currentVersion());
    QVERIFY(publicDB->tableOrdinalPosition(u"SG_DSD"_s) >= 0);
    QVERIFY(publicDB->tableOrdinalPosition(u"tblGeneral"_s) >= 0);
    QVERIFY(publicDB->tableOrdinalPosition(u"tblQZChanges"_s) >= 0);
    QVERIFY(publicDB->tableOrdinalPosition(u"tblQZDeletions"_s) >= 0);
    const Db::TableInfo visits = publicDB->tableInfo(u"SG_DSD"_s);
    // The comparison depends on the order of the fields. An index over the same three columns with
    // Type first would fail, and it would not serve a lookup by Chart alone.
    QCOMPARE(visits.index(u"ndxChartTypeCreated"_s)->fields,
        QStringList({ "Chart", "Type", "Created" }));
}

// Plants a row of its own in the system database, runs the set-up again on the same folder and
// looks for the row. A file that had been made anew would have lost it.
void tst_DataSetup::secondRunKeepsWhatIsThere()
{
    TestDataFolder data;
    SPINOLOG_REQUIRE_DATABASE(data);
    clsSGDatabase environment;
    auto system = Db::Database::openSqlite(environment.SystemPathName());
    system->execute(u"CREATE TABLE \"tblKept\" (\"ID\" INTEGER PRIMARY KEY)"_s);
    system->execute(u"INSERT INTO \"tblKept\" (\"ID\") VALUES (7)"_s);
    // Closes the connection, so the second run does not meet a file that this test still holds
    // open.
    system.reset();

    DataSetup::Options again;
    again.folder = data.folder();
    // Hands back the server in use, or nothing for SQLite, so that the second run meets the same
    // public database as the first.
    again.publicServer = environment.PublicServer();
    const DataSetup::Result result = DataSetup::run(again);
    QVERIFY(result.created.isEmpty());
    // The parts found in place have to be reported as kept, and their number is the same on both
    // engines.
    QCOMPARE(result.kept.size(), 3);
    system = Db::Database::openSqlite(environment.SystemPathName());
    QCOMPARE(system
                 ->openRecordset(
                     u"SELECT * FROM \"tblKept\" WHERE \"ID\" = 7"_s, Db::RecordsetType::Snapshot)
                 .recordCount(),
        1);
}

// The site folder exists beforehand but cannot be written to, so the run gets a folder it can
// enter and fails when it has to put a file there.
void tst_DataSetup::failureLeavesNoHalfDatabase()
{
    if (TestEngine::isPostgres())
        QSKIP("file layout only");
    // Root may write in spite of the permissions, so the run would not fail and the test would
    // report an error that is not there.
    if (geteuid() == 0)
        QSKIP("folder permissions do not bind root");
    QTemporaryDir dir;
    Settings::setFolder(dir.filePath(u"settings"_s));
    QVERIFY(QDir(dir.path()).mkpath(u"Data/Main"_s));
    // Read and execute stay, because the folder is listed below to see that it is empty.
    QFile::setPermissions(dir.filePath(u"Data/Main"_s), QFile::ReadOwner | QFile::ExeOwner);
    DataSetup::Options options;
    options.folder = dir.path();
    QVERIFY_THROWS_EXCEPTION(SpinologError, DataSetup::run(options));
    QVERIFY(QDir(dir.filePath(u"Data/Main"_s)).entryList(QDir::Files).isEmpty());
    // Gives the write permission back so that QTemporaryDir can clear the folder.
    QFile::setPermissions(
        dir.filePath(u"Data/Main"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The settings folder is shared by the whole process, so it must not go on pointing into a
    // directory that is about to be deleted.
    Settings::setFolder(QString());
}

void tst_DataSetup::siteMustBeAPlainFolderName()
{
    if (TestEngine::isPostgres())
        QSKIP("file layout only");
    QTemporaryDir dir;
    Settings::setFolder(dir.filePath(u"settings"_s));
    DataSetup::Options options;
    options.folder = dir.filePath(u"clinic"_s);
    // The site becomes a folder below clinic/Data, so two steps up from there lead out of the
    // clinic: clinic/Data/../../elsewhere is "elsewhere" beside it, the path checked below.
    options.site = u"../../elsewhere"_s;
    QVERIFY_THROWS_EXCEPTION(SpinologError, DataSetup::run(options));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"elsewhere"_s)));
    Settings::setFolder(QString());
}

void tst_DataSetup::databaseWithoutSchemaIsMadeAfresh_data()
{
    // Both rows give a file that exists but holds no schema. Testing for existence alone would
    // keep it, and the clinic would be left without tables.
    QTest::addColumn<Stand>("stand");
    QTest::newRow("0-byte file") << Stand::ZeroBytes;
    QTest::newRow("SQLite file without tables") << Stand::NoTables;
}

void tst_DataSetup::databaseWithoutSchemaIsMadeAfresh()
{
    if (TestEngine::isPostgres())
        QSKIP("file layout only");
    QFETCH(Stand, stand);
    TestDataFolder data;
    SPINOLOG_REQUIRE_DATABASE(data);
    clsSGDatabase environment;
    environment.setSite(u"Main"_s);
    const QString path = environment.FullPublicPathName();
    replacePublicDatabase(path, stand);

    DataSetup::Options again;
    again.folder = data.folder();
    const DataSetup::Result result = DataSetup::run(again);
    // The path has to be listed as created, not as kept. If it is missing, the message shows what
    // the run did create.
    QVERIFY2(result.created.contains(path), qPrintable(result.created.join(u' ')));
    auto publicDB = Db::Database::openSqlite(path);
    QCOMPARE(SchemaSetup::version(*publicDB), SchemaSetup::currentVersion());
    QVERIFY(publicDB->tableOrdinalPosition(u"tblUser"_s) >= 0);
    QVERIFY(!QFileInfo::exists(path + QLatin1String(".new")));
}

namespace {

// Every file below `folder`, by its path relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden files are included so that a leftover with a leading dot is found too. The iterator
    // gives no fixed order, so callers sort before comparing, and a folder that does not exist
    // gives an empty list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    return files;
}

} // namespace

void tst_DataSetup::failedSetUpLeavesTheSettingsAndNoHalfFiles_data()
{
    QTest::addColumn<QStringList>("usersFiles");
    QTest::newRow("into a new folder") << QStringList();
    // The second file lies in Data, a folder the set-up uses itself. Cleaning up by deleting Data
    // as a whole would take the user's file with it.
    QTest::newRow("into a folder with the user's files")
        << QStringList { u"notes.txt"_s, u"Data/own.mdw"_s };
}

// Sets up a working clinic first, then lets a second one fail in another folder. Afterwards the
// settings must still lead to the first, and the second folder must look as it did before the run.
void tst_DataSetup::failedSetUpLeavesTheSettingsAndNoHalfFiles()
{
    QFETCH(QStringList, usersFiles);
    if (TestEngine::isPostgres())
        QSKIP("file layout only");
    QTemporaryDir dir;
    Settings::setFolder(dir.filePath(u"settings"_s));
    DataSetup::Options working;
    working.folder = dir.filePath(u"working"_s);
    DataSetup::run(working);
    const QByteArray settings = settingsBytes();
    // Makes sure that the settings were read and name the first clinic, so the later comparison
    // cannot pass on two empty arrays.
    QVERIFY(settings.contains("working"));

    DataSetup::Options other;
    other.folder = dir.filePath(u"other"_s);
    // With no user files the loop does not run and the folder is not created, which is what the
    // first row needs.
    for (const QString &name : usersFiles) {
        const QString path = QDir(other.folder).filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's");
    }
    // The disk fills up while the new clinic's databases are made, after the
    // folders and the workgroup file.
    {
        // The object lives for this one run only, so the checks after the block are made without
        // it.
        const FullDisk nearlyFull(48 * 1024);
        QVERIFY_THROWS_EXCEPTION(SpinologError, DataSetup::run(other));
    }
    QCOMPARE(settingsBytes(), settings);
    // Nothing of the failed set-up stays; what was there before does.
    QStringList expected = usersFiles;
    QStringList left = filesBelow(other.folder);
    expected.sort();
    left.sort();
    QCOMPARE(left, expected);
    // The file lists say nothing about empty folders, so those are checked separately: a new
    // folder has to be gone altogether, and in the user's folder only Data may remain, because it
    // holds own.mdw.
    if (usersFiles.isEmpty()) {
        QVERIFY(!QFileInfo::exists(other.folder));
    } else {
        QDirIterator folders(
            other.folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList kept;
        while (folders.hasNext())
            kept.append(QDir(other.folder).relativeFilePath(folders.next()));
        QCOMPARE(kept, QStringList { u"Data"_s });
    }
    clsSGDatabase environment;
    // An environment made only now has to find the first clinic, as the program would at its next
    // start.
    QCOMPARE(environment.PublicPath(), QDir(working.folder).filePath(u"Data"_s));
    Settings::setFolder(QString());
}

// Here the bad site comes from the stored settings, not from the options, which leave the site
// unset. A run that ignored the stored value would finish a clinic that the program then refuses
// to open.
void tst_DataSetup::unusableSiteSettingIsRefused()
{
    if (TestEngine::isPostgres())
        QSKIP("file layout only");
    QTemporaryDir dir;
    Settings::setFolder(dir.filePath(u"settings"_s));
    QVERIFY(
        Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Site"_s, u"../../etc"_s));
    const QByteArray settings = settingsBytes();
    DataSetup::Options options;
    options.folder = dir.filePath(u"clinic"_s);
    // Written as try and catch because the text of the error is compared, which
    // QVERIFY_THROWS_EXCEPTION does not do.
    try {
        DataSetup::run(options);
        QFAIL("the set-up left a site the program refuses");
    } catch (const SpinologError &error) {
        QCOMPARE(error.description(), clsSGDatabase::unusableSiteMessage(u"../../etc"_s));
    }
    QCOMPARE(settingsBytes(), settings);
    // The refusal has to come before the first folder is made, not after a clean-up.
    QVERIFY(!QFileInfo::exists(options.folder));
    Settings::setFolder(QString());
}

void tst_DataSetup::readOnlySettingsFolderIsSaidSo()
{
    if (TestEngine::isPostgres())
        QSKIP("file layout only");
    if (geteuid() == 0)
        QSKIP("folder permissions do not bind root");
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"settings"_s);
    QVERIFY(QDir().mkpath(folder));
    // The folder can be entered and read, but no settings file can be created in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    Settings::setFolder(folder);
    DataSetup::Options options;
    options.folder = dir.filePath(u"clinic"_s);
    // Stays empty if the run does not throw, so the check of the text fails in that case too.
    QString told;
    try {
        DataSetup::run(options);
    } catch (const SpinologError &error) {
        told = error.description();
    }
    // Permissions and settings folder are put back before the checks, because a failing check
    // returns at once and would skip them.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Settings::setFolder(QString());
    QVERIFY2(told.contains(QLatin1String("read-only")), qPrintable(told));
    QVERIFY2(
        !QFileInfo::exists(options.folder), "nothing is made before the settings can be written");
}

// A database with tables but not this program's schema belongs to something else, unlike the empty
// ones that are made afresh. The run has to throw and change neither that database nor the
// settings.
void tst_DataSetup::foreignDatabaseIsRefused()
{
    TestDataFolder data;
    SPINOLOG_REQUIRE_DATABASE(data);
    clsSGDatabase environment;
    environment.setSite(u"Main"_s);
    DataSetup::Options again;
    again.folder = data.folder();
    TestDatabase foreign;
    SPINOLOG_REQUIRE_DATABASE(foreign);
    if (TestEngine::isPostgres()) {
        foreign.open()->execute(u"CREATE TABLE \"Other\" (\"ID\" INTEGER PRIMARY KEY)"_s);
        // On Postgres the foreign database is a second one beside the clinic's own, so the
        // settings would change if the run stored its server before refusing it.
        again.publicServer = foreign.postgresSettings();
    } else {
        replacePublicDatabase(environment.FullPublicPathName(), Stand::ForeignTable);
    }
    const QByteArray settings = settingsBytes();

    QVERIFY_THROWS_EXCEPTION(SpinologError, DataSetup::run(again));
    QCOMPARE(settingsBytes(), settings);
    auto kept = TestEngine::isPostgres()
        ? foreign.open()
        : Db::Database::openSqlite(environment.FullPublicPathName());
    // The list has to match exactly: Other must not be dropped, and no table of the set-up may
    // have been added.
    QCOMPARE(kept->tableNames(), QStringList { u"Other"_s });
}

void tst_DataSetup::failedServerSetUpLeavesTheSettings_data()
{
    QTest::addColumn<bool>("hadServer");
    QTest::newRow("workstation on its own file") << false;
    QTest::newRow("workstation on a server") << true;
}

void tst_DataSetup::failedServerSetUpLeavesTheSettings()
{
    QFETCH(bool, hadServer);
    // The engine of the test run decides whether the workstation already has a server, so one row
    // applies and the other is skipped.
    if (hadServer != TestEngine::isPostgres())
        QSKIP("the other engine's row");
    TestDataFolder data;
    SPINOLOG_REQUIRE_DATABASE(data);
    const QByteArray settings = settingsBytes();
    // An unreadable file would give an empty array both times and make the comparison below
    // meaningless.
    QVERIFY(!settings.isEmpty());

    // Nothing listens on port 1 of this computer.
    Db::PostgresSettings unreachable;
    unreachable.host = u"127.0.0.1"_s;
    unreachable.port = 1;
    unreachable.database = u"kv_pub"_s;
    unreachable.user = u"spinolog"_s;
    // Keeps the test short should the connection hang instead of being refused at once.
    unreachable.connectTimeoutSeconds = 2;
    DataSetup::Options again;
    again.folder = data.folder();
    again.publicServer = unreachable;
    QVERIFY_THROWS_EXCEPTION(SpinologError, DataSetup::run(again));
    QCOMPARE(settingsBytes(), settings);
    clsSGDatabase environment;
    // Without a server before, the workstation must not have been switched to the unreachable one;
    // with a server before, it must still have one.
    QCOMPARE(environment.PublicServer().has_value(), hadServer);
}

// Checks that group and others have no access to the clinic's folders and files, then opens two of
// them up and expects a second run to close them again.
void tst_DataSetup::dataIsPrivate()
{
    TestDataFolder data;
    SPINOLOG_REQUIRE_DATABASE(data);
    clsSGDatabase environment;
    environment.setSite(u"Main"_s);
    const QStringList folders { environment.PublicPath(), environment.FullPublicPath(),
        environment.InformationPath(), environment.DocumentPath(), environment.VoiceNotePath(),
        environment.VerbiageRoot(), environment.VerbiageRoot() + environment.Site(),
        QFileInfo(DataSetup::verbiageTemplatePath(environment.FullPublicRootPath())).path() };
    QStringList files { environment.SystemPathName(), environment.WorkgroupFilePathName(),
        DataSetup::verbiageTemplatePath(environment.FullPublicRootPath()) };
    // With a server there is no local file for the public database, so its path is checked only
    // for SQLite.
    if (!environment.PublicServer())
        files.append(environment.FullPublicPathName());
    const auto verifyPrivate = [&] {
        for (const QString &folder : folders) {
            // Existence is checked before the permissions, so a missing path is reported as such
            // and not judged by bits it does not have.
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
            QVERIFY2(othersBits(folder) == QFile::Permissions(), qPrintable(folder));
        }
        for (const QString &file : std::as_const(files)) {
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
            QVERIFY2(othersBits(file) == QFile::Permissions(), qPrintable(file));
            // Closing a file to others must not take the owner's own write permission away.
            QVERIFY(QFileInfo(file).permissions().testFlag(QFile::WriteOwner));
        }
    };
    verifyPrivate();

    // What an older set-up left open to everyone is closed by the next run.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // The folder gets 0755 and the file below 0644. A folder needs the execute bits as well, or
    // not even its owner could enter it.
    QVERIFY(QFile::setPermissions(
        environment.PublicPath(), open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(environment.SystemPathName(), open));
    DataSetup::Options again;
    again.folder = data.folder();
    again.publicServer = environment.PublicServer();
    // The run finds everything in place, so this shows that permissions are corrected on data that
    // is kept too.
    DataSetup::run(again);
    verifyPrivate();
}

void tst_DataSetup::serverArgument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host"); // empty: refused
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::newRow("host and port") << u"dbhost:5433/kv_pub"_s << u"dbhost"_s << 5433 << u"kv_pub"_s;
    // Without a port, 5432 is expected.
    QTest::newRow("host alone") << u"10.0.0.5/kv_pub"_s << u"10.0.0.5"_s << 5432 << u"kv_pub"_s;
    QTest::newRow("socket folder")
        << u"/run/postgresql/kv_pub"_s << u"/run/postgresql"_s << 5432 << u"kv_pub"_s;
    // The host may contain slashes and blanks: the database follows the last slash and the port
    // the colon before it, which leaves "/dev/shm/clinic db/socket" as the folder.
    QTest::newRow("socket folder and port")
        << u"/dev/shm/clinic db/socket:44650/kv_pub"_s << u"/dev/shm/clinic db/socket"_s << 44650
        << u"kv_pub"_s;
    QTest::newRow("no database") << u"dbhost:5432"_s << QString() << 0 << QString();
    QTest::newRow("empty port") << u"dbhost:/kv_pub"_s << QString() << 0 << QString();
    // A TCP port ends at 65535, so 70000 must be refused, not cut down to 16 bits.
    QTest::newRow("port out of range") << u"dbhost:70000/kv_pub"_s << QString() << 0 << QString();
    // Only a leading slash makes the host a socket folder. Without it, "run/postgresql" is neither
    // a folder nor a host name.
    QTest::newRow("relative path") << u"run/postgresql/kv_pub"_s << QString() << 0 << QString();
}

// "--public-server" takes a host and port, or the socket folder of a server
// that listens on a socket only.
void tst_DataSetup::serverArgument()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    const std::optional<Db::PostgresSettings> server = DataSetup::serverOfArgument(text);
    QCOMPARE(server.has_value(), !host.isEmpty());
    // The refused rows end here: there is no value to read, and their port and database columns
    // are only fillers.
    if (!server)
        return;
    QCOMPARE(server->host, host);
    QCOMPARE(server->port, port);
    QCOMPARE(server->database, database);
}

// Needs no display, as no window is opened. The moc file is included below because the class with
// Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_DataSetup)
#include "tst_datasetup.moc"
