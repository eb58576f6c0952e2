// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/clssgdatabase.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"

#include <QFile>

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks how clsSGDatabase turns the stored settings and a site name into folder and file paths,
// and how it creates the workspace and opens the public database. The path tests write settings
// through configure() into a temporary folder that init() has installed, then build an environment
// and ask it for paths. The engine tests mostly take a CoreTestSession instead, which supplies the
// environment, the databases and scripted message boxes. Several of them delete one file first and
// compare both what is returned and what the user is told.
class tst_clsSGDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paths_data();
    void paths();
    void modeSwitchesAreExactlyOne_data();
    void modeSwitchesAreExactlyOne();
    void spoolNeedsASystemPathOfFourCharacters();
    void siteMustBeAPlainFolderName_data();
    void siteMustBeAPlainFolderName();
    void tableOrdinalPositionIsExact();
    void engineNeedsTheWorkgroupFile();
    void openPublicDatabase();
    void nothingConfiguredOpensNothing();
    void missingPublicFileIsSilent();
    void missingWorkgroupReportsTheOpen();

private:
    void configure(const QString &publicPath, const QString &systemPath, const QString &standBy,
        const QString &spool, const QString &redirected);
    // Owns the settings folder of the running test. The directory is deleted with this pointer, so
    // Settings must be pointed elsewhere first.
    std::unique_ptr<QTemporaryDir> m_settings;
};

void tst_clsSGDatabase::init()
{
    // QTest calls init() and cleanup() around each data row as well, so a row starts with an empty
    // folder. That matters because configure() leaves some keys unwritten, and a value kept from
    // the row before would show through.
    m_settings = std::make_unique<QTemporaryDir>();
    Settings::setFolder(m_settings->path());
}

void tst_clsSGDatabase::cleanup()
{
    // Settings lets go of the folder before reset() removes it from disk.
    Settings::setFolder(QString());
    m_settings.reset();
}

void tst_clsSGDatabase::configure(const QString &publicPath, const QString &systemPath,
    const QString &standBy, const QString &spool, const QString &redirected)
{
    const QString section = u"OptionsDataFile"_s;
    const auto save = [&](const char *key, const QString &value) {
        // Null and empty differ here. A null QString leaves the key out of the file, which is how
        // the "absent" rows work, while an empty but non-null string is stored as an empty value.
        if (!value.isNull())
            Settings::saveSetting(Settings::SgoIni, section, QString::fromLatin1(key), value);
    };
    save("KestrovanPublicPath", publicPath);
    save("KestrovanSystemPath", systemPath);
    save("StandByServer", standBy);
    save("SpoolMode", spool);
    save("RedirectedMode", redirected);
}

