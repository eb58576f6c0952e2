// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "patient/clssoapdatarecords.h"
#include "patient/recordlistmodel.h"
#include "patient/recordlistpicker.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/format.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The navigator over a patient's dated visit records of one type: the
// record picker, reading, saving, stepping, deleting and repeating records.
class tst_clsSOAPDataRecords : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each of its data rows, so a time set with Clock::setNow
    // cannot leak into the next one.
    void cleanup() { Clock::reset(); }
    void chartWithoutRecords();
    void pickerListsNewestFirst();
    void endShowsTheOldestAsWritten_data();
    void endShowsTheOldestAsWritten();
    void newRecordEntry_data();
    void newRecordEntry();
    void storedRecordAndItsCreatedTime();
    void recordShownAsStoredNow();
    void savingWithoutReadingAddsRows();
    void savingAReadRecordEditsIt();
    void buttonsFollowTheSelection();
    void repeat_data();
    void repeat();
    void deleteRecord_data();
    void deleteRecord();
    void assessmentIsMirrored();
    void otherTypesAreNotMirrored();
    void readFailureIsTold();
};

namespace {

// The mirror tests spell this value out again inside their keys, as in T-200~ASMT, so it cannot be
// changed here alone.
const QString Chart = u"T-200"_s;

// Month, minutes and seconds are fixed, so only the day and hour tell two times apart: at(3) is
// 2026-06-03 09:30:15, which Created() gives as 06-03-2026 09:30:15, and at(10, 14) is 14:30:15 on
// the 10th.
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, 30, 15));
}

// Writes the row directly, without the navigator, as if it had been there before. Both values are
// QVariant so that a default-constructed one can store Null, for an undated record or one without
// data.
void addRecord(Db::Database &db, const QString &type, const QVariant &created, const QVariant &data)
{
    db.execute(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") VALUES (?, ?, ?, ?)"_s,
        { Chart, type, created, data });
}

// Three "PROG" records: oldest on the 1st, newest on the 3rd.
void addThreeRecords(Db::Database &db)
{
    // The rows go in as 1st, 3rd, 2nd, so their RecordID order matches neither date order. A list
    // sorted by RecordID instead of Created would therefore fail the picker tests.
    addRecord(db, u"PROG"_s, at(1), u"<1:oldest>"_s);
    addRecord(db, u"PROG"_s, at(3), u"<1:newest>"_s);
    addRecord(db, u"PROG"_s, at(2), u"<1:middle>"_s);
}

// Saves as a window's save step does.
void save(clsSOAPDataRecords &records, const QString &data)
{
    // The text is handed over first. Whether writeData then adds a row or edits one depends on
    // what was read before, which is what the saving tests tell apart.
    records.setData(data);
    records.writeData();
}

// The box, buttons and navigator wired together as a window would hold them. The list keeps
// pointers to the other members, so it is declared last: members are destroyed in reverse order,
// and the list goes before what it points to.
struct Picker
{
    QComboBox combo;
    QPushButton less;
    QPushButton greater;
    clsSOAPDataRecords records;
    RecordListPicker list { &combo, &less, &greater };

    // Needs an open session, and the test's rows must be stored beforehand, because the list is
    // read here. Rows added later are not listed until ReadData is called again.
    explicit Picker(const QString &type = u"PROG"_s, bool emptyNew = false)
        : records(Chart, type)
    {
        // The list is attached and the settings are made before ReadData, so that the read already
        // fills the box, with sNewRecordCaption as its first entry.
        list.setSource(&records);
        records.sCaption = u"Prognosis"_s;
        records.sNewRecordCaption = u"New Prognosis"_s;
        records.bEmptyNewRecord = emptyNew;
        records.ReadData();
        // Puts the selection on index 0, the new-record entry. Stored records start at index 1,
        // newest first, and all the index numbers in the tests count that way.
        records.NewRecord();
    }

