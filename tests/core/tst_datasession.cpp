// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/clssgdatabase.h"
#include "core/datasetup.h"
#include "core/listeditorlibrary.h"
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/workspace.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks OpenPublicData() and OpenDesktopData(), which open and close the session's databases and
// recordsets in two layers, the desktop one on top of the public one. Most tests build a
// CoreTestSession, prepare or damage a database on disk, call one of the two functions, and then
// inspect the session's members and the recorded message boxes. The later tests cover starting the
// list editor library, the accessors for the current session, and the schema check made on
// opening, for which makeOlder() prepares databases at a chosen version.
class tst_DataSession : public QObject
{
    Q_OBJECT

private slots:
    void publicLayerOpensAndCloses();
    void missingPublicFileIsSilent();
    void missingTableFailsTheOpen();
    void desktopLayer();
    void verbiageRefreshKeepsTheDatabase();
    void desktopCloseAsksTheOwnersInOrder();
    void missingVerbiageDatabase_data();
    void missingVerbiageDatabase();
    void missingVerbiageTable();
    void listEditorIsInitialisedOnce();
    void accessorsFollowTheSession();
    void olderDatabasesAreBroughtUpToDate();
    void newerDatabaseIsRefused();
    void upgradeHeldElsewhereIsRefused();

private:
    // The public and system databases as set up, opened beside the session,
    // at `publicVersion` and `systemVersion`; the public one without the
    // index the last step adds.
    static void makeOlder(DataSession &session, int publicVersion, int systemVersion);
    // Puts an empty local verbiage database in place (the template's copy).
    static bool placeVerbiage(DataSession &session)
    {
        const clsSGDatabase &env = *session.gDBEnvironment;
        // QFile::copy() does not overwrite, so this returns false if a verbiage database is
        // already there. The template lies under the public root and the copy goes to the local
        // path.
        return QFile::copy(
            DataSetup::verbiageTemplatePath(env.FullPublicRootPath()), env.VerbiagePathName());
    }
};

void tst_DataSession::publicLayerOpensAndCloses()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    // The public database is opened by hand first, so that the employer rows are in place before
    // OpenPublicData() builds its recordsets.
    s.gDBEnvironment->InitializeDBEngine(s.gWorkspace);
    QVERIFY(s.gDBEnvironment->OpenPublicDatabase());
    s.gPublicDB->execute(
        u"INSERT INTO \"tblEmployer\" (\"ID\", \"Status\", \"Employer\") VALUES (?, ?, ?)"_s,
        { u"E1"_s, u"Active"_s, u"Acme"_s });
    s.gPublicDB->execute(
        u"INSERT INTO \"tblEmployer\" (\"ID\", \"Status\", \"Employer\") VALUES (?, ?, ?)"_s,
        { u"E2"_s, u"Inactive"_s, u"Gone Ltd"_s });

    // Called while the workspace and public database from above are still open, which must neither
    // fail nor show a message.
    QVERIFY(OpenPublicData(true));
    QVERIFY(test.boxes().shown().isEmpty());
    QVERIFY(s.gWorkspace && s.gPublicDB && s.gSystemDB);
    QCOMPARE(s.gSystemDB->engine(), Db::Engine::Sqlite);
    // The list holds pointers, so the session's own recordsets are examined and not copies of
    // them.
    for (const Db::Recordset *rs : { &s.gSOAPDataRS, &s.gNoteIndexRS, &s.gStoredNoteRS,
             &s.gNarrativeRS, &s.gDiagnosisRS, &s.gEmployerRS, &s.gAttorneyRS, &s.gQZChangesRS,
             &s.gQZDeletionsRS, &s.gThirdPartyRS, &s.gCarrierRS })
        QVERIFY(rs->isOpen());
    QCOMPARE(s.gSOAPDataRS.type(), Db::RecordsetType::Table);
    QCOMPARE(s.gEmployerRS.type(), Db::RecordsetType::Dynaset);
    // Optimistic where the shared tables are edited by several workstations.
    QVERIFY(!s.gStoredNoteRS.lockEdits());
    QVERIFY(!s.gQZChangesRS.lockEdits());
    QVERIFY(!s.gThirdPartyRS.lockEdits());
    QVERIFY(!s.gCarrierRS.lockEdits());
    // These two keep lockEdits() on, that is, pessimistic locking, unlike the four above.
    QVERIFY(s.gQZDeletionsRS.lockEdits());
    QVERIFY(s.gSOAPDataRS.lockEdits());
    // Only the active employers.
    s.gEmployerRS.moveLast();
    // E1 and E2 were inserted and only E1 is active, so one row remains. In DAO a dynaset's count
    // covers only the rows visited so far, hence the moveLast() before it.
    QCOMPARE(s.gEmployerRS.recordCount(), 1);
    QCOMPARE(s.gEmployerRS.value(u"ID"_s).toString(), u"E1"_s);

    // OpenPublicData(true) is not what opens this recordset here, yet closing the public layer
    // must close it too.
    s.gProviderRS = s.gPublicDB->openRecordset(u"tblProvider"_s, Db::RecordsetType::Snapshot);
    QVERIFY(OpenPublicData(false));
    QVERIFY(!s.gWorkspace && !s.gPublicDB && !s.gSystemDB);
    QVERIFY(!s.gSOAPDataRS.isOpen());
    QVERIFY(!s.gProviderRS.isOpen());
    QVERIFY(!s.gCarrierRS.isOpen());
    // Closing what is closed is no error.
    QVERIFY(OpenPublicData(false));
}

