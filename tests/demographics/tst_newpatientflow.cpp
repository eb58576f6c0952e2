// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "patient/clspatient.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frmfrontdesk.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

// A new patient as the front office enters one: File > New Patient, the
// required fields, Update; the patient opens, its General window edits it,
// and the front desk finds it by its chart.
class tst_NewPatientFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newPatientIsOpenedAndFoundAgain();

private:
    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
};

namespace {

template<typename Control> Control *field(QWidget *window, const QString &name)
{
    auto *control = window->findChild<Control *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

void choose(QWidget *window, const QString &list, const QString &text)
{
    auto *combo = field<QComboBox>(window, list);
    combo->setCurrentIndex(combo->findText(text));
}

void press(QWidget *window, const QString &button)
{
    field<QAbstractButton>(window, button)->setChecked(true);
}

} // namespace

void tst_NewPatientFlow::init()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
    PatientSession::current()->setAlarmPlayer([](const QString &) {});
    m_main->findChild<QCheckBox *>(u"cAutoOpen"_s)->setChecked(false);
}

void tst_NewPatientFlow::cleanup()
{
    m_main = nullptr;
    m_test.reset();
}

void tst_NewPatientFlow::newPatientIsOpenedAndFoundAgain()
{
    PatientSession &session = *PatientSession::current();
    m_main->findChild<QAction *>(u"mnuFileNewPatient"_s)->trigger();
    QPointer<PatientWindow> window = FindTaggedWindow(u"NP"_s);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"New Patient"_s);
    QCOMPARE(session.gNewPatientOpen(), 2);

    field<QLineEdit>(window, u"cFirstName"_s)->setText(u"Wren"_s);
    field<QLineEdit>(window, u"cLastName"_s)->setText(u"Ashby"_s);
    choose(window, u"cAccountType"_s, u"CASH"_s);
    choose(window, u"cPID"_s, u"AQ"_s);
    field<QLineEdit>(window, u"cDOB"_s)->setText(u"07-14-1988"_s);
    choose(window, u"cSex"_s, u"Female"_s);
    choose(window, u"cState"_s, u"OR"_s);
    press(window, u"cButton_1"_s);
    ShellTestSession::settle();

    // The New Patient window has closed and the patient is open and current.
    QVERIFY(!FindTaggedWindow(u"NP"_s));
    QCOMPARE(session.gNewPatientOpen(), 0);
    QCOMPARE(session.gOpenPatientCount(), qint16(1));
    const QString chart = session.Chart(0);
    QVERIFY2(chart.contains(u'-'), qPrintable(chart));
    QCOMPARE(session.gOpenPatients(0).Patient->FullName(), u"Wren Ashby"_s);

    // Its General window edits it.
    ShowPatientForm(u"General"_s);
    QPointer<PatientWindow> general = FindPatientWindow(chart, u"General"_s);
    QVERIFY(general);
    QCOMPARE(field<QLineEdit>(general, u"cLastName"_s)->text(), u"Ashby"_s);
    QCOMPARE(field<QComboBox>(general, u"cState"_s)->currentText(), u"OR"_s);
    field<QLineEdit>(general, u"cNickName"_s)->setText(u"Renny"_s);
    press(general, u"cButton_1"_s);
    ShellTestSession::settle();
    QVERIFY(!general);
    QCOMPARE(session.gOpenPatients(0).Patient->Nickname(), u"Renny"_s);

    // The front desk finds it by its chart.
    m_main->ShowFrontDesk();
    auto *desk = m_main->findChild<frmFrontDesk *>(u"frmFrontDesk"_s);
    QVERIFY(desk);
    desk->findChild<QLineEdit *>(u"cChart"_s)->setText(chart);
    desk->FindChart();
    UnboundGrid *grid = desk->grid("cFindPatient");
    QVERIFY(grid);
    QVERIFY(grid->currentRow() >= 0);
    QCOMPARE(grid->cellText(0), chart);
}

QTEST_MAIN(tst_NewPatientFlow)
#include "tst_newpatientflow.moc"
