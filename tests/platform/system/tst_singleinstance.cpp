// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/settings/settings.h"
#include "platform/system/singleinstance.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks that a SingleInstance guard knows whether another guard with the same key and settings
// folder is already held, inside one process and between processes. Before each test init() points
// the settings at a fresh temporary folder, so locks from different tests cannot meet. For the
// cross-process cases the test program starts itself again with one helper slot named on the
// command line and passes the settings folder and the expected answer in environment variables.
// The child reports back through its exit code or a line on standard output.
class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondInSameProcess();
    void keysAndSettingsFoldersAreApart();
    void secondInAnotherProcess();
    void crashedFirstDoesNotBlock();

    void childProbe();
    void childHold();

private:
    // The test object owns the returned process as its QObject parent, so callers do not delete
    // it.
    QProcess *startChild(const QString &function, const QString &expect = QString());

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Settings::setFolder(m_dir->path());
}

void tst_SingleInstance::cleanup()
{
    // The settings let go of the folder before m_dir deletes it, so they do not point at a removed
    // directory.
    Settings::setFolder(QString());
    m_dir.reset();
}

void tst_SingleInstance::secondInSameProcess()
{
    // Held by pointer so that reset() can end this guard halfway through the test.
    auto first = std::make_unique<SingleInstance>();
    QVERIFY(first->isFirst());
    QVERIFY(QFileInfo::exists(first->lockFilePath()));
    {
        SingleInstance second;
        QVERIFY2(!second.isFirst(), "a second guard of the same key must know it is second");
    }
    // The second one's end does not release the first one's hold.
    QVERIFY(!SingleInstance().isFirst());

    first.reset();
    SingleInstance again;
    QVERIFY2(again.isFirst(), "the key is free again once the first guard is gone");
}

void tst_SingleInstance::keysAndSettingsFoldersAreApart()
{
    SingleInstance program;
    QVERIFY(program.isFirst());
    QVERIFY(SingleInstance(u"Other"_s).isFirst());

    QTemporaryDir otherSetup;
    Settings::setFolder(otherSetup.path());
    SingleInstance inOtherSetup;
    QVERIFY2(inOtherSetup.isFirst(), "another settings folder is another set-up");
    // `program` was made before the folder changed and must still report its old path.
    QVERIFY(inOtherSetup.lockFilePath() != program.lockFilePath());
}

QProcess *tst_SingleInstance::startChild(const QString &function, const QString &expect)
{
    auto *child = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The helpers take an empty variable for an ordinary run and skip, so a missing expectation is
    // sent as "hold".
    env.insert(u"SPINOLOG_INSTANCE_CHILD"_s, expect.isEmpty() ? u"hold"_s : expect);
    env.insert(u"SPINOLOG_CONFIG_DIR"_s, m_dir->path());
    child->setProcessEnvironment(env);
    // QtTest runs just the function named here, and its exit code is 0 when nothing failed.
    child->start(QCoreApplication::applicationFilePath(), { function });
    return child;
}

void tst_SingleInstance::secondInAnotherProcess()
{
    auto first = std::make_unique<SingleInstance>();
    QVERIFY(first->isFirst());

    QProcess *probe = startChild(u"childProbe"_s, u"second"_s);
    QVERIFY(probe->waitForFinished(30000));
    QVERIFY2(probe->exitCode() == 0, probe->readAllStandardOutput().constData());

    // The lock has to be free before the next probe starts, because that child expects to be
    // first.
    first.reset();
    probe = startChild(u"childProbe"_s, u"first"_s);
    QVERIFY(probe->waitForFinished(30000));
    QVERIFY2(probe->exitCode() == 0, probe->readAllStandardOutput().constData());
}

void tst_SingleInstance::crashedFirstDoesNotBlock()
{
    QProcess *holder = startChild(u"childHold"_s);
    // A failing QVERIFY returns from the function at once; this still ends the child, which would
    // otherwise sleep on.
    const auto stopHolder = qScopeGuard([holder] {
        holder->kill();
        holder->waitForFinished();
    });
    QVERIFY(holder->waitForStarted());
    QByteArray output;
    // Each read empties the buffer, so the pieces are gathered until the word is complete. Seeing
    // it proves that the child holds the lock.
    QTRY_VERIFY2_WITH_TIMEOUT(
        (output += holder->readAllStandardOutput()).contains("holding"), output.constData(), 30000);
    QVERIFY(!SingleInstance().isFirst());

    holder->kill(); // no clean-up runs: the lock file stays behind
    QVERIFY(holder->waitForFinished());
    QVERIFY2(SingleInstance().isFirst(), "a lock left by an ended process must not block a start");
}

// Helpers run as child processes by the tests above; skipped in an ordinary run.
void tst_SingleInstance::childProbe()
{
    const QString expect = qEnvironmentVariable("SPINOLOG_INSTANCE_CHILD");
    if (expect.isEmpty())
        QSKIP("runs only as a child process");
    // init() has run in the child too and set a folder of the child's own; clearing it lets the
    // parent's folder apply.
    Settings::setFolder(QString()); // the folder comes from SPINOLOG_CONFIG_DIR
    SingleInstance guard;
    QCOMPARE(guard.isFirst() ? u"first"_s : u"second"_s, expect);
}

void tst_SingleInstance::childHold()
{
    if (qEnvironmentVariable("SPINOLOG_INSTANCE_CHILD") != u"hold"_s)
        QSKIP("runs only as a child process");
    Settings::setFolder(QString()); // the folder comes from SPINOLOG_CONFIG_DIR
    SingleInstance guard;
    QVERIFY(guard.isFirst());
    fputs("holding\n", stdout);
    // Output to a pipe is buffered, so without the flush the parent could wait out its 30 seconds.
    fflush(stdout);
    QTest::qSleep(60000); // until killed
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