void tst_DataSession::missingPublicFileIsSilent()
{
    if (TestEngine::isPostgres())
        QSKIP("the public database is on the server");
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(QFile::remove(test.session().gDBEnvironment->FullPublicPathName()));
    QVERIFY(!OpenPublicData(true));
    QVERIFY(test.boxes().shown().isEmpty());
    // When the public database cannot be opened, no system database is left open either.
    QVERIFY(!test.session().gSystemDB);
}

void tst_DataSession::missingTableFailsTheOpen()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    s.gDBEnvironment->InitializeDBEngine(s.gWorkspace);
    QVERIFY(s.gDBEnvironment->OpenPublicDatabase());
    // The table is dropped in a valid database, so the file opens normally and the failure comes
    // later, when its recordset is opened.
    s.gPublicDB->execute(u"DROP TABLE \"tblQZDeletions\""_s);
    // The database is released before the workspace it was opened in, and OpenPublicData() then
    // starts from a closed session.
    s.gPublicDB.reset();
    s.gWorkspace.reset();

    QVERIFY(!OpenPublicData(true));
    QCOMPARE(test.boxes().shown().size(), 1);
    const MsgBoxRequest &told = test.boxes().shown().constFirst();
    // 3078 is the number this layer reports for a missing table; a missing file gives 3024 in
    // missingVerbiageDatabase().
    QVERIFY2(told.prompt.startsWith(
                 QLatin1String("Unable to open database.\r\n\r\nOperation returned:  3078 - ")),
        qPrintable(told.prompt));
    QCOMPARE(told.style, int(MsgBoxStyle::Exclamation));
    QVERIFY(test.errorLogLines().isEmpty()); // told, not logged
    // What was opened before the failing step stays open.
    QVERIFY(s.gSystemDB);
    // Shows the order of opening: the changes recordset comes before the dropped deletions table,
    // the third-party one after it.
    QVERIFY(s.gQZChangesRS.isOpen());
    QVERIFY(!s.gThirdPartyRS.isOpen());

    // A failed open does not undo itself, so closing has to cope with a half-open session and
    // clear what was left.
    QVERIFY(OpenPublicData(false));
    QVERIFY(!s.gSystemDB && !s.gPublicDB && !s.gQZChangesRS.isOpen());
}

void tst_DataSession::desktopLayer()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    // The local verbiage database must exist before the desktop layer is opened, and the session
    // does not start with one.
    QVERIFY(placeVerbiage(s));
    QVERIFY(OpenPublicData(true));
    // The arguments are open or close, silent on failure, and refresh, which keeps the verbiage
    // database open.
    QVERIFY(OpenDesktopData(true, false, false));
    QVERIFY(s.gVerbiageDB);
    QCOMPARE(s.gGeneralInfoRS.type(), Db::RecordsetType::Table);
    QVERIFY(s.gSOAPCategoryRS.isOpen());
    QVERIFY(OpenDesktopData(false, false, false));
    QVERIFY(!s.gVerbiageDB && !s.gGeneralInfoRS.isOpen() && !s.gSOAPCategoryRS.isOpen());
    QVERIFY(s.gPublicDB); // the public layer stays
}

