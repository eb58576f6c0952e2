// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentfixture.h"
#include "frontdesktestsession.h"

#include "core/appinfo.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "schedule/appointmentrows.h"
#include "schedule/modappointment.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace AppointmentFixture;

// The appointment row and its plan lines, the office plan and the plan of the
// newest progress note, on both engines: packing of the active lines, Status
// left alone on a save, no appointment brought back after another
// workstation deleted it, no stale values from a Null column, the stamps
// under another workstation's lock, and the mismatch question remembered.
class tst_modAppointment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void schemaKeepsPositions();
    void newAppointmentPacksActiveLines();
    void blankTextsAreStoredEmpty();
    void saveNeverChangesStatus_data();
    void saveNeverChangesStatus();
    void missingRow_data();
    void missingRow();
    void deletedRowIsNotBroughtBack();
    void nullColumnsReadEmpty();
    void stampWords_data();
    void stampWords();
    void stampUnderLockIsRetriedAndReportedOnce();
    void clone_data();
    void clone();
    void unknownModalityKeepsEntries();
    void officePlanLoadAndSavePacked();
    void officePlanChartMatchedLiterally();
    void progressNoteParse_data();
    void progressNoteParse();
    void progressNoteCompare_data();
    void progressNoteCompare();
    void tickedAnswerIsRemembered();
    void progressNoteWithoutCompare();
    void progressNoteUnreadable();

private:
    // Usable only between init and cleanup, as m_session is null outside them.
    Db::Database &db() { return m_session->db(); }
    qint32 lastId();
    // Made anew for each test function and each data row, so no rows, settings or scripted answers
    // are carried over through it.
    std::unique_ptr<FrontDeskTestSession> m_session;
};

namespace {

const QString Chart = u"2026-00001"_s;

// RecordID is left at 0, which makes a save insert a new row; tests that update set it themselves.
// The time carries 600 milliseconds so that a save which rounds instead of cutting would show up
// as 10:00:06.
AppointmentRecord record(const QString &chart = Chart)
{
    AppointmentRecord rec;
    rec.Chart = chart;
    rec.Name = u"Lydia Ostrander"_s;
    rec.Apt = QDateTime(QDate(2026, 12, 16), QTime(10, 0, 5, 600));
    rec.Provider = u"AQ"_s;
    rec.Slot = 2;
    rec.Remarks = u"Adjustment"_s;
    return rec;
}

// Sets the ID and status but leaves the line's procedures (PID) as they are.
void setLine(AppointmentRecord &rec, int line, const QString &id, const QString &status)
{
    rec.PlanLines[line].ID = id;
    rec.PlanLines[line].Status = status;
}

// Gives one text per line as ID/Status, so that a blank line reads as a lone slash and gaps show
// up in comparisons.
QStringList ids(const AppointmentPlan &plan)
{
    QStringList out;
    for (const PlanLine &line : plan)
        out.append(line.ID + u'/' + line.Status);
    return out;
}

// Reads the remembered answer to the mismatch question. An empty text means nothing is stored,
// since that is the default passed in.
QString planMatchSetting()
{
    return Settings::getSetting(AppInfo::title(), u"MessageBox"_s, u"PlanMatchMsg"_s, QString());
}

// Compared as a whole with the prompt shown, line break included, so a change of wording in the
// program must be made here too.
const QString MatchPrompt = u"The active plan(s) and the current Spinolog progress note do not "
                            "match.\r\nWould you prefer to use the progress note?"_s;

} // namespace

void tst_modAppointment::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
    // The modalities are cleared first so that lookups find just these three: 12 with two
    // procedures, 7 with one and 9 with none.
    clearModalities(db());
    addModality(db(), u"12"_s, u"Adjustment"_s, 2, { u"98940"_s, u"97140"_s });
    addModality(db(), u"7"_s, u"Traction"_s, 1, { u"97012"_s });
    addModality(db(), u"9"_s, u"Ultrasound"_s, 1, {});
}

void tst_modAppointment::cleanup()
{
    m_session.reset();
}

// A save does not hand back the new number, so the highest one is taken. That is the new row only
// when asked right after the insert.
qint32 tst_modAppointment::lastId()
{
    return m_session->value(u"SELECT MAX(\"RecordID\") FROM \"tblAppointment\""_s).toInt();
}

