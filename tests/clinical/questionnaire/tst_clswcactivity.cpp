// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "clinical/questionnaire/clswcactivity.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace QuestionnaireTest;

// The hours of other work activities, over the catalogue type "WC_ACTIVITIES".
class tst_clsWCActivity : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyActivitiesWithHoursAreStored_data();
    void onlyActivitiesWithHoursAreStored();
    void aNameTheCatalogueLacksIsKept();
    void typedActivitiesJoinTheCatalogue();
    void duplicatesAreRefused();
    void catalogueNeedsTheRight();
    void anEmptyCatalogueListsNothing();

private:
    int catalogueRows(const QString &description);

    // The activities work on the grid through a plain pointer and on the session's database, so
    // the members are declared in the order they depend on each other and are destroyed in
    // reverse.
    std::unique_ptr<PatientTestSession> m_test;
    std::unique_ptr<UnboundGrid> m_grid;
    std::unique_ptr<clsWCActivity> m_activities;
};

// The three names must be in the catalogue before the activities object is made and given its
// grid: typedActivitiesJoinTheCatalogue expects the first new row at bookmark 3 without any
// setData() in between. The order Sitting, Driving, Filing matters too, since tests address rows
// by index.
void tst_clsWCActivity::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    m_test->db().execute(u"DELETE FROM \"tblSGVCheckList\" WHERE \"Type\" = 'WC_ACTIVITIES'"_s);
    for (const QString &name : { u"Sitting"_s, u"Driving"_s, u"Filing"_s })
        m_test->db().execute(u"INSERT INTO \"tblSGVCheckList\" (\"Type\", \"Description\", "
                             "\"Owner\") VALUES ('WC_ACTIVITIES', ?, '*PUBLIC')"_s,
            { name });
    m_grid = std::make_unique<UnboundGrid>();
    m_activities = std::make_unique<clsWCActivity>();
    // The grid stays owned by the test; the activities get only a pointer to it.
    m_activities->setGrid(m_grid.get());
}

// Reverse order of init(): the activities go before the grid they point to, and the session goes
// last.
void tst_clsWCActivity::cleanup()
{
    m_activities.reset();
    m_grid.reset();
    m_test.reset();
}

// Counts the public entries with exactly this description. A result of 1 thus shows both that a
// name was stored and that it was not stored twice.
int tst_clsWCActivity::catalogueRows(const QString &description)
{
    Db::Recordset rows = m_test->db().openRecordset(
        u"SELECT COUNT(*) FROM \"tblSGVCheckList\" WHERE \"Type\" = 'WC_ACTIVITIES' AND "
        "\"Description\" = ? AND \"Owner\" = '*PUBLIC'"_s,
        Db::RecordsetType::Snapshot, { description });
    return rows.value(0).toInt();
}

void tst_clsWCActivity::onlyActivitiesWithHoursAreStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("data");
    QTest::newRow("one activity") << u"Driving~2.5~"_s << u"Driving~2.5~"_s;
    // The comma is accepted when reading, but Data() writes the point, so stored text becomes
    // uniform at the next save.
    QTest::newRow("a comma reads as the point") << u"Driving~2,5~"_s << u"Driving~2.5~"_s;
    QTest::newRow("no hours is not stored") << u"Driving~0~Filing~1~"_s << u"Filing~1~"_s;
    QTest::newRow("hours that are no number") << u"Driving~lots~"_s << QString();
    // The largest single is about 3.4e38, so 1e39 does not fit and Driving counts as having no
    // hours. The pair after it is still read.
    QTest::newRow("hours beyond a single") << u"Driving~1e39~Filing~2~"_s << u"Filing~2~"_s;
    QTest::newRow("text after the last tilde") << u"Filing~3~Driving"_s << u"Filing~3~"_s;
    // Data() follows the order of the list, not that of the stored text: Sitting is row 0 and
    // Filing row 2, so Sitting comes out first.
    QTest::newRow("catalogue order") << u"Filing~3~Sitting~1~"_s << u"Sitting~1~Filing~3~"_s;
}

void tst_clsWCActivity::onlyActivitiesWithHoursAreStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, data);
    m_activities->setData(stored);
    QCOMPARE(m_activities->Data(), data);
    // Restoring another record starts from no hours.
    m_activities->setData(QString());
    QCOMPARE(m_activities->Data(), QString());
}

void tst_clsWCActivity::aNameTheCatalogueLacksIsKept()
{
    // Welding is not among the three catalogue names, so it becomes a fourth entry with index 3,
    // which the rename below uses as its bookmark.
    m_activities->setData(u"Welding~4~"_s);
    QCOMPARE(m_activities->entries().size(), 4);
    QCOMPARE(m_activities->Data(), u"Welding~4~"_s);
    UnboundRowBuffer rename(1, 2);
    rename.setValue(0, 0, u"Soldering"_s);
    // An entry that exists only in the record cannot be renamed. The attempt is answered with a
    // prompt, name and hours stay, and nothing is written to the catalogue. The hours column of
    // the buffer is unset, so the 4 is not touched by this either.
    m_activities->UnboundWriteData(rename, 3);
    QCOMPARE(m_test->prompts(), QStringList { u"The entry was previously deleted."_s });
    QCOMPARE(m_activities->Data(), u"Welding~4~"_s);
    QCOMPARE(catalogueRows(u"Welding"_s), 0);
    // Another record does not inherit it.
    m_activities->setData(u"Filing~1~"_s);
    QCOMPARE(m_activities->entries().size(), 3);
}

