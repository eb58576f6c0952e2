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

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

// A patient window that logs the writes of its saves; a save fails while
// failing is set.
class SavingWindow : public PatientWindow
{
    Q_OBJECT

public:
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
    void writeRecord() override
    {
        if (failing)
            throw SpinologError(
                ErrorNumber::LockedSave, QStringLiteral("Couldn't update; currently locked."));
        m_log->append(QStringLiteral("write ") + tag());
    }

private:
    QStringList *m_log;
};

PatientWindowKind::Factory savingWindows(QStringList *log, bool *sawWorking = nullptr)
{
    return [log, sawWorking](const PatientWindowKind &kind) {
        auto window = std::make_unique<SavingWindow>(kind, log);
        if (sawWorking)
            *sawWorking = *sawWorking && window->workingWhenMade;
        return window;
    };
}

QMdiSubWindow *subOf(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

int windowsTagged(const QString &tag)
{
    int count = 0;
    for (QWidget *window : LoadedWindows())
        count += WindowTag(window) == tag;
    return count;
}

} // namespace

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
    void defaultWindows_data();
    void defaultWindows();
    void registeredWindowsAndSaveBeforeNote();
    void failedSaveStopsBeforeTheNote();
    void activationMakesThePatientCurrent();
    void activationAfterThePatientWasClosed();
    void resetSearchFields();
    void patientWindowList();
    void openPatientTable();

private:
    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
};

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
    m_test->openPatients({ QStringLiteral("1001") });
    ShowPatientForm(QStringLiteral("ROM"));
    QWidget *window = FindPatientWindow(QStringLiteral("1001"), QStringLiteral("ROM"));
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("frmPatientROM"));
    QCOMPARE(WindowTag(window), QStringLiteral("1001ROM"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Range of Motion:  Patient 1001 1001"));
    QVERIFY(subOf(window)->isMaximized());

    ShowPatientForm(QStringLiteral("General"));
    QVERIFY(m_main->mdiArea()->activeSubWindow() != subOf(window));
    subOf(window)->showNormal();
    ShowPatientForm(QStringLiteral("ROM"));
    QCOMPARE(windowsTagged(QStringLiteral("1001ROM")), 1);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), subOf(window));
    QVERIFY(subOf(window)->isMaximized());
    QCOMPARE(window->windowTitle(), QStringLiteral("Range of Motion:  Patient 1001 1001"));

    // Two blanks of the designed caption stay.
    ShowPatientForm(QStringLiteral("OrthoNeuro"));
    QCOMPARE(FindPatientWindow(QStringLiteral("1001"), QStringLiteral("OrthoNeuro"))->windowTitle(),
        QStringLiteral("Orthopedic and  Neurological:  Patient 1001 1001"));
}

void tst_Dispatch::nothingOpensWithoutPatientOrKey()
{
    const int before = int(LoadedWindows().size());
    ShowPatientForm(QStringLiteral("ROM"));
    ShowPatientForm(QStringLiteral("ROM"), QStringLiteral("1001"));
    QCOMPARE(LoadedWindows().size(), before);

    m_test->openPatients({ QStringLiteral("1001") });
    ShowPatientForm(QStringLiteral("rom")); // keys are compared exactly
    ShowPatientForm(QStringLiteral("Nothing"));
    ShowPatientForm(QStringLiteral("ROM"), QStringLiteral("9999")); // not an open patient
    QCOMPARE(LoadedWindows().size(), before);
}

void tst_Dispatch::twoPatientsTwoWindows()
{
    m_test->openPatients({ QStringLiteral("12"), QStringLiteral("123") });
    ShowPatientForm(QStringLiteral("ROM"), QStringLiteral("12"));
    ShowPatientForm(QStringLiteral("ROM"), QStringLiteral("123"));
    QWidget *first = FindPatientWindow(QStringLiteral("12"), QStringLiteral("ROM"));
    QWidget *second = FindPatientWindow(QStringLiteral("123"), QStringLiteral("ROM"));
    QVERIFY(first && second && first != second);
    QCOMPARE(first->windowTitle(), QStringLiteral("Range of Motion:  Patient 12 12"));
    QCOMPARE(second->windowTitle(), QStringLiteral("Range of Motion:  Patient 123 123"));
    // The tag "123ROM" begins with "12", but it is not a window of chart 12.
    QVERIFY(!FindPatientWindow(QStringLiteral("12"), QStringLiteral("3ROM")));
}