void tst_modAppointment::schemaKeepsPositions()
{
    // The office program reads these columns by position.
    Db::Recordset appointment
        = db().openRecordset(u"SELECT * FROM \"tblAppointment\""_s, Db::RecordsetType::Snapshot);
    Db::Recordset plan
        = db().openRecordset(u"SELECT * FROM \"tblPlan\""_s, Db::RecordsetType::Snapshot);
    Db::Recordset modality
        = db().openRecordset(u"SELECT * FROM \"tblSGVModality\""_s, Db::RecordsetType::Snapshot);
    // The eight plan IDs are at 11 to 18 in tblAppointment and at 4 to 11 in tblPlan, where their
    // statuses follow at 12 to 19. The procedures of a modality are at 11 to 18. A column inserted
    // before any of these would shift them and fail here.
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(appointment.fieldName(11 + i), AppointmentRows::planIdColumn(i));
        QCOMPARE(plan.fieldName(4 + i), AppointmentRows::planIdColumn(i));
        QCOMPARE(plan.fieldName(12 + i), AppointmentRows::planStatusColumn(i));
        QCOMPARE(modality.fieldName(11 + i), AppointmentRows::procedureColumn(i));
    }
}

void tst_modAppointment::newAppointmentPacksActiveLines()
{
    AppointmentRecord rec = record();
    rec.Status = 4;
    rec.Remarks = QString(60, u'r');
    setLine(rec, 1, u"9"_s, u"I"_s);
    setLine(rec, 2, u"12"_s, u"A"_s);
    setLine(rec, 5, u"7"_s, u"A"_s);
    QVERIFY(modAppointment::Appointment(modAppointment::Save, rec));
    // The record still has RecordID 0 after the insert, so the caller cannot tell from it which
    // row was written.
    QCOMPARE(rec.RecordID, 0);

    const qint32 id = lastId();
    Db::Recordset row = appointment(db(), id);
    // A new appointment is stored as open (0), whatever status the record carries; here it carried
    // 4.
    QCOMPARE(row.value(u"Status"_s).toInt(), 0);
    // Remarks are cut to 50 characters on saving; the 60 given here do not make the save fail.
    QCOMPARE(row.value(u"Remarks"_s).toString(), QString(50, u'r'));
    // The milliseconds are cut off, not rounded: 10:00:05.600 is stored as 10:00:05.
    QCOMPARE(row.value(u"Apt"_s).toDateTime(), QDateTime(QDate(2026, 12, 16), QTime(10, 0, 5)));
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), FrontDeskTestSession::noon());
    QCOMPARE(row.value(11).toString(), u"12"_s);
    QCOMPARE(row.value(12).toString(), u"7"_s);
    for (int position = 13; position <= 18; ++position)
        QVERIFY2(row.value(position).isNull(), qPrintable(QString::number(position)));

    AppointmentRecord loaded;
    loaded.RecordID = id;
    QVERIFY(modAppointment::Appointment(modAppointment::Load, loaded));
    // The loaded lines are the packed ones, each marked active, and their procedures have been
    // looked up from the modalities.
    QCOMPARE(ids(loaded.PlanLines).mid(0, 3), (QStringList { u"12/A"_s, u"7/A"_s, u"/"_s }));
    QCOMPARE(loaded.PlanLines[0].PID[1], u"97140"_s);
    QCOMPARE(loaded.PlanLines[1].PID[0], u"97012"_s);
    QCOMPARE(loaded.Chart, Chart);
    QCOMPARE(loaded.Slot, 2);
}

void tst_modAppointment::blankTextsAreStoredEmpty()
{
    // A plan without a remark, for a name the caller left blank.
    AppointmentRecord rec = record();
    // A default QString is null and could reach the database as Null, so the save has to turn it
    // into an empty text.
    rec.Remarks = QString();
    rec.Name = QString();
    setLine(rec, 0, u"12"_s, u"A"_s);
    QVERIFY(modAppointment::Appointment(modAppointment::Save, rec));
    Db::Recordset row = appointment(db(), lastId());
    for (const QString &text : { u"Remarks"_s, u"Name"_s }) {
        // The Null check is needed beside the comparison, because a Null column also converts to a
        // text equal to QString().
        QVERIFY2(!row.value(text).isNull(), qPrintable(text + u" is Null"_s));
        QCOMPARE(row.value(text).toString(), QString());
    }
}

