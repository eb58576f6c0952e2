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

using namespace Qt::StringLiterals;

// Checks the texts of the About window and of the backup advice window. The version and
// workstation mode texts come from static functions and are tested with plain arguments, without a
// session. The tests that build a window first open a CoreTestSession of their own, which also
// records the message boxes shown, so no state passes from one test to the next. Widgets are found
// by object name, so renaming one in a form means changing it here too.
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
    // Each row streams its values in the order of these columns, and versionText fetches them by
    // the same names and types.
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("text");
    // A revision of 0 and an empty comment are both left out of the text, along with the word
    // Revision and the parentheses.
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

// The first flag outranks the second: with both set the mode is Spool, with the second alone
// Redirected, and with neither Standard.
void tst_frmAbout::workstationMode()
{
    QCOMPARE(frmAbout::WorkstationModeText(true, true), u"Workstation Mode: Spool"_s);
    QCOMPARE(frmAbout::WorkstationModeText(false, true), u"Workstation Mode: Redirected"_s);
    QCOMPARE(frmAbout::WorkstationModeText(false, false), u"Workstation Mode: Standard"_s);
}

void tst_frmAbout::aboutWindow()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    frmAbout about;
    QCOMPARE(about.objectName(), u"frmAbout"_s);
    QCOMPARE(about.windowTitle(), u"About Spinolog"_s);
    // The system's name is asked for at run time, so the expected text fits whichever machine runs
    // the test.
    QCOMPARE(about.findChild<QLabel *>(u"lblTitle"_s)->text(),
        u"Spinolog\r\nFor "_s + QSysInfo::prettyProductName());
    QVERIFY(about.findChild<QLabel *>(u"lblVersion"_s)
                ->text()
                .startsWith(QLatin1String("Version 0.1")));
    QCOMPARE(
        about.findChild<QLabel *>(u"lblWorkStnMode"_s)->text(), u"Workstation Mode: Standard"_s);
    QCOMPARE(about.findChild<QLabel *>(u"lblLic_0"_s)->text(),
        u"For questions or suggestions e-mail:"_s);
}

void tst_frmAbout::systemInformationUnavailable()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    ShellSession shell;
    // Replaces the programs to try with a name that cannot be started, so StartSysInfo has to fall
    // back to its message box.
    shell.systemInfoPrograms = { u"no-such-system-information-program"_s };
    frmAbout about;
    about.StartSysInfo();
    // Each recorded box reads as title, bar, text. Comparing the whole list also proves that just
    // one box was shown, so constFirst below has an element to return.
    QCOMPARE(session.shownBoxes(),
        QStringList { "Spinolog|System Information Is Unavailable At This Time" });
    QCOMPARE(session.boxes().shown().constFirst().style, MsgBoxStyle::OKOnly);
}

void tst_frmAbout::backupInformation()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    frmBackupInfo backup;
    QCOMPARE(backup.windowTitle(), u"What do I backup?  Who supports my backup device?"_s);
    const QString advice = backup.findChild<QLabel *>(u"cLabel"_s)->text();
    // The advice is checked in pieces around its joins, where double spaces and line breaks count
    // exactly. Changing the spacing in the form breaks these checks.
    QVERIFY(advice.startsWith(
        QLatin1String("Backups are your most important software protection!    You should")));
    QVERIFY(
        advice.contains(QLatin1String("each day of the week. \r\nAll users must be logged out")));
    QVERIFY(advice.contains(QLatin1String("and not by Harnwick.  \r\n\r\nWe recommend")));
    QVERIFY(advice.endsWith(QLatin1String("stored in the following folder on your network:")));
    // The folder as the settings hold it, reachable or not.
    QCOMPARE(backup.findChild<QLabel *>(u"cDataPath"_s)->text(),
        DataSession::current()->gDBEnvironment->PublicPath());
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
