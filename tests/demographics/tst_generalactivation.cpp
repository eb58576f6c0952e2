// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/openpatienttable.h"
#include "patient/patientwindow.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace Qt::StringLiterals;

// The General window in the main window: unlike the clinical windows,
// activating it leaves the current patient as it is.
class tst_GeneralActivation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void activationLeavesTheCurrentPatient();

private:
    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
};

namespace {

QMdiSubWindow *frameOf(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

} // namespace

void tst_GeneralActivation::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
}

void tst_GeneralActivation::cleanup()
{
    m_main = nullptr;
    m_test.reset();
}

void tst_GeneralActivation::activationLeavesTheCurrentPatient()
{
    OpenPatientTable &patients = m_test->shell().openPatients();
    m_test->openPatients({ u"1001"_s, u"1002"_s });
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1002"_s);

    // The General window of the patient who is not current opens active.
    ShowPatientForm(u"General"_s, u"1001"_s);
    PatientWindow *general = FindPatientWindow(u"1001"_s, u"General"_s);
    QVERIFY(general);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(general));
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1002"_s);

    // Another window, then the General window again: its patient's index is
    // renewed, the current patient stays.
    ShowPatientForm(u"General"_s, u"1002"_s);
    PatientWindow *other = FindPatientWindow(u"1002"_s, u"General"_s);
    QVERIFY(other);
    m_main->mdiArea()->setActiveSubWindow(frameOf(general));
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(general));
    QCOMPARE(general->patientIndex(), patients.FindOpenPatient(u"1001"_s));
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1002"_s);
}

QTEST_MAIN(tst_GeneralActivation)
#include "tst_generalactivation.moc"
