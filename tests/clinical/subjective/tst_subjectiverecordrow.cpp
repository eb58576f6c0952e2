// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "clinical/subjective/subjectiverecordrow.h"
#include "core/datasession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The chart's subjective record as the window reads and writes it, without
// the window: the newest "PC" row, the statuses carried from the last visit,
// and the one row each opening writes.
class tst_SubjectiveRecordRow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsTheNewestRecord_data();
    void readsTheNewestRecord();
    void eachOpeningWritesOneRow();

private:
    struct Row
    {
        QDateTime created;
        QString data;
    };
    // Reads the table with its own query, so what was written is checked without the class under
    // test.
    static QList<Row> storedRows();
    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

const QString Chart = u"2024-00001"_s;
// One complaint without the bars around it, so that the cases can wrap it as "|…|" or join it to
// others with "||".
const QString Headache = u"HA~UC~~~0~0~< >< >< ><0><0>< >"_s;

// The data is a QVariant and not a QString so that a case can store Null as well as text.
void storeRecord(const QVariant &data, const QDateTime &created)
{
    DataSession::current()->gPublicDB->execute(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") VALUES (?, 'PC', ?, ?)"_s,
        { Chart, created, data });
}

// Reduces each finding to a short text such as "HA~UC", which is enough to compare order, code and
// status in one go.
QStringList codesAndStatuses(const QList<clsComplaintFinding> &findings)
{
    QStringList read;
    for (const clsComplaintFinding &finding : findings)
        read.append(finding.code() + u'~' + finding.Status());
    return read;
}

} // namespace

void tst_SubjectiveRecordRow::init()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
}

void tst_SubjectiveRecordRow::cleanup()
{
    m_test.reset();
    // The clock is set by hand in one of the tests; without the reset its fixed time would carry
    // over into the next one.
    Clock::reset();
}

