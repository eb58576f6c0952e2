// SPDX-License-Identifier: GPL-2.0-or-later
// The shell on the patient session: opening a demo patient from the front
// desk, the patient panel and the File menu following it, the limit of three
// patients, the note window kept in the open-patient record, closing all.
#include "shelltestsession.h"

#include "core/openpatienttable.h"
#include "patient/clspatient.h"
#include "patient/patientpanel.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frmfrontdesk.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "support/scriptedmsgbox.h"

#include "controls/editedrecord.h"
#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include <QAction>
#include <QCheckBox>

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A patient window with unsaved work that will not close: its record is
// changed as read, and its closing question is always answered Cancel.
class RefusingWindow : public PatientWindow
{
public:
    explicit RefusingWindow(PatientWindowKind kind)
        : PatientWindow(std::move(kind))
    {
        record().setCloseQuestion([] { return int(MsgBoxAnswer::Cancel); });
    }

protected:
    void showRecord() override { record().markShownModified(); }
};

// What a window with unsaved work did when it was asked to close.
struct SaveOutcome
{
    bool fails = false;
    int written = 0;
};

// A patient window whose record is changed as read; its save writes, or
// fails as the outcome says.
class UnsavedWindow : public PatientWindow
{
public:
    UnsavedWindow(PatientWindowKind kind, SaveOutcome &outcome)
        : PatientWindow(std::move(kind))
        , m_outcome(outcome)
    { }

protected:
    void showRecord() override { record().markShownModified(); }
    void writeRecord() override
    {
        if (m_outcome.fails)
            throw SpinologError(3260, u"Could not update; currently locked."_s);
        ++m_outcome.written;
    }

private:
    SaveOutcome &m_outcome;
};

// The close box of a window, as the user's click or Alt+F4 sends it.
void closeByHand(QWidget *window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

} // namespace

class tst_PatientWiring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void openFromFrontDeskFollowsPanelAndMenus();
    void refusingWindowKeepsProgramRunning();
    void closingByHandAsksForUnsavedWork_data();
    void closingByHandAsksForUnsavedWork();

private:
    // Finds the chart on the front desk's find page and chooses File, Open Patient.
    bool openThroughFrontDesk(const QString &chart);
    bool actionEnabled(const char *name) const;

    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
    frmFrontDesk *m_desk = nullptr;
};

void tst_PatientWiring::init()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
    QVERIFY(PatientSession::current());
    PatientSession::current()->setAlarmPlayer([](const QString &) {});
    QCOMPARE(&m_test->shell().openPatients(),
        static_cast<OpenPatientTable *>(PatientSession::current()));
    m_desk = m_main->findChild<frmFrontDesk *>(u"frmFrontDesk"_s);
    QVERIFY(m_desk);
    m_desk->findChild<QCheckBox *>(u"cAutoOpen"_s)->setChecked(false);
}

void tst_PatientWiring::cleanup()
{
    m_main = nullptr;
    m_desk = nullptr;
    m_test.reset();
}

bool tst_PatientWiring::openThroughFrontDesk(const QString &chart)
{
    m_main->ShowFrontDesk();
    auto *number = m_desk->findChild<QLineEdit *>(u"cChart"_s);
    UnboundGrid *grid = m_desk->grid("cFindPatient");
    if (!number || !grid)
        return false;
    number->setText(chart);
    m_desk->FindChart();
    if (grid->currentRow() < 0 || grid->cellText(0) != chart)
        return false;
    m_main->findChild<QAction *>(u"mnuFileOpenPatient"_s)->trigger();
    return true;
}

bool tst_PatientWiring::actionEnabled(const char *name) const
{
    QAction *action = m_main->findChild<QAction *>(QLatin1String(name));
    return action && action->isEnabled();
}

