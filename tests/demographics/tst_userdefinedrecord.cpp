// SPDX-License-Identifier: GPL-2.0-or-later
#include "pagestest.h"

#include "demographics/userdefinedrecord.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The helpers and the case below filter on this one number, so the rows they count and compare
// belong to this chart alone.
const QString Chart = u"2026-00001"_s;
// The columns the cases edit; the page writes every one of them each save.
const QStringList Columns = { u"Edit0"_s, u"Edit1"_s };

// The chart's stored row, the edited columns only; empty when none.
QVariantMap storedRow(PagesTestSession &session)
{
    Db::Recordset row = session.db().openRecordset(
        u"SELECT \"Edit0\", \"Edit1\" FROM \"tblUserDefinedData\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart });
    // A missing row leaves the map without keys, while a row whose columns are Null still yields
    // both keys with null values.
    QVariantMap values;
    if (!row.eof()) {
        for (const QString &column : Columns)
            values.insert(column, row.value(column));
    }
    return values;
}

int storedRows(PagesTestSession &session)
{
    // COUNT(*) gives one row even when nothing matches, so the value is read without an eof check.
    Db::Recordset rows = session.db().openRecordset(
        u"SELECT COUNT(*) AS n FROM \"tblUserDefinedData\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart });
    return rows.value(u"n"_s).toInt();
}

// Another workstation's save: its values written over the chart's row, or a
// row of its own added when the chart has none.
void saveElsewhere(PagesTestSession &session, const QVariantMap &values)
{
    // The count decides between adding and updating. The cases that start from an empty read take
    // the insert, and a column absent from the values is then not set by it.
    if (storedRows(session) == 0) {
        QVariantMap row = values;
        row.insert(u"Chart"_s, Chart);
        row.insert(u"Page"_s, 0);
        session.insert(u"tblUserDefinedData"_s, row);
        return;
    }
    // One UPDATE runs per column, so columns not named in the values keep what they hold. An
    // identifier cannot be bound to a placeholder, which is why the name goes in through arg and
    // the value is bound.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        session.db().execute(
            u"UPDATE \"tblUserDefinedData\" SET \"%1\" = ? WHERE \"Chart\" = ?"_s.arg(it.key()),
            { it.value(), Chart });
}

} // namespace

// Checks how a save merges with another save that landed between this record's read and its write.
// A data row gives the stored start, the other save, the user's edits and the expected end; the
// case replays them in that order and compares the error number, the row count and the two
// columns.
class tst_UserDefinedRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveOverAnotherWorkstation_data();
    void saveOverAnotherWorkstation();
};