// Sorted by time, so first() is the earliest opening and last() the newest. This holds as long as
// the openings in a test have different times.
QList<tst_SubjectiveRecordRow::Row> tst_SubjectiveRecordRow::storedRows()
{
    Db::Recordset rows = DataSession::current()->gPublicDB->openRecordset(
        u"SELECT \"Created\", \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'PC' "
        "ORDER BY \"Created\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    QList<Row> stored;
    for (; !rows.eof(); rows.moveNext())
        stored.append({ rows.value(0).toDateTime(), rows.value(1).toString() });
    return stored;
}

void tst_SubjectiveRecordRow::readsTheNewestRecord_data()
{
    // An invalid QVariant means that no row is stored at all. A QVariant of type QString that is
    // null is still valid and stores a row with Null in "Data"; the two cases expect different
    // values for found.
    QTest::addColumn<QVariant>("older");
    QTest::addColumn<QVariant>("newest");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<bool>("carried");
    const QVariant none;
    QTest::newRow("a chart without a record") << none << none << false << QStringList() << false;
    QTest::newRow("a Null record has no complaints")
        << QVariant(u"|"_s + Headache + u'|') << QVariant(QMetaType(QMetaType::QString)) << true
        << QStringList() << false;
    QTest::newRow("an empty record has no complaints")
        << none << QVariant(QString(u""_s)) << true << QStringList() << false;
    // The older record holds another complaint, LB, so a reading that took the wrong row or merged
    // both would show.
    QTest::newRow("the newest of two")
        << QVariant(u"|LB~UC~~~0~0~< >< >< ><0><0>< >|"_s) << QVariant(u"|"_s + Headache + u'|')
        << true << QStringList { u"HA~UC"_s } << false;
    // Codes are compared without regard to case: "ha" repeats "HA" and is dropped, and the first
    // one keeps its status UC instead of taking IV. The NP behind it shows that the reading goes
    // on after a repetition.
    QTest::newRow("a repeated complaint is read once, those after it too")
        << none
        << QVariant(u"|"_s + Headache
               + u"||ha~IV~~~0~0~< >< >< ><0><0>< >||NP~UC~~~0~0~< >< >< ><0><0>< >|"_s)
        << true << QStringList { u"HA~UC"_s, u"NP~UC"_s } << false;
    // np, EX and Rc all turn into CU, whatever their case, while IV stays as it is. One carried
    // status is enough for carried() to be true.
    QTest::newRow("statuses of one visit are carried, in any case")
        << none
        << QVariant(u"|LB~np~~~0~0~< >< >< ><0><0>< >||NP~EX~~~0~0~< >< >< ><0><0>< >|"
                    "|HA~Rc~~~0~0~< >< >< ><0><0>< >||SH~IV~~~0~0~< >< >< ><0><0>< >|"_s)
        << true << QStringList { u"LB~CU"_s, u"NP~CU"_s, u"HA~CU"_s, u"SH~IV"_s } << true;
}

void tst_SubjectiveRecordRow::readsTheNewestRecord()
{
    QFETCH(QVariant, older);
    QFETCH(QVariant, newest);
    QFETCH(bool, found);
    QFETCH(QStringList, findings);
    QFETCH(bool, carried);
    // isValid and not isNull decides here, because a null text is a case to be stored.
    if (older.isValid())
        storeRecord(older, QDateTime(QDate(2026, 1, 5), QTime(9, 30)));
    if (newest.isValid())
        storeRecord(newest, QDateTime(QDate(2026, 2, 5), QTime(9, 30)));
    SubjectiveRecordRow record(u"frmPatientSubjective"_s);
    // The value read returns and the one found() keeps afterwards have to agree.
    QCOMPARE(record.read(Chart), found);
    QCOMPARE(record.found(), found);
    QCOMPARE(codesAndStatuses(record.findings()), findings);
    QCOMPARE(record.carried(), carried);
}

void tst_SubjectiveRecordRow::eachOpeningWritesOneRow()
{
    const QDateTime first(QDate(2026, 3, 2), QTime(10, 15, 30));
    // The quarter second is there to be lost: the stored time is later compared with 10:15:30
    // sharp.
    Clock::setNow(first.addMSecs(250));
    SubjectiveRecordRow opening(u"frmPatientSubjective"_s);
    QVERIFY(!opening.read(Chart));
    // The finding is shared with the record, so the test can see what write changes in it.
    auto finding = std::make_shared<clsComplaintFinding>();
    finding->setData(Headache);
    finding->setStatus(u"cu"_s);
    QVERIFY2(opening.write(Chart, { finding }, u"DOC"_s), "a status still to be set is told");
    // The save itself replaced the status "cu" by UC in the finding that was passed in. The true
    // returned by write is how the caller learns of it.
    QCOMPARE(finding->Status(), u"UC"_s);
    QVERIFY2(!opening.found(), "only a reading finds the chart's record, a save does not");

    // The second save of the opening rewrites its row, which keeps the time
    // of the first save; nothing is told.
    Clock::setNow(first.addSecs(600));
    // Changes the data, so the comparison with the stored text below can only hold if the row was
    // rewritten.
    finding->setPainScale(4);
    QVERIFY(!opening.write(Chart, { finding }, u"DOC"_s));
    QList<Row> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    // The clock stood at 10:25:30 during the second save, yet the row keeps 10:15:30.
    QCOMPARE(rows.first().created, first);
    QCOMPARE(rows.first().data, u"|"_s + finding->Data() + u'|');
    // The record takes over the saved findings by itself; it was not read again in between.
    QCOMPARE(opening.findings().first().PainScale(), 4.0f);

    // The next opening appends a row of its own.
    SubjectiveRecordRow next(u"frmPatientSubjective"_s);
    // A new object finds the row of the first opening, and from here on its saves must not touch
    // that row.
    QVERIFY(next.read(Chart));
    // Saving no complaints at all still writes a row, and with no status to replace nothing is
    // told.
    QVERIFY(!next.write(Chart, {}, u"DOC"_s));
    rows = storedRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.last().created, first.addSecs(600));
    // QString compares a null and an empty text as equal, so this holds whether the column
    // contains Null or an empty text.
    QCOMPARE(rows.last().data, QString());
}

QTEST_MAIN(tst_SubjectiveRecordRow)
#include "tst_subjectiverecordrow.moc"