void tst_Dispatch::minimisedAndRecordedWindows()
{
    m_test->openPatients({ QStringLiteral("1001") });
    QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
    ShowPatientForm(QStringLiteral("Subjective"), std::nullopt, true);
    QWidget *window = FindPatientWindow(QStringLiteral("1001"), QStringLiteral("Subjective"));
    QVERIFY(window);
    QVERIFY(subOf(window)->isMinimized());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), active);
    // An open window is brought to the front even when asked minimised.
    ShowPatientForm(QStringLiteral("Subjective"), std::nullopt, true);
    QVERIFY(subOf(window)->isMaximized());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), subOf(window));
}

void tst_Dispatch::defaultWindows_data()
{
    QTest::addColumn<QString>("autoOpen");
    QTest::addColumn<QString>("onTop");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("minimised");
    QTest::newRow("text after the last bar is not opened")
        << "Subjective|ROM"
        << "Spinal" << QStringList { "Subjective", "Spinal" } << QStringList { "Subjective" };
    QTest::newRow("two windows and the one on top among them")
        << "Subjective|ROM|"
        << "ROM" << QStringList { "Subjective", "ROM" } << QStringList { "Subjective" };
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
    shell.gOptions->SetOption(clsSpinologOptions::AUTOOPEN, autoOpen);
    shell.gOptions->SetOption(clsSpinologOptions::DISPONTOP, onTop);
    QStringList log;
    bool sawWorking = true;
    for (const QString &key :
        { QStringLiteral("Subjective"), QStringLiteral("ROM"), QStringLiteral("Spinal") })
        m_test->serveWindow(key, savingWindows(&log, &sawWorking));
    m_test->openPatients({ QStringLiteral("1001") }, true);

    QStringList keys;
    for (QWidget *window : LoadedWindows()) {
        if (WindowChart(window) == QLatin1String("1001")) {
            keys.append(WindowKey(window));
            QCOMPARE(subOf(window)->isMinimized(), minimised.contains(WindowKey(window)));
        }
    }
    QCOMPARE(keys, opened);
    if (!opened.isEmpty()) {
        QCOMPARE(WindowKey(m_main->mdiArea()->activeSubWindow()->widget()), onTop);
        QVERIFY2(sawWorking, "the session is working while the default windows open");
    }
    QVERIFY(!shell.gSpinolog().Working());
}

void tst_Dispatch::registeredWindowsAndSaveBeforeNote()
{
    QStringList log;
    for (const QString &key :
        { QStringLiteral("Diagnosis"), QStringLiteral("SOAPNotes"), QStringLiteral("ROM") })
        m_test->serveWindow(key, savingWindows(&log));
    m_test->openPatients({ QStringLiteral("12"), QStringLiteral("123") });
    for (const QString &chart : { QStringLiteral("12"), QStringLiteral("123") }) {
        for (const QString &key :
            { QStringLiteral("Diagnosis"), QStringLiteral("SOAPNotes"), QStringLiteral("ROM") })
            ShowPatientForm(key, chart);
    }
    PatientWindow *diagnosis = FindPatientWindow(QStringLiteral("12"), QStringLiteral("Diagnosis"));
    QVERIFY(qobject_cast<SavingWindow *>(diagnosis));
    QCOMPARE(diagnosis->windowTitle(), QStringLiteral("Diagnosis:  Patient 12 12"));
    // Edited windows are written; clean ones are closed without a write.
    diagnosis->markModified();
    FindPatientWindow(QStringLiteral("12"), QStringLiteral("SOAPNotes"))->markModified();

    QVERIFY(SaveAndCloseOtherPatientForms(QStringLiteral("12")));
    ShellTestSession::settle();
    QCOMPARE(log, QStringList { "write 12Diagnosis" });
    QVERIFY(m_test->core().boxes().shown().isEmpty());
    QVERIFY(!FindPatientWindow(QStringLiteral("12"), QStringLiteral("Diagnosis")));
    QVERIFY(!FindPatientWindow(QStringLiteral("12"), QStringLiteral("ROM")));
    QVERIFY(FindPatientWindow(QStringLiteral("12"), QStringLiteral("SOAPNotes")));
    for (const QString &key :
        { QStringLiteral("Diagnosis"), QStringLiteral("SOAPNotes"), QStringLiteral("ROM") })
        QVERIFY2(FindPatientWindow(QStringLiteral("123"), key), qPrintable(key));
}

