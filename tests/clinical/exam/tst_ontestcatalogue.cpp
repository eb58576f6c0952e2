// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patienttestsession.h"

#include "clinical/exam/ontestcatalogue.h"
#include "core/datasession.h"
#include "platform/db/database.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// The catalogue of orthopaedic and neurological tests as the test tree reads
// it, flat and by group: each test's kind and format, a missing value as
// empty (or kind 0), another owner's test left out.
class tst_OnTestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each data row, and cleanup() after it, so every row of testsAsRead()
    // works on a session object of its own.
    void init();
    void cleanup();
    void testsAsRead_data();
    void testsAsRead();

private:
    std::unique_ptr<PatientTestSession> m_test;
};

void tst_OnTestCatalogue::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
}

void tst_OnTestCatalogue::cleanup()
{
    // A failed QVERIFY or QCOMPARE only returns from the test function, so this still runs then
    // and the next row does not inherit the session.
    m_test.reset();
}

// The first three rows read the flat list and expect no group; the last reads by group and expects
// "id|description" of the group. Only ON-BARE is inserted by testsAsRead(); the other tests named
// here must already be in the catalogue.
void tst_OnTestCatalogue::testsAsRead_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("format");
    QTest::newRow("graded reflex") << false << u"ON-DTRBICEPS"_s << QString()
                                   << u"Biceps reflex (C5)"_s << 2 << u"0~1~2~3~4~"_s;
    QTest::newRow("sign") << false << u"ON-BABINSKI"_s << QString() << u"Babinski sign"_s << 1
                          << QString();
    QTest::newRow("nothing but an id")
        << false << u"ON-BARE"_s << QString() << QString() << 0 << QString();
    QTest::newRow("in its group") << true << u"ON-SPURLING"_s << u"ON-CERV|Cervical Spine"_s
                                  << u"Spurling's test"_s << 0 << QString();
}

void tst_OnTestCatalogue::testsAsRead()
{
    QFETCH(bool, grouped);
    QFETCH(QString, id);
    QFETCH(QString, group);
    QFETCH(QString, description);
    QFETCH(int, type);
    QFETCH(QString, format);
    Db::Database &db = DataSession::catalogueDatabase(u"tst_OnTestCatalogue"_s);
    const QString insert = u"INSERT INTO \"tblSGVONTests\" (\"id\", \"Description\", \"Type\", "
                           "\"Format\", \"Owner\") VALUES (?, ?, ?, ?, ?)"_s;
    // A default QVariant is bound as NULL, so ON-BARE has no description, type or format; its row
    // expects these back as empty, 0 and empty.
    const QVariant none;
    db.execute(insert, { u"ON-BARE"_s, none, none, none, u"*PUBLIC"_s });
    // Its owner is KMS instead of *PUBLIC, so the last check expects it to be left out.
    db.execute(insert, { u"ON-OWN"_s, u"Someone's own"_s, 1, none, u"KMS"_s });

    const QList<OnTestCatalogue::Test> tests = OnTestCatalogue::Tests(db, grouped);
    const auto found = std::find_if(tests.cbegin(), tests.cend(),
        [&id](const OnTestCatalogue::Test &test) { return test.id == id; });
    // Must come before the first use of found: on failure it leaves the function, so the end
    // iterator is never dereferenced, and it prints the id that was not found.
    QVERIFY2(found != tests.cend(), qPrintable(id));
    // Group id and description are folded into one value to fit a single column: ON-SPURLING gives
    // "ON-CERV|Cervical Spine", a test without a group gives an empty string.
    QCOMPARE(
        group, found->groupId.isEmpty() ? QString() : found->groupId + u'|' + found->groupDesc);
    QCOMPARE(found->description, description);
    QCOMPARE(found->type, type);
    QCOMPARE(found->format, format);
    // Searches the whole list, so the other owner's test must be missing from the flat and the
    // grouped reading alike.
    QVERIFY(std::none_of(tests.cbegin(), tests.cend(),
        [](const OnTestCatalogue::Test &test) { return test.id == u"ON-OWN"_s; }));
}

QTEST_MAIN(tst_OnTestCatalogue)
#include "tst_ontestcatalogue.moc"
