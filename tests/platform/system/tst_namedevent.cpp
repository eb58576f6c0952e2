// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/settings/settings.h"
#include "platform/system/namedevent.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks that a named event reaches its listener once per signal, within one process and from a
// second one, and that it stays within one settings folder. Each test function runs between init()
// and cleanup(), which give it a temporary settings folder of its own, so the same event name can
// be reused without tests hearing each other. Listeners are watched through a QSignalSpy while the
// QTRY macros and qWait() keep the event loop running. The cross-process test starts this same
// executable again with one test function selected.
class tst_NamedEvent : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listenerReceivesEachSignal();
    void signalWithoutListenerIsQuiet();
    void oneListenerAtATime();
    void signalFromAnotherProcess();
    void otherSettingsFolderDoesNotHear();

    void childSignal();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_NamedEvent::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Settings::setFolder(m_dir->path());
}

void tst_NamedEvent::cleanup()
{
    // Settings lets go of the folder before the directory is deleted, so it does not go on naming
    // a removed path.
    Settings::setFolder(QString());
    m_dir.reset();
}

void tst_NamedEvent::listenerReceivesEachSignal()
{
    NamedEvent listener(u"Spinolog_QZChange"_s);
    QVERIFY(listener.listen());
    QVERIFY(listener.isListening());
    QSignalSpy spy(&listener, &NamedEvent::signalled);

    NamedEvent::signal(u"Spinolog_QZChange"_s);
    QTRY_COMPARE(spy.count(), 1);

    NamedEvent sender(u"Spinolog_QZChange"_s);
    sender.signal();
    sender.signal();
    // One signal counted above plus two sent back to back makes 3: signals in quick succession
    // must not be merged into one.
    QTRY_COMPARE(spy.count(), 3);

    // Another name is another event.
    NamedEvent::signal(u"Spinolog_Other"_s);
    // An absence cannot be polled for, so a wrong delivery gets a fixed 100 ms to show up before
    // the count is compared.
    QTest::qWait(100);
    QCOMPARE(spy.count(), 3);
}

void tst_NamedEvent::signalWithoutListenerIsQuiet()
{
    QElapsedTimer timer;
    timer.start();
    NamedEvent::signal(u"Spinolog_QZChange"_s); // nobody has ever listened

    // A listener that has stopped leaves nothing to connect to.
    {
        NamedEvent listener(u"Spinolog_QZChange"_s);
        QVERIFY(listener.listen());
    }
    NamedEvent::signal(u"Spinolog_QZChange"_s);
    QVERIFY2(timer.elapsed() < 1000, "signalling must not wait for a listener");
}

void tst_NamedEvent::oneListenerAtATime()
{
    auto first = std::make_unique<NamedEvent>(u"Spinolog_QZChange"_s);
    QVERIFY(first->listen());
    NamedEvent second(u"Spinolog_QZChange"_s);
    QVERIFY2(!second.listen(), "a second listener must not take the event from the first");

    // Destroying the first listener frees the name, and the object whose listen() failed can then
    // try again.
    first.reset();
    QVERIFY(second.listen());
    QSignalSpy spy(&second, &NamedEvent::signalled);
    NamedEvent::signal(u"Spinolog_QZChange"_s);
    QTRY_COMPARE(spy.count(), 1);
}

void tst_NamedEvent::signalFromAnotherProcess()
{
    NamedEvent listener(u"Spinolog_QZChange"_s);
    QVERIFY(listener.listen());
    QSignalSpy spy(&listener, &NamedEvent::signalled);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"SPINOLOG_EVENT_CHILD"_s, u"Spinolog_QZChange"_s);
    // The child must use the parent's temporary folder, as the event is heard only within the same
    // settings folder.
    env.insert(u"SPINOLOG_CONFIG_DIR"_s, m_dir->path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), { u"childSignal"_s });
    QVERIFY(child.waitForStarted());
    // The wait runs the parent's event loop, and the long limit leaves time for a whole process to
    // start.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(child.state(), QProcess::NotRunning, 30000);
    QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
}

void tst_NamedEvent::otherSettingsFolderDoesNotHear()
{
    NamedEvent listener(u"Spinolog_QZChange"_s);
    QVERIFY(listener.listen());
    QSignalSpy spy(&listener, &NamedEvent::signalled);

    QTemporaryDir otherSetup;
    // The folder changes only after listen(), so the listener stays with the first folder while
    // the signal goes out under the second.
    Settings::setFolder(otherSetup.path());
    NamedEvent::signal(u"Spinolog_QZChange"_s);
    QTest::qWait(100);
    QCOMPARE(spy.count(), 0);
}

// Run as a child process by signalFromAnotherProcess; skipped in an ordinary run.
void tst_NamedEvent::childSignal()
{
    const QString name = qEnvironmentVariable("SPINOLOG_EVENT_CHILD");
    if (name.isEmpty())
        QSKIP("runs only as a child process");
    // init() has run in the child too and set a fresh temporary folder; without this reset the
    // signal would miss the parent's listener.
    Settings::setFolder(QString()); // the folder comes from SPINOLOG_CONFIG_DIR
    NamedEvent::signal(name);
}

QTEST_GUILESS_MAIN(tst_NamedEvent)
#include "tst_namedevent.moc"
