// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentfixture.h"
#include "frontdesktestsession.h"

#include "controls/editedrecord.h"
#include "core/appinfo.h"
#include "core/modsgocommonfunctions.h"
#include "patient/modpatient.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/multicolumncombo.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frmappointmentedit.h"
#include "schedule/frmfrontdesk.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace AppointmentFixture;

// The appointment editor on both engines: its four modes, the potential
// patient's chart, slots and checks, the plan lines, the repeat pattern and
// a save that writes every row and the office plan in one transaction or
// nothing; then the visit booked here goes through the front desk.
class tst_frmAppointmentEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modesFitAndTab_data();
    void modesFitAndTab();
    void potentialChartIsUniqueTenCharacters();
    void potentialSlots_data();
    void potentialSlots();
    void potentialPatientChecks_data();
    void potentialPatientChecks();
    void remarkOrPlanRequired();
    void remarkRefusesNul();
    void editShowsStoredRemarkAndCallersSlots();
    void deletedAppointmentIsNotBroughtBack();
    void twoEditorsOnOneAppointment_data();
    void twoEditorsOnOneAppointment();
    void planLinesTypedToggledAndSaved();
    void pickFromDropDownSetsSlots();
    void spinolgPlanWithoutNoteKeepsLines();
    void mismatchAtActivation();
    void savedBeforeActivationAsksNothing();
    void patternCreateTwiceAndClear();
    void patternOfEightVisitsSaved();
    void failedSaveWritesNothing();
    void closingAsks_data();
    void closingAsks();
    void keys();
    void dropDownsLeaveTheWindowWorking_data();
    void dropDownsLeaveTheWindowWorking();
    void bookedVisitThroughFrontDesk();

private:
    // How often the save chime played (the workstation host's chime).
    int chimes() const { return m_session->patients().shell().chimes; }
    // The default time is noon plus two days less 7200 seconds. With the session's noon on Monday
    // 14 December 2026 that is Wednesday 16 December, 10:00.
    std::unique_ptr<frmAppointmentEdit> open(int editMode, bool newPatient,
        const QDateTime &apt = FrontDeskTestSession::noon().addDays(2).addSecs(-7200),
        qint32 recordId = 0, const QString &remark = {}, int slot = 1);
    // Finds a control by type and object name. A wrong name or type gives null, and the callers
    // use the result unchecked, so the warning is what tells which control was missing.
    template<typename T> T *child(const char *name)
    {
        T *found = m_editor->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    int count(const QString &sql, const QVariantList &values = {})
    {
        return m_session->count(sql, values);
    }
    Db::Database &db() { return m_session->db(); }

    std::unique_ptr<FrontDeskTestSession> m_session;
    // Declared after the session, so the editor is also destroyed before it when the test object
    // goes.
    std::unique_ptr<frmAppointmentEdit> m_editor;
    // Counts the calls of the handler that tells the caller its view is out of date. The tests
    // expect 1 after a save and 0 after a refused one.
    int m_viewDirty = 0;
};

namespace {

// Holds the chart number, the key the queries use, and not the patient's name.
const QString Lydia = u"2026-00001"_s;

} // namespace

void tst_frmAppointmentEdit::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
    m_session->addPatient(
        Lydia, u"Ostrander"_s, u"Lydia"_s, u"Active"_s, { { u"DOC"_s, u"AQ"_s } });
    // The tests count on exactly these five modalities. Their slots are 2 for 12, 1 for 7 and 3
    // for 30; 99 is inactive and must not be offered or accepted, and 40 has slots but no
    // procedures.
    clearModalities(db());
    addModality(db(), u"12"_s, u"Adjustment"_s, 2, { u"98940"_s, u"97140"_s });
    addModality(db(), u"7"_s, u"Traction"_s, 1, { u"97012"_s });
    addModality(db(), u"30"_s, u"Massage"_s, 3, { u"97124"_s });
    addModality(db(), u"99"_s, u"Retired"_s, 1, { u"97000"_s }, true);
    addModality(db(), u"40"_s, u"Consultation"_s, 2, {});
    // One test object serves all the tests, so the counter would otherwise carry over from the one
    // before.
    m_viewDirty = 0;
}

// The order matters: the editor goes while its session is still there, then the patient records a
// test opened are closed, and the session goes last.
void tst_frmAppointmentEdit::cleanup()
{
    m_editor.reset();
    if (m_session && m_session->isValid())
        CloseAllPatients();
    m_session.reset();
}

// Builds an editor the way a caller does, with its fields set before show(), and then activates
// it. Tests that need the state before activation, or their own random draws, build the editor
// themselves.
std::unique_ptr<frmAppointmentEdit> tst_frmAppointmentEdit::open(int editMode, bool newPatient,
    const QDateTime &apt, qint32 recordId, const QString &remark, int slot)
{
    auto editor = std::make_unique<frmAppointmentEdit>();
    // A new potential patient has no chart yet, and the editor draws one. In the other modes,
    // editing a potential patient included, the chart is Lydia's.
    editor->Chart = newPatient && editMode == 0 ? QString() : Lydia;
    editor->DateTimeStart = apt;
    editor->setEditMode(editMode);
    editor->id = recordId;
    editor->Patient = u"Lydia Ostrander"_s;
    editor->setNewPatient(newPatient);
    editor->Provider = u"AQ"_s;
    editor->Remark = remark;
    editor->Slot = slot;
    editor->setViewDirtyHandler([this] { ++m_viewDirty; });
    // A constant source makes the drawn chart predictable: 0.00012345 becomes **00012345. A test
    // in which that chart is already taken needs a source that moves on.
    editor->setRandomSource([] { return 0.00012345; });
    editor->show();
    // Called directly, so the work done at activation, such as comparing plans and summing slots,
    // is finished on return and does not wait for the window system.
    editor->Form_Activate();
    return editor;
}

void tst_frmAppointmentEdit::modesFitAndTab_data()
{
    QTest::addColumn<int>("editMode");
    QTest::addColumn<bool>("newPatient");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("withdrawn");
    // The two groups of controls come and go together: a new visit for a patient on file shows
    // both, an edited one drops the pattern, and a potential patient has neither.
    const QStringList pattern { u"cPatternDays_0"_s, u"cPatternFrequency"_s, u"cPatternVisits"_s,
        u"cPatternAppointments"_s };
    const QStringList plan { u"cPlanType"_s, u"cPlan"_s };
    QTest::newRow("new, patient on file")
        << 0 << false << plan + pattern + QStringList { u"cPlanSave"_s, u"cRemark"_s }
        << QStringList { u"cName"_s, u"cPhone"_s, u"cCheckOut"_s };
    QTest::newRow("edit, patient on file") << 1 << false << plan + QStringList { u"cRemark"_s }
                                           << pattern + QStringList { u"cName"_s, u"cPlanSave"_s };
    QTest::newRow("new, potential patient")
        << 0 << true << QStringList { u"cName"_s, u"cPhone"_s, u"cRemark"_s } << plan + pattern;
    QTest::newRow("edit, potential patient")
        << 1 << true << QStringList { u"cRemark"_s, u"cTimeSlotSpin"_s }
        << plan + pattern + QStringList { u"cName"_s };
}

