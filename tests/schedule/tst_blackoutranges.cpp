// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "schedule/blackoutranges.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace BlackoutRanges;

// Needed for the QList<SelectedRow> column of the selection test. The macro has to stand outside
// every namespace, hence the qualified name.
Q_DECLARE_METATYPE(BlackoutRanges::SelectedRow)

// The blackout markers of a provider's day on both engines: the selection's
// range whatever order its rows were picked in, every case of joining,
// extending, merging and replacing ranges, the lifting of a range, and a
// save that fails half-way writing nothing.
class tst_BlackoutRanges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void selectedRangeIsInTimeOrder_data();
    void selectedRangeIsInTimeOrder();
    void save_data();
    void save();
    void markerRowsAndStamps();
    void failureHalfWayWritesNothing();
    void reactivate_data();
    void reactivate();
    void reactivateWithoutRangeDoesNothing();

private:
    // Usable only between init() and cleanup(), while m_session holds a session.
    Db::Database &db() { return m_session->db(); }
    // Markers written as "<provider> <hh:mm> <S|E|1>" (start, end, one-row;
    // "+" before the time: the next day), all active.
    void addMarkers(const QStringList &markers);
    // The active markers in that form, by time and provider.
    QStringList activeMarkers();

    std::unique_ptr<FrontDeskTestSession> m_session;
};

namespace {

const QDate Day(2026, 12, 14);

QDateTime at(int hour, int minute)
{
    return QDateTime(Day, QTime(hour, minute));
}

// Text that is not in the form hh:mm gives an invalid time, so the "+" of a next-day marker has to
// be removed before the call.
QTime time(const QString &text)
{
    return QTime::fromString(text, u"hh:mm"_s);
}

} // namespace

void tst_BlackoutRanges::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
}

void tst_BlackoutRanges::cleanup()
{
    m_session.reset();
}

void tst_BlackoutRanges::addMarkers(const QStringList &markers)
{
    for (const QString &marker : markers) {
        // The parts are provider, time and kind, separated by exactly one space; a second space
        // would shift the parts.
        const QStringList parts = marker.split(u' ');
        QString clock = parts.at(1);
        QDate day = Day;
        if (clock.startsWith(u'+')) {
            clock.remove(0, 1);
            day = day.addDays(1);
        }
        const QString kind = parts.at(2);
        // Two columns tell the kinds apart. A start has the name Blackout and BlackoutEnd 0, an
        // end has no name and -1, and a one-row marker has both the name and -1.
        // ReplicationModified is left out, so a stamp found later was written by the code under
        // test.
        db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", \"Slot\", "
                     "\"Provider\", \"Status\", \"BlackoutEnd\", \"Remarks\") "
                     "VALUES ('%%Blackout', ?, ?, 0, ?, 99, ?, '')"_s,
            { kind == u"E"_s ? u""_s : u"Blackout"_s, QDateTime(day, time(clock)), parts.at(0),
                kind == u"S"_s ? 0 : -1 });
    }
}

QStringList tst_BlackoutRanges::activeMarkers()
{
    // Status 99 marks the active markers, so those switched off drop out here. The order by time
    // and then provider fixes the order in which the tests must list what they expect.
    Db::Recordset rows = db().openRecordset(
        u"SELECT \"Provider\", \"Apt\", \"BlackoutEnd\", \"Name\" FROM \"tblAppointment\" "
        "WHERE \"Status\" = 99 ORDER BY \"Apt\", \"Provider\""_s,
        Db::RecordsetType::Snapshot);
    QStringList markers;
    for (; !rows.eof(); rows.moveNext()) {
        const QDateTime apt = rows.value(1).toDateTime();
        const bool end = rows.value(2).toInt() != 0;
        // The reverse of addMarkers(): BlackoutEnd 0 is a start whatever the name; otherwise an
        // empty name means an end and a filled one a one-row marker. Both functions have to change
        // together.
        const QString kind = !end ? u"S"_s : (rows.value(3).toString().isEmpty() ? u"E"_s : u"1"_s);
        // A date other than Day gets the "+", so a marker at midnight of the next day is not
        // mistaken for one at 00:00 of Day.
        markers.append(rows.value(0).toString() + u' ' + (apt.date() == Day ? QString() : u"+"_s)
            + apt.toString(u"hh:mm"_s) + u' ' + kind);
    }
    return markers;
}