void tst_clsSGDatabase::paths_data()
{
    QTest::addColumn<QString>("publicPath");
    QTest::addColumn<QString>("spool");
    QTest::addColumn<QString>("redirected");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");

    const QString p = u"/srv/Kestrovan/Data"_s;
    const QString m = u"Main"_s;
    // Public path, site and file name are joined with slashes: /srv/Kestrovan/Data, then Main,
    // then kv_pub.mdb.
    QTest::newRow("public database") << p << "0"
                                     << "0" << m << "FullPublicPathName"
                                     << "/srv/Kestrovan/Data/Main/kv_pub.mdb";
    // The root is the public path without its closing "Data", so /srv/Kestrovan/Data gives
    // /srv/Kestrovan/ with the slash kept.
    QTest::newRow("public root") << p << "0"
                                 << "0" << m << "FullPublicRootPath"
                                 << "/srv/Kestrovan/";
    // Information and narrative folders sit under Common and do not contain the site. Voice notes
    // further down do.
    QTest::newRow("information") << p << "0"
                                 << "0" << m << "InformationPath"
                                 << "/srv/Kestrovan/Data/Common/Information/";
    QTest::newRow("narratives") << p << "0"
                                << "0" << m << "NarrativePath"
                                << "/srv/Kestrovan/Data/Common/Narrative Templates/";
    QTest::newRow("voice notes") << p << "0"
                                 << "0" << m << "VoiceNotePath"
                                 << "/srv/Kestrovan/Data/Main/VoiceNotes/";
    // Verbiage and workgroup files hang off the system path /opt/Kestrovan/Data that paths()
    // configures, not off the public path in the row.
    QTest::newRow("verbiage") << p << "0"
                              << "0" << m << "VerbiagePathName"
                              << "/opt/Kestrovan/Data/Verbiage/Main/kv_verb.mdb";
    QTest::newRow("workgroup") << p << "0"
                               << "0" << m << "WorkgroupFilePathName"
                               << "/opt/Kestrovan/Data/Kestrovan.mdw";
    // With spooling on, the public path is ignored and the location comes from the system path:
    // "Spool/" goes in before the closing "Data", which turns /opt/Kestrovan/Data into
    // /opt/Kestrovan/Spool/Data.
    QTest::newRow("spool: public database") << p << "1"
                                            << "0" << m << "FullPublicPathName"
                                            << "/opt/Kestrovan/Spool/Data/Main/kv_pub.mdb";
    QTest::newRow("spool: public root") << p << "1"
                                        << "0" << m << "FullPublicRootPath"
                                        << "/opt/Kestrovan/Spool/";
    // The system database itself does not move when spooling is on.
    QTest::newRow("spool: system unchanged") << p << "1"
                                             << "0" << m << "SystemPathName"
                                             << "/opt/Kestrovan/Data/kv_sys.mdb";
    // Redirection starts from the stand-by server /mnt/reserve and adds a fixed folder name and
    // Data before the site.
    QTest::newRow("redirected") << p << "0"
                                << "1" << m << "FullPublicPathName"
                                << "/mnt/reserve/Kestrovan StandBy Location/Data/Main/kv_pub.mdb";
    QTest::newRow("spool wins over redirected") << p << "1"
                                                << "1" << m << "FullPublicPathName"
                                                << "/opt/Kestrovan/Spool/Data/Main/kv_pub.mdb";
    // An empty public path and an empty site still get their separators, so the result is two
    // slashes and the file name. nothingConfiguredOpensNothing() expects the same string.
    QTest::newRow("nothing configured") << ""
                                        << "0"
                                        << "0"
                                        << ""
                                        << "FullPublicPathName"
                                        << "//kv_pub.mdb";
    QTest::newRow("nothing configured: root") << ""
                                              << "0"
                                              << "0"
                                              << ""
                                              << "FullPublicRootPath"
                                              << "/";
    // "P:" has only two characters, too few to end in "Data", so nothing is cut and only the slash
    // is added.
    QTest::newRow("short public path keeps everything") << "P:"
                                                        << "0"
                                                        << "0" << m << "FullPublicRootPath"
                                                        << "P:/";
}

void tst_clsSGDatabase::paths()
{
    QFETCH(QString, publicPath);
    QFETCH(QString, spool);
    QFETCH(QString, redirected);
    QFETCH(QString, site);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    // System path and stand-by server are the same for each row, which lets the expected values
    // spell out /opt and /mnt/reserve.
    configure(publicPath, u"/opt/Kestrovan/Data"_s, u"/mnt/reserve"_s, spool, redirected);
    clsSGDatabase environment;
    environment.setSite(site);
    // Maps the member name in a data row to the call. The lambdas refer to the local environment,
    // so they may only run while it exists.
    const QHash<QString, std::function<QString()>> members {
        { u"FullPublicPathName"_s, [&] { return environment.FullPublicPathName(); } },
        { u"FullPublicRootPath"_s, [&] { return environment.FullPublicRootPath(); } },
        { u"InformationPath"_s, [&] { return environment.InformationPath(); } },
        { u"NarrativePath"_s, [&] { return environment.NarrativePath(); } },
        { u"VoiceNotePath"_s, [&] { return environment.VoiceNotePath(); } },
        { u"VerbiagePathName"_s, [&] { return environment.VerbiagePathName(); } },
        { u"WorkgroupFilePathName"_s, [&] { return environment.WorkgroupFilePathName(); } },
        { u"SystemPathName"_s, [&] { return environment.SystemPathName(); } },
    };
    // A name not in the map would yield an empty std::function, and calling that throws. A
    // misspelt row fails here with a clear message instead.
    QVERIFY(members.contains(member));
    QCOMPARE(members.value(member)(), expected);
}