void tst_DataSession::verbiageRefreshKeepsTheDatabase()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QVERIFY(placeVerbiage(s));
    QVERIFY(OpenPublicData(true));
    QVERIFY(OpenDesktopData(true, false, false));
    // Remembered only to compare addresses. A database that was closed and opened again would
    // normally be a different object.
    const Db::Database *verbiage = s.gVerbiageDB.get();
    // Closing with the refresh argument drops the recordsets but keeps the database, and the
    // matching open below builds them again on the same connection.
    QVERIFY(OpenDesktopData(false, false, true));
    QCOMPARE(s.gVerbiageDB.get(), verbiage);
    QVERIFY(!s.gGeneralInfoRS.isOpen());
    QVERIFY(OpenDesktopData(true, false, true));
    QCOMPARE(s.gVerbiageDB.get(), verbiage);
    QVERIFY(s.gGeneralInfoRS.isOpen() && s.gSOAPCategoryRS.isOpen());
}

void tst_DataSession::desktopCloseAsksTheOwnersInOrder()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QStringList calls;
    test.core().desktopCloseHooks.CloseSubjective = [&] { calls.append(u"CloseSubjective"_s); };
    // Notes its name and then throws. The hook after it must still run, the close must still
    // return true and the user must see nothing.
    test.core().desktopCloseHooks.CloseTreatmentPlan = [&] {
        calls.append(u"CloseTreatmentPlan"_s);
        throw SpinologError(91, u"not set"_s);
    };
    test.core().desktopCloseHooks.UnloadSOAPDialog = [&] { calls.append(u"UnloadSOAPDialog"_s); };
    // Nothing has been opened at this point, so the hooks are called even when there is no desktop
    // layer to close.
    QVERIFY(OpenDesktopData(false, false, false));
    QCOMPARE(calls, (QStringList { "CloseSubjective", "CloseTreatmentPlan", "UnloadSOAPDialog" }));
    QVERIFY(test.boxes().shown().isEmpty());
}

void tst_DataSession::missingVerbiageDatabase_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("silent") << true;
    QTest::newRow("told") << false;
}

void tst_DataSession::missingVerbiageDatabase()
{
    QFETCH(bool, silent);
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    // placeVerbiage() was left out on purpose, so the open fails on the missing file whatever the
    // silent argument says.
    QVERIFY(!OpenDesktopData(true, silent, false));
    // Silence changes only the message: the call returns false in both rows, but the box appears
    // only when silent is false.
    QCOMPARE(test.boxes().shown().size(), silent ? 0 : 1);
    if (!silent)
        QVERIFY(test.boxes().prompts().constFirst().startsWith(
            QLatin1String("Unable to open desktop data.\r\n\r\nOperation returned:  3024 - ")));
}

void tst_DataSession::missingVerbiageTable()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QVERIFY(placeVerbiage(s));
    {
        // A separate connection, limited to this block, so that it is closed before the session
        // opens the same file.
        auto verbiage = Db::Database::openSqlite(s.gDBEnvironment->VerbiagePathName());
        verbiage->execute(u"DROP TABLE \"SG_DGI\""_s);
    }
    QVERIFY(OpenPublicData(true));
    QVERIFY(!OpenDesktopData(true, false, false));
    QVERIFY(test.boxes().prompts().constFirst().startsWith(
        QLatin1String("Unable to open desktop data.\r\n\r\nOperation returned:  3078 - ")));
    QVERIFY(s.gVerbiageDB); // opened before the failing step: stays for the closing
    QVERIFY(OpenDesktopData(false, false, false));
    QVERIFY(!s.gVerbiageDB);
}

namespace {

// Stands in for the list editor library and records each call with its argument. InitializeDAO()
// notes the call before it may throw, so failed attempts appear in the list too.
class FakeListEditor : public ListEditorLibrary
{
public:
    QStringList calls;
    int failures = 0; // calls of InitializeDAO that fail
    void InitializeDAO(const QString &workgroupFile) override
    {
        calls.append(QLatin1String("InitializeDAO ") + workgroupFile);
        // Counts down, so with failures set to 1 the first call throws and the second succeeds.
        if (failures > 0) {
            --failures;
            throw SpinologError(53, u"File not found: Fettlework.dll"_s);
        }
    }
    void SetDefaultDBName2(const QString &publicDatabase) override
    {
        calls.append(QLatin1String("SetDefaultDBName2 ") + publicDatabase);
    }
};

} // namespace

