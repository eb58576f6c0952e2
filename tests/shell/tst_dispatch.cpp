// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/datasession.h"
#include "core/openpatienttable.h"
#include "patient/patientwindow.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "schedule/frontdeskaccess.h"
#include "shell/clspatientforms.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A patient window that logs the writes of its saves; a save fails while
// failing is set.
class SavingWindow : public PatientWindow
{
    Q_OBJECT

public:
    // The working flag is noted while the window is being made, because it is off again once the
    // patient has been opened. The shell is asked whether it has a session before that session is
    // used.
    SavingWindow(const PatientWindowKind &kind, QStringList *log)
        : PatientWindow(kind)
        , m_log(log)
    {
        const ShellSession *shell = ShellSession::current();
        workingWhenMade = shell->hasSpinolog() && ShellSession::current()->gSpinolog().Working();
    }

    bool workingWhenMade = false;
    bool failing = false;

protected:
    // A failing save throws before it logs, so the log holds the completed writes alone.
    void writeRecord() override
    {
        if (failing)
            throw SpinologError(ErrorNumber::LockedSave, u"Couldn't update; currently locked."_s);
        m_log->append(u"write "_s + tag());
    }

private:
    // Not owned: the list belongs to the test and must exist whenever a save writes to it.
    QStringList *m_log;
};

// Makes a factory whose windows share one log. The optional flag has to start as true and is
// combined with "and", so a single window made while the session was not working turns it false
// for good.
PatientWindowKind::Factory savingWindows(QStringList *log, bool *sawWorking = nullptr)
{
    return [log, sawWorking](const PatientWindowKind &kind) {
        auto window = std::make_unique<SavingWindow>(kind, log);
        if (sawWorking)
            *sawWorking = *sawWorking && window->workingWhenMade;
        return window;
    };
}

// Gives null when the window does not sit directly in a subwindow.
QMdiSubWindow *subOf(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

// The user's options of the windows opened with every patient.
struct OnTopCase
{
    // Window keys, each closed by a bar.
    QString autoOpen;
    // A single key, without a bar.
    QString onTop;
};

// The keys of the patient's loaded windows, first to last.
QStringList windowsOf(const QString &chart)
{
    // The chart is compared whole, so the windows of chart 123 are not counted for chart 12.
    QStringList keys;
    for (QWidget *window : LoadedWindows()) {
        if (WindowChart(window) == chart)
            keys.append(WindowKey(window));
    }
    return keys;
}

// Counts instead of searching, so that a second window with the same tag would be noticed.
int windowsTagged(const QString &tag)
{
    int count = 0;
    for (QWidget *window : LoadedWindows())
        count += WindowTag(window) == tag;
    return count;
}

} // namespace

// The declaration has to stand outside the unnamed namespace. Qt Test needs it to carry the type
// through a data column.
Q_DECLARE_METATYPE(OnTopCase)

class tst_Dispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sameKeyTwiceGivesOneWindow();
    void nothingOpensWithoutPatientOrKey();
    void twoPatientsTwoWindows();
    void minimisedAndRecordedWindows();
    void windowsBehindStayMaximised();
    void defaultWindows_data();
    void defaultWindows();
    void secondPatientIsCurrentWithItsWindowOnTop_data();
    void secondPatientIsCurrentWithItsWindowOnTop();
    void registeredWindowsAndSaveBeforeNote();
    void failedSaveStopsBeforeTheNote();
    void activationMakesThePatientCurrent();
    void activationAfterThePatientWasClosed();
    void resetSearchFields();
    void patientWindowList();
    void openPatientTable();

private:
    std::unique_ptr<ShellTestSession> m_test;
    // Owned by the session above and fetched again in each init.
    frmMDI *m_main = nullptr;
};

// Starts the shell afresh for each test, and skips the test when no session can be had.
void tst_Dispatch::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
}

void tst_Dispatch::cleanup()
{
    m_test.reset();
}