void tst_clsSGDatabase::modeSwitchesAreExactlyOne_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
    // Only the exact text "1" switches a mode on. " 1" and "01" would also count if the value were
    // converted to a number, so these rows hold the comparison to text.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("True") << "True" << false;
    QTest::newRow("blank 1") << " 1" << false;
    QTest::newRow("01") << "01" << false;
    QTest::newRow("absent") << QString() << false;
}

void tst_clsSGDatabase::modeSwitchesAreExactlyOne()
{
    QFETCH(QString, value);
    QFETCH(bool, on);
    // The same value goes to both switches, so one row checks SpoolMode() and RedirectMode()
    // together.
    configure(u"/srv/Data"_s, u"/opt/Data"_s, QString(), value, value);
    clsSGDatabase environment;
    QCOMPARE(environment.SpoolMode(), on);
    QCOMPARE(environment.RedirectMode(), on);
}

void tst_clsSGDatabase::spoolNeedsASystemPathOfFourCharacters()
{
    // "/a" is shorter than the four characters that spooling replaces at the end of the system
    // path. The path call must throw rather than return a location built from too little.
    configure(u"/srv/Data"_s, u"/a"_s, QString(), u"1"_s, u"0"_s);
    clsSGDatabase environment;
    QVERIFY_THROWS_EXCEPTION(SpinologError, environment.FullPublicPathName());
}

void tst_clsSGDatabase::siteMustBeAPlainFolderName_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("taken");
    QTest::newRow("Main") << "Main" << true;
    QTest::newRow("with a blank") << "North Office" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("parent folder") << ".." << false;
    QTest::newRow("climbs out") << "../etc" << false;
    QTest::newRow("separator") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("drive") << "C:" << false;
    QTest::newRow("leading blank") << " Main" << false;
    QTest::newRow("control character") << "Ma\tin" << false;
}

void tst_clsSGDatabase::siteMustBeAPlainFolderName()
{
    QFETCH(QString, site);
    QFETCH(bool, taken);
    configure(u"/srv/Kestrovan/Data"_s, u"/opt/Kestrovan/Data"_s, QString(), QString(), QString());
    clsSGDatabase environment;
    // A valid site goes in first, so that a refused one can be seen to leave it alone.
    QVERIFY(environment.setSite(u"Main"_s));
    QCOMPARE(environment.setSite(site), taken);
    // For ".." setSite() returns false and Site() stays "Main"; for an empty name it returns true
    // and Site() becomes empty.
    QCOMPARE(environment.Site(), taken ? site : u"Main"_s);
}

void tst_clsSGDatabase::tableOrdinalPositionIsExact()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    // Fills gPublicDB, which the next line dereferences.
    QVERIFY(OpenPublicData(true));
    const Db::Database &db = *test.session().gPublicDB;
    const int position = clsSGDatabase::TableOrdinalPosition(db, u"tblGeneral"_s);
    QVERIFY(position >= 0);
    // The position is an index into tableNames(), so looking it up there must give the same name
    // back.
    QCOMPARE(db.tableNames().at(position), u"tblGeneral"_s);
    // The match is case-sensitive, and a name that is not found gives -1.
    QCOMPARE(clsSGDatabase::TableOrdinalPosition(db, u"TBLGENERAL"_s), -1);
    QCOMPARE(clsSGDatabase::TableOrdinalPosition(db, u"tblNoSuchTable"_s), -1);
}