void tst_BlackoutRanges::selectedRangeIsInTimeOrder_data()
{
    QTest::addColumn<QList<SelectedRow>>("rows"); // in the order they were picked
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("kind");

    // The flag of a SelectedRow tells whether the row already lies inside a blackout range; this
    // one builds a row outside, the next one a row inside.
    const auto out = [](const char *t) {
        return SelectedRow { time(QString::fromLatin1(t)), false };
    };
    const auto in = [](const char *t) {
        return SelectedRow { time(QString::fromLatin1(t)), true };
    };
    // With no rows both times stay null, which the empty texts stand for.
    QTest::newRow("nothing selected")
        << QList<SelectedRow> {} << QString() << QString() << int(NoRange);
    // A single row is OneRow even when it lies inside a range; the flag counts only for longer
    // selections.
    QTest::newRow("one row") << QList<SelectedRow> { in("10:00") } << u"10:00"_s << u"10:00"_s
                             << int(OneRow);
    QTest::newRow("top down, outside ranges")
        << QList<SelectedRow> { out("10:00"), out("10:30"), out("11:00") } << u"10:00"_s
        << u"11:00"_s << int(Outside);
    QTest::newRow("bottom up, outside ranges")
        << QList<SelectedRow> { out("11:00"), out("10:30"), out("10:00") } << u"10:00"_s
        << u"11:00"_s << int(Outside);
    QTest::newRow("bottom up, the earliest inside a range")
        << QList<SelectedRow> { out("11:00"), out("10:30"), in("10:00") } << u"10:00"_s
        << u"11:00"_s << int(StartsInside);
    // Sorted by time the rows are 09:00 outside, 10:00 outside and 11:00 inside. The kind follows
    // from the earliest and the latest row, so this is EndsInside although the row picked first is
    // the one inside.
    QTest::newRow("picked out of order, the latest inside a range")
        << QList<SelectedRow> { in("11:00"), out("09:00"), out("10:00") } << u"09:00"_s
        << u"11:00"_s << int(EndsInside);
    // NoRange does not mean an empty selection here: first and last are still set, and save()
    // needs them to merge the two ranges.
    QTest::newRow("both ends inside ranges")
        << QList<SelectedRow> { in("09:30"), out("10:30"), in("11:30") } << u"09:30"_s << u"11:30"_s
        << int(NoRange);
}

void tst_BlackoutRanges::selectedRangeIsInTimeOrder()
{
    QFETCH(QList<SelectedRow>, rows);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // The kind goes through the table as an int, so the data rows cast the enumerators.
    QFETCH(int, kind);
    const Selection selection = selectedRange(rows);
    QCOMPARE(selection.first, first.isEmpty() ? QTime() : time(first));
    QCOMPARE(selection.last, last.isEmpty() ? QTime() : time(last));
    QCOMPARE(selection.kind, kind);
}