void tst_PatientWiring::openFromFrontDeskFollowsPanelAndMenus()
{
    PatientSession &session = *PatientSession::current();
    OpenPatientTable &table = m_test->shell().openPatients();
    QVERIFY(!actionEnabled("mnuFileClosePatient"));
    QVERIFY(actionEnabled("mnuFileExit"));

    QVERIFY(openThroughFrontDesk(u"2024-00001"_s));
    QCOMPARE(session.gOpenPatientCount(), qint16(1));
    QCOMPARE(table.gActivePatient(), 0);
    QCOMPARE(table.Chart(0), u"2024-00001"_s);
    QCOMPARE(table.FullName(0), session.gOpenPatients(0).Patient->FullName());
    PatientPanel *panel = m_desk->patientPanel();
    QVERIFY(panel);
    QCOMPARE(session.patientPanel(), panel);
    QCOMPARE(panel->cActivePatient()->title(), u"Ms. Lydia R. Ostrander 2024-00001"_s);
    QVERIFY(actionEnabled("mnuFileClosePatient"));
    QVERIFY(actionEnabled("mnuFileCloseAllPatient"));
    QVERIFY(!actionEnabled("mnuFileExit"));
    QVERIFY(actionEnabled("mnuFileNewPatient"));

    // The note window the dispatch opens is kept in the patient's record.
    ShowPatientForm(u"SOAPNotes"_s);
    QWidget *note = FindPatientWindow(u"2024-00001"_s, u"SOAPNotes"_s);
    QVERIFY(note);
    QCOMPARE(session.gOpenPatients(0).SOAPNotesWindow.data(), note);

    // Three patients at most: the fourth is refused with its message.
    QVERIFY(openThroughFrontDesk(u"2024-00002"_s));
    QVERIFY(openThroughFrontDesk(u"2024-00003"_s));
    QCOMPARE(session.gOpenPatientCount(), qint16(3));
    QVERIFY(!actionEnabled("mnuFileNewPatient"));
    QCOMPARE(panel->cActivePatient()->title().endsWith(u"2024-00003"_s), true);
    m_test->core().boxes().clear();
    QVERIFY(openThroughFrontDesk(u"2024-00005"_s));
    QCOMPARE(session.gOpenPatientCount(), qint16(3));
    QCOMPARE(m_test->core().boxes().prompts(),
        QStringList { u"You have three patients open. Please close\r\n"
                      "one or more patients before opening additional files."_s });

    // Activating the first patient's window makes it current again; the
    // desk, shown again, fills its panel for it once.
    BringWindowToFront(note);
    QCOMPARE(session.gActivePatient(), qint16(0));
    QSignalSpy panelFilled(panel->cAlert()->model(), &QAbstractItemModel::modelReset);
    m_main->ShowFrontDesk();
    ShellTestSession::settle();
    QVERIFY(panel->cActivePatient()->title().endsWith(u"2024-00001"_s));
    QCOMPARE(panelFilled.count(), 1);

    m_main->findChild<QAction *>(u"mnuFileCloseAllPatient"_s)->trigger();
    ShellTestSession::settle();
    QCOMPARE(session.gOpenPatientCount(), qint16(0));
    QCOMPARE(session.gActivePatient(), qint16(-1));
    QVERIFY(!FindPatientWindow(u"2024-00001"_s, u"SOAPNotes"_s));
    QVERIFY(!actionEnabled("mnuFileClosePatient"));
    QVERIFY(actionEnabled("mnuFileExit"));
}

void tst_PatientWiring::refusingWindowKeepsProgramRunning()
{
    PatientSession &session = *PatientSession::current();
    m_test->serveWindow(u"ROM"_s,
        [](const PatientWindowKind &kind) { return std::make_unique<RefusingWindow>(kind); });
    QVERIFY(openThroughFrontDesk(u"2024-00001"_s));
    ShowPatientForm(u"ROM"_s);
    QPointer<QWidget> window = FindPatientWindow(u"2024-00001"_s, u"ROM"_s);
    QVERIFY(window);

    // The shut-down stops at the patient that could not be closed.
    QVERIFY(!m_main->close());
    QVERIFY(m_test->mainWindow());
    QCOMPARE(session.gOpenPatientCount(), qint16(1));
    QVERIFY(window);

    delete window->parentWidget(); // its sub-window, and the window with it
    ShellTestSession::settle();
    QVERIFY(m_test->shell().openPatients().CloseAllPatients());
    QCOMPARE(session.gOpenPatientCount(), qint16(0));
}

void tst_PatientWiring::closingByHandAsksForUnsavedWork_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("programEnds");
    QTest::addColumn<int>("written");
    QTest::newRow("Yes saves and the program ends") << int(MsgBoxAnswer::Yes) << false << true << 1;
    QTest::newRow("No drops the edits and the program ends")
        << int(MsgBoxAnswer::No) << false << true << 0;
    QTest::newRow("Cancel keeps the program and the edits")
        << int(MsgBoxAnswer::Cancel) << false << false << 0;
    QTest::newRow("Yes whose save fails keeps the program and the edits")
        << int(MsgBoxAnswer::Yes) << true << false << 0;
}

// The main window's close box with a patient open closes the patient, whose
// window asks its own question about the unsaved work; only an answer that
// leaves nothing unsaved lets the program end.
void tst_PatientWiring::closingByHandAsksForUnsavedWork()
{
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, programEnds);
    QFETCH(int, written);
    PatientSession &session = *PatientSession::current();
    SaveOutcome outcome;
    outcome.fails = saveFails;
    m_test->serveWindow(u"ROM"_s, [&outcome](const PatientWindowKind &kind) {
        return std::make_unique<UnsavedWindow>(kind, outcome);
    });
    QVERIFY(openThroughFrontDesk(u"2024-00001"_s));
    ShowPatientForm(u"ROM"_s);
    QPointer<PatientWindow> window
        = qobject_cast<PatientWindow *>(FindPatientWindow(u"2024-00001"_s, u"ROM"_s));
    QVERIFY(window);
    QVERIFY(window->isDirty());
    QPointer<frmMDI> main = m_main;
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    boxes.answer(answer);
    closeByHand(main);
    ShellTestSession::settle();
    QVERIFY2(!boxes.prompts().isEmpty()
            && boxes.prompts().constFirst().startsWith(u"Would you like to save"_s),
        qPrintable(boxes.prompts().join(u" | "_s)));
    QCOMPARE(outcome.written, written);
    QCOMPARE(!main, programEnds);
    if (programEnds) {
        m_main = nullptr;
        m_desk = nullptr;
        return;
    }
    QCOMPARE(session.gOpenPatientCount(), qint16(1));
    QVERIFY(window);
    QVERIFY2(window->isDirty(), "the edits were kept");

    // The work given up, the program closes.
    window->record().setModified(false);
    closeByHand(main);
    ShellTestSession::settle();
    QVERIFY(!main);
    m_main = nullptr;
    m_desk = nullptr;
}

QTEST_MAIN(tst_PatientWiring)
#include "tst_patientwiring.moc"
