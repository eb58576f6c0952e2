// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "insurance/frmpatinscarrier.h"
#include "platform/db/database.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

// The policy window in the main window: opened by its key, activated
// without making its patient current, closed to the front desk, and closed
// through its own question before a SOAP note.
class tst_PolicyWindowInShell : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and again for each row of a
    // data-driven one, so no session is carried from one answer to the next.
    void init();
    void cleanup();
    void activationLeavesTheCurrentPatient();
    void closingShowsTheFrontDesk();
    void beforeANoteItIsAskedAbout_data();
    void beforeANoteItIsAskedAbout();

private:
    // Owns the session of the running test; m_main below is borrowed from it and is not to be used
    // after the reset in cleanup().
    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
};

namespace {

QMdiSubWindow *frameOf(QWidget *window)
{
    // The cast gives null when the window's parent is not a subwindow of an MDI area.
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

// The paints of one widget while it lives.
class PaintCount : public QObject
{
public:
    // Qt drops the filter by itself when either object is destroyed, so neither the counter nor
    // the widget has to outlive the other.
    explicit PaintCount(QWidget *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Paint events are counted before the widget handles them, and returning false lets them
        // go on to it, so counting changes nothing on screen.
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

void tst_PolicyWindowInShell::init()
{
    m_test = std::make_unique<ShellTestSession>();
    // A skip or a failed check here ends init() and keeps the test function from running, so the
    // tests can use m_main without a check of their own.
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
}

void tst_PolicyWindowInShell::cleanup()
{
    m_main = nullptr;
    m_test.reset();
}

void tst_PolicyWindowInShell::activationLeavesTheCurrentPatient()
{
    OpenPatientTable &patients = m_test->shell().openPatients();
    m_test->openPatients({ u"1001"_s, u"1002"_s });
    ShowPatientForm(u"IC"_s, u"1001"_s);
    PatientWindow *policies = FindPatientWindow(u"1001"_s, u"IC"_s);
    QVERIFY(policies);
    QCOMPARE(
        policies->windowTitle(), u"Insurance Policies: Patient 1001 1001:  Patient 1001 1001"_s);
    // 1002 was opened last and is current. Showing a window of 1001 must not change that.
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1002"_s);
    ShowPatientForm(u"General"_s, u"1002"_s);
    PatientWindow *other = FindPatientWindow(u"1002"_s, u"General"_s);
    QVERIFY(other);
    // The General window of 1002 was shown in between, so that the policy window is brought
    // forward again from behind another patient's window.
    m_main->mdiArea()->setActiveSubWindow(frameOf(policies));
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), frameOf(policies));
    // The window keeps its own patient index, 1001's, while the current patient stays 1002: the
    // two are separate and both are checked.
    QCOMPARE(policies->patientIndex(), patients.FindOpenPatient(u"1001"_s));
    QCOMPARE(patients.Chart(patients.gActivePatient()), u"1002"_s);
}

void tst_PolicyWindowInShell::closingShowsTheFrontDesk()
{
    m_test->openPatients({ u"1001"_s });
    ShowPatientForm(u"IC"_s, u"1001"_s);
    // The QPointer turns null when the window is destroyed, which is how the check after
    // closeWindow() knows that it is really gone and not just hidden.
    QPointer<PatientWindow> policies = FindPatientWindow(u"1001"_s, u"IC"_s);
    QVERIFY(policies);
    ShellTestSession::settle();
    // The desk comes forward once: its panel is painted once, not over the
    // closing window and again where the window was.
    QWidget *panel = m_main->findChild<QWidget *>(u"patientPanel"_s);
    QVERIFY(panel);
    // Counting starts after the window has settled, so that paints left over from opening it are
    // not taken for paints of the closing.
    PaintCount painted(panel);
    QVERIFY(policies->closeWindow());
    ShellTestSession::settle();
    QVERIFY(!policies);
    QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
    QVERIFY(active);
    QCOMPARE(active->widget()->objectName(), u"frmFrontDesk"_s);
    QVERIFY(active->widget()->isAncestorOf(panel));
    QCOMPARE(painted.count, 1);
}

void tst_PolicyWindowInShell::beforeANoteItIsAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("noteGoesOn");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Cancel keeps the window; no note")
        << int(MsgBoxAnswer::Cancel) << false << u"A"_s;
    QTest::newRow("No drops the edit") << int(MsgBoxAnswer::No) << true << u"A"_s;
    QTest::newRow("Yes stores it") << int(MsgBoxAnswer::Yes) << true << u"B"_s;
}

void tst_PolicyWindowInShell::beforeANoteItIsAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(bool, noteGoesOn);
    QFETCH(QString, stored);
    Db::Database &db = *DataSession::current()->gPublicDB;
    // The policy has to be stored before the window opens, as the window is to start from claim
    // number A. The edit then makes it B, so the final value tells whether the edit was saved.
    db.execute(u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"Created\", \"id\", \"ZOrder\", "
               u"\"ClmNum\") VALUES ('1001', ?, 'X', 0, 'A')"_s,
        { QDateTime(QDate(2025, 1, 2), QTime(9, 0)) });
    m_test->openPatients({ u"1001"_s });
    ShowPatientForm(u"IC"_s, u"1001"_s);
    QPointer<PatientWindow> policies = FindPatientWindow(u"1001"_s, u"IC"_s);
    QVERIFY(policies);
    auto *claim = policies->findChild<QLineEdit *>(u"cReferenceNumber"_s);
    QVERIFY(claim);
    claim->setText(u"B"_s);
    // The answer is laid ready before the call, because the question is asked and answered inside
    // it.
    m_test->core().boxes().answer(answer);
    QCOMPARE(SaveAndCloseOtherPatientForms(u"1001"_s), noteGoesOn);
    ShellTestSession::settle();
    // The window is gone exactly when the note may go on: Cancel returns false and leaves it open,
    // No and Yes return true and close it.
    QCOMPARE(bool(policies), !noteGoesOn);
    QCOMPARE(m_test->core().boxes().prompts(),
        QStringList { u"Would you like to save your changes?"_s });
    // Read back from the table, since after No and Yes there is no window left to ask.
    Db::Recordset row
        = db.openRecordset(u"SELECT \"ClmNum\" FROM \"tblThirdParty\" WHERE \"Chart\" = '1001'"_s,
            Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(0).toString(), stored);
}

QTEST_MAIN(tst_PolicyWindowInShell)
#include "tst_policywindowinshell.moc"