void tst_BlackoutRanges::save_data()
{
    // The markers stored before the save and those active after it, both in the short form of
    // addMarkers(). The second list has to be in the order activeMarkers() returns: by time, then
    // provider.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("through");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("one free row") << QStringList {} << int(OneRow) << u"10:00"_s << u"10:00"_s
                                  << QStringList { u"AQ 10:00 1"_s };
    QTest::newRow("a new range") << QStringList {} << int(Outside) << u"10:00"_s << u"11:00"_s
                                 << QStringList { u"AQ 10:00 S"_s, u"AQ 11:00 E"_s };
    // The selection from 09:00 to 10:30 ends inside the range from 10:00 to 11:00. The start at
    // 10:00 gives way to one at 09:00, and the end at 11:00 goes on serving the longer range, so
    // no end is written at 10:30.
    QTest::newRow("extended back to the selection's start")
        << QStringList { u"AQ 10:00 S"_s, u"AQ 11:00 E"_s } << int(EndsInside) << u"09:00"_s
        << u"10:30"_s << QStringList { u"AQ 09:00 S"_s, u"AQ 11:00 E"_s };
    // The mirror case: the end at 11:00 gives way to one at 12:00, and no start is written at
    // 10:30.
    QTest::newRow("extended on to the selection's end")
        << QStringList { u"AQ 10:00 S"_s, u"AQ 11:00 E"_s } << int(StartsInside) << u"10:30"_s
        << u"12:00"_s << QStringList { u"AQ 10:00 S"_s, u"AQ 12:00 E"_s };
    // The end at 10:00 and the start at 11:00 lie within the selection from 09:30 to 11:30 and go.
    // The outer markers at 09:00 and 12:00 then enclose one range, and no marker has to be added.
    QTest::newRow("two ranges merge")
        << QStringList { u"AQ 09:00 S"_s, u"AQ 10:00 E"_s, u"AQ 11:00 S"_s, u"AQ 12:00 E"_s }
        << int(NoRange) << u"09:30"_s << u"11:30"_s
        << QStringList { u"AQ 09:00 S"_s, u"AQ 12:00 E"_s };
    // The same kind as the merge, but no marker lies between 10:30 and 11:00, so there is nothing
    // to take away.
    QTest::newRow("a selection inside a range changes nothing")
        << QStringList { u"AQ 10:00 S"_s, u"AQ 12:00 E"_s } << int(NoRange) << u"10:30"_s
        << u"11:00"_s << QStringList { u"AQ 10:00 S"_s, u"AQ 12:00 E"_s };
    // Both old markers lie between 09:00 and 11:00. If they stayed, the end at 10:30 would cut the
    // new range short.
    QTest::newRow("a new range takes in the ranges within it")
        << QStringList { u"AQ 10:00 S"_s, u"AQ 10:30 E"_s } << int(Outside) << u"09:00"_s
        << u"11:00"_s << QStringList { u"AQ 09:00 S"_s, u"AQ 11:00 E"_s };
    // A one-row marker carries the end flag, so the range begun at 10:00 now closes at 11:00. The
    // old end at 12:00 stays in the table.
    QTest::newRow("one row inside a range ends the range there")
        << QStringList { u"AQ 10:00 S"_s, u"AQ 12:00 E"_s } << int(OneRow) << u"11:00"_s
        << u"11:00"_s << QStringList { u"AQ 10:00 S"_s, u"AQ 11:00 1"_s, u"AQ 12:00 E"_s };
    // There must be one marker at 10:00 afterwards, not two.
    QTest::newRow("one row on a marker replaces it")
        << QStringList { u"AQ 10:00 1"_s } << int(OneRow) << u"10:00"_s << u"10:00"_s
        << QStringList { u"AQ 10:00 1"_s };
    // Both providers have markers at the same times, so a save that looked at the time alone would
    // switch off those of MF.
    QTest::newRow("another provider's markers stay")
        << QStringList { u"MF 10:00 S"_s, u"MF 11:00 E"_s } << int(Outside) << u"10:00"_s
        << u"11:00"_s
        << QStringList { u"AQ 10:00 S"_s, u"MF 10:00 S"_s, u"AQ 11:00 E"_s, u"MF 11:00 E"_s };
}

void tst_BlackoutRanges::save()
{
    QFETCH(QStringList, before);
    QFETCH(int, kind);
    QFETCH(QString, from);
    QFETCH(QString, through);
    QFETCH(QStringList, after);
    addMarkers(before);
    BlackoutRanges::save(db(), m_session->workspace(),
        { .selectionType = kind,
            .start = QDateTime(Day, time(from)),
            .end = QDateTime(Day, time(through)),
            .provider = u"AQ"_s,
            .remarks = u"Lunch"_s });
    QCOMPARE(activeMarkers(), after);
}