    // Every listed date is as long as the box's width takes it to be (the
    // width is worked out from the dates' lengths, not from dates made).
    void verifyCaptionSizes() const
    {
        const RecordListModel &model = *list.model();
        // A failing QCOMPARE leaves only this helper, not the test that called it. The failure is
        // still recorded, but the caller's remaining checks run as well.
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.captionSizeAt(row), model.captionAt(row).size());
    }

    QStringList entries() const
    {
        QStringList result;
        for (int i = 0; i < combo.count(); ++i)
            result.append(combo.itemText(i));
        return result;
    }
};

// Gives the data in RecordID order, which is the order of insertion and not the picker's order:
// after addThreeRecords it is oldest, newest, middle. An edited record keeps its place and an
// added one comes last.
QStringList storedData(Db::Database &db, const QString &type)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? ORDER BY \"RecordID\""_s,
        Db::RecordsetType::Snapshot, { Chart, type });
    QStringList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0).toString());
    return result;
}

// The type passed here is the mirror's own key, chart and type joined by a tilde. COUNT(*) yields
// a row even when nothing matches, so the value is read without testing for the end.
int mirrorRows(Db::Database &db, const QString &type)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT COUNT(*) FROM \"tblQZFindings\" WHERE \"Chart\" = ? AND \"Type\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart, type });
    return rows.value(0).toInt();
}

} // namespace

void tst_clsSOAPDataRecords::chartWithoutRecords()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Picker picker;
    QCOMPARE(picker.entries(), QStringList { u"New Prognosis"_s });
    QCOMPARE(picker.combo.currentIndex(), 0);
    // The new-record entry would normally copy the newest record, as bEmptyNewRecord is false
    // here, but with no record to copy it reads as empty.
    QCOMPARE(picker.records.Data(), QString());
    // Index 0 is both the first and the last entry, so there is nowhere to step in either
    // direction.
    QVERIFY(!picker.less.isEnabled());
    QVERIFY(!picker.greater.isEnabled());
}

void tst_clsSOAPDataRecords::pickerListsNewestFirst()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addThreeRecords(test.db());
    // A Null date has no place in the date order. It is expected at the very end, under a caption
    // of its own.
    addRecord(test.db(), u"PROG"_s, QVariant(), u"<1:undated>"_s);
    // Dated the 4th, later than the others, so if the type were not filtered this record would
    // show up directly below the new-record entry.
    addRecord(test.db(), u"WORK"_s, at(4), u"<1:other type>"_s);
    Picker picker;
    QCOMPARE(picker.entries(),
        (QStringList { u"New Prognosis"_s, Vb::format(at(3), u"General Date"_s),
            Vb::format(at(2), u"General Date"_s), Vb::format(at(1), u"General Date"_s),
            u"<Empty Date Stamp>"_s }));
    picker.verifyCaptionSizes();
}

void tst_clsSOAPDataRecords::endShowsTheOldestAsWritten_data()
{
    // A QVariant column, because most rows give a QDateTime but the last gives text. Each date
    // lies in 2025, before the first of the newer records, which is what makes this record the
    // oldest.
    QTest::addColumn<QVariant>("created");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one-digit month, day and hour")
        << QVariant(QDateTime(QDate(2025, 1, 2), QTime(9, 5, 3))) << u"1/2/2025 9:05:03 AM"_s;
    QTest::newRow("two-digit month, day and hour")
        << QVariant(QDateTime(QDate(2025, 12, 28), QTime(23, 59, 59)))
        << u"12/28/2025 11:59:59 PM"_s;
    QTest::newRow("midnight: the date alone")
        << QVariant(QDateTime(QDate(2025, 3, 4), QTime(0, 0))) << u"3/4/2025"_s;
    QTest::newRow("noon") << QVariant(QDateTime(QDate(2025, 3, 4), QTime(12, 0)))
                          << u"3/4/2025 12:00:00 PM"_s;
    QTest::newRow("milliseconds are not shown")
        << QVariant(QDateTime(QDate(2025, 3, 4), QTime(8, 15, 30, 250)))
        << u"3/4/2025 8:15:30 AM"_s;
    // Another program writes microseconds.
    QTest::newRow("a finer time written as text")
        << QVariant(u"2025-03-04 08:15:30.123456"_s) << u"3/4/2025 8:15:30 AM"_s;
}