void tst_Dispatch::failedSaveStopsBeforeTheNote()
{
    QStringList log;
    for (const QString &key : { QStringLiteral("ROM"), QStringLiteral("Diagnosis") })
        m_test->serveWindow(key, savingWindows(&log));
    m_test->openPatients({ QStringLiteral("12") });
    ShowPatientForm(QStringLiteral("ROM"));
    ShowPatientForm(QStringLiteral("Diagnosis"));
    QPointer<SavingWindow> rom = qobject_cast<SavingWindow *>(
        FindPatientWindow(QStringLiteral("12"), QStringLiteral("ROM")));
    QPointer<SavingWindow> diagnosis = qobject_cast<SavingWindow *>(
        FindPatientWindow(QStringLiteral("12"), QStringLiteral("Diagnosis")));
    QVERIFY(rom && diagnosis);
    rom->markModified();
    rom->failing = true;
    diagnosis->markModified();

    // The last opened goes first: the diagnosis window is saved and closed,
    // the range-of-motion window's save fails and it stays, still dirty.
    QVERIFY(!SaveAndCloseOtherPatientForms(QStringLiteral("12")));
    ShellTestSession::settle();
    QCOMPARE(log, QStringList { "write 12Diagnosis" });
    QVERIFY(!diagnosis);
    QVERIFY(rom && rom->isDirty());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), subOf(rom));

    // Closing it asks the question again.
    m_test->core().boxes().clear();
    m_test->core().boxes().answer(MsgBoxAnswer::No);
    QVERIFY(rom->closeWindow());
    QCOMPARE(m_test->core().boxes().prompts(),
        QStringList { QStringLiteral(
            "Would you like to save your changes to Range of Motion:  Patient 12 12?") });
}

void tst_Dispatch::activationMakesThePatientCurrent()
{
    OpenPatientTable &patients = m_test->shell().openPatients();
    m_test->openPatients({ QStringLiteral("1001"), QStringLiteral("1002") });
    QCOMPARE(patients.Chart(patients.gActivePatient()), QStringLiteral("1002"));
    ShowPatientForm(QStringLiteral("ROM"), QStringLiteral("1001"));
    QCOMPARE(patients.Chart(patients.gActivePatient()), QStringLiteral("1001"));
    // Closing the current patient closes its windows only.
    ShowPatientForm(QStringLiteral("ROM"), QStringLiteral("1002"));
    QCOMPARE(patients.Chart(patients.gActivePatient()), QStringLiteral("1002"));
    patients.ClosePatient();
    ShellTestSession::settle();
    QVERIFY(!FindPatientWindow(QStringLiteral("1002"), QStringLiteral("ROM")));
    QVERIFY(FindPatientWindow(QStringLiteral("1001"), QStringLiteral("ROM")));
}

void tst_Dispatch::activationAfterThePatientWasClosed()
{
    OpenPatientTable &patients = m_test->shell().openPatients();
    m_test->openPatients({ QStringLiteral("1001") });
    ShowPatientForm(QStringLiteral("ROM"));
    ShowPatientForm(QStringLiteral("Spinal"));
    PatientWindow *rom = FindPatientWindow(QStringLiteral("1001"), QStringLiteral("ROM"));
    QCOMPARE(rom->patientIndex(), 0);
    // The patient goes while its windows stay.
    patients.resetTable();
    m_main->mdiArea()->setActiveSubWindow(subOf(rom));
    QCOMPARE(patients.gActivePatient(), -1);
    QCOMPARE(rom->patientIndex(), -1);
}