void tst_frmAppointmentEdit::modesFitAndTab()
{
    QFETCH(int, editMode);
    QFETCH(bool, newPatient);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, withdrawn);
    // Without a stored default for the provider the editor would bring up a message about it, as
    // potentialSlots shows.
    if (newPatient)
        db().execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES (?, '2')"_s,
            { u"POTENTIAL_SLOTS~AQ"_s });
    m_editor = open(editMode, newPatient);
    // A 1366x768 screen less a 40-pixel task bar holds the whole window,
    // its 30-pixel title bar included.
    const QSize screen(1366, 768 - 40 - 30);
    QVERIFY2(m_editor->width() <= screen.width() && m_editor->height() <= screen.height(),
        qPrintable(u"%1x%2"_s.arg(m_editor->width()).arg(m_editor->height())));
    // Every control shown is reached by Tab, from the first one on.
    QSet<QString> reached;
    // With no focus widget yet, the walk starts from the window itself, which is part of the chain
    // too.
    QWidget *start = m_editor->focusWidget() ? m_editor->focusWidget() : m_editor.get();
    QWidget *w = start;
    // The focus chain is a ring. The step comes before the check, so the start is looked at last,
    // when the walk returns to it; the limit of 200 ends the loop should it not return.
    for (int i = 0; i < 200; ++i) {
        w = w->nextInFocusChain();
        // isVisibleTo asks whether the control would show with its window, and so skips those the
        // mode hides. TabFocus is one bit of the policy: a control with StrongFocus passes, one
        // with ClickFocus does not.
        if (w->isVisibleTo(m_editor.get()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            reached.insert(w->objectName());
        if (w == start)
            break;
    }
    for (const QString &name : shown) {
        QWidget *control = m_editor->findChild<QWidget *>(name);
        QVERIFY2(control && control->isVisibleTo(m_editor.get()), qPrintable(name));
        QVERIFY2(reached.contains(name), qPrintable(name + u" is not reached by Tab"_s));
    }
    for (const QString &name : withdrawn) {
        QWidget *control = m_editor->findChild<QWidget *>(name);
        // A withdrawn control must still exist, hidden; a missing one fails as well.
        QVERIFY2(control && !control->isVisibleTo(m_editor.get()), qPrintable(name));
    }
    QVERIFY(child<QLabel>("cPatient")
                ->text()
                .startsWith(u"Lydia Ostrander: 10:00 am Wednesday, December 16"_s));
}

void tst_frmAppointmentEdit::potentialChartIsUniqueTenCharacters()
{
    db().execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES (?, '2')"_s,
        { u"POTENTIAL_SLOTS~AQ"_s });
    // The first draw is taken already: the chart is drawn again.
    m_session->addAppointment(u"**00012345"_s, u"x"_s, FrontDeskTestSession::noon(), u"AQ"_s);
    auto editor = std::make_unique<frmAppointmentEdit>();
    editor->DateTimeStart = FrontDeskTestSession::noon();
    editor->Provider = u"AQ"_s;
    editor->setNewPatient(true);
    // Exactly two draws are provided. takeFirst() must not be called on an empty list, so a third
    // draw would break the test.
    QList<double> draws { 0.00012345, 0.0000007 };
    editor->setRandomSource([&draws] { return draws.takeFirst(); });
    // Showing the editor is enough to draw the chart; no activation is needed.
    editor->show();
    QCOMPARE(editor->Chart, u"**00000070"_s);
    QCOMPARE(editor->workingAppointment().Chart, u"**00000070"_s);
    QCOMPARE(editor->findChild<QLineEdit *>(u"cName"_s)->text(), u"Potential Patient Name"_s);
    QCOMPARE(editor->findChild<QLineEdit *>(u"cPhone"_s)->text(), u"(000) 000-0000 x     "_s);
    QCOMPARE(editor->findChild<QComboBox *>(u"cRemark"_s)->currentText(), u"Potential Patient"_s);
}

void tst_frmAppointmentEdit::potentialSlots_data()
{
    QTest::addColumn<QVariant>("data"); // invalid: no row
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<bool>("message");
    QTest::newRow("no row: 0 and the message once") << QVariant() << 0 << true;
    // A null string is still a valid QVariant, so the test inserts a row whose Data is Null. The
    // invalid QVariant() of the row above inserts nothing, and only that case brings the message.
    QTest::newRow("Null: 0, no message") << QVariant(QMetaType(QMetaType::QString)) << 0 << false;
    QTest::newRow("not a number: 0, no message") << QVariant(u"many"_s) << 0 << false;
    QTest::newRow("3") << QVariant(u"3"_s) << 3 << false;
    // 900 lies outside the range of the spin box, which therefore stays at the 0 it had.
    QTest::newRow("above 500: the spin keeps its value") << QVariant(u"900"_s) << 0 << false;
}

void tst_frmAppointmentEdit::potentialSlots()
{
    QFETCH(QVariant, data);
    QFETCH(int, slotCount);
    QFETCH(bool, message);
    if (data.isValid())
        db().execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES (?, ?)"_s,
            { u"POTENTIAL_SLOTS~AQ"_s, data });
    // The caller's slot count is 0 here, so the 3 in the fourth case can come only from the stored
    // default.
    m_editor = open(0, true, FrontDeskTestSession::noon(), 0, {}, 0);
    QCOMPARE(child<QSpinBox>("cTimeSlotSpin")->value(), slotCount);
    QCOMPARE(child<QLineEdit>("cTimeSlot")->text(), QString::number(slotCount));
    const QString text = u"Please define the default potential patient time slot value for each "
                         "provider, using the Appointment Template Editor.  Zero slots will be "
                         "allocated by default until user-defined."_s;
    // The whole list is compared, so a second showing of the same message would fail too.
    QCOMPARE(m_session->boxes().prompts(), message ? QStringList { text } : QStringList());
}

void tst_frmAppointmentEdit::potentialPatientChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("stored"); // empty: refused with message 300
    QTest::newRow("untouched prompts")
        << u"Potential Patient Name"_s << u"(000) 000-0000 x     "_s << QString();
    // Blanks alone count as no name.
    QTest::newRow("empty name") << u"   "_s << u"(555) 123-4567 x     "_s << QString();
    // The extension does not make up for a number that is all zeros.
    QTest::newRow("zero phone with an extension")
        << u"Jane Doe"_s << u"(000) 000-0000 x12   "_s << QString();
    // The outer blanks of the name go, and so does an extension that is just the x and its blanks.
    // With digits, as in the next case, the x12 stays and loses its trailing blanks.
    QTest::newRow("name and phone: no blank extension stored")
        << u"  Jane Doe"_s << u"(555) 123-4567 x     "_s << u"Jane Doe (555) 123-4567"_s;
    QTest::newRow("name, phone and extension")
        << u"Jane Doe"_s << u"(555) 123-4567 x12   "_s << u"Jane Doe (555) 123-4567 x12"_s;
}

