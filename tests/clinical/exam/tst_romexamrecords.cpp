// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patienttestsession.h"

#include "clinical/exam/romexamrecords.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The chart's range-of-motion records without the window: a write the
// database refuses reports its own error and leaves nothing pending, so that
// the next save writes the exam.
class tst_RomExamRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedWriteReportsItsOwnError_data();
    void refusedWriteReportsItsOwnError();
    void newExamStartsFromTheNewest();

private:
    QStringList storedExams();
    void addExam(const QDateTime &created, const QString &data);

    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

const QString Chart = u"ROM-2"_s;
const QString Stored = u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~>"_s;
const QString Edited
    = u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~40~1~0~>"_s;

} // namespace

void tst_RomExamRecords::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    Clock::setNow(QDateTime(QDate(2026, 3, 9), QTime(10, 15, 30)));
}

void tst_RomExamRecords::cleanup()
{
    m_test.reset();
    Clock::reset();
}

QStringList tst_RomExamRecords::storedExams()
{
    Db::Recordset rows = m_test->db().openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'ROM' ORDER BY \"RecordID\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    QStringList data;
    for (; !rows.eof(); rows.moveNext())
        data.append(rows.value(0).toString());
    return data;
}

void tst_RomExamRecords::addExam(const QDateTime &created, const QString &data)
{
    m_test->db().execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
                         "VALUES (?, 'ROM', ?, ?)"_s,
        { Chart, created, data });
}

// A new exam starts from the newest stored exam, the one listed first, also
// when the exams were not listed again, and from the exam just written; a
// listed exam shows its own row as stored now, or is told deleted.
void tst_RomExamRecords::newExamStartsFromTheNewest()
{
    RomExamRecords exams(u"frmPatientROM"_s);
    exams.setChart(Chart);
    exams.ReadData();
    QVERIFY(!exams.readExam());
    addExam(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), u"<older>"_s);
    addExam(QDateTime(QDate(2026, 3, 2), QTime(9, 0)), Stored);
    exams.ReadData();
    QCOMPARE(exams.readExam()->data, Stored);
    const QList<RecordListEntry> listed = exams.listPage(nullptr, 10);
    QCOMPARE(listed.size(), 2);
    QCOMPARE(exams.readExam()->data, Stored);

    exams.setExamBookmark(listed.last().key);
    QCOMPARE(exams.readExam()->data, u"<older>"_s);
    QCOMPARE(exams.readExam()->created, exams.createdText(listed.last().key));
    QVERIFY(exams.shownVersion().isValid());

    exams.setExamBookmark(Db::Bookmark());
    exams.write(Edited, u"KMS"_s);
    exams.setExamBookmark(Db::Bookmark());
    QCOMPARE(exams.readExam()->data, Edited);

    m_test->db().execute(u"DELETE FROM \"SG_DSD\" WHERE \"Data\" = ?"_s, { u"<older>"_s });
    exams.setExamBookmark(listed.last().key);
    int told = 0;
    try {
        exams.readExam();
    } catch (const SpinologError &error) {
        told = error.number();
    }
    QCOMPARE(told, ErrorNumber::RecordDeleted);
}

void tst_RomExamRecords::refusedWriteReportsItsOwnError_data()
{
    QTest::addColumn<bool>("storedExam");
    QTest::newRow("a new exam") << false;
    QTest::newRow("a stored exam") << true;
}

void tst_RomExamRecords::refusedWriteReportsItsOwnError()
{
    QFETCH(bool, storedExam);
    if (storedExam) {
        Db::Recordset rows = m_test->db().openTable(u"SG_DSD"_s);
        rows.addNew();
        rows.setValue(u"Chart"_s, Chart);
        rows.setValue(u"Type"_s, u"ROM"_s);
        rows.setValue(u"Created"_s, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        rows.setValue(u"Data"_s, Stored);
        rows.update();
    }
    RomExamRecords exams(u"frmPatientROM"_s);
    exams.setChart(Chart);
    exams.ReadData();
    if (storedExam)
        exams.setExamBookmark(exams.listPage(nullptr, 1).first().key);

    // A user name longer than the column takes is refused when the row is stored.
    int refused = 0;
    try {
        exams.write(Edited, QString(60, u'U'));
    } catch (const SpinologError &error) {
        refused = error.number();
    }
    QCOMPARE(refused, ErrorNumber::FieldTooSmall);
    QCOMPARE(exams.isNewExam(), !storedExam);
    QCOMPARE(storedExams(), storedExam ? QStringList { Stored } : QStringList());

    // Nothing of the refused write stands in the way of the next.
    exams.write(Edited, u"KMS"_s);
    QCOMPARE(storedExams(), QStringList { Edited });
    QVERIFY(!exams.isNewExam());
}

QTEST_MAIN(tst_RomExamRecords)
#include "tst_romexamrecords.moc"