void tst_Dispatch::resetSearchFields()
{
    QWidget *desk = m_main->frontDesk()->window();
    auto *status = desk->findChild<QComboBox *>(QStringLiteral("cStatus"));
    auto *name = desk->findChild<QLineEdit *>(QStringLiteral("cName"));
    auto *chart = desk->findChild<QLineEdit *>(QStringLiteral("cChart"));
    status->setCurrentText(QStringLiteral("Inactive"));
    name->setText(QStringLiteral("Smi"));
    chart->setText(QStringLiteral("2024"));
    m_test->shell().gOptions->SetOption(clsSpinologOptions::STATUS, QStringLiteral("PRN"));
    ResetSearchFields();
    QCOMPARE(status->currentText(), QStringLiteral("PRN"));
    QVERIFY(name->text().isEmpty());
    QVERIFY(chart->text().isEmpty());
}

void tst_Dispatch::patientWindowList()
{
    const clsPatientForms &forms = *m_test->shell().gPatientForms;
    QCOMPARE(forms.count(), 22);
    QCOMPARE(forms.GetFormName(1), QStringLiteral("General"));
    QCOMPARE(forms.GetFormName(0), QString());
    QCOMPARE(forms.GetFormName(23), QString());
    QCOMPARE(forms.GetFormCaption(QStringLiteral("OrthoNeuro")),
        QStringLiteral("Orthopedic and  Neurological"));
    QCOMPARE(forms.GetFormCaption(QStringLiteral("orthoneuro")), QString());
    QListWidget list;
    list.addItem(QStringLiteral("stale"));
    forms.ListAvailForms(&list);
    QCOMPARE(list.count(), 22);
    QCOMPARE(list.item(0)->text(), QStringLiteral("General"));
    QCOMPARE(list.item(21)->data(Qt::UserRole).toInt(), 22);

    Db::Database &verbiage = *dataSession().gVerbiageDB;
    verbiage.execute(
        QStringLiteral("UPDATE \"tblFormsList\" SET \"Active\" = 0 WHERE \"Name\" = ?"),
        { QStringLiteral("Memo") });
    verbiage.execute(
        QStringLiteral("UPDATE \"tblFormsList\" SET \"Active\" = NULL WHERE \"Name\" = ?"),
        { QStringLiteral("ADL") });
    verbiage.execute(
        QStringLiteral(
            "UPDATE \"tblFormsList\" SET \"Caption\" = NULL, \"Group\" = NULL WHERE \"Name\" = ?"),
        { QStringLiteral("WorkComp") });
    const clsPatientForms changed;
    QCOMPARE(changed.count(), 20);
    QCOMPARE(changed.GetFormCaption(QStringLiteral("Memo")), QString());
    QCOMPARE(changed.GetFormCaption(QStringLiteral("WorkComp")), QStringLiteral("<No Caption>"));
    for (const clsPatientForm &form : changed.forms()) {
        if (form.Name == QLatin1String("WorkComp"))
            QCOMPARE(form.Group, qint16(999));
    }

    verbiage.execute(QStringLiteral("DELETE FROM \"tblFormsList\""));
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
    m_test->openPatients(
        { QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003") });
    QCOMPARE(patients.gOpenPatientCount(), 3);
    // Opening an open patient makes it current; a fourth is refused.
    QVERIFY(patients.OpenPatientByChart(QStringLiteral("1001"), false));
    QCOMPARE(patients.Chart(patients.gActivePatient()), QStringLiteral("1001"));
    QVERIFY(!patients.OpenPatientByChart(QStringLiteral("1004"), false));
    QCOMPARE(patients.gOpenPatientCount(), 3);
    QCOMPARE(m_test->core().shownBoxes().size(), 1);
    QVERIFY(m_test->core().shownBoxes().constFirst().startsWith(
        QLatin1String("Spinolog|You have three patients open.")));
    QVERIFY(!patients.OpenPatientByChart(QStringLiteral("**5550100"), false));
    QCOMPARE(m_test->core().shownBoxes().constLast(),
        QStringLiteral("Spinolog|The appointment you've selected is for a new patient."));
    QVERIFY(patients.FindOpenPatient(QStringLiteral("100")) == -1);
    QCOMPARE(patients.FindOpenPatient(QStringLiteral("1002")), 1);
}

QTEST_MAIN(tst_Dispatch)
#include "tst_dispatch.moc"
