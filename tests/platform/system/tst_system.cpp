// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/system.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

// Exercises the System helpers against the real machine: names, running and starting programs, and
// telling network paths from local ones. Programs are run by absolute path, so the tests need a
// Unix system with those tools in place. File system kinds are tested from tables of numbers and
// type names, which needs no network mount.
class tst_System : public QObject
{
    Q_OBJECT

private slots:
    void names();
    void runAndWait_data();
    void runAndWait();
    void argumentsNeverPassThroughAShell();
    void launchDetached();
    void localPathsAreNotNetwork();
    void networkFileSystems_data();
    void networkFileSystems();
};

void tst_System::names()
{
    QVERIFY(!System::computerName().isEmpty());
    const QString user = System::userName();
    QVERIFY(!user.isEmpty());
    // Only for effective user id 0 is the expected name known beforehand; for other users the test
    // asks just for a name that is not empty.
    if (::geteuid() == 0)
        QCOMPARE(user, u"root"_s);
}

void tst_System::runAndWait_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("true") << u"/bin/true"_s << QStringList() << 0;
    QTest::newRow("false") << u"/bin/false"_s << QStringList() << 1;
    QTest::newRow("exit code") << u"/bin/sh"_s << QStringList { u"-c"_s, u"exit 7"_s } << 7;
    // A program that cannot start and one ended by a signal both give -1, which keeps them apart
    // from the exit codes 0, 1 and 7 above. In the next row the shell puts its own process id in
    // place of $$ and so kills itself.
    QTest::newRow("missing program") << u"/nonexistent/program"_s << QStringList() << -1;
    QTest::newRow("killed") << u"/bin/sh"_s << QStringList { u"-c"_s, u"kill -9 $$"_s } << -1;
}

void tst_System::runAndWait()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QCOMPARE(System::runAndWait(program, arguments), exitCode);
}

void tst_System::argumentsNeverPassThroughAShell()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(u"marker"_s);
    // Were a shell to read this text, the semicolon or the $( ) part would run touch and create
    // the marker file.
    const QString hostile = u"x; touch "_s + marker + u" $(touch "_s + marker + u") `id` \"'"_s;
    // test(1) compares its two words: equal only when each arrived whole.
    QCOMPARE(System::runAndWait(u"/usr/bin/test"_s, { hostile, u"="_s, hostile }), 0);
    // The counter-check: unequal words give 1, so the 0 above really comes from a comparison.
    QCOMPARE(System::runAndWait(u"/usr/bin/test"_s, { hostile, u"="_s, u"x;"_s }), 1);
    QVERIFY(!QFile::exists(marker));
}

void tst_System::launchDetached()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"started"_s);
    QVERIFY(System::launchDetached(u"/usr/bin/touch"_s, { file }));
    // The detached program runs on its own after the call returns, so the file is polled for
    // instead of checked once.
    QTRY_VERIFY(QFile::exists(file));
    QVERIFY(!System::launchDetached(u"/nonexistent/program"_s));
}

void tst_System::localPathsAreNotNetwork()
{
    QTemporaryDir dir;
    QVERIFY(!System::isNetworkPath(dir.path()));
    // A path that does not exist yet must still get an answer, as must the relative and empty ones
    // below.
    QVERIFY(!System::isNetworkPath(dir.filePath(u"not/yet/made"_s)));
    QVERIFY(!System::isNetworkPath(u"relative/path"_s));
    QVERIFY(!System::isNetworkPath(QString()));
    QVERIFY(!System::isNetworkPath(u"/"_s));
}

void tst_System::networkFileSystems_data()
{
    QTest::addColumn<qint64>("magic");
    QTest::addColumn<QString>("mountType");
    QTest::addColumn<bool>("network");

    QTest::newRow("nfs") << qint64(0x6969) << u"nfs4"_s << true;
    QTest::newRow("cifs") << qint64(0xFF534D42) << u"cifs"_s << true;
    QTest::newRow("smb2") << qint64(0xFE534D42) << u"smb3"_s << true;
    QTest::newRow("smbfs") << qint64(0x517B) << u"smbfs"_s << true;
    // This row and the next share one number, so the type name has to decide: fuse.sshfs is a
    // network file system, fuse.bindfs is not.
    QTest::newRow("sshfs") << qint64(0x65735546) << u"fuse.sshfs"_s << true;
    QTest::newRow("local fuse") << qint64(0x65735546) << u"fuse.bindfs"_s << false;
    QTest::newRow("ext4") << qint64(0xEF53) << u"ext4"_s << false;
    QTest::newRow("tmpfs") << qint64(0x01021994) << u"tmpfs"_s << false;
    QTest::newRow("overlay") << qint64(0x794C7630) << u"overlay"_s << false;
}

void tst_System::networkFileSystems()
{
    QFETCH(qint64, magic);
    QFETCH(QString, mountType);
    QFETCH(bool, network);
    QCOMPARE(System::isNetworkFileSystem(magic, mountType), network);
}

QTEST_GUILESS_MAIN(tst_System)
#include "tst_system.moc"
