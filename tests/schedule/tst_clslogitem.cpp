// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"
#include "otherworkstation.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "schedule/clslogitem.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A follow-up log entry on both engines: loading, the Null rules, a new
// entry's key past the seconds other entries hold, and an update that never
// writes over another workstation's change.
class tst_clsLogItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newEntryTakesTheTimeAsKey();
    void keyMovesPastTakenSeconds_data();
    void keyMovesPastTakenSeconds();
    void nullColumnsLoadAsEmptyAndWriteBackAsNull();
    void loadingFindsNothingClearsTheFields();
    void updateAfterOtherWorkstation_data();
    void updateAfterOtherWorkstation();
    void poppedUpAndAlertTimeWriteAtOnce();

private:
    Db::Database &db() { return m_session->db(); }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return m_session->value(sql, values);
    }
    // Reads a stored column by the entry's key, past the clsLogItem under test. The column name is
    // put into the statement as text, since a placeholder can stand only for a value; pass fixed
    // names only.
    QVariant column(const QDateTime &created, const QString &name)
    {
        return value(
            u"SELECT \"%1\" FROM \"tblLog\" WHERE \"Created\" = ?"_s.arg(name), { created });
    }
    // Takes the database to write through, so that an entry can come from this workstation or from
    // the other one.
    void addEntry(Db::Database &on, const QDateTime &created, const QString &text);

    std::unique_ptr<FrontDeskTestSession> m_session;
};

namespace {

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second));
}

} // namespace

void tst_clsLogItem::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
}

void tst_clsLogItem::cleanup()
{
    m_session.reset();
}

// Each entry gets an alert at 14:00 and PoppedUp 0; the tests on cleared fields and on a changed
// alert start from these values.
void tst_clsLogItem::addEntry(Db::Database &on, const QDateTime &created, const QString &text)
{
    on.execute(
        u"INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Category\", \"Text\", \"Alert\", "
        "\"PoppedUp\") VALUES (?, 'C-1', 1, ?, ?, 0)"_s,
        { created, text, at(14, 0) });
}

void tst_clsLogItem::newEntryTakesTheTimeAsKey()
{
    clsLogItem entry(&db());
    // A Null key starts a new entry: hasEntry() stays false until Update() has stored it under a
    // key of its own.
    entry.setCreated(QVariant());
    QVERIFY(!entry.hasEntry());
    QCOMPARE(entry.PoppedUp(), false);
    QVERIFY(!entry.AlertTime().isValid());
    entry.setPoppedUp(true); // nothing loaded: nothing written
    entry.setChart(u"C-1"_s);
    entry.setCategory(1);
    entry.setText(u"Called\r\nno answer"_s);
    entry.setReference(at(9, 30));
    // The 5 is stored as -1, the form in which these tables keep True.
    entry.setImmediate(5);
    entry.Update();

    // Update() chose the key and has to hand it back through Created(), or the caller could not
    // find the entry again.
    QCOMPARE(entry.Created().toDateTime(), FrontDeskTestSession::noon());
    QVERIFY(entry.hasEntry());
    const QDateTime key = FrontDeskTestSession::noon();
    QCOMPARE(column(key, u"Text"_s).toString(), u"Called\r\nno answer"_s);
    QCOMPARE(column(key, u"Chart"_s).toString(), u"C-1"_s);
    QCOMPARE(column(key, u"Category"_s).toInt(), 1);
    QCOMPARE(column(key, u"Reference"_s).toDateTime(), at(9, 30));
    QCOMPARE(column(key, u"Immediate"_s).toInt(), -1);
    QVERIFY2(column(key, u"Alert"_s).isNull(), "no alert is stored as Null");
    QVERIFY2(column(key, u"Due"_s).isNull(), "no due time is stored as Null");
    // Texts the dialog never sets are the empty text, as the office program keeps them.
    for (const QString &text : { u"By"_s, u"Recipient"_s }) {
        // Checked apart from the text, because toString() gives the same empty text for Null.
        QVERIFY2(!column(key, text).isNull(), qPrintable(text + u" is Null"_s));
        QCOMPARE(column(key, text).toString(), QString());
    }
    QCOMPARE(column(key, u"ReplicationModified"_s).toDateTime(), FrontDeskTestSession::noon());
}