void tst_modAppointment::saveNeverChangesStatus_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("inRecord");
    QTest::newRow("signed in, record open") << 2 << 0;
    QTest::newRow("open, record kept") << 0 << 1;
    QTest::newRow("missed, record staff error") << 4 << 5;
}

// Setting RecordID makes this an update. The new remark arriving proves that the row was written,
// so an unchanged status is not just the result of a save that did nothing.
void tst_modAppointment::saveNeverChangesStatus()
{
    QFETCH(int, stored);
    QFETCH(int, inRecord);
    const qint32 id
        = m_session->addAppointment(Chart, u"L"_s, FrontDeskTestSession::noon(), u"AQ"_s, stored);
    AppointmentRecord rec = record();
    rec.RecordID = id;
    rec.Status = inRecord;
    rec.Remarks = u"moved"_s;
    QVERIFY(modAppointment::Appointment(modAppointment::Save, rec));
    Db::Recordset row = appointment(db(), id);
    QCOMPARE(row.value(u"Status"_s).toInt(), stored);
    QCOMPARE(row.value(u"Remarks"_s).toString(), u"moved"_s);
    // The one row is still the only one, so the save updated it and did not insert a copy.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 1);
}

void tst_modAppointment::missingRow_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("complete") << modAppointment::Complete;
    QTest::newRow("load") << modAppointment::Load;
    QTest::newRow("other mode") << 3;
}

// Outside a save, a row that does not exist is no error: the call returns true, shows no box and
// leaves name and status in the record alone.
void tst_modAppointment::missingRow()
{
    QFETCH(int, mode);
    const qint32 other
        = m_session->addAppointment(Chart, u"L"_s, FrontDeskTestSession::noon(), u"AQ"_s);
    AppointmentRecord rec = record();
    // Far enough above the one existing RecordID that no row has this number.
    rec.RecordID = other + 40;
    rec.Status = 3;
    setLine(rec, 4, u"12"_s, u"A"_s);
    QVERIFY(modAppointment::Appointment(mode, rec));
    QCOMPARE(rec.Name, u"Lydia Ostrander"_s);
    QCOMPARE(rec.Status, 3);
    // Load blanks the plan lines even when it finds no row; the other modes leave them.
    QCOMPARE(rec.PlanLines[4].ID, mode == modAppointment::Load ? QString() : u"12"_s);
    // The appointment that does exist must not be touched, above all by Complete.
    QCOMPARE(appointment(db(), other).value(u"Status"_s).toInt(), 0);
    QVERIFY(m_session->boxes().shown().isEmpty());
}

void tst_modAppointment::deletedRowIsNotBroughtBack()
{
    const qint32 id
        = m_session->addAppointment(Chart, u"L"_s, FrontDeskTestSession::noon(), u"AQ"_s);
    db().execute(u"DELETE FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { id });
    AppointmentRecord rec = record();
    rec.RecordID = id;
    // A save that names a missing row returns false, unlike the other modes. It must not fall back
    // to inserting, which would bring the deleted appointment back.
    QVERIFY(!modAppointment::Appointment(modAppointment::Save, rec));
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
    try {
        // Called directly, the lower layer throws RecordDeleted, where modAppointment::Appointment
        // answers with false.
        AppointmentRows::save(db(), rec);
        QFAIL("a save of a deleted appointment must fail");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::RecordDeleted);
    }
}

void tst_modAppointment::nullColumnsReadEmpty()
{
    db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Apt\", \"Slot\", \"Status\") "
                 "VALUES (?, ?, NULL, NULL)"_s,
        { Chart, FrontDeskTestSession::noon() });
    // The record is filled with other values beforehand, so a field that Load skipped because its
    // column is Null would still show them.
    AppointmentRecord rec = record(u"stale"_s);
    rec.Status = 4;
    rec.RecordID = lastId();
    setLine(rec, 0, u"12"_s, u"A"_s);
    QVERIFY(modAppointment::Appointment(modAppointment::Load, rec));
    QCOMPARE(rec.Chart, Chart);
    QCOMPARE(rec.Name, QString());
    QCOMPARE(rec.Provider, QString());
    QCOMPARE(rec.Remarks, QString());
    QCOMPARE(rec.Slot, 0);
    QCOMPARE(rec.Status, 0);
    QCOMPARE(rec.PlanLines[0].ID, QString());
}