void tst_Dispatch::sameKeyTwiceGivesOneWindow()
{
    m_test->openPatients({ u"1001"_s });
    // Without a chart the window is opened for the current patient.
    ShowPatientForm(u"ROM"_s);
    QWidget *window = FindPatientWindow(u"1001"_s, u"ROM"_s);
    QVERIFY(window);
    QCOMPARE(window->objectName(), u"frmPatientROM"_s);
    // The tag is the chart followed directly by the key, here "1001" and "ROM".
    QCOMPARE(WindowTag(window), u"1001ROM"_s);
    QCOMPARE(window->windowTitle(), u"Range of Motion:  Patient 1001 1001"_s);
    QVERIFY(subOf(window)->isMaximized());
    // The frame and the main window show the title, as the window's list does.
    QCOMPARE(subOf(window)->windowTitle(), window->windowTitle());
    QCOMPARE(m_main->windowTitle(), u"Spinolog - [Range of Motion:  Patient 1001 1001]"_s);

    // Puts another window in front and then restores the first, so the next call has to find the
    // open window, raise it and maximise it again.
    ShowPatientForm(u"General"_s);
    QVERIFY(m_main->mdiArea()->activeSubWindow() != subOf(window));
    subOf(window)->showNormal();
    ShowPatientForm(u"ROM"_s);
    QCOMPARE(windowsTagged(u"1001ROM"_s), 1);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), subOf(window));
    QVERIFY(subOf(window)->isMaximized());
    QCOMPARE(window->windowTitle(), u"Range of Motion:  Patient 1001 1001"_s);

    // Two blanks of the designed caption stay.
    ShowPatientForm(u"OrthoNeuro"_s);
    QCOMPARE(FindPatientWindow(u"1001"_s, u"OrthoNeuro"_s)->windowTitle(),
        u"Orthopedic and  Neurological:  Patient 1001 1001"_s);
}

void tst_Dispatch::nothingOpensWithoutPatientOrKey()
{
    // Opening a patient through openPatients without its second argument adds no window, so this
    // count still holds for the second half.
    const int before = int(LoadedWindows().size());
    ShowPatientForm(u"ROM"_s);
    // Naming a chart does not open that patient; it must be open already.
    ShowPatientForm(u"ROM"_s, u"1001"_s);
    QCOMPARE(LoadedWindows().size(), before);

    m_test->openPatients({ u"1001"_s });
    ShowPatientForm(u"rom"_s); // keys are compared exactly
    ShowPatientForm(u"Nothing"_s);
    ShowPatientForm(u"ROM"_s, u"9999"_s); // not an open patient
    QCOMPARE(LoadedWindows().size(), before);
}

void tst_Dispatch::twoPatientsTwoWindows()
{
    // One chart is the beginning of the other, which would expose a search by the start of the
    // tag.
    m_test->openPatients({ u"12"_s, u"123"_s });
    ShowPatientForm(u"ROM"_s, u"12"_s);
    ShowPatientForm(u"ROM"_s, u"123"_s);
    QWidget *first = FindPatientWindow(u"12"_s, u"ROM"_s);
    QWidget *second = FindPatientWindow(u"123"_s, u"ROM"_s);
    QVERIFY(first && second && first != second);
    QCOMPARE(first->windowTitle(), u"Range of Motion:  Patient 12 12"_s);
    QCOMPARE(second->windowTitle(), u"Range of Motion:  Patient 123 123"_s);
    // The tag "123ROM" begins with "12", but it is not a window of chart 12.
    QVERIFY(!FindPatientWindow(u"12"_s, u"3ROM"_s));
}

void tst_Dispatch::minimisedAndRecordedWindows()
{
    m_test->openPatients({ u"1001"_s });
    QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
    // No chart means the current patient, and true asks for a minimised window.
    ShowPatientForm(u"Subjective"_s, std::nullopt, true);
    QWidget *window = FindPatientWindow(u"1001"_s, u"Subjective"_s);
    QVERIFY(window);
    QVERIFY(subOf(window)->isMinimized());
    QCOMPARE(subOf(window)->windowTitle(), window->windowTitle());
    // A window opened minimised must not take the front from the active one.
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), active);
    // An open window is brought to the front even when asked minimised.
    ShowPatientForm(u"Subjective"_s, std::nullopt, true);
    QVERIFY(subOf(window)->isMaximized());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), subOf(window));
}