void tst_BlackoutRanges::markerRowsAndStamps()
{
    // This marker lies within the range saved next, so the table afterwards holds a switched-off
    // row beside the two new ones.
    addMarkers({ u"AQ 10:30 1"_s });
    BlackoutRanges::save(db(), m_session->workspace(),
        { .selectionType = Outside,
            .start = at(10, 0),
            .end = at(11, 0),
            .provider = u"AQ"_s,
            .remarks = u"Staff meeting"_s });
    // Reads the rows of every status, unlike activeMarkers(), because the switched-off one is
    // checked too.
    Db::Recordset rows = db().openRecordset(
        u"SELECT * FROM \"tblAppointment\" ORDER BY \"Apt\""_s, Db::RecordsetType::Snapshot);
    struct Expected
    {
        QDateTime apt;
        int status;
        int blackoutEnd;
        QString name;
        QString remarks;
    };
    // In time order, as the query returns the rows. The middle one was inserted with BlackoutEnd
    // -1, so switching off changes the status to 100 and also sets the flag to 0, while the name
    // stays. The remark goes to the start marker only.
    const QList<Expected> expected {
        { at(10, 0), 99, 0, u"Blackout"_s, u"Staff meeting"_s },
        { at(10, 30), 100, 0, u"Blackout"_s, QString() }, // switched off
        { at(11, 0), 99, -1, QString(), QString() },
    };
    for (const Expected &row : expected) {
        QVERIFY(!rows.eof());
        QCOMPARE(rows.value(u"Apt"_s).toDateTime(), row.apt);
        QCOMPARE(rows.value(u"Chart"_s).toString(), u"%%Blackout"_s);
        QCOMPARE(rows.value(u"Status"_s).toInt(), row.status);
        QCOMPARE(rows.value(u"BlackoutEnd"_s).toInt(), row.blackoutEnd);
        QCOMPARE(rows.value(u"Name"_s).toString(), row.name);
        QCOMPARE(rows.value(u"Remarks"_s).toString(), row.remarks);
        // A blank name or remark is stored as the empty text, never Null.
        QVERIFY2(!rows.value(u"Name"_s).isNull() && !rows.value(u"Remarks"_s).isNull(),
            qPrintable(u"Null text at "_s + row.apt.toString(u"hh:mm"_s)));
        // Markers take up no slots, whatever the length of the range.
        QCOMPARE(rows.value(u"Slot"_s).toInt(), 0);
        QCOMPARE(rows.value(u"Provider"_s).toString(), u"AQ"_s);
        QVERIFY2(rows.value(u"ReplicationModified"_s).toDateTime() == FrontDeskTestSession::noon(),
            "every marker written or switched off is stamped");
        rows.moveNext();
    }
    // No fourth row: the save added two markers and kept the old one.
    QVERIFY(rows.eof());
}

void tst_BlackoutRanges::failureHalfWayWritesNothing()
{
    // The new start marker at 10:00 collides with the one-row marker that
    // the same save has just switched off there.
    db().execute(
        u"CREATE UNIQUE INDEX \"ndxMarkerTest\" ON \"tblAppointment\" (\"Chart\", \"Apt\", "
        "\"Provider\", \"BlackoutEnd\")"_s);
    db().refreshSchema();
    // These three satisfy the index, having different times. The save then sets the flag of the
    // 10:00 marker from -1 to 0 as it switches it off, and the new start at 10:00, also with 0,
    // has the same four key values.
    addMarkers({ u"AQ 10:00 1"_s, u"AQ 10:30 S"_s, u"AQ 10:45 E"_s });
    // Stays 0 if the save throws nothing, and the comparison below then fails.
    int raised = 0;
    try {
        BlackoutRanges::save(db(), m_session->workspace(),
            { .selectionType = Outside,
                .start = at(10, 0),
                .end = at(11, 0),
                .provider = u"AQ"_s,
                .remarks = {} });
    } catch (const SpinologError &error) {
        raised = error.number();
    }
    QCOMPARE(raised, ErrorNumber::DuplicateKey);
    // All three are active again, so the switching off that came before the failed insert was
    // undone with it.
    QCOMPARE(activeMarkers(), (QStringList { u"AQ 10:00 1"_s, u"AQ 10:30 S"_s, u"AQ 10:45 E"_s }));
    // Counts rows of every status, so a new marker left behind would show even if it were not
    // active.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 3);
}