// The words match without regard to case but only as a whole: Inn begins with In and yet sets
// neither time.
void tst_modAppointment::stampWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("out");
    QTest::newRow("In") << u"In"_s << true << false;
    QTest::newRow("IN") << u"IN"_s << true << false;
    QTest::newRow("out") << u"out"_s << false << true;
    QTest::newRow("oUT") << u"oUT"_s << false << true;
    QTest::newRow("other word: only the stamp") << u"Inn"_s << false << false;
}

void tst_modAppointment::stampWords()
{
    QFETCH(QString, word);
    QFETCH(bool, in);
    QFETCH(bool, out);
    const qint32 id
        = m_session->addAppointment(Chart, u"L"_s, FrontDeskTestSession::noon(), u"AQ"_s);
    modAppointment::StampAppointmentTime(id, word);
    Db::Recordset row = appointment(db(), id);
    QCOMPARE(!row.value(u"TimeIn"_s).isNull(), in);
    QCOMPARE(!row.value(u"TimeOut"_s).isNull(), out);
    // The modification stamp is written for any word, even one that sets neither TimeIn nor
    // TimeOut.
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), FrontDeskTestSession::noon());
    // No row (an open patient without an appointment): nothing, silently.
    modAppointment::StampAppointmentTime(0, word);
    QVERIFY(m_session->boxes().shown().isEmpty());
}

void tst_modAppointment::stampUnderLockIsRetriedAndReportedOnce()
{
    const qint32 id
        = m_session->addAppointment(Chart, u"L"_s, FrontDeskTestSession::noon(), u"AQ"_s);
    {
        // Holds the row, as another workstation would, until the end of this block. The stamp
        // after the block depends on its release.
        HeldRow other(m_session->patients(), u"tblAppointment"_s, u"RecordID"_s, id);
        modAppointment::StampAppointmentTime(id, u"In"_s);
        // The row can still be read while it is held, and it shows that the failed stamp wrote
        // nothing.
        QVERIFY(appointment(db(), id).value(u"TimeIn"_s).isNull());
        const QStringList prompts = m_session->boxes().prompts();
        QVERIFY2(
            prompts.size() >= 1 && prompts.join(u'|').contains(u"in use by another workstation"_s),
            qPrintable(prompts.join(u'|')));
        // However many attempts were made, the user sees the message once.
        QCOMPARE(prompts.filter(u"in use by another workstation"_s).size(), 1);
    }
    // Forgets the lock message, so that the last check speaks only for the second stamp.
    m_session->boxes().clear();
    modAppointment::StampAppointmentTime(id, u"In"_s);
    QCOMPARE(appointment(db(), id).value(u"TimeIn"_s).toDateTime(), FrontDeskTestSession::noon());
    QVERIFY(m_session->boxes().shown().isEmpty());
}

// The status of a cloned line follows from its ID alone: a line with an ID becomes active and a
// line without one loses its status.
void tst_modAppointment::clone_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("clonedStatus");
    QTest::newRow("an ID without status becomes active") << u"12"_s << QString() << u"A"_s;
    QTest::newRow("inactive becomes active") << u"12"_s << u"I"_s << u"A"_s;
    QTest::newRow("no ID, no status") << QString() << u"A"_s << QString();
}

void tst_modAppointment::clone()
{
    QFETCH(QString, id);
    QFETCH(QString, status);
    QFETCH(QString, clonedStatus);
    AppointmentRecord source = record();
    source.RecordID = 31;
    source.Status = 2;
    source.SlotsUsed = 3;
    source.TimeText = u"10:00"_s;
    source.BlackoutEnd = 1;
    setLine(source, 4, id, status);
    source.PlanLines[4].PID[0] = u"98940"_s;
    AppointmentRecord copy;
    // Set on the target beforehand to show that the clone leaves these fields as they are and does
    // not reset them.
    copy.AptSlots = 7;
    copy.SharesSlot = 1;
    modAppointment::AppointmentClone(source, copy);
    QCOMPARE(copy.PlanLines[4].ID, id);
    QCOMPARE(copy.PlanLines[4].Status, clonedStatus);
    // Procedures are not copied with the line; PlanProcedures can look them up again from the ID.
    QCOMPARE(copy.PlanLines[4].PID[0], QString());
    // The clone keeps the RecordID, so saving it addresses the same appointment and does not
    // create a second one.
    QCOMPARE(copy.RecordID, 31);
    QCOMPARE(copy.Status, 2);
    QCOMPARE(copy.SlotsUsed, 3);
    QCOMPARE(copy.TimeText, u"10:00"_s);
    QCOMPARE(copy.Apt, source.Apt);
    // The source has 1 here, so BlackoutEnd is another field that is not carried over.
    QCOMPARE(copy.BlackoutEnd, 0);
    QCOMPARE(copy.AptSlots, 7);
    QCOMPARE(copy.SharesSlot, 1);
}