void tst_Dispatch::windowsBehindStayMaximised()
{
    m_test->openPatients({ u"1001"_s });
    ShowPatientForm(u"ROM"_s);
    QMdiSubWindow *rom = subOf(FindPatientWindow(u"1001"_s, u"ROM"_s));
    QMdiArea *area = m_main->mdiArea();
    // Opening another window lays out nothing behind it again.
    int romResized = 0;
    struct ResizeCounter : QObject
    {
        // Points at the test's counter, which outlives the filter.
        int *count;
        explicit ResizeCounter(int *counted)
            : count(counted)
        { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Only resizes count; returning false lets the event go on to the window as usual.
            if (event->type() == QEvent::Resize)
                ++*count;
            return false;
        }
    } counter(&romResized);
    // Installed after the first window has its final size, so that only resizes caused by opening
    // the second are counted.
    rom->installEventFilter(&counter);
    ShowPatientForm(u"General"_s);
    QMdiSubWindow *general = subOf(FindPatientWindow(u"1001"_s, u"General"_s));
    QCOMPARE(area->activeSubWindow(), general);
    QVERIFY(general->isMaximized());
    QVERIFY(rom->isMaximized());
    QCOMPARE(romResized, 0);
    // The steps below resize this window on purpose and are not to be counted.
    rom->removeEventFilter(&counter);

    // A restored window activated in front of a maximised one is maximised,
    // as the user always sees it.
    rom->showNormal();
    area->setActiveSubWindow(general);
    QVERIFY(general->isMaximized());
    area->setActiveSubWindow(rom);
    QVERIFY(rom->isMaximized());

    // Restoring the window in front restores those behind it: only the one
    // in front is maximised.
    QVERIFY(general->isMaximized());
    rom->showNormal();
    QVERIFY(!rom->isMaximized());
    QVERIFY(!general->isMaximized());
    // With no maximised window in front, activating another one leaves it at its normal size.
    area->setActiveSubWindow(general);
    QVERIFY(!general->isMaximized());
}

void tst_Dispatch::defaultWindows_data()
{
    QTest::addColumn<QString>("autoOpen");
    QTest::addColumn<QString>("onTop");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("minimised");
    // "Subjective|ROM" has no bar after ROM, so only Subjective is taken from the list. Spinal is
    // opened in addition because it is the window on top.
    QTest::newRow("text after the last bar is not opened")
        << "Subjective|ROM"
        << "Spinal" << QStringList { "Subjective", "Spinal" } << QStringList { "Subjective" };
    QTest::newRow("two windows and the one on top among them")
        << "Subjective|ROM|"
        << "ROM" << QStringList { "Subjective", "ROM" } << QStringList { "Subjective" };
    // An empty list opens nothing, not even the window named for the top.
    QTest::newRow("nothing automatic: nothing on top") << ""
                                                       << "ROM" << QStringList() << QStringList();
}

void tst_Dispatch::defaultWindows()
{
    QFETCH(QString, autoOpen);
    QFETCH(QString, onTop);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, minimised);
    ShellSession &shell = m_test->shell();
    // The options have to be set before the patient is opened, since they decide which windows
    // come up.
    shell.gOptions->SetOption(clsSpinologOptions::AUTOOPEN, autoOpen);
    shell.gOptions->SetOption(clsSpinologOptions::DISPONTOP, onTop);
    QStringList log;
    // Starts as true and would stay so if no window were made, so it is only checked when some
    // were expected.
    bool sawWorking = true;
    for (const QString &key : { u"Subjective"_s, u"ROM"_s, u"Spinal"_s })
        m_test->serveWindow(key, savingWindows(&log, &sawWorking));
    // The second argument asks for the default windows as well.
    m_test->openPatients({ u"1001"_s }, true);

    QStringList keys;
    for (QWidget *window : LoadedWindows()) {
        if (WindowChart(window) == QLatin1String("1001")) {
            keys.append(WindowKey(window));
            // The windows behind are minimised; the one on top is not.
            QCOMPARE(subOf(window)->isMinimized(), minimised.contains(WindowKey(window)));
        }
    }
    // The order counts too: the automatic windows come first and an added top window last.
    QCOMPARE(keys, opened);
    if (!opened.isEmpty()) {
        QCOMPARE(WindowKey(m_main->mdiArea()->activeSubWindow()->widget()), onTop);
        QVERIFY2(sawWorking, "the session is working while the default windows open");
    }
    // The flag must be off again even when nothing was opened.
    QVERIFY(!shell.gSpinolog().Working());
}

void tst_Dispatch::secondPatientIsCurrentWithItsWindowOnTop_data()
{
    QTest::addColumn<OnTopCase>("options");
    QTest::newRow("the user's defaults: Subjective opened and on top")
        << OnTopCase { u"Subjective|"_s, u"Subjective"_s };
    // VAS is not opened automatically, so it comes in addition to Subjective.
    QTest::newRow("VAS on top") << OnTopCase { u"Subjective|"_s, u"VAS"_s };
    QTest::newRow("on top among two opened") << OnTopCase { u"Subjective|ROM|"_s, u"ROM"_s };
}

