// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"
#include "scriptedattendant.h"
#include "support/errornumber.h"

#include "core/datasession.h"
#include "platform/error/spinologerror.h"
#include "shell/catalogserver.h"
#include "shell/clsspinolog.h"
#include "shell/modmain.h"
#include "shell/phraseglossaryserver.h"
#include "shell/shellsession.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the glossary and keeps the controls it is given, in order, so a test can see what
// the session passes on and when.
class RecordingGlossary : public PhraseGlossaryServer
{
public:
    QList<QWidget *> targets;
    int closed = 0;
    void SetTargetControl(QWidget *control) override { targets.append(control); }
    void CloseGlossary() override { ++closed; }
};

// A catalogue server whose binding fails until it is allowed to succeed.
class FlakyCatalog : public CatalogServer
{
public:
    bool fail = true;

protected:
    // Initialize reaches this hook, so the flag decides whether an initialisation throws or
    // completes.
    void prepareServer() override
    {
        if (fail)
            throw SpinologError(3043, u"Disk or network error."_s, u"catalog"_s);
    }
};

} // namespace

// The session takes two factories, one for the attendant and one for the catalogue. The tests pass
// failing, empty or scripted ones and look at what the session makes of them.
class tst_clsSpinolog : public QObject
{
    Q_OBJECT

private slots:
    void serversThatCannotBeMadeStayEmpty();
    void activeControlAndGlossary();
    void failedInitialisationIsNotReused();
    void catalogueRefreshReloadsTheLists();
    void desktopName();
    void exitWithNothingOpen();
};

void tst_clsSpinolog::serversThatCannotBeMadeStayEmpty()
{
    // One factory throws and the other returns null. Both must end as an empty server, without an
    // exception reaching the caller.
    clsSpinolog session(
        []() -> std::unique_ptr<AttendantServer> { throw SpinologError(429, u"x"_s); },
        [] { return std::unique_ptr<CatalogServer>(); });
    QVERIFY(!session.Attendant());
    QVERIFY(!session.CatalogDLL());
    QVERIFY(!session.PhraseGlossary());
    QVERIFY(!session.Working());
    session.setWorking(true);
    QVERIFY(session.Working());
}

void tst_clsSpinolog::activeControlAndGlossary()
{
    clsSpinolog session({}, {});
    QLineEdit first;
    QLineEdit second;
    // Without a glossary the control is only remembered.
    session.SetActiveControl(&first);
    QCOMPARE(session.activeControl(), &first);

    auto glossary = std::make_unique<RecordingGlossary>();
    // The plain pointer is taken before the move, because the session owns the glossary
    // afterwards.
    RecordingGlossary *attached = glossary.get();
    session.setPhraseGlossary(std::move(glossary));
    session.SetActiveControl(&second);
    session.SetActiveControl(nullptr); // the remembered one again
    // The first control is absent: it was set before the glossary was attached, and attaching does
    // not pass it on. The null call sends the second control once more.
    QCOMPARE(attached->targets, (QList<QWidget *> { &second, &second }));
    QCOMPARE(session.activeControl(), &second);

    QPointer<PhraseGlossaryServer> watched(attached);
    // The session lets go of the glossary at once but deletes it later, so the object outlives its
    // own signal.
    Q_EMIT attached->Terminate();
    QVERIFY(!session.PhraseGlossary());
    // No event loop runs here, so the deferred deletion has to be delivered by hand before the
    // watched pointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
}

void tst_clsSpinolog::failedInitialisationIsNotReused()
{
    FlakyCatalog catalog;
    // The error raised in the hook passes through Initialize with its number unchanged.
    QCOMPARE(errorNumberOf([&] { catalog.Initialize(nullptr, nullptr, u"Main"_s); }), 3043);
    QVERIFY(!catalog.isInitialized());
    catalog.fail = false;
    // The same object can be tried again after a failure.
    catalog.Initialize(nullptr, nullptr, u"Main"_s);
    QVERIFY(catalog.isInitialized());
    QCOMPARE(catalog.site(), u"Main"_s);
    // A later failure counts as not initialised again.
    catalog.fail = true;
    QVERIFY(errorNumberOf([&] { catalog.Initialize(nullptr, nullptr, u"Main"_s); }) != 0);
    QVERIFY(!catalog.isInitialized());
}

void tst_clsSpinolog::catalogueRefreshReloadsTheLists()
{
    CoreTestSession core(true);
    CORE_REQUIRE_SESSION(core);
    QVERIFY(OpenPublicData(true));
    DataSession &data = dataSession();
    QVERIFY(!data.gProviderRS.isOpen());
    clsSpinolog session({}, [] { return std::make_unique<CatalogServer>(); });
    // The lists are closed until the catalogue's signal opens them. The second signal below must
    // read them afresh, or the added row would not raise the count by one.
    Q_EMIT session.CatalogDLL()->RefreshData(QVariant());
    QVERIFY(data.gProviderRS.isOpen());
    QVERIFY(data.gAccountTypeRS.isOpen());
    const int providers = data.gProviderRS.recordCount();
    data.gPublicDB->execute(u"INSERT INTO \"tblProvider\" (\"ID\", \"Name\") VALUES (?, ?)"_s,
        { u"NEW"_s, u"Dr. New"_s });
    Q_EMIT session.CatalogDLL()->RefreshData(QVariant());
    data.gProviderRS.moveLast();
    QCOMPARE(data.gProviderRS.recordCount(), providers + 1);
}

void tst_clsSpinolog::desktopName()
{
    ScriptedAttendant::Script script;
    script.user = u"frontdesk"_s;
    // The attendant's user serves as the desktop name until one is set explicitly.
    clsSpinolog session([script] { return std::make_unique<ScriptedAttendant>(script); }, {});
    QCOMPARE(session.Desktop(), u"frontdesk"_s);
    session.setDesktop(u"Room 2"_s);
    QCOMPARE(session.Desktop(), u"Room 2"_s);
}

void tst_clsSpinolog::exitWithNothingOpen()
{
    // Leaving must work before any shell session exists, and with one that has neither a main
    // window nor a session object. It must not create either of them on the way.
    ExitApplication();
    ShellSession shell;
    ExitApplication();
    QVERIFY(!shell.mainWindow());
    QVERIFY(!shell.hasSpinolog());
}

QTEST_MAIN(tst_clsSpinolog)
#include "tst_clsspinolog.moc"