void tst_DataSession::listEditorIsInitialisedOnce()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    FakeListEditor library;
    library.failures = 1;
    // The session is given a plain pointer to a local object, which is why it is set back to null
    // at the end of the test.
    test.core().setListEditorLibrary(&library);

    InitFettleworkDLL();
    // A failed start leaves the flag false, so the next call tries again instead of taking the
    // library as ready.
    QVERIFY(!s.listEditorInitialised);
    QCOMPARE(test.boxes().shown().size(), 1);
    QVERIFY(test.boxes().shown().constFirst().prompt.startsWith(
        QLatin1String("Unable to initialize customization tools.")));
    QVERIFY(test.boxes().shown().constFirst().detail.contains(
        QLatin1String("MODULE:  \tmodFettleworkDLL\r\n")));

    // Drops the entry of the failed attempt, so the comparison below sees only the second one.
    library.calls.clear();
    InitFettleworkDLL();
    QVERIFY(s.listEditorInitialised);
    // The workgroup file must be handed over before the default database name.
    QCOMPARE(library.calls,
        (QStringList { QLatin1String("InitializeDAO ") + s.gDBEnvironment->WorkgroupFilePathName(),
            QLatin1String("SetDefaultDBName2 ") + s.gDBEnvironment->publicDatabaseName() }));
    // The flag is set by now, so this third call does not reach the library and the list stays at
    // two entries.
    InitFettleworkDLL();
    QCOMPARE(library.calls.size(), 2);
    test.core().setListEditorLibrary(nullptr);
}

void tst_DataSession::accessorsFollowTheSession()
{
    // Both accessors return null outside a session. The inner block ends the session's life, so
    // the checks after it show that its destructor takes the registration back.
    QVERIFY(!DataSession::current());
    QVERIFY(!CoreSession::current());
    {
        CoreTestSession test;
        QCOMPARE(DataSession::current(), &test.session());
        QCOMPARE(&dataSession(), &test.session());
        QCOMPARE(&coreSession(), &test.core());
    }
    QVERIFY(!DataSession::current());
    QVERIFY(!CoreSession::current());
}

// Works on databases that are already current: it swaps the newer diagnosis index for the one it
// replaced, then overwrites the version numbers. Any version will do, and newerDatabaseIsRefused()
// passes one that is too high.
void tst_DataSession::makeOlder(DataSession &s, int publicVersion, int systemVersion)
{
    const QString setVersion
        = u"UPDATE \"%1\" SET \"Version\" = ?"_s.arg(SchemaSetup::versionTable());
    s.gDBEnvironment->InitializeDBEngine(s.gWorkspace);
    QVERIFY(s.gDBEnvironment->OpenPublicDatabase());
    // Without this swap the upgrade would find its result already in place, and the tests could
    // not tell whether the step ran.
    s.gPublicDB->execute(u"DROP INDEX \"ndxChartDxList.tblDXSet\""_s);
    s.gPublicDB->execute(u"CREATE INDEX \"ndxChartDxDate.tblDXSet\" ON \"tblDXSet\" "
                         "(\"Chart\", \"DxDate\")"_s);
    s.gPublicDB->execute(setVersion, { publicVersion });
    // The system database is changed over its own connection, which is closed before the session
    // next opens that file.
    auto system = Db::Database::openSqlite(s.gDBEnvironment->SystemPathName());
    system->execute(setVersion, { systemVersion });
    system->close();
    // Leaves the session closed, so the caller's OpenPublicData(true) goes through the whole
    // opening, version check included.
    QVERIFY(OpenPublicData(false));
}

namespace {

// SQLite and Postgres list their indexes in different catalogues, so the query depends on the
// engine. COUNT(*) gives one row even when nothing matches, so the value can be read without
// testing for an empty result.
int indexCount(Db::Database &db, const QString &index)
{
    const QString count = db.engine() == Db::Engine::Sqlite
        ? u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"_s
        : u"SELECT COUNT(*) FROM pg_indexes WHERE indexname = ?"_s;
    Db::Recordset rows = db.openRecordset(count, Db::RecordsetType::Snapshot, { index });
    return rows.value(0).toInt();
}

// The public database as another workstation opens it.
std::unique_ptr<Db::Database> openPublicAgain(CoreTestSession &test)
{
    // When the test data sits on a server there is no file to open, so the connection comes from
    // the server.
    if (const TestDatabase *server = test.data().publicServer())
        return server->open();
    return Db::Database::openSqlite(test.session().gDBEnvironment->FullPublicPathName());
}

} // namespace