void tst_frmAppointmentEdit::potentialPatientChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, stored);
    db().execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES (?, '2')"_s,
        { u"POTENTIAL_SLOTS~AQ"_s });
    m_editor = open(0, true);
    child<QLineEdit>("cName")->setText(name);
    child<QLineEdit>("cPhone")->setText(phone);
    // Leaves only messages from the save itself for the comparison.
    m_session->boxes().clear();
    QCOMPARE(m_editor->Update(), !stored.isEmpty());
    if (stored.isEmpty()) {
        QCOMPARE(m_session->boxes().prompts(),
            QStringList { u"Please enter the name and phone number for this new patient "
                          "appointment."_s });
        // focusWidget() names the control the window would give the focus to, so the check holds
        // even when the window is not the active one.
        QCOMPARE(m_editor->focusWidget(), child<QLineEdit>("cName"));
        QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
        return;
    }
    Db::Recordset row
        = db().openRecordset(u"SELECT * FROM \"tblAppointment\""_s, Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(u"Chart"_s).toString(), u"**00012345"_s);
    QCOMPARE(row.value(u"Name"_s).toString(), stored);
    QCOMPARE(row.value(u"Remarks"_s).toString(), u"Potential Patient"_s);
    // The 2 comes from the provider's stored default, although open() passed a slot count of 1.
    QCOMPARE(row.value(u"Slot"_s).toInt(), 2);
    QCOMPARE(m_viewDirty, 1);
}

// With no plan line and no remark there is nothing to book. The caller's 4 slots do not survive
// either: for a new visit the count is the sum over the active plan lines.
void tst_frmAppointmentEdit::remarkOrPlanRequired()
{
    m_editor = open(0, false, FrontDeskTestSession::noon().addDays(2), 0, {}, 4);
    QCOMPARE(child<QSpinBox>("cTimeSlotSpin")->value(), 0); // no plan lines: the sum is 0
    QVERIFY(!m_editor->Update());
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"Please enter a Remark or Treatment Plan for this appointment."_s });
    // The refused save leaves the count at 1 where it was 0 before.
    QCOMPARE(child<QSpinBox>("cTimeSlotSpin")->value(), 1);
    QVERIFY(child<QComboBox>("cRemark")->hasFocus());
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
    QCOMPARE(chimes(), 0);
    QVERIFY(m_editor->isVisible());
    // The remark takes at most 50 characters.
    QTest::keyClicks(child<QComboBox>("cRemark"), QString(60, u'x'));
    QCOMPARE(child<QComboBox>("cRemark")->currentText().size(), 50);
}

void tst_frmAppointmentEdit::remarkRefusesNul()
{
    // A NUL pasted into the remark is refused in the box, with its own
    // message; the remark typed is saved.
    m_editor = open(0, false, FrontDeskTestSession::noon().addDays(2), 0, {}, 1);
    auto *remark = child<QComboBox>("cRemark");
    remark->setFocus();
    QTest::keyClicks(remark, u"Check"_s);
    QApplication::clipboard()->setText(u"a\u0000b"_s);
    QTest::keyClick(remark, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(remark->currentText(), u"Check"_s);
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"The text holds the character NUL (code 0), which no field can keep.  "
                      "Nothing was pasted."_s });
    // A remark alone is enough to save; this visit has no plan line.
    QVERIFY(m_editor->Update());
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Remarks\" = 'Check'"_s), 1);
    QCOMPARE(m_session->boxes().prompts().size(), 1);
}

// Pins which source wins when an appointment is edited. The remark comes from the stored row, not
// from the caller; the slot count comes from the caller, so 3 is shown and later saved over the
// stored 6.
void tst_frmAppointmentEdit::editShowsStoredRemarkAndCallersSlots()
{
    const qint32 aptId
        = m_session->addAppointment(Lydia, u"Lydia"_s, FrontDeskTestSession::noon(), u"AQ"_s, 2);
    db().execute(u"UPDATE \"tblAppointment\" SET \"Remarks\" = 'stored', \"Slot\" = 6, "
                 "\"PlanID0\" = '7' WHERE \"RecordID\" = ?"_s,
        { aptId });
    m_editor = open(1, false, FrontDeskTestSession::noon(), aptId, u"caller"_s, 3);
    QCOMPARE(child<QComboBox>("cRemark")->currentText(), u"stored"_s);
    QCOMPARE(child<QSpinBox>("cTimeSlotSpin")->value(), 3);
    QCOMPARE(child<UnboundGrid>("cPlan")->model()->index(0, 0).data().toString(), u"7"_s);
    child<QComboBox>("cRemark")->setEditText(u"changed"_s);
    QVERIFY(m_editor->Update());
    Db::Recordset row = appointment(db(), aptId);
    QCOMPARE(row.value(u"Remarks"_s).toString(), u"changed"_s);
    // The appointment was added with status 2, and the save must carry it through unchanged.
    QCOMPARE(row.value(u"Status"_s).toInt(), 2);
    QCOMPARE(row.value(u"Slot"_s).toInt(), 3);
    // The save updated the stored row and did not add a second one.
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 1);
    QCOMPARE(chimes(), 1);
}

// The row vanishes between opening and saving. The save must notice that, since inserting the
// edited visit would undo the deletion made elsewhere.
void tst_frmAppointmentEdit::deletedAppointmentIsNotBroughtBack()
{
    const qint32 aptId
        = m_session->addAppointment(Lydia, u"Lydia"_s, FrontDeskTestSession::noon(), u"AQ"_s);
    m_editor = open(1, false, FrontDeskTestSession::noon(), aptId, u"caller"_s, 3);
    // Gives the editor a real change to save.
    child<QComboBox>("cRemark")->setEditText(u"moved"_s);
    db().execute(u"DELETE FROM \"tblAppointment\""_s);
    m_session->boxes().clear();
    QVERIFY(!m_editor->Update());
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"This appointment has been deleted at another workstation. Your changes "
                      "were not saved."_s });
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
    QVERIFY(m_editor->isVisible());
    QCOMPARE(m_viewDirty, 0);
}