// Opening a second patient while a window of the first one is in front: the
// new patient is current, and its own on-top window is in front with the focus.
void tst_Dispatch::secondPatientIsCurrentWithItsWindowOnTop()
{
    QFETCH(OnTopCase, options);
    ShellSession &shell = m_test->shell();
    shell.gOptions->SetOption(clsSpinologOptions::AUTOOPEN, options.autoOpen);
    shell.gOptions->SetOption(clsSpinologOptions::DISPONTOP, options.onTop);
    // A focus widget exists only while the application has an active window, so the main window
    // must be shown and active before the focus can be checked.
    m_main->show();
    m_main->activateWindow();
    QApplication::setActiveWindow(m_main);
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    OpenPatientTable &patients = shell.openPatients();

    m_test->openPatients({ u"1001"_s }, true);
    QMdiSubWindow *first = subOf(FindPatientWindow(u"1001"_s, options.onTop));
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), first);
    // Kept for the comparison at the end: a window meant for the second patient but opened for the
    // first would show up there.
    const QStringList firstsWindows = windowsOf(u"1001"_s);

    m_test->openPatients({ u"1002"_s }, true);
    // Lets pending events finish before the front window and the focus are looked at.
    ShellTestSession::settle();
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1002"_s);
    QWidget *front = m_main->mdiArea()->activeSubWindow()->widget();
    QCOMPARE(WindowChart(front), u"1002"_s);
    QCOMPARE(WindowKey(front), options.onTop);
    QVERIFY(subOf(front)->isMaximized());
    QWidget *focus = QApplication::focusWidget();
    // The focus may lie on the window itself or on a field within it. The message names the widget
    // that had it instead.
    QVERIFY2(focus == front || front->isAncestorOf(focus),
        focus ? qPrintable(focus->objectName()) : "no focus");
    // Nothing was opened for the first patient meanwhile.
    QCOMPARE(windowsOf(u"1001"_s), firstsWindows);
}

void tst_Dispatch::registeredWindowsAndSaveBeforeNote()
{
    QStringList log;
    for (const QString &key : { u"Diagnosis"_s, u"SOAPNotes"_s, u"ROM"_s })
        m_test->serveWindow(key, savingWindows(&log));
    // Chart 12 is the beginning of 123, so closing by a partial match would also take the second
    // patient's windows.
    m_test->openPatients({ u"12"_s, u"123"_s });
    for (const QString &chart : { u"12"_s, u"123"_s }) {
        for (const QString &key : { u"Diagnosis"_s, u"SOAPNotes"_s, u"ROM"_s })
            ShowPatientForm(key, chart);
    }
    PatientWindow *diagnosis = FindPatientWindow(u"12"_s, u"Diagnosis"_s);
    // The cast shows that the served factory made this window and not the built-in one.
    QVERIFY(qobject_cast<SavingWindow *>(diagnosis));
    QCOMPARE(diagnosis->windowTitle(), u"Diagnosis:  Patient 12 12"_s);
    // Edited windows are written; clean ones are closed without a write.
    diagnosis->markModified();
    // The note is changed as well, yet it must be neither written nor closed: it is the window the
    // others make way for.
    FindPatientWindow(u"12"_s, u"SOAPNotes"_s)->markModified();

    QVERIFY(SaveAndCloseOtherPatientForms(u"12"_s));
    ShellTestSession::settle();
    // One write only: the range-of-motion window was clean and closed without saving, and the note
    // was left alone.
    QCOMPARE(log, QStringList { "write 12Diagnosis" });
    QVERIFY(m_test->core().boxes().shown().isEmpty());
    QVERIFY(!FindPatientWindow(u"12"_s, u"Diagnosis"_s));
    QVERIFY(!FindPatientWindow(u"12"_s, u"ROM"_s));
    QVERIFY(FindPatientWindow(u"12"_s, u"SOAPNotes"_s));
    for (const QString &key : { u"Diagnosis"_s, u"SOAPNotes"_s, u"ROM"_s })
        QVERIFY2(FindPatientWindow(u"123"_s, key), qPrintable(key));
}