void tst_clsLogItem::keyMovesPastTakenSeconds_data()
{
    QTest::addColumn<QList<int>>("taken"); // seconds after noon held by other entries
    QTest::addColumn<int>("expected");

    // The key is the first free second from noon on: with 0 and 1 taken it is 2, with only 1 taken
    // it is noon itself.
    QTest::newRow("free second") << QList<int> {} << 0;
    QTest::newRow("another workstation saved in the same second") << QList<int> { 0 } << 1;
    QTest::newRow("two seconds taken") << QList<int> { 0, 1 } << 2;
    QTest::newRow("a later second taken does not matter") << QList<int> { 1 } << 0;
}

void tst_clsLogItem::keyMovesPastTakenSeconds()
{
    QFETCH(QList<int>, taken);
    QFETCH(int, expected);
    // The entries are written through a second workstation's connection, so the entry under test
    // has to find the taken seconds in the table.
    const auto other = otherWorkstation(m_session->patients());
    for (const int second : std::as_const(taken))
        addEntry(*other, FrontDeskTestSession::noon().addSecs(second), u"theirs"_s);

    clsLogItem entry(&db());
    entry.setCreated(QVariant());
    entry.setText(u"ours"_s);
    entry.Update();

    const QDateTime key = FrontDeskTestSession::noon().addSecs(expected);
    QCOMPARE(entry.Created().toDateTime(), key);
    QCOMPARE(column(key, u"Text"_s).toString(), u"ours"_s);
    // The other entries must keep their text: moving on to a free key may not overwrite the row
    // that held the first one.
    for (const int second : std::as_const(taken))
        QCOMPARE(column(FrontDeskTestSession::noon().addSecs(second), u"Text"_s).toString(),
            u"theirs"_s);
}

void tst_clsLogItem::nullColumnsLoadAsEmptyAndWriteBackAsNull()
{
    // As another program may leave a row: every column but the key Null.
    const QDateTime key = at(8, 0);
    // Due, Alert and Reference are not named in the statement and are left Null as well.
    db().execute(u"INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Category\", \"Status\", "
                 "\"By\", \"Recipient\", \"Privacy\", \"Immediate\", \"Priority\", \"Text\", "
                 "\"PoppedUp\") VALUES (?, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                 "NULL)"_s,
        { key });
    clsLogItem entry(&db());
    entry.setCreated(key);
    QVERIFY(entry.hasEntry());
    // Null loads as the empty value of each type: empty text, 0, false, or an invalid date and
    // time.
    QCOMPARE(entry.Chart(), QString());
    QCOMPARE(entry.Text(), QString());
    QCOMPARE(entry.Category(), qint16(0));
    QCOMPARE(entry.Privacy(), false);
    QVERIFY(!entry.Due().isValid());
    QVERIFY(!entry.Alert().isValid());
    QVERIFY(!entry.Reference().isValid());
    QCOMPARE(entry.PoppedUp(), false);

    entry.setText(u"Left a message"_s);
    entry.Update();
    QCOMPARE(entry.Created().toDateTime(), key);
    QCOMPARE(column(key, u"Text"_s).toString(), u"Left a message"_s);
    // The invalid times must go back as Null, not as some zero date, although only the text was
    // edited.
    QVERIFY(column(key, u"Due"_s).isNull());
    QVERIFY(column(key, u"Alert"_s).isNull());
    QVERIFY(column(key, u"Reference"_s).isNull());
    // A loaded entry is updated in place under its old key; a second row would mean that it was
    // saved as new.
    QCOMPARE(value(u"SELECT COUNT(*) FROM \"tblLog\""_s).toInt(), 1);
}

void tst_clsLogItem::loadingFindsNothingClearsTheFields()
{
    addEntry(db(), at(8, 0), u"first entry"_s);
    clsLogItem entry(&db());
    entry.setCreated(at(8, 0));
    QCOMPARE(entry.Text(), u"first entry"_s);
    QCOMPARE(entry.Alert(), at(14, 0));
    // No entry has this key. The fields of the 08:00 entry must not remain, or they would pass for
    // the contents of an entry that does not exist.
    entry.setCreated(at(8, 5));
    QVERIFY(!entry.hasEntry());
    QCOMPARE(entry.Text(), QString());
    QVERIFY(!entry.Alert().isValid());
}