void tst_modAppointment::unknownModalityKeepsEntries()
{
    AppointmentPlan plan;
    plan[0].ID = u"GONE"_s;
    plan[0].Status = u"A"_s;
    plan[0].PID[0] = u"old"_s;
    plan[3].ID = u"7"_s;
    modAppointment::PlanProcedures(plan);
    QCOMPARE(plan[0].ID, u"GONE"_s);
    QCOMPARE(plan[0].Status, u"A"_s);
    QCOMPARE(plan[0].PID[0], u"old"_s);
    QCOMPARE(plan[3].PID[0], u"97012"_s);
    QCOMPARE(plan[3].PID[1], QString());
}

void tst_modAppointment::officePlanLoadAndSavePacked()
{
    addOfficePlan(db(), Chart, { u"12"_s, QString(), u"7"_s }, { u"A"_s, QString(), u"I"_s });
    AppointmentRecord rec = record();
    setLine(rec, 6, u"stale"_s, u"A"_s);
    modAppointment::Plan(modAppointment::Load, rec);
    // Loading does not pack: the blank line between 12 and 7 stays where it is, and the inactive
    // line is loaded too.
    QCOMPARE(ids(rec.PlanLines).mid(0, 4), (QStringList { u"12/A"_s, u"/"_s, u"7/I"_s, u"/"_s }));
    // Lines the stored plan does not fill are blanked, so nothing of an earlier plan stays in the
    // record.
    QCOMPARE(rec.PlanLines[6].ID, QString());
    QCOMPARE(rec.PlanLines[0].PID[0], u"98940"_s);

    AppointmentRecord activeOnly = record();
    modAppointment::Plan(modAppointment::Load, activeOnly, true);
    // With the third argument true, the inactive line for 7 is left out.
    QCOMPARE(activeOnly.PlanLines[2].ID, QString());

    // A line with an ID and no status is written; a status without ID is not.
    setLine(rec, 4, u"9"_s, QString());
    setLine(rec, 5, QString(), u"A"_s);
    modAppointment::Plan(modAppointment::Save, rec);
    Db::Recordset row = db().openRecordset(
        u"SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"_s, Db::RecordsetType::Snapshot, { Chart });
    QCOMPARE(row.value(u"Reserved1"_s).toString(), u"office"_s);
    QCOMPARE(row.value(4).toString(), u"12"_s);
    QCOMPARE(row.value(5).toString(), u"7"_s);
    QCOMPARE(row.value(6).toString(), u"9"_s);
    QCOMPARE(row.value(12).toString(), u"A"_s);
    QCOMPARE(row.value(13).toString(), u"I"_s);
    QVERIFY(row.value(14).isNull());
    // The remaining ID columns and status columns; 14 was checked above, as it belongs to the line
    // without a status.
    for (int position : { 7, 8, 9, 10, 11, 15, 16, 17, 18, 19 })
        QVERIFY2(row.value(position).isNull(), qPrintable(QString::number(position)));

    // A chart without a plan gets a row.
    AppointmentRecord other = record(u"2026-00002"_s);
    setLine(other, 0, u"7"_s, u"A"_s);
    modAppointment::Plan(modAppointment::Save, other);
    // Two rows in all: the first save updated the existing plan and the second added one.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblPlan\""_s), 2);
}

// Read as a LIKE pattern, O'B%_1 would also match O'BX11, and the quote would end a text pasted
// into the SQL. The chart has to be compared as a plain value.
void tst_modAppointment::officePlanChartMatchedLiterally()
{
    addOfficePlan(db(), u"O'B%_1"_s, { u"12"_s }, { u"A"_s });
    addOfficePlan(db(), u"O'BX11"_s, { u"7"_s }, { u"A"_s });
    AppointmentRecord rec = record(u"O'B%_1"_s);
    modAppointment::Plan(modAppointment::Load, rec);
    QCOMPARE(rec.PlanLines[0].ID, u"12"_s);
    // A chart that is only the beginning of a stored one finds no plan, and the lines loaded
    // before are blanked.
    rec.Chart = u"O'B%_"_s;
    modAppointment::Plan(modAppointment::Load, rec);
    QCOMPARE(rec.PlanLines[0].ID, QString());
    QVERIFY(m_session->boxes().shown().isEmpty());
}

