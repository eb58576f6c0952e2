// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/clssgdatabase.h"
#include "core/datasetup.h"
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "support/testdatafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

class tst_DataSetup : public QObject
{
    Q_OBJECT

private slots:
    void createsTheDataLayout();
    void secondRunKeepsWhatIsThere();
    void failureLeavesNoHalfDatabase();
    void siteMustBeAPlainFolderName();
};

void tst_DataSetup::createsTheDataLayout()
{
    TestDataFolder data;
    SPINOLOG_REQUIRE_DATABASE(data);
    clsSGDatabase environment;
    environment.setSite(QStringLiteral("Main"));
    QCOMPARE(environment.PublicPath(), QDir(data.folder()).filePath(QStringLiteral("Data")));
    QVERIFY(QFileInfo::exists(environment.SystemPathName()));
    QVERIFY(QFileInfo::exists(environment.WorkgroupFilePathName()));
    QVERIFY(QFileInfo::exists(DataSetup::verbiageTemplatePath(environment.FullPublicRootPath())));
    QVERIFY(QFileInfo(environment.InformationPath()).isDir());
    QVERIFY(QFileInfo(environment.VoiceNotePath()).isDir());

    std::unique_ptr<Db::Database> publicDB;
    if (const auto server = environment.PublicServer()) {
        QVERIFY(TestEngine::isPostgres());
        QCOMPARE(server->database, data.publicServer()->postgresSettings().database);
        publicDB = Db::Database::openPostgres(*server);
    } else {
        QVERIFY(!TestEngine::isPostgres());
        publicDB = Db::Database::openSqlite(environment.FullPublicPathName());
    }
    QCOMPARE(SchemaSetup::version(*publicDB), SchemaSetup::currentVersion());
    QVERIFY(publicDB->tableOrdinalPosition(QStringLiteral("SG_DSD")) >= 0);
    QVERIFY(publicDB->tableOrdinalPosition(QStringLiteral("tblGeneral")) >= 0);
    QVERIFY(publicDB->tableOrdinalPosition(QStringLiteral("tblQZChanges")) >= 0);
    QVERIFY(publicDB->tableOrdinalPosition(QStringLiteral("tblQZDeletions")) >= 0);
    const Db::TableInfo visits = publicDB->tableInfo(QStringLiteral("SG_DSD"));
    QCOMPARE(visits.index(QStringLiteral("ndxChartTypeCreated"))->fields,
        QStringList({ "Chart", "Type", "Created" }));
}

void tst_DataSetup::secondRunKeepsWhatIsThere()
{
    TestDataFolder data;
    SPINOLOG_REQUIRE_DATABASE(data);
    clsSGDatabase environment;
    auto system = Db::Database::openSqlite(environment.SystemPathName());
    system->execute(QStringLiteral("CREATE TABLE \"tblKept\" (\"ID\" INTEGER PRIMARY KEY)"));
    system->execute(QStringLiteral("INSERT INTO \"tblKept\" (\"ID\") VALUES (7)"));
    system.reset();

    DataSetup::Options again;
    again.folder = data.folder();
    again.publicServer = environment.PublicServer();
    const DataSetup::Result result = DataSetup::run(again);
    QVERIFY(result.created.isEmpty());
    QCOMPARE(result.kept.size(), 3);
    system = Db::Database::openSqlite(environment.SystemPathName());
    QCOMPARE(system
                 ->openRecordset(QStringLiteral("SELECT * FROM \"tblKept\" WHERE \"ID\" = 7"),
                     Db::RecordsetType::Snapshot)
                 .recordCount(),
        1);
}

void tst_DataSetup::failureLeavesNoHalfDatabase()
{
    if (TestEngine::isPostgres())
        QSKIP("file layout only");
    if (geteuid() == 0)
        QSKIP("folder permissions do not bind root");
    QTemporaryDir dir;
    Settings::setFolder(dir.filePath(QStringLiteral("settings")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data/Main")));
    QFile::setPermissions(
        dir.filePath(QStringLiteral("Data/Main")), QFile::ReadOwner | QFile::ExeOwner);
    DataSetup::Options options;
    options.folder = dir.path();
    QVERIFY_THROWS_EXCEPTION(SpinologError, DataSetup::run(options));
    QVERIFY(QDir(dir.filePath(QStringLiteral("Data/Main"))).entryList(QDir::Files).isEmpty());
    QFile::setPermissions(dir.filePath(QStringLiteral("Data/Main")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Settings::setFolder(QString());
}

void tst_DataSetup::siteMustBeAPlainFolderName()
{
    if (TestEngine::isPostgres())
        QSKIP("file layout only");
    QTemporaryDir dir;
    Settings::setFolder(dir.filePath(QStringLiteral("settings")));
    DataSetup::Options options;
    options.folder = dir.filePath(QStringLiteral("clinic"));
    options.site = QStringLiteral("../../elsewhere");
    QVERIFY_THROWS_EXCEPTION(SpinologError, DataSetup::run(options));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere"))));
    Settings::setFolder(QString());
}

QTEST_GUILESS_MAIN(tst_DataSetup)
#include "tst_datasetup.moc"