// End reads the rest of a long list at once: the oldest record, beyond the
// first page, is shown with its date as written and is the one read.
void tst_clsSOAPDataRecords::endShowsTheOldestAsWritten()
{
    QFETCH(QVariant, created);
    QFETCH(QString, caption);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"PROG"_s, created, u"<1:oldest>"_s);
    // Five more than a page, so the oldest record is certain to lie beyond the first page.
    const int newer = RecordListModel::PageSize + 5;
    for (int day = 0; day < newer; ++day)
        addRecord(test.db(), u"PROG"_s, QDateTime(QDate(2026, 1, 1).addDays(day), QTime(10, 0)),
            u"<1:newer>"_s);
    Picker picker;
    // The newest record is dated newer - 1 days after January 1. February 24 is 54 days after it,
    // so this expectation holds for 55 newer records, a PageSize of 50, and has to change with the
    // page size.
    QCOMPARE(picker.combo.itemText(1), u"2/24/2026 10:00:00 AM"_s);
    picker.combo.show();
    QTest::keyClick(&picker.combo, Qt::Key_End);
    // The new-record entry, the newer records and the oldest one: 1 + 55 + 1 = 57 entries, which
    // puts the oldest at index 56.
    QCOMPARE(picker.combo.count(), 1 + newer + 1);
    QCOMPARE(picker.combo.currentIndex(), newer + 1);
    QCOMPARE(picker.combo.currentText(), caption);
    QCOMPARE(picker.records.Data(), u"<1:oldest>"_s);
    // The entry just above the oldest is the first of the newer records, which shows that the
    // pages were joined without a gap or a repeat.
    QCOMPARE(picker.combo.itemText(newer), u"1/1/2026 10:00:00 AM"_s);
    picker.verifyCaptionSizes();
    // The box is as wide as the dates read at the end.
    const QFontMetrics metrics = picker.combo.fontMetrics();
    // minimumContentsLength counts characters, not pixels, so it is multiplied by the width of an
    // x before it is compared with the drawn width of the caption.
    QVERIFY(picker.combo.minimumContentsLength() * metrics.horizontalAdvance(u'x')
        >= metrics.horizontalAdvance(caption));
}

void tst_clsSOAPDataRecords::newRecordEntry_data()
{
    QTest::addColumn<bool>("emptyNew");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("created");
    // A copied entry has no stored time yet, so Created() gives this fixed text in place of the
    // date of the record it was copied from.
    QTest::newRow("a copy of the newest record")
        << false << u"<1:newest>"_s << u"12/31/9999 11:59:59"_s;
    // The created text stays that of the record read before.
    QTest::newRow("empty") << true << QString() << u"06-01-2026 09:30:15"_s;
}

void tst_clsSOAPDataRecords::newRecordEntry()
{
    QFETCH(bool, emptyNew);
    QFETCH(QString, data);
    QFETCH(QString, created);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addThreeRecords(test.db());
    Picker picker(u"PROG"_s, emptyNew);
    picker.combo.setCurrentIndex(3);
    // This read matters beyond its check: it makes the oldest the record last read, and the
    // "empty" row expects that record's created text to remain afterwards.
    QCOMPARE(picker.records.Data(), u"<1:oldest>"_s);
    picker.records.NewRecord();
    // Data() comes before Created(), because the created text goes with the read and not with the
    // selection.
    QCOMPARE(picker.records.Data(), data);
    QCOMPARE(picker.records.Created(), created);
}