// The plan is the third bracketed item of the note. Each entry is an ID, a colon and its regions,
// closed by a tilde, so 12:3,4~7:2~ gives the IDs 12 and 7. The regions are not kept.
void tst_modAppointment::progressNoteParse_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("expected"); // empty: no plan
    QTest::newRow("12 (regions 3, 4) then 7 (region 2)")
        << u"<1><x><12:3,4~7:2~>"_s << QStringList { u"12"_s, u"7"_s };
    QTest::newRow("ids trimmed") << u"<1><x>< 12 :3~>"_s << QStringList { u"12"_s };
    // A plan has eight lines, so the ninth entry is dropped without an error.
    QTest::newRow("nine entries give eight")
        << u"<1><x><a:1~b:1~c:1~d:1~e:1~f:1~g:1~h:1~i:1~>"_s
        << QStringList { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s };
    QTest::newRow("empty plan item") << u"<1><x><~>"_s << QStringList();
    QTest::newRow("no third item, no closing") << u"<1><x>"_s << QStringList();
}

void tst_modAppointment::progressNoteParse()
{
    QFETCH(QString, data);
    QFETCH(QStringList, expected);
    const std::optional<AppointmentPlan> plan = AppointmentRows::parseProgressNotePlan(data);
    // No plan must come back as no value at all, not as a plan of eight blank lines.
    if (expected.isEmpty()) {
        QVERIFY(!plan);
        return;
    }
    QVERIFY(plan);
    for (int i = 0; i < 8; ++i) {
        // Past the end of the list, value gives an empty text, so the unused lines are checked to
        // be blank.
        QCOMPARE((*plan)[i].ID, expected.value(i));
        QCOMPARE((*plan)[i].Status, i < expected.size() ? u"A"_s : QString());
    }
}

// Result 12 means the note replaced the lines and 11 that they were kept. The answers are 6 for
// Yes and 7 for No, stored in the same form when remembered.
void tst_modAppointment::progressNoteCompare_data()
{
    QTest::addColumn<QString>("remembered"); // the PlanMatchMsg setting beforehand
    QTest::addColumn<int>("answer"); // the scripted answer, 0 when no box is expected
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("rememberedAfter");
    QTest::newRow("Yes replaces") << QString() << 6 << 12 << QString();
    QTest::newRow("No keeps") << QString() << 7 << 11 << QString();
    QTest::newRow("remembered No: kept without asking") << u"7"_s << 0 << 11 << u"7"_s;
    QTest::newRow("remembered Yes: replaced without asking") << u"6"_s << 0 << 12 << u"6"_s;
    // The setting holds 1 when the box was ticked but no answer was stored. The question is then
    // asked again, and the setting is put back to 0.
    QTest::newRow("a bare tick is no consent: asked") << u"1"_s << 7 << 11 << u"0"_s;
}

void tst_modAppointment::progressNoteCompare()
{
    QFETCH(QString, remembered);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(QString, rememberedAfter);
    if (!remembered.isEmpty())
        Settings::saveSetting(AppInfo::title(), u"MessageBox"_s, u"PlanMatchMsg"_s, remembered);
    addProgressNote(db(), Chart, u"<1><x><12:3,4~7:2~>"_s, FrontDeskTestSession::noon());
    // An answer is scripted only where a box is expected; the prompts compared below show whether
    // one appeared.
    if (answer)
        m_session->boxes().answer(answer);
    AppointmentRecord rec = record();
    // The note gives 12 and 7 while the record has 12 and 9, so the two do not match.
    setLine(rec, 0, u"12"_s, u"A"_s);
    setLine(rec, 3, u"9"_s, u"A"_s);
    QCOMPARE(modAppointment::PlanSpinolog(rec, true), result);
    QCOMPARE(m_session->boxes().prompts(), answer ? QStringList { MatchPrompt } : QStringList());
    if (result == 12)
        QCOMPARE(
            ids(rec.PlanLines).mid(0, 4), (QStringList { u"12/A"_s, u"7/A"_s, u"/"_s, u"/"_s }));
    else
        QCOMPARE(rec.PlanLines[3].ID, u"9"_s);
    QCOMPARE(planMatchSetting(), rememberedAfter);

    // Lines equal to the note: no question.
    m_session->boxes().clear();
    AppointmentRecord same = record();
    setLine(same, 0, u"12"_s, u"A"_s);
    setLine(same, 1, u"7"_s, u"A"_s);
    // When nothing differs the result is 0, whatever answer is remembered.
    QCOMPARE(modAppointment::PlanSpinolog(same, true), 0);
    QVERIFY(m_session->boxes().shown().isEmpty());
}

