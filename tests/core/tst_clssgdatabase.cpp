// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/clssgdatabase.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"

#include <QTemporaryDir>
#include <QTest>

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

private:
    void configure(const QString &publicPath, const QString &systemPath, const QString &standBy,
                   const QString &spool, const QString &redirected);
    std::unique_ptr<QTemporaryDir> m_settings;
};

void tst_clsSGDatabase::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    Settings::setFolder(m_settings->path());
}

void tst_clsSGDatabase::cleanup()
{
    Settings::setFolder(QString());
    m_settings.reset();
}

void tst_clsSGDatabase::configure(const QString &publicPath, const QString &systemPath,
                                  const QString &standBy, const QString &spool,
                                  const QString &redirected)
{
    const QString section = QStringLiteral("OptionsDataFile");
    const auto save = [&](const char *key, const QString &value) {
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

    const QString p = QStringLiteral("/srv/Kestrovan/Data");
    const QString m = QStringLiteral("Main");
    QTest::newRow("public database") << p << "0" << "0" << m << "FullPublicPathName"
                                     << "/srv/Kestrovan/Data/Main/kv_pub.mdb";
    QTest::newRow("public root") << p << "0" << "0" << m << "FullPublicRootPath" << "/srv/Kestrovan/";
    QTest::newRow("information") << p << "0" << "0" << m << "InformationPath"
                                 << "/srv/Kestrovan/Data/Common/Information/";
    QTest::newRow("narratives") << p << "0" << "0" << m << "NarrativePath"
                                << "/srv/Kestrovan/Data/Common/Narrative Templates/";
    QTest::newRow("voice notes") << p << "0" << "0" << m << "VoiceNotePath"
                                 << "/srv/Kestrovan/Data/Main/VoiceNotes/";
    QTest::newRow("verbiage") << p << "0" << "0" << m << "VerbiagePathName"
                              << "/opt/Kestrovan/Data/Verbiage/Main/kv_verb.mdb";
    QTest::newRow("workgroup") << p << "0" << "0" << m << "WorkgroupFilePathName"
                               << "/opt/Kestrovan/Data/Kestrovan.mdw";
    QTest::newRow("spool: public database") << p << "1" << "0" << m << "FullPublicPathName"
                                            << "/opt/Kestrovan/Spool/Data/Main/kv_pub.mdb";
    QTest::newRow("spool: public root") << p << "1" << "0" << m << "FullPublicRootPath"
                                        << "/opt/Kestrovan/Spool/";
    QTest::newRow("spool: system unchanged") << p << "1" << "0" << m << "SystemPathName"
                                             << "/opt/Kestrovan/Data/kv_sys.mdb";
    QTest::newRow("redirected") << p << "0" << "1" << m << "FullPublicPathName"
                                << "/mnt/reserve/Kestrovan StandBy Location/Data/Main/kv_pub.mdb";
    QTest::newRow("spool wins over redirected") << p << "1" << "1" << m << "FullPublicPathName"
                                                << "/opt/Kestrovan/Spool/Data/Main/kv_pub.mdb";
    QTest::newRow("nothing configured") << "" << "0" << "0" << "" << "FullPublicPathName" << "//kv_pub.mdb";
    QTest::newRow("nothing configured: root") << "" << "0" << "0" << "" << "FullPublicRootPath" << "/";
    QTest::newRow("short public path keeps everything") << "P:" << "0" << "0" << m
                                                        << "FullPublicRootPath" << "P:/";
}

void tst_clsSGDatabase::paths()
{
    QFETCH(QString, publicPath);
    QFETCH(QString, spool);
    QFETCH(QString, redirected);
    QFETCH(QString, site);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    configure(publicPath, QStringLiteral("/opt/Kestrovan/Data"), QStringLiteral("/mnt/reserve"), spool,
              redirected);
    clsSGDatabase environment;
    environment.setSite(site);
    const QHash<QString, std::function<QString()>> members {
        { QStringLiteral("FullPublicPathName"), [&] { return environment.FullPublicPathName(); } },
        { QStringLiteral("FullPublicRootPath"), [&] { return environment.FullPublicRootPath(); } },
        { QStringLiteral("InformationPath"), [&] { return environment.InformationPath(); } },
        { QStringLiteral("NarrativePath"), [&] { return environment.NarrativePath(); } },
        { QStringLiteral("VoiceNotePath"), [&] { return environment.VoiceNotePath(); } },
        { QStringLiteral("VerbiagePathName"), [&] { return environment.VerbiagePathName(); } },
        { QStringLiteral("WorkgroupFilePathName"), [&] { return environment.WorkgroupFilePathName(); } },
        { QStringLiteral("SystemPathName"), [&] { return environment.SystemPathName(); } },
    };
    QVERIFY(members.contains(member));
    QCOMPARE(members.value(member)(), expected);
}

void tst_clsSGDatabase::modeSwitchesAreExactlyOne_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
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
    configure(QStringLiteral("/srv/Data"), QStringLiteral("/opt/Data"), QString(), value, value);
    clsSGDatabase environment;
    QCOMPARE(environment.SpoolMode(), on);
    QCOMPARE(environment.RedirectMode(), on);
}

void tst_clsSGDatabase::spoolNeedsASystemPathOfFourCharacters()
{
    configure(QStringLiteral("/srv/Data"), QStringLiteral("/a"), QString(), QStringLiteral("1"),
              QStringLiteral("0"));
    clsSGDatabase environment;
    QVERIFY_THROWS_EXCEPTION(SpinologError, environment.FullPublicPathName());
}

QTEST_GUILESS_MAIN(tst_clsSGDatabase)
#include "tst_clssgdatabase.moc"