void tst_UserDefinedRecord::saveOverAnotherWorkstation_data()
{
    QTest::addColumn<QVariantMap>("shown"); // the stored row when read; empty: none
    QTest::addColumn<QVariantMap>("theirs"); // saved elsewhere after the read
    QTest::addColumn<QVariantMap>("mine"); // the user's edits on the page
    QTest::addColumn<QVariantMap>("stored"); // the row after the save
    QTest::addColumn<bool>("refused");

    const QVariantMap shown { { u"Edit0"_s, u"A"_s }, { u"Edit1"_s, u"B"_s } };
    // The page writes Edit0 "Mine" and Edit1 "B". "B" is what was read, so it counts as no edit
    // and "Theirs" stays in Edit1.
    QTest::newRow("their change of another column is kept")
        << shown << QVariantMap { { u"Edit1"_s, u"Theirs"_s } }
        << QVariantMap { { u"Edit0"_s, u"Mine"_s } }
        << QVariantMap { { u"Edit0"_s, u"Mine"_s }, { u"Edit1"_s, u"Theirs"_s } } << false;
    QTest::newRow("their change of a column left alone here is kept")
        << shown << QVariantMap { { u"Edit0"_s, u"Theirs"_s } } << QVariantMap()
        << QVariantMap { { u"Edit0"_s, u"Theirs"_s }, { u"Edit1"_s, u"B"_s } } << false;
    QTest::newRow("one column changed alike by both")
        << shown << QVariantMap { { u"Edit0"_s, u"Same"_s } }
        << QVariantMap { { u"Edit0"_s, u"Same"_s } }
        << QVariantMap { { u"Edit0"_s, u"Same"_s }, { u"Edit1"_s, u"B"_s } } << false;
    // Both sides moved Edit0 away from "A" to different values. The refusal covers the whole save:
    // "Mine too" clashes with nothing, yet Edit1 stays "B".
    QTest::newRow("one column changed differently by both is refused")
        << shown << QVariantMap { { u"Edit0"_s, u"Theirs"_s } }
        << QVariantMap { { u"Edit0"_s, u"Mine"_s }, { u"Edit1"_s, u"Mine too"_s } }
        << QVariantMap { { u"Edit0"_s, u"Theirs"_s }, { u"Edit1"_s, u"B"_s } } << true;
    // The page writes an empty Edit1 after a read that found nothing, so that column counts as
    // unedited and their value survives.
    QTest::newRow("a row added elsewhere since an empty read is edited, not added twice")
        << QVariantMap() << QVariantMap { { u"Edit1"_s, u"Theirs"_s } }
        << QVariantMap { { u"Edit0"_s, u"Mine"_s } }
        << QVariantMap { { u"Edit0"_s, u"Mine"_s }, { u"Edit1"_s, u"Theirs"_s } } << false;
    QTest::newRow("a row added elsewhere over the same column is refused")
        << QVariantMap() << QVariantMap { { u"Edit0"_s, u"Theirs"_s } }
        << QVariantMap { { u"Edit0"_s, u"Mine"_s } }
        << QVariantMap { { u"Edit0"_s, u"Theirs"_s }, { u"Edit1"_s, QVariant() } } << true;
}

void tst_UserDefinedRecord::saveOverAnotherWorkstation()
{
    QFETCH(QVariantMap, shown);
    QFETCH(QVariantMap, theirs);
    QFETCH(QVariantMap, mine);
    QFETCH(QVariantMap, stored);
    QFETCH(bool, refused);
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    if (!shown.isEmpty()) {
        QVariantMap row = shown;
        row.insert(u"Chart"_s, Chart);
        row.insert(u"Page"_s, 0);
        session.insert(u"tblUserDefinedData"_s, row);
    }

    UserDefinedRecord record;
    // The result of the read tells whether the chart had a row; an empty read is a valid start for
    // the write below.
    QCOMPARE(record.read(session.db(), Chart), !shown.isEmpty());
    // The page shows what was read, Null as empty, and writes every column.
    QVariantMap onPage;
    for (const QString &column : Columns)
        onPage.insert(column, shown.isEmpty() ? u""_s : record.row().value(column).toString());
    // The edits go in after the loop, because inserting a map replaces the values already held
    // under the same keys.
    onPage.insert(mine);
    // This must stay between the read and the write: earlier, the record would already have read
    // their values, and later there would be no clash to detect.
    saveElsewhere(session, theirs);

    // Zero stands for a write that did not throw, so one comparison covers both outcomes.
    int errorNumber = 0;
    try {
        record.write(session.db(), Chart, true, [&](Db::Recordset &row) {
            for (const QString &column : Columns)
                row.setValue(column, onPage.value(column));
        });
    } catch (const SpinologError &error) {
        errorNumber = error.number();
    }
    QCOMPARE(errorNumber, refused ? int(ErrorNumber::ChangedByOther) : 0);
    QCOMPARE(storedRows(session), 1);
    const QVariantMap after = storedRow(session);
    // Comparing as strings lets a stored Null match the expected empty QVariant, as both turn into
    // an empty string.
    for (const QString &column : Columns)
        QCOMPARE(after.value(column).toString(), stored.value(column).toString());
}

QTEST_MAIN(tst_UserDefinedRecord)
#include "tst_userdefinedrecord.moc"