// Two editors on one appointment, the second saving after the first (or
// after the book moved it): what does not overlap is merged, a field both
// changed is refused with the message, and the refused editor keeps its edits.
void tst_frmAppointmentEdit::twoEditorsOnOneAppointment_data()
{
    QTest::addColumn<QString>("first"); // what the first editor or the book changes
    QTest::addColumn<QString>("second"); // what the second editor changes
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<bool>("moved");
    // The first editor writes the remark, the second changes only the slots from 2 to 5, and the
    // row ends with both: first and 5.
    QTest::newRow("remark and slots merge")
        << u"remark"_s << u"slots"_s << false << u"first"_s << 5 << false;
    QTest::newRow("slots and remark merge")
        << u"slots"_s << u"remark"_s << false << u"second"_s << 4 << false;
    // The second save is refused as a whole, so the row keeps the first editor's remark and the
    // stored 2 slots.
    QTest::newRow("same remark refused")
        << u"remark"_s << u"remark"_s << true << u"first"_s << 2 << false;
    QTest::newRow("same slots refused")
        << u"slots"_s << u"slots"_s << true << u"stored"_s << 4 << false;
    // The second editor was opened at noon and still holds that time, but it did not change it, so
    // the move to 13:00 made in the book stands.
    QTest::newRow("moved in the book stays moved")
        << u"book"_s << u"remark"_s << false << u"second"_s << 2 << true;
}

void tst_frmAppointmentEdit::twoEditorsOnOneAppointment()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    QFETCH(QString, remarks);
    QFETCH(int, slotCount);
    QFETCH(bool, moved);
    const QDateTime noon = FrontDeskTestSession::noon();
    const qint32 aptId = m_session->addAppointment(Lydia, u"Lydia"_s, noon, u"AQ"_s);
    db().execute(u"UPDATE \"tblAppointment\" SET \"Remarks\" = 'stored', \"Slot\" = 2 "
                 "WHERE \"RecordID\" = ?"_s,
        { aptId });
    // Tells the editors apart by address: m_editor types second, the other one first. It must
    // therefore run after m_editor is set. The count matters only for a change of slots.
    const auto edit = [&](frmAppointmentEdit &editor, const QString &what, int count) {
        if (what == u"remark"_s)
            editor.findChild<QComboBox *>(u"cRemark"_s)
                ->setEditText(&editor == m_editor.get() ? u"second"_s : u"first"_s);
        else
            editor.findChild<QSpinBox *>(u"cTimeSlotSpin"_s)->setValue(count);
    };
    // Both are open on the stored appointment before either saves.
    m_editor = open(1, false, noon, aptId, {}, 2);
    if (first == u"book"_s) {
        db().execute(u"UPDATE \"tblAppointment\" SET \"Apt\" = ? WHERE \"RecordID\" = ?"_s,
            { noon.addSecs(3600), aptId });
    } else {
        // The other editor reads the row before it changes and is destroyed at the end of this
        // block, after its save.
        std::unique_ptr<frmAppointmentEdit> other = open(1, false, noon, aptId, {}, 2);
        edit(*other, first, 4);
        QVERIFY(other->Update());
    }
    edit(*m_editor, second, 5);
    m_session->boxes().clear();
    QCOMPARE(m_editor->Update(), !refused);
    Db::Recordset row = appointment(db(), aptId);
    QCOMPARE(row.value(u"Remarks"_s).toString(), remarks);
    QCOMPARE(row.value(u"Slot"_s).toInt(), slotCount);
    // Checked in all the cases: neither a merge nor a refusal may shift the time.
    QCOMPARE(row.value(u"Apt"_s).toDateTime(), moved ? noon.addSecs(3600) : noon);
    if (!refused) {
        QVERIFY(m_session->boxes().prompts().isEmpty());
        return;
    }
    // The editor has no Undo: the message says what the user can do instead.
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"The appointment was changed on another workstation since you opened it. "
                      "Your changes were not saved and are still shown; copy any text you want "
                      "to keep, close the editor without saving, and open the appointment again "
                      "to see the other workstation's version."_s });
    // The refused editor stays open with its edits.
    QVERIFY(m_editor->isVisible());
    // The edits still count as unsaved after the refusal.
    QVERIFY(m_editor->record().isModified());
    if (second == u"remark"_s)
        QCOMPARE(child<QComboBox>("cRemark")->currentText(), u"second"_s);
    else
        QCOMPARE(child<QSpinBox>("cTimeSlotSpin")->value(), 5);
}

void tst_frmAppointmentEdit::planLinesTypedToggledAndSaved()
{
    addOfficePlan(db(), Lydia, { u"12"_s }, { u"A"_s });
    m_editor = open(0, false);
    UnboundGrid *plan = child<UnboundGrid>("cPlan");
    QSpinBox *spin = child<QSpinBox>("cTimeSlotSpin");
    // 2 is the slot count of modality 12, the one active line; the 1 passed by open() is replaced.
    QCOMPARE(spin->value(), 2); // the active lines' slots at the first activation

    // An id that is not an active modality: emptied, the cursor goes back.
    plan->setCurrentBookmark(2);
    plan->setCurrentColumn(0);
    // 99 exists in the table but is marked inactive, so it is refused like an unknown id.
    plan->setCellValue(0, u"99"_s);
    QCOMPARE(plan->cellText(0), QString());
    QCOMPARE(m_editor->workingAppointment().PlanLines[2].ID, QString());
    // Leaving the id cell after a refused entry is undone: the cursor is back in column 0 of the
    // same line.
    plan->setCurrentColumn(1);
    QCOMPARE(plan->currentColumn(), 0);
    QCOMPARE(plan->bookmark().toInt(), 2);

    // A valid id: active with its procedures; the slot count stays.
    plan->setCellValue(0, u"30"_s);
    QCOMPARE(plan->cellText(1), u"Active"_s);
    QCOMPARE(plan->cellText(2), u"97124"_s);
    QCOMPARE(m_editor->workingAppointment().PlanLines[2].ID, u"30"_s);
    QCOMPARE(m_editor->workingAppointment().PlanLines[2].Status, u"A"_s);
    // Typing an id does not sum the slots again: the count stays 2 although the active lines now
    // add up to 2 + 3. A toggle or a pick from the list does sum them.
    QCOMPARE(spin->value(), 2);
    // Commits the line before the cursor moves to another one.
    QVERIFY(plan->updateRow());

    // A modality without procedures shows no slot.
    plan->setCurrentBookmark(3);
    plan->setCurrentColumn(0);
    // 40 was added with 2 slots; without a procedure to book, the slot cell stays empty all the
    // same.
    plan->setCellValue(0, u"40"_s);
    QCOMPARE(plan->cellText(1), u"Active"_s);
    QCOMPARE(plan->cellText(3), QString());
    // Emptying the id takes the status with it, so no active line without a modality remains.
    plan->setCellValue(0, QString());
    QCOMPARE(plan->cellText(1), QString());
    QCOMPARE(m_editor->workingAppointment().PlanLines[3].ID, QString());
    QVERIFY(plan->updateRow());

    // Line 0 toggled inactive: the slots follow the active lines.
    plan->setCurrentBookmark(0);
    plan->setCurrentColumn(1);
    // The signal is emitted directly and acts on the current cell, so line and column have to be
    // set first.
    emit plan->Click();
    QCOMPARE(plan->cellText(1), u"Inactive"_s);
    QCOMPARE(spin->value(), 3);
    QVERIFY(m_editor->Update());

    // The appointment keeps the active line; the office plan keeps both.
    Db::Recordset row
        = db().openRecordset(u"SELECT * FROM \"tblAppointment\""_s, Db::RecordsetType::Snapshot);
    // Read by position: column 11 holds the first plan id of the visit and column 12 the next. The
    // inactive 12 is left out, 30 moves to the front, and the unused place is Null, not an empty
    // string.
    QCOMPARE(row.value(11).toString(), u"30"_s);
    QVERIFY(row.value(12).isNull());
    QCOMPARE(row.value(u"Slot"_s).toInt(), 3);
    Db::Recordset office = db().openRecordset(
        u"SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"_s, Db::RecordsetType::Snapshot, { Lydia });
    QCOMPARE(office.value(4).toString(), u"12"_s);
    QCOMPARE(office.value(12).toString(), u"I"_s);
    // In the plan table the ids start at column 4 and their statuses at column 12. 30 was typed on
    // the third line and is stored second, so the empty line between is closed up.
    QCOMPARE(office.value(5).toString(), u"30"_s);
    QCOMPARE(office.value(13).toString(), u"A"_s);
}