// A workstation that runs a new build over the databases of an earlier one
// opens them brought up to date, says so once and writes it to the log.
void tst_DataSession::olderDatabasesAreBroughtUpToDate()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    const int current = SchemaSetup::currentVersion();
    // An earlier build's databases, from before the step that made the
    // diagnosis list's index (which makeOlder takes away again).
    const int older = 18;
    makeOlder(s, older, older);

    QVERIFY(OpenPublicData(true));
    QCOMPARE(SchemaSetup::version(*s.gPublicDB), current);
    QCOMPARE(SchemaSetup::version(*s.gSystemDB), current);
    // The upgrade must both create the new index and remove the old one.
    QCOMPARE(indexCount(*s.gPublicDB, u"ndxChartDxList.tblDXSet"_s), 1);
    QCOMPARE(indexCount(*s.gPublicDB, u"ndxChartDxDate.tblDXSet"_s), 0);
    const QStringList prompts = test.boxes().prompts();
    // One message for each database, public and system, with the public one first.
    QCOMPARE(prompts.size(), 2);
    QVERIFY2(prompts.at(0).contains(s.gPublicDB->name())
            && prompts.at(0).contains(u"brought up to date"_s),
        qPrintable(prompts.at(0)));
    QCOMPARE(test.boxes().shown().at(0).style, int(MsgBoxStyle::Information));
    QFile log(s.gDBEnvironment->FullPublicPath() + QLatin1String("sgsapp.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The log lies in the public folder and names both versions, here from 18 to the current one.
    QVERIFY2(
        logged.contains(u"brought up to date: schema version %1 to %2"_s.arg(older).arg(current)),
        qPrintable(logged));

    // The next start finds them current and says nothing.
    test.boxes().clear();
    // A real close and reopen, so the version is read again from the databases.
    QVERIFY(OpenPublicData(false));
    QVERIFY(OpenPublicData(true));
    QVERIFY(test.boxes().shown().isEmpty());
}

void tst_DataSession::newerDatabaseIsRefused()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    const int newer = SchemaSetup::currentVersion() + 1;
    makeOlder(s, newer, SchemaSetup::currentVersion());

    QVERIFY(!OpenPublicData(true));
    // The refused database does not stay open in the session.
    QVERIFY(!s.gPublicDB);
    const QStringList prompts = test.boxes().prompts();
    QCOMPARE(prompts.size(), 1);
    QVERIFY2(prompts.at(0).contains(u"newer than this program"_s), qPrintable(prompts.at(0)));
    QCOMPARE(test.boxes().shown().at(0).style, int(MsgBoxStyle::Critical));

    // Read over a new connection, since the session holds none. The version must still be the
    // higher one: a refusal may not write to the database.
    QCOMPARE(SchemaSetup::version(*openPublicAgain(test)), newer);
}

// Another workstation bringing the database up to date holds it: this one
// says what to run and opens nothing, and the database is as it was.
void tst_DataSession::upgradeHeldElsewhereIsRefused()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    const int older = SchemaSetup::currentVersion() - 1;
    // Only the public database is one step behind. The system database is current and so adds no
    // message of its own.
    makeOlder(s, older, SchemaSetup::currentVersion());

    std::unique_ptr<Db::Database> other = openPublicAgain(test);
    {
        // The lock is taken inside this transaction, so the attempt to open has to be made within
        // the block, while it is still held.
        Db::Transaction holding(*other);
        other->lockKey(SchemaSetup::versionTable());
        QVERIFY(!OpenPublicData(true));
    }
    QVERIFY(!s.gPublicDB);
    const QStringList prompts = test.boxes().prompts();
    QCOMPARE(prompts.size(), 1);
    QVERIFY2(prompts.at(0).contains(u"spinolog --setup DIR"_s), qPrintable(prompts.at(0)));
    QCOMPARE(SchemaSetup::version(*other), older);
    // makeOlder() removed this index, so a count of zero shows that no part of the upgrade was
    // applied.
    QCOMPARE(indexCount(*other, u"ndxChartDxList.tblDXSet"_s), 0);
}

QTEST_MAIN(tst_DataSession)
#include "tst_datasession.moc"