void tst_Dispatch::failedSaveStopsBeforeTheNote()
{
    QStringList log;
    for (const QString &key : { u"ROM"_s, u"Diagnosis"_s })
        m_test->serveWindow(key, savingWindows(&log));
    m_test->openPatients({ u"12"_s });
    ShowPatientForm(u"ROM"_s);
    ShowPatientForm(u"Diagnosis"_s);
    // These pointers turn null when a window is deleted, so the test can ask afterwards which one
    // survived.
    QPointer<SavingWindow> rom = qobject_cast<SavingWindow *>(FindPatientWindow(u"12"_s, u"ROM"_s));
    QPointer<SavingWindow> diagnosis
        = qobject_cast<SavingWindow *>(FindPatientWindow(u"12"_s, u"Diagnosis"_s));
    QVERIFY(rom && diagnosis);
    rom->markModified();
    rom->failing = true;
    diagnosis->markModified();

    // The last opened goes first: the diagnosis window is saved and closed,
    // the range-of-motion window's save fails and it stays, still dirty.
    QVERIFY(!SaveAndCloseOtherPatientForms(u"12"_s));
    ShellTestSession::settle();
    QCOMPARE(log, QStringList { "write 12Diagnosis" });
    QVERIFY(!diagnosis);
    QVERIFY(rom && rom->isDirty());
    // The window whose save failed is brought to the front.
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), subOf(rom));

    // Closing it asks the question again.
    m_test->core().boxes().clear();
    // "No" closes the window without saving, so it goes even though its save would still fail.
    m_test->core().boxes().answer(MsgBoxAnswer::No);
    QVERIFY(rom->closeWindow());
    QCOMPARE(m_test->core().boxes().prompts(),
        QStringList {
            u"Would you like to save your changes to Range of Motion:  Patient 12 12?"_s });
}

void tst_Dispatch::activationMakesThePatientCurrent()
{
    OpenPatientTable &patients = m_test->shell().openPatients();
    m_test->openPatients({ u"1001"_s, u"1002"_s });
    // The patient opened last is the current one.
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1002"_s);
    // Showing a window of another patient activates it, and that activation switches the current
    // patient.
    ShowPatientForm(u"ROM"_s, u"1001"_s);
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1001"_s);
    // Closing the current patient closes its windows only.
    ShowPatientForm(u"ROM"_s, u"1002"_s);
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1002"_s);
    // Closes the current patient, 1002 at this point. The windows of 1001 must remain.
    patients.ClosePatient();
    ShellTestSession::settle();
    QVERIFY(!FindPatientWindow(u"1002"_s, u"ROM"_s));
    QVERIFY(FindPatientWindow(u"1001"_s, u"ROM"_s));
}

void tst_Dispatch::activationAfterThePatientWasClosed()
{
    OpenPatientTable &patients = m_test->shell().openPatients();
    m_test->openPatients({ u"1001"_s });
    ShowPatientForm(u"ROM"_s);
    ShowPatientForm(u"Spinal"_s);
    PatientWindow *rom = FindPatientWindow(u"1001"_s, u"ROM"_s);
    // The first patient opened has index 0.
    QCOMPARE(rom->patientIndex(), 0);
    // The patient goes while its windows stay.
    patients.resetTable();
    // The other window is in front, so this is a real change of activation. The window must then
    // find that its patient is gone and give up the old index 0 for -1.
    m_main->mdiArea()->setActiveSubWindow(subOf(rom));
    QCOMPARE(patients.gActivePatient(), -1);
    QCOMPARE(rom->patientIndex(), -1);
}

void tst_Dispatch::resetSearchFields()
{
    QWidget *desk = m_main->frontDesk()->window();
    auto *status = desk->findChild<QComboBox *>(u"cStatus"_s);
    auto *name = desk->findChild<QLineEdit *>(u"cName"_s);
    auto *chart = desk->findChild<QLineEdit *>(u"cChart"_s);
    // All three fields start with values that differ from the expected ones, so each must really
    // be reset.
    status->setCurrentText(u"Inactive"_s);
    name->setText(u"Smi"_s);
    chart->setText(u"2024"_s);
    m_test->shell().gOptions->SetOption(clsSpinologOptions::STATUS, u"PRN"_s);
    ResetSearchFields();
    // The status goes back to the user's stored option, not to a fixed entry.
    QCOMPARE(status->currentText(), u"PRN"_s);
    QVERIFY(name->text().isEmpty());
    QVERIFY(chart->text().isEmpty());
}

