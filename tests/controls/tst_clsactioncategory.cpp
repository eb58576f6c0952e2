// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsactioncategory.h"

#include "core/coresession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/db/querycatalogue.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

// The categories of to-do actions over qryActionCategories.
class tst_clsActionCategory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void comboListsTheCategoriesInQueryOrder();
    void idOutOfRangeBecomesOne_data();
    void idOutOfRangeBecomesOne();
    void textWithAndWithoutACombo();
    void comboSelectionIsTheId();
    void releasedComboKeepsTheId();
    void emptyCategoriesAreReported();

private:
    // Opens from m_test and has to go before it. cleanup() resets the three in that order:
    // session, connection, test database.
    std::unique_ptr<TestDatabase> m_test;
    std::unique_ptr<Db::Database> m_db;
    // Filled by the handler that init() installs. Qt Test runs every test function on one object,
    // so the list carries over between tests unless it is cleared.
    QList<TrapCall> m_trapped;
    std::unique_ptr<CoreSession> m_core;
};

void tst_clsActionCategory::init()
{
    m_test = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_test);
    m_db = m_test->open();
    m_db->execute(
        uR"(CREATE TABLE "tblActionCategory" ("id" INTEGER NOT NULL PRIMARY KEY, "Description" VARCHAR(50)))"_s);
    m_db->refreshSchema();
    // Listed by description, so the positions differ from the ids.
    const QList<std::pair<int, QString>> rows { { 1, u"Phone call"_s }, { 2, u"Billing"_s },
        { 3, u"Records"_s }, { 4, u"Appointment"_s } };
    for (const auto &[id, description] : rows)
        m_db->execute(uR"(INSERT INTO "tblActionCategory" ("id", "Description") VALUES (?, ?))"_s,
            { id, description });
    auto catalogue = std::make_shared<Db::QueryCatalogue>();
    // With this order the list reads Appointment, Billing, Phone call, Records, so the positions 0
    // to 3 hold the ids 4, 2, 1, 3.
    catalogue->add(u"qryActionCategories"_s,
        uR"(SELECT "id", "Description" FROM "tblActionCategory" ORDER BY "Description")"_s);
    m_db->setQueryCatalogue(catalogue);
    m_trapped.clear();
    // The handler is the session's and ends with it.
    m_core = std::make_unique<CoreSession>();
    // Records each trapped call instead of showing it, so a test can check both what was reported
    // and that nothing was.
    m_core->setTrapHandler([this](const TrapCall &call) {
        m_trapped.append(call);
        return 2;
    });
}

void tst_clsActionCategory::cleanup()
{
    m_core.reset();
    m_db.reset();
    m_test.reset();
}

void tst_clsActionCategory::comboListsTheCategoriesInQueryOrder()
{
    clsActionCategory category(*m_db);
    QCOMPARE(category.rowCount(), 4);
    // Set before the combo exists, so setCombo() has to carry the id over to the list and select
    // its row.
    category.setId(4);
    QComboBox combo;
    category.setCombo(&combo);
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemText(0), u"Appointment"_s);
    QCOMPARE(combo.itemText(3), u"Records"_s);
    QCOMPARE(combo.currentIndex(), 0); // the row with id 4, not list index 4
    QVERIFY(m_trapped.isEmpty());
}

void tst_clsActionCategory::idOutOfRangeBecomesOne_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("text");

    // The count is 4. An id of 9 or -3 lies outside 0 to 4 and turns into 1, while 0 and 4 are
    // kept. No row has the id 0, so its text is empty.
    QTest::newRow("above the count") << 9 << 1 << "Phone call";
    QTest::newRow("negative") << -3 << 1 << "Phone call";
    QTest::newRow("0 passes and finds no row") << 0 << 0 << "";
    QTest::newRow("the count itself") << 4 << 4 << "Appointment";
}

void tst_clsActionCategory::idOutOfRangeBecomesOne()
{
    QFETCH(int, id);
    QFETCH(int, current);
    QFETCH(QString, text);
    clsActionCategory category(*m_db);
    category.setId(qint16(id));
    QCOMPARE(category.id(), std::optional<qint16>(qint16(current)));
    QCOMPARE(category.Text(), text);
}

void tst_clsActionCategory::textWithAndWithoutACombo()
{
    clsActionCategory category(*m_db);
    category.setId(2);
    // Read without a combo here and again with one bound below. Both ways have to give the same
    // description.
    QCOMPARE(category.Text(), u"Billing"_s);
    QComboBox combo;
    category.setCombo(&combo);
    QCOMPARE(combo.currentText(), u"Billing"_s);
    QCOMPARE(category.Text(), u"Billing"_s);
}

void tst_clsActionCategory::comboSelectionIsTheId()
{
    clsActionCategory category(*m_db);
    category.setId(1);
    QComboBox combo;
    category.setCombo(&combo);
    // Position 3 is the last description in query order, and its row happens to have the id 3 as
    // well. The id comes from the row, as the first test shows with id 4 at position 0.
    combo.setCurrentIndex(3); // "Records"
    QCOMPARE(category.id(), std::optional<qint16>(3));
    QCOMPARE(category.Text(), u"Records"_s);
    combo.setCurrentIndex(-1);
    QVERIFY(!category.id()); // no selection is no id
    category.setId(0);
    QCOMPARE(combo.currentIndex(), -1); // no row with id 0: nothing selected
}

void tst_clsActionCategory::releasedComboKeepsTheId()
{
    clsActionCategory category(*m_db);
    QComboBox combo;
    category.setCombo(&combo);
    category.setId(3);
    // Releasing the combo has to leave the id 3 in the object. The later move to position 0,
    // Appointment with id 4, must no longer reach it.
    category.setCombo(nullptr);
    combo.setCurrentIndex(0);
    QCOMPARE(category.id(), std::optional<qint16>(3));
}

void tst_clsActionCategory::emptyCategoriesAreReported()
{
    // Emptied before the category object is made, so it starts without rows. Binding the combo
    // then leaves the list empty and traps exactly one error, and Text() still answers with an
    // empty string.
    m_db->execute(uR"(DELETE FROM "tblActionCategory")"_s);
    clsActionCategory category(*m_db);
    QComboBox combo;
    category.setCombo(&combo);
    QCOMPARE(combo.count(), 0);
    QCOMPARE(m_trapped.size(), 1);
    QCOMPARE(m_trapped.first().objectName, u"clsActionCategory"_s);
    QCOMPARE(m_trapped.first().procedureName, u"Combo"_s);
    QCOMPARE(m_trapped.first().error.number(), 3021);
    QCOMPARE(category.Text(), QString());
}

QTEST_MAIN(tst_clsActionCategory)
#include "tst_clsactioncategory.moc"