void tst_modAppointment::tickedAnswerIsRemembered()
{
    addProgressNote(db(), Chart, u"<1><x><7:2~>"_s, FrontDeskTestSession::noon());
    // The user ticks "Do not show this message" and answers No.
    int asked = 0;
    // The responder stands in for the user: it stores the tick as 1 while the box is open and then
    // answers No. PlanSpinolog has to find that tick afterwards and replace it with the answer, 7.
    const MsgBoxResponder previous = setMsgBoxResponder([&asked](const MsgBoxRequest &request) {
        ++asked;
        Settings::saveSetting(AppInfo::title(), u"MessageBox"_s, request.key, u"1"_s);
        return MsgBoxAnswer::No;
    });
    AppointmentRecord rec = record();
    setLine(rec, 0, u"12"_s, u"A"_s);
    QCOMPARE(modAppointment::PlanSpinolog(rec, true), 11);
    QCOMPARE(planMatchSetting(), u"7"_s);
    // Next time the same answer, without the box.
    QCOMPARE(modAppointment::PlanSpinolog(rec, true), 11);
    QCOMPARE(asked, 1);
    QCOMPARE(rec.PlanLines[0].ID, u"12"_s);
    // The responder refers to a local variable, so it must be taken out before this function
    // returns.
    setMsgBoxResponder(previous);
}

void tst_modAppointment::progressNoteWithoutCompare()
{
    // The older note, for 9, must lose to yesterday's note for 7.
    addProgressNote(db(), Chart, u"<1><x><9:1~>"_s, FrontDeskTestSession::noon().addDays(-9));
    addProgressNote(db(), Chart, u"<1><x><7:2~>"_s, FrontDeskTestSession::noon().addDays(-1));
    AppointmentRecord rec = record();
    setLine(rec, 5, u"12"_s, u"A"_s);
    QCOMPARE(modAppointment::PlanSpinolog(rec), 0);
    QCOMPARE(ids(rec.PlanLines).mid(0, 6),
        (QStringList { u"7/A"_s, u"/"_s, u"/"_s, u"/"_s, u"/"_s, u"/"_s }));
    QCOMPARE(rec.PlanLines[0].PID[0], u"97012"_s);

    AppointmentRecord without = record(u"2026-00002"_s);
    setLine(without, 5, u"12"_s, u"A"_s);
    QCOMPARE(modAppointment::PlanSpinolog(without), 0);
    // Without comparing, a chart that has no note ends up with blank lines; with comparing, below,
    // the lines are kept.
    QCOMPARE(without.PlanLines[5].ID, QString());

    // Comparing with no note to compare: nothing is asked or changed.
    setLine(without, 5, u"12"_s, u"A"_s);
    QCOMPARE(modAppointment::PlanSpinolog(without, true), 0);
    QCOMPARE(without.PlanLines[5].ID, u"12"_s);
    QVERIFY(m_session->boxes().shown().isEmpty());
}

void tst_modAppointment::progressNoteUnreadable()
{
    // The second entry has no colon, which makes the whole note unreadable.
    addProgressNote(db(), Chart, u"<1><x><12:3~7~>"_s, FrontDeskTestSession::noon());
    AppointmentRecord rec = record();
    setLine(rec, 2, u"9"_s, u"A"_s);
    QCOMPARE(modAppointment::PlanSpinolog(rec), 0);
    QCOMPARE(rec.PlanLines[2].ID, u"9"_s);
    QCOMPARE(rec.PlanLines[0].ID, QString());
    QCOMPARE(m_session->boxes().shown().size(), 1);
}

QTEST_MAIN(tst_modAppointment)
#include "tst_modappointment.moc"