void tst_frmAppointmentEdit::pickFromDropDownSetsSlots()
{
    m_editor = open(0, false);
    UnboundGrid *plan = child<UnboundGrid>("cPlan");
    plan->setCurrentBookmark(0);
    plan->setCurrentColumn(0);
    // The cast reaches the public edit(index) of QAbstractItemView, which opens the cell's editor,
    // here the drop-down list.
    static_cast<QAbstractItemView *>(plan)->edit(plan->currentIndex());
    auto *list = plan->findChild<MultiColumnCombo *>(u"cPlanList"_s);
    QVERIFY(list);
    // Four of the five modalities from init().
    QCOMPARE(list->rows(), 4); // the inactive modality is not offered
    QCOMPARE(list->cellText(0, 1), u"Adjustment"_s);
    QCOMPARE(list->cellText(0, 2), u"98940, 97140"_s);
    // Closing the list without a pick changes nothing.
    list->showPopup();
    list->hidePopup();
    QCOMPARE(child<QSpinBox>("cTimeSlotSpin")->value(), 0);
    QCOMPARE(m_editor->workingAppointment().PlanLines[0].ID, QString());
    plan->setCurrentBookmark(0);
    plan->setCurrentColumn(0);
    static_cast<QAbstractItemView *>(plan)->edit(plan->currentIndex());
    // Looked up again, because an item view may delete a cell's editor once editing ends; the
    // earlier pointer need not be valid any more.
    list = plan->findChild<MultiColumnCombo *>(u"cPlanList"_s);
    QVERIFY(list);
    list->setCurrentIndex(2); // Massage
    // Setting the index from code does not emit activated, the signal Qt reserves for a user's
    // choice, so the test sends it.
    emit list->activated(2);
    QCOMPARE(plan->cellText(0), u"30"_s);
    QCOMPARE(plan->cellText(3).toInt(), 3);
    // Unlike a typed id, a pick sets the slot count at once, from 0 to the 3 of Massage.
    QCOMPARE(child<QSpinBox>("cTimeSlotSpin")->value(), 3);
}

void tst_frmAppointmentEdit::spinolgPlanWithoutNoteKeepsLines()
{
    addOfficePlan(db(), Lydia, { u"12"_s, u"7"_s }, { u"A"_s, u"A"_s });
    m_editor = open(0, false);
    QComboBox *type = child<QComboBox>("cPlanType");
    type->setCurrentIndex(1);
    // The choice is applied once the list has closed.
    emit type->activated(1);
    // The choice is handled later from the event loop, so the check has to keep the loop running
    // until the message has come.
    QTRY_COMPARE(m_session->boxes().prompts(),
        QStringList { u"This patient has no Spinolog progress note with a plan. The plan lines "
                      "were left as they were."_s });
    QCOMPARE(m_editor->workingAppointment().PlanLines[1].ID, u"7"_s);
    // With a note its plan replaces the lines.
    addProgressNote(db(), Lydia, u"<1><x><30:1~>"_s, FrontDeskTestSession::noon());
    emit type->activated(1);
    QTRY_COMPARE(m_editor->workingAppointment().PlanLines[0].ID, u"30"_s);
    // The note's plan replaces the lines and is not merged into them: the 7 of the office plan is
    // gone.
    QCOMPARE(m_editor->workingAppointment().PlanLines[1].ID, QString());
    QCOMPARE(child<UnboundGrid>("cPlan")->model()->index(0, 0).data().toString(), u"30"_s);
    // The office plan again.
    type->setCurrentIndex(0);
    emit type->activated(0);
    // Switching back reads both lines of the office plan again, as the earlier switch did not
    // change what is stored.
    QTRY_COMPARE(m_editor->workingAppointment().PlanLines[1].ID, u"7"_s);
}

void tst_frmAppointmentEdit::mismatchAtActivation()
{
    addOfficePlan(db(), Lydia, { u"12"_s }, { u"A"_s });
    addProgressNote(db(), Lydia, u"<1><x><7:1~>"_s, FrontDeskTestSession::noon());
    // The answer must be ready before open(), since the question comes up while the editor is
    // being activated.
    m_session->boxes().answer(MsgBoxAnswer::Yes);
    m_editor = open(0, false);
    QCOMPARE(m_session->boxes().prompts().size(), 1);
    // The office plan has 12 and the note has 7; after Yes the note's line is the one in the
    // editor.
    QCOMPARE(m_editor->workingAppointment().PlanLines[0].ID, u"7"_s);
    QCOMPARE(child<UnboundGrid>("cPlan")->model()->index(0, 0).data().toString(), u"7"_s);
    // Taking over the note's plan at activation is part of opening and must not count as the
    // user's edit, or an untouched editor would ask about saving when closed.
    QVERIFY(!m_editor->record().isModified());
}

void tst_frmAppointmentEdit::savedBeforeActivationAsksNothing()
{
    // The same plans as above, whose activation asks; the editor is saved
    // (Ctrl+S as soon as it shows) before its activation came round.
    addOfficePlan(db(), Lydia, { u"12"_s }, { u"A"_s });
    addProgressNote(db(), Lydia, u"<1><x><7:1~>"_s, FrontDeskTestSession::noon());
    m_session->boxes().answer(MsgBoxAnswer::Yes);
    // Built by hand, because open() would run the activation that has to stay outstanding here.
    m_editor = std::make_unique<frmAppointmentEdit>();
    m_editor->Chart = Lydia;
    m_editor->Patient = u"Lydia Ostrander"_s;
    m_editor->DateTimeStart = FrontDeskTestSession::noon().addDays(2);
    m_editor->Provider = u"AQ"_s;
    m_editor->Slot = 1;
    m_editor->setEditMode(0);
    m_editor->setViewDirtyHandler([this] { ++m_viewDirty; });
    m_editor->show();
    QVERIFY(m_session->boxes().prompts().isEmpty());
    QVERIFY(m_editor->Update());
    // Gives an activation that is still queued the chance to run after the save. The second pass
    // handles what the first one posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    // Saved with the plan it showed, and nothing asked over the book.
    QVERIFY2(m_session->boxes().prompts().isEmpty(),
        qPrintable(m_session->boxes().prompts().join(u" | "_s)));
    // Had the question been asked, the waiting Yes would have put 7 here.
    QCOMPARE(m_editor->workingAppointment().PlanLines[0].ID, u"12"_s);
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Chart\" = ?"_s, { Lydia }), 1);
    QCOMPARE(m_viewDirty, 1);
    QVERIFY(m_editor->isHidden());
}