void tst_clsSOAPDataRecords::storedRecordAndItsCreatedTime()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addThreeRecords(test.db());
    // This record is the newest and takes index 1, which moves the one dated the 3rd to index 2.
    addRecord(test.db(), u"PROG"_s, at(4), QVariant());
    Picker picker;
    picker.combo.setCurrentIndex(2);
    QCOMPARE(picker.records.Data(), u"<1:newest>"_s);
    QCOMPARE(picker.records.Created(), u"06-03-2026 09:30:15"_s);
    // A Null Data reads as "".
    picker.combo.setCurrentIndex(1);
    // QString() and "" compare equal, so this check does not tell a null string from an empty one.
    QCOMPARE(picker.records.Data(), QString());
}

// The list is read once; a record is read when it is shown: as another
// workstation left it, and a record it deleted is told, not shown empty.
void tst_clsSOAPDataRecords::recordShownAsStoredNow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addThreeRecords(test.db());
    Picker picker;
    // Changed after the picker has read its list, and past the navigator, as another workstation
    // would do it.
    test.db().execute(u"UPDATE \"SG_DSD\" SET \"Data\" = ? WHERE \"Data\" = ?"_s,
        { u"<1:newest, edited elsewhere>"_s, u"<1:newest>"_s });
    // Index 0 is still selected, so this is the copy for a new record. It too is taken from the
    // table now and not from when the list was read.
    QCOMPARE(picker.records.Data(), u"<1:newest, edited elsewhere>"_s);
    picker.combo.setCurrentIndex(1);
    QCOMPARE(picker.records.Data(), u"<1:newest, edited elsewhere>"_s);
    test.db().execute(u"DELETE FROM \"SG_DSD\" WHERE \"Data\" = ?"_s, { u"<1:middle>"_s });
    // Selecting the deleted entry is expected to succeed, which is why it stands outside the try
    // block. Only the read fails.
    picker.combo.setCurrentIndex(2);
    try {
        picker.records.Data();
        QFAIL("a deleted record was shown");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::RecordDeleted);
    }
    // The others still show, and a save still adds its row.
    picker.combo.setCurrentIndex(3);
    QCOMPARE(picker.records.Data(), u"<1:oldest>"_s);
    picker.records.NewRecord();
    QCOMPARE(picker.records.Data(), u"<1:newest, edited elsewhere>"_s);
    // Reading the new-record entry copied the newest record's text but did not make that record
    // the current one, so this save adds a row and leaves the newest unchanged.
    save(picker.records, u"<1:added>"_s);
    QCOMPARE(storedData(test.db(), u"PROG"_s),
        (QStringList { u"<1:oldest>"_s, u"<1:newest, edited elsewhere>"_s, u"<1:added>"_s }));
}

void tst_clsSOAPDataRecords::savingWithoutReadingAddsRows()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Saving stamps Created from this clock, so the time checked at the end of the test is known
    // exactly.
    Clock::setNow(at(10, 14));
    Picker picker;
    save(picker.records, u"<1:a>"_s);
    // The clock advances in milliseconds. One second sets the two records apart in their created
    // times.
    Clock::advance(1000);
    save(picker.records, u"<1:b>"_s);
    QCOMPARE(storedData(test.db(), u"PROG"_s), (QStringList { u"<1:a>"_s, u"<1:b>"_s }));
    picker.records.ReadData();
    // The new-record entry and the two saved rows. The list is read again first, to take in the
    // rows added since the picker was built.
    QCOMPARE(picker.entries().size(), 3);

    Db::Recordset row = test.db().openRecordset(
        u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? ORDER BY \"RecordID\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    // The rows come in RecordID order, so this is the first save, at 14:30:15. The second was
    // stamped one second later.
    QCOMPARE(
        row.value(u"Created"_s).toDateTime(), QDateTime(QDate(2026, 6, 10), QTime(14, 30, 15)));
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"PLD"_s);
    QCOMPARE(row.value(u"DesktopUsed"_s).toString(), u"*PUBLIC"_s);
}

