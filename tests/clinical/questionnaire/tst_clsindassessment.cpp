// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "core/datasession.h"
#include "patient/clsindassessment.h"
#include "platform/db/database.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace QuestionnaireTest;

// The complaints of a complaints record, each with an assessment status.
class tst_clsIndAssessment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // The session holds the databases, so dropping it after each test function lets the next
    // init() start from freshly added rows.
    void cleanup() { m_test.reset(); }
    void loadsTheComplaintsOfTheRecord();
    void createdThatIsNoDateKeepsTheList();
    void statusesByText_data();
    void statusesByText();
    void gridEdits();
    void readsRowsBothWays();

private:
    std::unique_ptr<PatientTestSession> m_test;
};

// Qt Test runs this before each test function, and again for each data row. The session has to be
// up before the catalogue database is asked for, as both the catalogue rows and the chart's
// records are set up through it.
void tst_clsIndAssessment::init()
{
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    Db::Database &catalogue = DataSession::catalogueDatabase(u"test"_s);
    // The fixture's own complaint definitions, not the starter catalogue's.
    catalogue.execute(u"DELETE FROM \"SG_DGI\" WHERE \"GI_TYPE\" LIKE 'CH~%'"_s);
    // The part of GI_DATA before the first tilde is what the list shows as the description: "Low
    // back pain~1~1" comes back as "Low back pain". The code is looked up with the "CH~" prefix in
    // front.
    for (const auto &[code, header] :
        QList<std::pair<QString, QString>> { { u"NP"_s, u"Neck pain~1~1"_s },
            { u"LBP"_s, u"Low back pain~1~1"_s }, { u"HA"_s, u"Headache~1~1"_s } })
        catalogue.execute(u"INSERT INTO \"SG_DGI\" (\"GI_TYPE\", \"GI_DATA\") VALUES (?, ?)"_s,
            { QString(u"CH~"_s + code), header });
    catalogue.execute(u"DELETE FROM \"tblSGVCareStatus\""_s);
    // One status with a description and one whose description is NULL. The status GONE, used in a
    // data row below, is left out on purpose, so keep it out of this table.
    catalogue.execute(u"INSERT INTO \"tblSGVCareStatus\" (\"ID\", \"Description\", \"Owner\", "
                      "\"ZOrder\") VALUES ('IMP', 'Improving', '*PUBLIC', 1), "
                      "('NUL', NULL, '*PUBLIC', 2)"_s);
    // An older record and the one valid at the visit.
    addRecord(m_test->db(), u"PC"_s, u"|HA~x|"_s, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    // Complaints stand between bars and the code ends at the first tilde, if there is one: NP, LBP
    // and HA. The parts after it (a, b, c) must not turn up as statuses.
    addRecord(
        m_test->db(), u"PC"_s, u"|NP~a~b||LBP~c||HA|"_s, QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
}

void tst_clsIndAssessment::loadsTheComplaintsOfTheRecord()
{
    clsIndAssessment list;
    list.Chart = Chart;
    list.LoadComplaints(u"02/10/2026 10:00:00"_s);
    QCOMPARE(list.entries().size(), 3);
    QCOMPARE(list.entries().at(0).Code, u"NP"_s);
    QCOMPARE(list.entries().at(1).Description, u"Low back pain"_s);
    // Data() writes a code and a status for each complaint, both closed by a tilde. A complaint
    // without a status gets a single space, so the pairs stay aligned.
    QCOMPARE(list.Data(), u"NP~ ~LBP~ ~HA~ ~"_s);
    // Up to an earlier visit only the older record counts.
    list.LoadComplaints(u"01/10/2026"_s);
    // The date is read month first. January 10 lies between the two records; read as October 1 it
    // would load the three newer complaints instead.
    QCOMPARE(list.Data(), u"HA~ ~"_s);
    // Before any record the list is empty.
    list.LoadComplaints(u"01/01/2020"_s);
    // The same object is loaded a third time, so this also shows that a load replaces the entries
    // of the one before.
    QCOMPARE(list.Data(), QString());
}

void tst_clsIndAssessment::createdThatIsNoDateKeepsTheList()
{
    clsIndAssessment list;
    list.Chart = Chart;
    list.LoadComplaints(u"02/10/2026"_s);
    // Text that is no date leaves the loaded entries alone, unlike a valid date before the first
    // record, which empties the list.
    list.LoadComplaints(QString());
    QCOMPARE(list.entries().size(), 3);
}

// lastDescription belongs to the last entry of the list, not to the entry the text names. In the
// first row LBP gets the status, but the last entry is HA, so the description expected is empty.
void tst_clsIndAssessment::statusesByText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("lastDescription");
    QTest::newRow("a known status") << u"LBP~IMP~"_s << u"NP~ ~LBP~IMP~HA~ ~"_s << QString();
    QTest::newRow("a code the list lacks is added")
        << u"XYZ~IMP~"_s << u"NP~ ~LBP~ ~HA~ ~XYZ~IMP~"_s << u"Improving"_s;
    // A status id that is not in the catalogue is still kept in the data, so saving does not lose
    // it; only its description is replaced by the marker.
    QTest::newRow("a status the catalogue lacks")
        << u"HA~GONE~"_s << u"NP~ ~LBP~ ~HA~GONE~"_s << u"<Status Deleted>"_s;
    QTest::newRow("a status without description")
        << u"HA~NUL~"_s << u"NP~ ~LBP~ ~HA~NUL~"_s << QString();
    // Pairs are applied from left to right: NP first gets IMP, then the blank status takes it away
    // again.
    QTest::newRow("an empty status clears")
        << u"NP~IMP~NP~ ~"_s << u"NP~ ~LBP~ ~HA~ ~"_s << QString();
    // A status counts only when a tilde closes it, so this text changes nothing.
    QTest::newRow("a pair without its end") << u"NP~IMP"_s << u"NP~ ~LBP~ ~HA~ ~"_s << QString();
}

void tst_clsIndAssessment::statusesByText()
{
    QFETCH(QString, text);
    QFETCH(QString, data);
    QFETCH(QString, lastDescription);
    clsIndAssessment list;
    list.Chart = Chart;
    list.LoadComplaints(u"02/10/2026"_s);
    list.setData(text);
    QCOMPARE(list.Data(), data);
    QCOMPARE(list.entries().constLast().StatusDescription, lastDescription);
}

void tst_clsIndAssessment::gridEdits()
{
    clsIndAssessment list;
    list.Chart = Chart;
    list.LoadComplaints(u"02/10/2026"_s);
    // One row of three columns: column 1 carries the status description and column 2 its id.
    // Column 0, the complaint, is left unset and must stay as it was. Bookmark 1 below is the
    // index of LBP in the list.
    UnboundRowBuffer edit(1, 3);
    edit.setValue(0, 1, u" Improving "_s);
    edit.setValue(0, 2, u"IMP"_s);
    list.UnboundWriteData(edit, 1);
    QCOMPARE(list.entries().at(1).StatusDescription, u"Improving"_s);
    QCOMPARE(list.Data(), u"NP~ ~LBP~IMP~HA~ ~"_s);
    // Blanking the status cell clears the status.
    UnboundRowBuffer blank(1, 3);
    // Only the id column is set here. Spaces count as blank, and the description goes with the id
    // although its own cell was not touched.
    blank.setValue(0, 2, u"  "_s);
    list.UnboundWriteData(blank, 1);
    QCOMPARE(list.Data(), u"NP~ ~LBP~ ~HA~ ~"_s);
    QVERIFY(list.entries().at(1).StatusDescription.isEmpty());
}

void tst_clsIndAssessment::readsRowsBothWays()
{
    clsIndAssessment list;
    list.Chart = Chart;
    list.LoadComplaints(u"02/10/2026"_s);
    UnboundRowBuffer backwards(10, 3);
    // Without a start bookmark a backward read begins at the end of the list: Headache, Low back
    // pain, Neck pain. The third row therefore has bookmark 0, and the buffer of ten rows is cut
    // down to the three filled.
    list.UnboundReadData(backwards, QVariant(), true);
    QCOMPARE(backwards.rowCount(), 3);
    QCOMPARE(backwards.value(0, 0).toString(), u"Headache"_s);
    QCOMPARE(backwards.bookmark(2).toInt(), 0);
    UnboundRowBuffer after(10, 3);
    // A forward read starts after the bookmarked row, so bookmark 0 gives the rows 1 and 2 but not
    // row 0 itself.
    list.UnboundReadData(after, 0, false);
    QCOMPARE(after.rowCount(), 2);
    QCOMPARE(after.value(0, 0).toString(), u"Low back pain"_s);
}

QTEST_MAIN(tst_clsIndAssessment)
#include "tst_clsindassessment.moc"