void tst_frmAppointmentEdit::patternCreateTwiceAndClear()
{
    // Wednesday 16 December 10:00.
    m_editor = open(0, false, QDateTime(QDate(2026, 12, 16), QTime(10, 0)), 0, u"Adjust"_s, 2);
    // The box of the visit's own weekday is checked from the start. Box 2 is Wednesday, so box 0
    // is Monday.
    QVERIFY(child<QCheckBox>("cPatternDays_2")->isChecked());
    QPushButton *create = child<QPushButton>("cCommand_0");
    QVERIFY2(!create->isEnabled(), "no number of visits chosen yet");
    child<QCheckBox>("cPatternDays_0")->click();
    // Index 1 is every second week and index 2 is three visits. From Wednesday 16 December the
    // week of the 21st is skipped and Monday the 28th follows; Monday the 14th is before the start
    // and does not count.
    child<QComboBox>("cPatternFrequency")->setCurrentIndex(1);
    child<QComboBox>("cPatternVisits")->setCurrentIndex(2);
    QVERIFY(create->isEnabled());
    create->click();
    QCOMPARE(m_editor->patternList().size(), 3);
    UnboundGrid *grid = child<UnboundGrid>("cPatternAppointments");
    QCOMPARE(grid->model()->index(0, 0).data().toString(), u"10:00 16, Dec (Wed)"_s);
    QCOMPARE(grid->model()->index(1, 0).data().toString(), u"10:00 28, Dec (Mon)"_s);
    grid->setCurrentBookmark(1);
    grid->setCurrentColumn(4);
    // What is typed in the grid reaches the pattern list at once, so the list can be compared
    // without a save.
    grid->setCellValue(4, u"bring x-rays"_s);
    QCOMPARE(m_editor->patternList().at(1).Remarks, u"bring x-rays"_s);
    // Create again: built anew, the typed remark is gone.
    create->click();
    QCOMPARE(m_editor->patternList().at(1).Remarks, u"Adjust"_s);
    // Clear empties the list and also takes back the choices it was made from: the number of
    // visits and the added Monday.
    child<QPushButton>("cCommand_1")->click();
    QVERIFY(m_editor->patternList().isEmpty());
    QCOMPARE(child<QComboBox>("cPatternVisits")->currentIndex(), -1);
    QVERIFY(!child<QCheckBox>("cPatternDays_0")->isChecked());
}

void tst_frmAppointmentEdit::patternOfEightVisitsSaved()
{
    // Monday 14 December 10:00, Monday and Wednesday every week, 8 visits.
    m_editor = open(0, false, QDateTime(QDate(2026, 12, 14), QTime(10, 0)), 0, QString(), 2);
    child<QCheckBox>("cPatternDays_2")->click();
    child<QComboBox>("cPatternVisits")->setCurrentIndex(7);
    auto *remark = child<QComboBox>("cRemark");
    // Remark and slots are set before Create because the rows copy them at that moment.
    remark->setEditText(u"Adjust"_s);
    child<QSpinBox>("cTimeSlotSpin")->setValue(2);
    child<QPushButton>("cCommand_0")->click();
    UnboundGrid *grid = child<UnboundGrid>("cPatternAppointments");
    QCOMPARE(m_editor->patternList().size(), 8);
    QCOMPARE(grid->model()->rowCount(), 8);
    QCOMPARE(grid->model()->index(7, 0).data().toString(), u"10:00 06, Jan (Wed)"_s);
    // The whole series is in sight in the grid.
    QVERIFY(grid->rowViewportPosition(7) >= 0);
    QVERIFY2(grid->rowViewportPosition(7) + grid->rowHeight(7) <= grid->viewport()->height(),
        "the eighth visit is in sight");
    // Typed after Create, the remark stays with the editor: the rows keep
    // what the editor showed when the pattern was made.
    remark->setEditText(u"Adjust and traction"_s);
    QVERIFY(m_editor->Update());
    Db::Recordset rows = db().openRecordset(
        u"SELECT * FROM \"tblAppointment\" ORDER BY \"Apt\""_s, Db::RecordsetType::Snapshot);
    // The checks in the loop say nothing when no row comes back, so the rows are counted as well.
    int saved = 0;
    for (; !rows.eof(); rows.moveNext(), ++saved) {
        QCOMPARE(rows.value(u"Slot"_s).toInt(), 2);
        QCOMPARE(rows.value(u"Remarks"_s).toString(), u"Adjust"_s);
    }
    QCOMPARE(saved, 8);
}

// A save that fails on its last table must leave the others as they were. The office plan's row is
// held while three visits are saved; afterwards the same editor, with nothing entered again, has
// to succeed.
void tst_frmAppointmentEdit::failedSaveWritesNothing()
{
    addOfficePlan(db(), Lydia, { u"12"_s }, { u"A"_s });
    PatientSession &patients = m_session->patients().patients();
    QVERIFY(patients.OpenPatientByChart(Lydia, false));
    // A check-out under way for the open patient is what makes the editor start with its check-out
    // box checked.
    patients.setCheckOutState(0, CheckOut::Started);
    m_editor = open(0, false, QDateTime(QDate(2026, 12, 16), QTime(10, 0)), 0, u"Adjust"_s, 2);
    QVERIFY(child<QCheckBox>("cCheckOut")->isChecked());
    child<QComboBox>("cPatternVisits")->setCurrentIndex(2);
    child<QPushButton>("cCommand_0")->click();
    QCOMPARE(m_editor->patternList().size(), 3);
    {
        // The office plan is held by another workstation: nothing is written.
        HeldRow other(m_session->patients(), u"tblPlan"_s, u"Chart"_s, Lydia);
        QVERIFY(!m_editor->Update());
    }
    // Not one of the three visits may remain, although it is the plan that could not be written.
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
    QVERIFY(m_editor->isVisible());
    QCOMPARE(chimes(), 0);
    QCOMPARE(m_viewDirty, 0);
    // The check-out is requested by a successful save only; otherwise the visit would be checked
    // out without its follow-up appointments.
    QVERIFY(!m_editor->checkOutRequested());
    QCOMPARE(m_editor->patternList().size(), 3);
    // Released, the same save goes through.
    m_session->boxes().clear();
    QVERIFY(m_editor->Update());
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 3);
    QVERIFY(m_editor->checkOutRequested());
    QCOMPARE(chimes(), 1);
}