void tst_Dispatch::patientWindowList()
{
    const clsPatientForms &forms = *m_test->shell().gPatientForms;
    QCOMPARE(forms.count(), 22);
    // The numbers run from 1 to 22; 0 and 23 lie outside and give an empty name.
    QCOMPARE(forms.GetFormName(1), u"General"_s);
    QCOMPARE(forms.GetFormName(0), QString());
    QCOMPARE(forms.GetFormName(23), QString());
    QCOMPARE(forms.GetFormCaption(u"OrthoNeuro"_s), u"Orthopedic and  Neurological"_s);
    QCOMPARE(forms.GetFormCaption(u"orthoneuro"_s), QString());
    QListWidget list;
    // An old entry shows that the list is cleared before it is filled: 22 items remain, not 23.
    list.addItem(u"stale"_s);
    forms.ListAvailForms(&list);
    QCOMPARE(list.count(), 22);
    QCOMPARE(list.item(0)->text(), u"General"_s);
    // Each item carries its form number, which counts from 1, so row 21 holds 22.
    QCOMPARE(list.item(21)->data(Qt::UserRole).toInt(), 22);

    Db::Database &verbiage = *dataSession().gVerbiageDB;
    // Inactive forms are left out whether the flag is 0 or NULL, so two of the 22 disappear. A
    // form without a caption or group stays in the list with substitute values.
    verbiage.execute(
        u"UPDATE \"tblFormsList\" SET \"Active\" = 0 WHERE \"Name\" = ?"_s, { u"Memo"_s });
    verbiage.execute(
        u"UPDATE \"tblFormsList\" SET \"Active\" = NULL WHERE \"Name\" = ?"_s, { u"ADL"_s });
    verbiage.execute(
        u"UPDATE \"tblFormsList\" SET \"Caption\" = NULL, \"Group\" = NULL WHERE \"Name\" = ?"_s,
        { u"WorkComp"_s });
    // The list is read when the object is made, so a new one is needed to see the changed table.
    const clsPatientForms changed;
    QCOMPARE(changed.count(), 20);
    QCOMPARE(changed.GetFormCaption(u"Memo"_s), QString());
    QCOMPARE(changed.GetFormCaption(u"WorkComp"_s), u"<No Caption>"_s);
    for (const clsPatientForm &form : changed.forms()) {
        if (form.Name == QLatin1String("WorkComp"))
            QCOMPARE(form.Group, qint16(999));
    }

    verbiage.execute(u"DELETE FROM \"tblFormsList\""_s);
    m_test->core().boxes().clear();
    const clsPatientForms none;
    QCOMPARE(none.count(), 0);
    QCOMPARE(m_test->core().shownBoxes(),
        QStringList { "Spinolog|There are not any patient windows defined.  Please contact "
                      "customer service ASAP." });
}

void tst_Dispatch::openPatientTable()
{
    OpenPatientTable &patients = m_test->shell().openPatients();
    // Three is the limit, so the table is full for the attempts that follow.
    m_test->openPatients({ u"1001"_s, u"1002"_s, u"1003"_s });
    QCOMPARE(patients.gOpenPatientCount(), 3);
    // Opening an open patient makes it current; a fourth is refused.
    QVERIFY(patients.OpenPatientByChart(u"1001"_s, false));
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1001"_s);
    // The refusal leaves the three open patients as they are and shows one message.
    QVERIFY(!patients.OpenPatientByChart(u"1004"_s, false));
    QCOMPARE(patients.gOpenPatientCount(), 3);
    QCOMPARE(m_test->core().shownBoxes().size(), 1);
    QVERIFY(m_test->core().shownBoxes().constFirst().startsWith(
        QLatin1String("Spinolog|You have three patients open.")));
    // A chart beginning with two asterisks gets the message for new patients, not the one about
    // three open patients.
    QVERIFY(!patients.OpenPatientByChart(u"**5550100"_s, false));
    QCOMPARE(m_test->core().shownBoxes().constLast(),
        u"Spinolog|The appointment you've selected is for a new patient."_s);
    // "100" begins all three charts but equals none, so it is not found.
    QVERIFY(patients.FindOpenPatient(u"100"_s) == -1);
    // The index follows the order of opening from 0. Making 1001 current did not move 1002 from
    // its place.
    QCOMPARE(patients.FindOpenPatient(u"1002"_s), 1);
}

QTEST_MAIN(tst_Dispatch)
#include "tst_dispatch.moc"