void tst_clsWCActivity::typedActivitiesJoinTheCatalogue()
{
    UnboundRowBuffer typed(1, 2);
    typed.setValue(0, 0, u"Climbing"_s);
    typed.setValue(0, 1, u"1.5"_s);
    QVariant bookmark;
    // The bookmark is filled in by the call: the new entry goes behind the three existing ones,
    // hence 3. The name goes to the catalogue while the hours go only into Data().
    m_activities->UnboundAddData(typed, bookmark);
    QCOMPARE(bookmark.toInt(), 3);
    QCOMPARE(catalogueRows(u"Climbing"_s), 1);
    QCOMPARE(m_activities->Data(), u"Climbing~1.5~"_s);
    // Renaming goes to the catalogue; clearing the hours takes it out of Data.
    UnboundRowBuffer edit(1, 2);
    edit.setValue(0, 0, u"Ladder work"_s);
    // An empty text is a value that clears the hours, whereas a column never set in the buffer
    // means no change.
    edit.setValue(0, 1, u""_s);
    m_activities->UnboundWriteData(edit, 3);
    QCOMPARE(catalogueRows(u"Ladder work"_s), 1);
    // The old name must be gone: a rename alters the catalogue row in place and does not add a
    // second one.
    QCOMPARE(catalogueRows(u"Climbing"_s), 0);
    QCOMPARE(m_activities->Data(), QString());
}

void tst_clsWCActivity::duplicatesAreRefused()
{
    m_grid->show();
    m_grid->moveToAddNewRow();
    // The spaces around the name are dropped before it is compared, as the prompt below shows.
    // Going through the grid tests the whole path: a refused row stays open as the new line, with
    // the cursor back in the name column.
    QVERIFY(m_grid->setCellValue(0, u" Filing "_s));
    QVERIFY(!m_grid->updateRow());
    QCOMPARE(m_test->prompts(), QStringList { u"Filing has already been entered."_s });
    QVERIFY(m_grid->isAddNewRow());
    QCOMPARE(m_grid->currentColumn(), 0);
    // A blank name is refused without a word.
    QVERIFY(m_grid->setCellValue(0, u"   "_s));
    QVERIFY(!m_grid->updateRow());
    QCOMPARE(m_test->prompts().size(), 1);
    // The refused line is still being edited and has to be given up before a new one is begun.
    m_grid->cancelRow();
    // A new name on the new line joins the catalogue with its hours.
    m_grid->moveToAddNewRow();
    QVERIFY(m_grid->setCellValue(0, u"Welding"_s));
    QVERIFY(m_grid->setCellValue(1, u"2"_s));
    QVERIFY(m_grid->updateRow());
    QCOMPARE(catalogueRows(u"Welding"_s), 1);
    QCOMPARE(m_activities->Data(), u"Welding~2~"_s);
}

void tst_clsWCActivity::catalogueNeedsTheRight()
{
    // The right is taken away after init() has filled the list, so what is refused below is the
    // change and not the reading.
    fakeShell().allowCustomize = false;
    const QStringList refusal { u"You are not allowed to change the shared lists."_s };
    m_grid->show();
    m_grid->moveToAddNewRow();
    QVERIFY(m_grid->setCellValue(0, u"Welding"_s));
    QVERIFY(m_grid->setCellValue(1, u"2"_s));
    QVERIFY2(!m_grid->updateRow(), "the typed row stays in editing");
    QCOMPARE(catalogueRows(u"Welding"_s), 0);
    QCOMPARE(m_test->prompts(), refusal);
    m_grid->cancelRow();

    UnboundRowBuffer edit(1, 2);
    edit.setValue(0, 0, u"Desk work"_s);
    // Called directly, the refusal reaches the caller as an exception; through the grid above it
    // ended as a prompt and a row left in editing. Neither way may touch the catalogue, which the
    // two counts check for the rename.
    QVERIFY_THROWS_EXCEPTION(SpinologError, m_activities->UnboundWriteData(edit, 0));
    QCOMPARE(catalogueRows(u"Sitting"_s), 1);
    QCOMPARE(catalogueRows(u"Desk work"_s), 0);
}

void tst_clsWCActivity::anEmptyCatalogueListsNothing()
{
    m_test->db().execute(u"DELETE FROM \"tblSGVCheckList\" WHERE \"Type\" = 'WC_ACTIVITIES'"_s);
    // A grid and activities of its own, because those from init() were set up while the three
    // names were still there. The grid is declared first so that it outlives the activities
    // pointing to it.
    UnboundGrid grid;
    clsWCActivity activities;
    activities.setGrid(&grid);
    QCOMPARE(m_test->prompts(), QStringList());
    QVERIFY(activities.entries().isEmpty());
    // The first activity typed starts the list.
    UnboundRowBuffer typed(1, 2);
    typed.setValue(0, 0, u"Climbing"_s);
    typed.setValue(0, 1, u"2"_s);
    QVariant bookmark;
    activities.UnboundAddData(typed, bookmark);
    // With no entries before it, the typed activity gets the first index.
    QCOMPARE(bookmark.toInt(), 0);
    QCOMPARE(catalogueRows(u"Climbing"_s), 1);
    QCOMPARE(activities.Data(), u"Climbing~2~"_s);
}

QTEST_MAIN(tst_clsWCActivity)
#include "tst_clswcactivity.moc"