void tst_frmAppointmentEdit::closingAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("dismissal"); // the real box closed unanswered instead
    // Two ways of closing with five outcomes each give ten cases. Only Yes leaves a row behind,
    // and only Yes and No close the window.
    for (const QString &how : { u"close box"_s, u"Escape"_s }) {
        QTest::addRow("%s: Yes saves", qPrintable(how))
            << how << int(MsgBoxAnswer::Yes) << true << 1 << QVariant();
        QTest::addRow("%s: No drops", qPrintable(how))
            << how << int(MsgBoxAnswer::No) << true << 0 << QVariant();
        QTest::addRow("%s: Cancel stays", qPrintable(how))
            << how << int(MsgBoxAnswer::Cancel) << false << 0 << QVariant();
        // A box closed without an answer is Cancel: the user stays, nothing is lost.
        QTest::addRow("%s: the question's Esc stays", qPrintable(how))
            << how << 0 << false << 0
            << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey);
        QTest::addRow("%s: the question's close box stays", qPrintable(how))
            << how << 0 << false << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox);
    }
}

void tst_frmAppointmentEdit::closingAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, rows);
    QFETCH(QString, how);
    QFETCH(QVariant, dismissal);
    m_editor = open(0, false);
    m_editor->activateWindow();
    // Key presses depend on the focus, which a window has only once it is active.
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    auto *remark = child<QComboBox>("cRemark");
    remark->setFocus();
    // Typed and not set from code, so the editor registers the change as the user's and asks on
    // closing.
    QTest::keyClicks(remark->lineEdit(), u"Check-up"_s);
    m_session->boxes().answer(answer);
    // Empty for the cases with a prepared answer. Once filled, it lives to the end of the test,
    // past the closing it has to handle.
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    if (how == u"Escape"_s) {
        // From the remark box, a combo box whose list is closed.
        QTest::keyClick(remark->lineEdit(), Qt::Key_Escape);
    } else {
        m_editor->close();
    }
    QCOMPARE(real ? real->prompts() : m_session->boxes().prompts(),
        QStringList { u"Would you like to save your changes?"_s });
    QCOMPARE(m_editor->isVisible(), !closed);
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), rows);
}

void tst_frmAppointmentEdit::keys()
{
    m_editor = open(0, false);
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    QLineEdit *remark = child<QComboBox>("cRemark")->lineEdit();
    remark->setFocus();
    remark->setText(u"Check-up"_s);
    // Other Ctrl keys are the control's: select all.
    QTest::keyClick(remark, Qt::Key_A, Qt::ControlModifier);
    // Shows that the editor's own handling of Ctrl+S lets the other combinations through to the
    // control.
    QCOMPARE(remark->selectedText(), u"Check-up"_s);
    // Alt+S is the slot count's, every time: no other control of the window
    // claims the letter, so the key never wanders off to another one.
    auto *slotLabel = child<QLabel>("lblSlots");
    QVERIFY(slotLabel && slotLabel->text() == u"&Slots"_s);
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(m_editor.get(), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), slotLabel->buddy());
    }
    // Two presses of Alt+S moved the focus and saved nothing; the same letter with Ctrl saves.
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
    // Ctrl+S saves.
    remark->setFocus();
    QTest::keyClick(remark, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 1);
    QVERIFY(!m_editor->isVisible());

    // Escape outside a combo box closes an unchanged window without a word.
    m_editor = open(0, false);
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    child<QCheckBox>("cPlanSave")->setFocus();
    QTest::keyClick(child<QCheckBox>("cPlanSave"), Qt::Key_Escape);
    QVERIFY(!m_editor->isVisible());
    // Covers the whole test, so the save by Ctrl+S did not bring up a box either.
    QVERIFY(m_session->boxes().shown().isEmpty());
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 1);
}

namespace {

// Input as the window system delivers it: through the window, where an open
// list (or one left behind) takes every click and key.
QPoint inWindow(QWidget *control, const QPoint &at)
{
    return control->mapTo(control->window(), at);
}

void clickAt(QWidget *control, const QPoint &at)
{
    // Sent to the QWindow and not to the widget: an event given to a widget directly would reach
    // it past an open list and hide the very fault looked for. The control's window must have been
    // shown, as it has no handle before that.
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {}, inWindow(control, at));
}

void click(QWidget *control)
{
    clickAt(control, control->rect().center());
}

// The key goes to the window, and Qt passes it to the open list or to the focused control.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// Picks the list's row by the mouse, in the open list itself.
bool pickFromOpenList(int row)
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    auto *view = popup->findChild<QAbstractItemView *>();
    if (!view || row >= view->model()->rowCount())
        return false;
    const QRect item = view->visualRect(view->model()->index(row, 0));
    // The item's rectangle is in viewport coordinates, while the click is aimed at the popup
    // window.
    const QPoint at = view->viewport()->mapTo(popup, item.center());
    // The list ignores a release that comes at once after it opened.
    QTest::qWait(QApplication::doubleClickInterval());
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, at);
    return true;
}

} // namespace

void tst_frmAppointmentEdit::dropDownsLeaveTheWindowWorking_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("byKeyboard"); // reached by Tab, else clicked
    QTest::addColumn<QString>("picked"); // the list's text after it closed; empty: closed unpicked
    QTest::newRow("Visits, clicked and a number picked") << u"cPatternVisits"_s << false << u"3"_s;
    QTest::newRow("Visits, reached by Tab, closed with Escape")
        << u"cPatternVisits"_s << true << QString();
    QTest::newRow("Frequency, clicked and picked")
        << u"cPatternFrequency"_s << false << u"Every 3 weeks"_s;
    QTest::newRow("Display Plan, clicked and picked")
        << u"cPlanType"_s << false << u"Spinolog Plan"_s;
    QTest::newRow("Display Plan, reached by Tab, closed with Escape")
        << u"cPlanType"_s << true << QString();
    QTest::newRow("Remarks, clicked and picked") << u"cRemark"_s << false << u"Massage"_s;
}