void tst_BlackoutRanges::reactivate_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("after");

    // Lifting begins at the chosen start and takes the end at 12:00 with it. It stops at the next
    // start, 14:00, which belongs to another range.
    QTest::newRow("the start of a range; later ranges stay")
        << QStringList { u"AQ 09:00 S"_s, u"AQ 12:00 E"_s, u"AQ 14:00 S"_s, u"AQ 15:00 E"_s }
        << u"09:00"_s << QStringList { u"AQ 14:00 S"_s, u"AQ 15:00 E"_s };
    // The one-row marker is a whole range in itself, so nothing after it goes.
    QTest::newRow("a one-row marker")
        << QStringList { u"AQ 10:00 1"_s, u"AQ 11:00 S"_s, u"AQ 12:00 E"_s } << u"10:00"_s
        << QStringList { u"AQ 11:00 S"_s, u"AQ 12:00 E"_s };
    // Two ends follow the start at 09:00. Both go, since an end without its start would be left
    // over otherwise; the start at 11:00 stops the lifting.
    QTest::newRow("end markers right after the first go too") << QStringList {
        u"AQ 09:00 S"_s, u"AQ 10:00 E"_s, u"AQ 10:30 E"_s, u"AQ 11:00 S"_s, u"AQ 12:00 E"_s
    } << u"09:00"_s << QStringList { u"AQ 11:00 S"_s, u"AQ 12:00 E"_s };
    // Markers before the chosen start are not touched.
    QTest::newRow("an earlier range stays")
        << QStringList { u"AQ 08:00 S"_s, u"AQ 08:30 E"_s, u"AQ 10:00 S"_s, u"AQ 11:00 E"_s }
        << u"10:00"_s << QStringList { u"AQ 08:00 S"_s, u"AQ 08:30 E"_s };
    QTest::newRow("another provider's range stays")
        << QStringList { u"MF 09:00 S"_s, u"MF 12:00 E"_s, u"AQ 09:00 S"_s, u"AQ 11:00 E"_s }
        << u"09:00"_s << QStringList { u"MF 09:00 S"_s, u"MF 12:00 E"_s };
    // The midnight marker carries the end flag and follows the 23:00 start directly, so by the
    // rule for end markers it would go too. Only the limit to the given day keeps it.
    QTest::newRow("the next day's midnight marker stays") << QStringList { u"AQ 23:00 S"_s,
        u"AQ +00:00 1"_s } << u"23:00"_s << QStringList { u"AQ +00:00 1"_s };
}

void tst_BlackoutRanges::reactivate()
{
    QFETCH(QStringList, before);
    QFETCH(QString, start);
    QFETCH(QStringList, after);
    addMarkers(before);
    // The times of the test are single rows, so first and last are the same and the kind is
    // OneRow.
    const Selection selection { time(start), time(start), OneRow };
    QVERIFY(ReactivateBlackoutRange(db(), m_session->workspace(), Day, selection, u"AQ"_s));
    QCOMPARE(activeMarkers(), after);
    // Lifted markers stay in the table with status 100. Had they been deleted, the minimum would
    // be Null and the comparison would fail.
    QCOMPARE(m_session
                 ->value(u"SELECT MIN(\"ReplicationModified\") FROM \"tblAppointment\" "
                         "WHERE \"Status\" = 100"_s)
                 .toDateTime(),
        FrontDeskTestSession::noon());
}

void tst_BlackoutRanges::reactivateWithoutRangeDoesNothing()
{
    addMarkers({ u"AQ 09:00 S"_s, u"AQ 12:00 E"_s });
    // The times match the stored range exactly, so only the kind NoRange can be what stops the
    // lifting.
    const Selection none { time(u"09:00"_s), time(u"12:00"_s), NoRange };
    QVERIFY(!ReactivateBlackoutRange(db(), m_session->workspace(), Day, none, u"AQ"_s));
    QCOMPARE(activeMarkers(), (QStringList { u"AQ 09:00 S"_s, u"AQ 12:00 E"_s }));
}

QTEST_MAIN(tst_BlackoutRanges)
#include "tst_blackoutranges.moc"