void tst_clsSOAPDataRecords::savingAReadRecordEditsIt()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addThreeRecords(test.db());
    Picker picker;
    picker.combo.setCurrentIndex(2);
    // The text is not needed here, but the read is: it makes the middle record current, and
    // writeData then edits that record instead of adding one.
    picker.records.Data();
    save(picker.records, u"<1:middle, revised>"_s);
    // The revised record is still third, where it was inserted, so its row was changed in place
    // and not deleted and added again.
    QCOMPARE(storedData(test.db(), u"PROG"_s),
        (QStringList { u"<1:oldest>"_s, u"<1:newest>"_s, u"<1:middle, revised>"_s }));
    Db::Recordset row
        = test.db().openRecordset(u"SELECT \"Created\" FROM \"SG_DSD\" WHERE \"Data\" = ?"_s,
            Db::RecordsetType::Snapshot, { u"<1:middle, revised>"_s });
    // An edit keeps the original created time. The handheld-style stamp of the moment of saving
    // would differ from at(2).
    QCOMPARE(row.value(0).toDateTime(), at(2));
    // The current record is forgotten: the next save adds a row.
    save(picker.records, u"<1:another>"_s);
    QCOMPARE(storedData(test.db(), u"PROG"_s).size(), 4);
}

void tst_clsSOAPDataRecords::buttonsFollowTheSelection()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addThreeRecords(test.db());
    Picker picker;
    // Less leads towards index 0 and greater towards the oldest record. On the new-record entry
    // only greater has somewhere to go.
    QVERIFY(!picker.less.isEnabled());
    QVERIFY(picker.greater.isEnabled());
    // Three steps lead from index 0 over the newest and middle records to the oldest at index 3.
    picker.records.NextRecord();
    picker.records.NextRecord();
    picker.records.NextRecord();
    QCOMPARE(picker.combo.currentIndex(), 3);
    QVERIFY(picker.less.isEnabled());
    QVERIFY(!picker.greater.isEnabled());
    // A step past the last entry is ignored: the selection neither wraps round to index 0 nor is
    // lost.
    picker.records.NextRecord();
    QCOMPARE(picker.combo.currentIndex(), 3);
    picker.records.PreviousRecord();
    QCOMPARE(picker.combo.currentIndex(), 2);
    QVERIFY(picker.less.isEnabled() && picker.greater.isEnabled());
}

void tst_clsSOAPDataRecords::repeat_data()
{
    QTest::addColumn<bool>("emptyNew");
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("then the newest again") << false << u"<1:newest>"_s;
    QTest::newRow("then empty again") << true << QString();
}

void tst_clsSOAPDataRecords::repeat()
{
    QFETCH(bool, emptyNew);
    QFETCH(QString, afterwards);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addThreeRecords(test.db());
    Picker picker(u"PROG"_s, emptyNew);
    picker.combo.setCurrentIndex(3);
    // Repeat takes up the record last read, so the oldest has to be read and not merely selected.
    picker.records.Data();
    picker.records.Repeat();
    // The repeated text is offered as a new record: the selection returns to index 0, and
    // Created() gives the text of an unsaved copy, not the oldest record's date.
    QCOMPARE(picker.combo.currentIndex(), 0);
    QCOMPARE(picker.records.Data(), u"<1:oldest>"_s);
    QCOMPARE(picker.records.Created(), u"12/31/9999 11:59:59"_s);
    // The repeated text is handed out by one read only. The next read of the same entry follows
    // bEmptyNewRecord again, giving the newest record's text or nothing.
    QCOMPARE(picker.records.Data(), afterwards);
}

void tst_clsSOAPDataRecords::deleteRecord_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("selectedAfter");
    // The numbers are records stored, index selected, records left and index selected afterwards.
    // With three records, deleting index 3 leaves indexes 1 and 2, so the selection falls back to
    // 2; deleting index 2 moves the oldest from 3 up to 2, and the selection stays.
    QTest::newRow("the only record: the new-record entry") << 1 << 1 << 0 << 0;
    QTest::newRow("the oldest: the new oldest") << 3 << 3 << 2 << 2;
    QTest::newRow("a middle one: the one after it moves up") << 3 << 2 << 2 << 2;
    QTest::newRow("the new-record entry: nothing deleted") << 3 << 0 << 3 << 0;
}