void tst_clsLogItem::updateAfterOtherWorkstation_data()
{
    QTest::addColumn<QString>("change"); // what the other workstation runs on the entry
    QTest::addColumn<int>("error"); // 0: the update goes through
    QTest::addColumn<QString>("storedText");

    // Both workstations changed the same column, so the later one is refused and the stored text
    // stays theirs.
    QTest::newRow("text changed: refused")
        << u"UPDATE \"tblLog\" SET \"Text\" = 'theirs' WHERE \"Created\" = ?"_s
        << ErrorNumber::ChangedByOther << u"theirs"_s;
    // The other workstation changed a column that this entry did not touch, so both changes can
    // stand: their Null alert and our text.
    QTest::newRow("alert changed: merged")
        << u"UPDATE \"tblLog\" SET \"Alert\" = NULL WHERE \"Created\" = ?"_s << 0 << u"ours"_s;
    QTest::newRow("deleted: told, not re-created")
        << u"DELETE FROM \"tblLog\" WHERE \"Created\" = ?"_s << ErrorNumber::RecordDeleted
        << QString();
    // PoppedUp and the modification stamp both change here, yet the update goes through: a
    // different stamp alone is no conflict.
    QTest::newRow("only opened elsewhere: written")
        << u"UPDATE \"tblLog\" SET \"PoppedUp\" = -1, \"ReplicationModified\" = \"Created\" "
           "WHERE \"Created\" = ?"_s
        << 0 << u"ours"_s;
}

void tst_clsLogItem::updateAfterOtherWorkstation()
{
    QFETCH(QString, change);
    QFETCH(int, error);
    QFETCH(QString, storedText);
    const QDateTime key = at(8, 0);
    addEntry(db(), key, u"original"_s);
    clsLogItem entry(&db());
    // Loaded before the other workstation's change, so that the entry holds values that are out of
    // date when Update() runs.
    entry.setCreated(key);
    const auto other = otherWorkstation(m_session->patients());
    other->execute(change, { key });

    entry.setText(u"ours"_s);
    // Stays 0 when Update() does not throw, which matches the 0 in the data rows that expect
    // success.
    int raised = 0;
    try {
        entry.Update();
    } catch (const SpinologError &e) {
        raised = e.number();
    }
    QCOMPARE(raised, error);
    QCOMPARE(column(key, u"Text"_s).toString(), storedText);
    // An empty storedText stands for the deleted entry: the count must then be 0, which shows that
    // Update() did not insert it again.
    QCOMPARE(value(u"SELECT COUNT(*) FROM \"tblLog\""_s).toInt(), storedText.isEmpty() ? 0 : 1);
    // The other workstation's alert stays where only it changed it.
    if (change.contains(u"\"Alert\" = NULL"_s))
        QVERIFY(column(key, u"Alert"_s).isNull());
}

void tst_clsLogItem::poppedUpAndAlertTimeWriteAtOnce()
{
    const QDateTime key = at(8, 0);
    addEntry(db(), key, u"original"_s);
    clsLogItem entry(&db());
    entry.setCreated(key);
    // Written without a call to Update(), and with a new modification stamp, as the two columns
    // read next show.
    entry.setPoppedUp(true);
    QCOMPARE(entry.PoppedUp(), true);
    QCOMPARE(column(key, u"PoppedUp"_s).toInt(), -1);
    QCOMPARE(column(key, u"ReplicationModified"_s).toDateTime(), FrontDeskTestSession::noon());

    entry.setAlertTime(at(12, 10));
    QCOMPARE(entry.AlertTime(), at(12, 10));
    QCOMPARE(column(key, u"Alert"_s).toDateTime(), at(12, 10));
    // Its own writes are no change of another workstation's.
    entry.setText(u"ours"_s);
    // Alert was just written as 12:10 by setAlertTime(). Update() has to compare with that value
    // and not with the 14:00 first loaded, or it would take its own write for a conflict.
    entry.setAlert(at(16, 0));
    entry.Update();
    QCOMPARE(column(key, u"Text"_s).toString(), u"ours"_s);
    QCOMPARE(column(key, u"Alert"_s).toDateTime(), at(16, 0));
    // The direct write also works after an Update(), and False is stored as 0.
    entry.setPoppedUp(false);
    QCOMPARE(column(key, u"PoppedUp"_s).toInt(), 0);
}

QTEST_MAIN(tst_clsLogItem)
#include "tst_clslogitem.moc"