void tst_frmAppointmentEdit::dropDownsLeaveTheWindowWorking()
{
    QFETCH(QString, list);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, picked);
    // Wednesday 16 December 10:00; Lydia has no progress note, so "Spinolog
    // Plan" tells so once the list has closed.
    m_editor = open(0, false, QDateTime(QDate(2026, 12, 16), QTime(10, 0)), 0, u"Adjust"_s, 2);
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    auto *combo = m_editor->findChild<QComboBox *>(list);
    QVERIFY(combo);

    if (byKeyboard) {
        // Tab from the control before it in the focus chain.
        QWidget *before = combo;
        // Hidden and disabled controls, and those without Tab focus, are passed over, as Tab
        // itself would do. The walk ends at the latest at the combo box, which is itself such a
        // stop.
        do
            before = before->previousInFocusChain();
        while (
            !(before->isVisible() && before->isEnabled() && before->focusPolicy() & Qt::TabFocus));
        before->setFocus(Qt::OtherFocusReason);
        press(m_editor.get(), Qt::Key_Tab);
        QTRY_VERIFY2(QApplication::activePopupWidget(), "the list opens on entry");
        press(m_editor.get(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY2(m_editor->isVisible(), "Escape closed only the list");
        // Closing the list gives the focus back to the box. The short wait would show a list that
        // opens again on that.
        QTest::qWait(50);
        QVERIFY2(!QApplication::activePopupWidget(), "the list stays closed");
        QVERIFY(combo->hasFocus());
    } else {
        const int row = combo->findText(picked);
        QVERIFY(row >= 0);
        // An editable box opens by its arrow, the others anywhere.
        clickAt(combo,
            combo->isEditable() ? QPoint(combo->width() - 8, combo->height() / 2)
                                : combo->rect().center());
        QTRY_VERIFY2(QApplication::activePopupWidget(), "the click opens the list");
        QVERIFY(pickFromOpenList(row));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(combo->currentText(), picked);
    }
    // Whatever the list brought up afterwards has been answered.
    QTRY_VERIFY(
        !QApplication::activeModalWidget() || QApplication::activeModalWidget() == m_editor.get());
    QTest::qWait(50);
    QVERIFY2(!QApplication::activePopupWidget(), "no list is left open");

    // The window takes clicks and keys again.
    auto *monday = child<QCheckBox>("cPatternDays_0");
    if (monday->isVisible()) {
        const bool was = monday->isChecked();
        // Half the height in from the left lands on the check mark. The centre of a box stretched
        // wider than its text could lie outside the part that reacts to clicks.
        clickAt(monday, QPoint(monday->height() / 2, monday->height() / 2));
        QCOMPARE(monday->isChecked(), !was);
    }
    auto *remark = child<QComboBox>("cRemark");
    click(remark->lineEdit());
    QTRY_VERIFY(remark->lineEdit()->hasFocus());
    // With everything selected, the two keys replace the old remark, so the text is exactly ok and
    // not an addition to it.
    remark->lineEdit()->selectAll();
    for (const Qt::Key key : { Qt::Key_O, Qt::Key_K })
        press(m_editor.get(), key);
    QCOMPARE(remark->currentText(), u"ok"_s);
    // The typed remark and the toggled Monday are unsaved changes, so Escape brings up the
    // question; No lets the window close.
    m_session->boxes().answer(int(MsgBoxAnswer::No));
    press(m_editor.get(), Qt::Key_Escape);
    QTRY_VERIFY2(!m_editor->isVisible(), "Escape reaches the window and closes it");
}

// Follows one visit through its statuses: 0 when booked, 2 when signed in, 1 when checked out. The
// two later visits of the series must stay at 0 throughout.
void tst_frmAppointmentEdit::bookedVisitThroughFrontDesk()
{
    // Booked today 12:30 (a Monday) with Monday and Wednesday, every week, 3 visits.
    addOfficePlan(db(), Lydia, { u"12"_s, u"7"_s }, { u"A"_s, u"I"_s });
    const QDateTime apt = FrontDeskTestSession::noon().addSecs(1800);
    m_editor = open(0, false, apt, 0, u"Adjust"_s, 2);
    child<QCheckBox>("cPatternDays_2")->click();
    child<QComboBox>("cPatternVisits")->setCurrentIndex(2);
    child<QPushButton>("cCommand_0")->click();
    QVERIFY(m_editor->Update());
    Db::Recordset rows = db().openRecordset(
        u"SELECT * FROM \"tblAppointment\" ORDER BY \"Apt\""_s, Db::RecordsetType::Snapshot);
    QList<QDateTime> dates;
    for (; !rows.eof(); rows.moveNext()) {
        dates.append(rows.value(u"Apt"_s).toDateTime());
        // The active 12 is in all the visits, the inactive 7 in none of them. The office plan,
        // read below, keeps both lines.
        QCOMPARE(rows.value(11).toString(), u"12"_s);
        QVERIFY(rows.value(12).isNull());
        QCOMPARE(rows.value(u"Status"_s).toInt(), 0);
        QCOMPARE(rows.value(u"Remarks"_s).toString(), u"Adjust"_s);
    }
    // Monday the 14th, Wednesday the 16th and Monday the 21st. Comparing the lists also fixes the
    // number of rows at three.
    QCOMPARE(dates, (QList<QDateTime> { apt, apt.addDays(2), apt.addDays(7) }));
    Db::Recordset office = db().openRecordset(
        u"SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"_s, Db::RecordsetType::Snapshot, { Lydia });
    QCOMPARE(office.value(4).toString(), u"12"_s);
    QCOMPARE(office.value(5).toString(), u"7"_s);
    QCOMPARE(office.value(13).toString(), u"I"_s);
    m_editor.reset();
    // Fetched by its time, because the series wrote three rows and only the first is followed from
    // here.
    const qint32 aptId
        = m_session
              ->value(u"SELECT \"RecordID\" FROM \"tblAppointment\" WHERE \"Apt\" = ?"_s, { apt })
              .toInt();

    // The front desk signs the patient in and checks the visit out.
    frmFrontDesk &desk = m_session->desk();
    PatientSession &patients = m_session->patients().patients();
    UnboundGrid *schedule = desk.findChild<UnboundGrid *>(u"cSchedule"_s);
    // Sign-in works on the grid's current row, so that row is set first and checked to be Lydia's.
    schedule->moveFirst();
    QCOMPARE(schedule->cellText(0), Lydia);
    desk.kvFDSignIn();
    Db::Recordset signedIn = appointment(db(), aptId);
    QCOMPARE(signedIn.value(u"Status"_s).toInt(), 2);
    // The arrival is the session clock's noon, not the booked 12:30.
    QCOMPARE(signedIn.value(u"TimeIn"_s).toDateTime(), FrontDeskTestSession::noon());
    UnboundGrid *signedInGrid = desk.findChild<UnboundGrid *>(u"cSignedIn"_s);
    signedInGrid->moveFirst();
    // An hour later by the clock, so the time out cannot be mistaken for the time in.
    Clock::setNow(FrontDeskTestSession::noon().addSecs(3600));
    desk.FDCheckOut();
    QCOMPARE(appointment(db(), aptId).value(u"TimeOut"_s).toDateTime(),
        FrontDeskTestSession::noon().addSecs(3600));
    // The check-out is finished in two steps: the state says that the note is saved, and the desk
    // acts on it when it is activated next, setting the status to 1.
    patients.setCheckOutState(0, CheckOut::NoteSaved);
    desk.Form_Activate();
    QCOMPARE(appointment(db(), aptId).value(u"Status"_s).toInt(), 1);
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Status\" = 0"_s), 2);
}

QTEST_MAIN(tst_frmAppointmentEdit)
#include "tst_frmappointmentedit.moc"
