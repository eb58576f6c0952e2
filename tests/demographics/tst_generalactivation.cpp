// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/datasession.h"
#include "core/openpatienttable.h"
#include "patient/patientwindow.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"

#include "platform/db/database.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

// The General window in the main window: unlike the clinical windows,
// activating it leaves the current patient as it is; coming back to it reads
// the patient's balances again, its Financial page reads them when first
// shown.
class tst_GeneralActivation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void activationLeavesTheCurrentPatient();
    void balancesReadAgainWhenComingBack();

private:
    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
};

namespace {

QMdiSubWindow *frameOf(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

void setBalance(const QString &chart, int amount)
{
    QCOMPARE(
        DataSession::publicDatabase(u"test"_s).execute(
            u"UPDATE \"tblFinancial\" SET \"PatBal\" = ? WHERE \"Chart\" = ?"_s, { amount, chart }),
        1);
}

// The patient balance on the window's Financial page (made when first shown).
QString shownBalance(QWidget *window)
{
    auto *tabs = window->findChild<QTabWidget *>(u"cTab"_s);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    return window->findChild<QLabel *>(u"cBalance_0"_s)->text();
}

// Changes a patient's balance the moment the window is put on screen: after
// the window read the patient's rows, before the activation that comes with
// its opening.
class BalanceChangeOnShow : public QObject
{
public:
    BalanceChangeOnShow(QString chart, int amount)
        : m_chart(std::move(chart))
        , m_amount(amount)
    {
        qApp->installEventFilter(this);
    }
    ~BalanceChangeOnShow() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->inherits("frmPatGeneral")) {
            qApp->removeEventFilter(this);
            setBalance(m_chart, m_amount);
        }
        return false;
    }

private:
    QString m_chart;
    int m_amount;
};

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

void tst_GeneralActivation::balancesReadAgainWhenComingBack()
{
    const QString opened = u"2024-00001"_s;
    const QString minimised = u"2024-00005"_s;
    m_test->openPatients({ opened, minimised });
    setBalance(opened, 45);

    // Opening reads the patient row only: the Financial page reads its row
    // when first shown, and shows the balance as stored then, changed since
    // the window was put on screen.
    {
        const BalanceChangeOnShow change(opened, 80);
        ShowPatientForm(u"General"_s, opened);
    }
    PatientWindow *general = FindPatientWindow(opened, u"General"_s);
    QVERIFY(general);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(general));
    QVERIFY(!general->findChild<QLabel *>(u"cBalance_0"_s));
    QCOMPARE(shownBalance(general), u"$80.00"_s);

    // A window opened minimised (as with the patient's windows opened with
    // it) reads the rows again when the user first brings it up.
    ShowPatientForm(u"General"_s, minimised, true);
    PatientWindow *behind = FindPatientWindow(minimised, u"General"_s);
    QVERIFY(behind);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(general));
    QCoreApplication::processEvents();
    setBalance(minimised, 90);
    m_main->mdiArea()->setActiveSubWindow(frameOf(behind));
    QCOMPARE(shownBalance(behind), u"$90.00"_s);

    // Coming back to the first window reads them again.
    setBalance(opened, 95);
    m_main->mdiArea()->setActiveSubWindow(frameOf(general));
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(general));
    QCOMPARE(shownBalance(general), u"$95.00"_s);
}

QTEST_MAIN(tst_GeneralActivation)
#include "tst_generalactivation.moc"