void tst_clsSOAPDataRecords::deleteRecord()
{
    QFETCH(int, records);
    QFETCH(int, selected);
    QFETCH(int, remaining);
    QFETCH(int, selectedAfter);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Any count other than 1 gives the three standard records, so a new data row can use only 1 or
    // 3.
    if (records == 1)
        addRecord(test.db(), u"PROG"_s, at(1), u"<1:only>"_s);
    else
        addThreeRecords(test.db());
    Picker picker;
    picker.combo.setCurrentIndex(selected);
    picker.records.Data();
    picker.records.DeleteRecord();
    QCOMPARE(storedData(test.db(), u"PROG"_s).size(), remaining);
    // The box is checked without another ReadData from the test, so DeleteRecord itself has to
    // bring the list up to date. The added 1 is the new-record entry.
    QCOMPARE(picker.combo.count(), remaining + 1);
    QCOMPARE(picker.combo.currentIndex(), selectedAfter);
}

void tst_clsSOAPDataRecords::assessmentIsMirrored()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Picker picker(u"ASMT"_s);
    save(picker.records, u"<1:improving>"_s);
    // Saving an ASMT record also writes its text to tblQZFindings, under the chart and type joined
    // by a tilde.
    QCOMPARE(mirrorRows(test.db(), u"T-200~ASMT"_s), 1);
    // Nothing was read in between, so this save adds a second visit record. The mirror still has
    // one row, which now holds the later text.
    save(picker.records, u"<1:stable>"_s);
    QCOMPARE(mirrorRows(test.db(), u"T-200~ASMT"_s), 1);
    Db::Recordset mirror
        = test.db().openRecordset(u"SELECT \"Data\" FROM \"tblQZFindings\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { Chart });
    QCOMPARE(mirror.value(0).toString(), u"<1:stable>"_s);
    Db::Recordset queue = test.db().openRecordset(
        u"SELECT COUNT(*) FROM \"tblQZFindingChanges\""_s, Db::RecordsetType::Snapshot);
    // Writing the mirror must not queue a change: the queue table stays empty after both saves.
    QCOMPARE(queue.value(0).toInt(), 0);
}

void tst_clsSOAPDataRecords::otherTypesAreNotMirrored()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Picker picker(u"WORK"_s);
    save(picker.records, u"<1:light duty>"_s);
    QCOMPARE(mirrorRows(test.db(), u"T-200~WORK"_s), 0);
}

void tst_clsSOAPDataRecords::readFailureIsTold()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // A database without the saved query.
    TestDatabase empty;
    SPINOLOG_REQUIRE_DATABASE(empty);
    std::unique_ptr<Db::Database> other = empty.open();
    clsSOAPDataRecords records(Chart, u"WORK"_s);
    QComboBox combo;
    // The picker is given no step buttons here, so it has to work with the box alone.
    RecordListPicker list(&combo, nullptr, nullptr);
    list.setSource(&records);
    // The navigator gets a plain pointer and does not own the database. It is declared after the
    // owner, so it is destroyed before the database is closed.
    records.database = other.get();
    records.sCaption = u"Work Status"_s;
    records.ReadData();
    // ReadData does not let the failure through as an exception: it tells the user in a single box
    // and returns.
    QCOMPARE(test.boxes().shown().size(), 1);
    const MsgBoxRequest box = test.boxes().shown().constFirst();
    // Only the start is compared, since the rest is the database's own wording of the error.
    QVERIFY2(box.prompt.startsWith(
                 u"Unable to read records for Work Status.\r\n\r\nOperation returned:  "_s),
        qPrintable(box.prompt));
    QCOMPARE(box.style, MsgBoxStyle::Exclamation);
    // Not even the new-record entry is listed after a failed read, unlike a chart that simply has
    // no records, where the box has one entry.
    QCOMPARE(combo.count(), 0);
}

QTEST_MAIN(tst_clsSOAPDataRecords)
#include "tst_clssoapdatarecords.moc"