void tst_clsSGDatabase::engineNeedsTheWorkgroupFile()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    const clsSGDatabase &environment = *test.session().gDBEnvironment;
    std::unique_ptr<Db::Workspace> workspace;
    // The workspace comes back through the argument, and a failure shows as a pointer that is
    // still null.
    environment.InitializeDBEngine(workspace);
    QVERIFY(workspace);
    QCOMPARE(workspace->name(), u"Kestrovan"_s);
    QCOMPARE(workspace->userName(), u"QRN"_s);
    QVERIFY(test.boxes().shown().isEmpty());

    QVERIFY(QFile::remove(environment.WorkgroupFilePathName()));
    std::unique_ptr<Db::Workspace> none;
    environment.InitializeDBEngine(none);
    QVERIFY(!none);
    // No box had been shown before the file was removed, so this one belongs to the second call.
    QCOMPARE(test.boxes().shown().size(), 1);
    QCOMPARE(test.boxes().shown().constFirst().prompt,
        QLatin1String("Unable to locate file:  ") + environment.WorkgroupFilePathName()
            + QLatin1String(".  Please check system folder path."));
    QCOMPARE(test.boxes().shown().constFirst().style, int(MsgBoxStyle::Exclamation));
}

void tst_clsSGDatabase::openPublicDatabase()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &session = test.session();
    // OpenPublicDatabase() works with the session's workspace, so that is created first.
    session.gDBEnvironment->InitializeDBEngine(session.gWorkspace);
    Db::Database *opened = session.gDBEnvironment->OpenPublicDatabase();
    QVERIFY(opened);
    // The returned pointer is the object that gPublicDB owns; the caller must not delete it.
    QCOMPARE(opened, session.gPublicDB.get());
    QCOMPARE(
        opened->engine(), TestEngine::isPostgres() ? Db::Engine::Postgres : Db::Engine::Sqlite);
    QVERIFY(opened->hasQuery(u"qryUsers"_s));
    // Its name never carries a password.
    QVERIFY(!session.gDBEnvironment->publicDatabaseName().contains(
        QLatin1String("password"), Qt::CaseInsensitive));
}

void tst_clsSGDatabase::nothingConfiguredOpensNothing()
{
    ScriptedMsgBox boxes;
    DataSession session;
    QCOMPARE(session.gDBEnvironment->FullPublicPathName(), u"//kv_pub.mdb"_s);
    // A workspace is supplied, so the refusal comes from the unconfigured path and not from an
    // absent workspace.
    session.gWorkspace = std::make_unique<Db::Workspace>();
    QVERIFY(!session.gDBEnvironment->OpenPublicDatabase());
    QVERIFY(boxes.shown().isEmpty());
}

void tst_clsSGDatabase::missingPublicFileIsSilent()
{
    if (TestEngine::isPostgres())
        QSKIP("the public database is on the server");
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &session = test.session();
    // The file goes before anything is opened. The workgroup file is still there, so
    // InitializeDBEngine() has nothing to report.
    QVERIFY(QFile::remove(session.gDBEnvironment->FullPublicPathName()));
    session.gDBEnvironment->InitializeDBEngine(session.gWorkspace);
    QVERIFY(!session.gDBEnvironment->OpenPublicDatabase());
    QVERIFY(!session.gPublicDB);
    QVERIFY(test.boxes().shown().isEmpty());
}

void tst_clsSGDatabase::missingWorkgroupReportsTheOpen()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &session = test.session();
    QVERIFY(QFile::remove(session.gDBEnvironment->WorkgroupFilePathName()));
    QVERIFY(!OpenPublicData(true));
    const QList<MsgBoxRequest> &shown = test.boxes().shown();
    // Two messages in this order: the engine reports the missing workgroup file, then the failed
    // open is reported in an error dialog.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.at(0).prompt.startsWith(QLatin1String("Unable to locate file:  ")));
    QVERIFY(shown.at(1).errorDialog);
    // Only the beginning is compared, up to the line break after the database name, so details may
    // follow it.
    QVERIFY(shown.at(1).prompt.startsWith(
        QLatin1String(
            "Unable to open database.  The network hardware associated with this computer is not "
            "working, or the database paths are not correctly defined.  Attempted database path:  ")
        + session.gDBEnvironment->publicDatabaseName() + QLatin1String(".\r\n")));
    QVERIFY(!session.gPublicDB);
}

QTEST_MAIN(tst_clsSGDatabase)
#include "tst_clssgdatabase.moc"
