// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "shell/frmabout.h"
#include "shell/frmbackupinfo.h"
#include "shell/shellsession.h"

#include <QLabel>
#include <QSysInfo>
#include <QTest>

class tst_frmAbout : public QObject
{
    Q_OBJECT

private slots:
    void versionText_data();
    void versionText();
    void workstationMode();
    void aboutWindow();
    void systemInformationUnavailable();
    void backupInformation();
};

void tst_frmAbout::versionText_data()
{
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << 0 << ""
                           << "Version 3.2";
    QTest::newRow("revision") << 5 << ""
                              << "Version 3.2 Revision 5";
    QTest::newRow("revision and comments") << 5 << "Ondravelle"
                                           << "Version 3.2 Revision 5 (Ondravelle)";
    QTest::newRow("comments") << 0 << "beta"
                              << "Version 3.2 (beta)";
}

void tst_frmAbout::versionText()
{
    QFETCH(int, revision);
    QFETCH(QString, comments);
    QFETCH(QString, text);
    QCOMPARE(frmAbout::VersionText(3, 2, revision, comments), text);
}

void tst_frmAbout::workstationMode()
{
    QCOMPARE(frmAbout::WorkstationModeText(true, true), QStringLiteral("Workstation Mode: Spool"));
    QCOMPARE(
        frmAbout::WorkstationModeText(false, true), QStringLiteral("Workstation Mode: Redirected"));
    QCOMPARE(
        frmAbout::WorkstationModeText(false, false), QStringLiteral("Workstation Mode: Standard"));
}

void tst_frmAbout::aboutWindow()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    frmAbout about;
    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Spinolog"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
        QStringLiteral("Spinolog\r\nFor ") + QSysInfo::prettyProductName());
    QVERIFY(about.findChild<QLabel *>(QStringLiteral("lblVersion"))
                ->text()
                .startsWith(QLatin1String("Version 0.1")));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblWorkStnMode"))->text(),
        QStringLiteral("Workstation Mode: Standard"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblLic_0"))->text(),
        QStringLiteral("For questions or suggestions e-mail:"));
}

void tst_frmAbout::systemInformationUnavailable()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    ShellSession shell;
    shell.systemInfoPrograms = { QStringLiteral("no-such-system-information-program") };
    frmAbout about;
    about.StartSysInfo();
    QCOMPARE(session.shownBoxes(),
        QStringList { "Spinolog|System Information Is Unavailable At This Time" });
    QCOMPARE(session.boxes().shown().constFirst().style, MsgBoxStyle::OKOnly);
}

void tst_frmAbout::backupInformation()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    frmBackupInfo backup;
    QCOMPARE(
        backup.windowTitle(), QStringLiteral("What do I backup?  Who supports my backup device?"));
    const QString advice = backup.findChild<QLabel *>(QStringLiteral("cLabel"))->text();
    QVERIFY(advice.startsWith(
        QLatin1String("Backups are your most important software protection!    You should")));
    QVERIFY(
        advice.contains(QLatin1String("each day of the week. \r\nAll users must be logged out")));
    QVERIFY(advice.contains(QLatin1String("and not by Harnwick.  \r\n\r\nWe recommend")));
    QVERIFY(advice.endsWith(QLatin1String("stored in the following folder on your network:")));
    // The folder as the settings hold it, reachable or not.
    QCOMPARE(backup.findChild<QLabel *>(QStringLiteral("cDataPath"))->text(),
        DataSession::current()->gDBEnvironment->PublicPath());
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
