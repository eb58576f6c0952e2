// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/checklistrows.h"
#include "core/coresession.h"
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "support/barecoresession.h"
#include "support/checklistfixture.h"
#include "support/testdatabase.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using CheckListFixture::addRow;
using CheckListFixture::createCatalogue;

namespace {

// A catalogue row as the test wrote it.
struct Written
{
    QString type;
    // A QVariant, because a description can be Null, which a plain text could not tell from an
    // empty one.
    QVariant description;
    QString owner;
};

// The list of type "A" that the shared lists show, as the test expects it:
// the shared rows of that type in the order they were written.
QList<QVariant> expectedList(const QList<Written> &written)
{
    // A plain model of the list, built from what the test wrote and not from the database. Rows of
    // another type or owner drop out, and the rest keep their order.
    QList<QVariant> list;
    for (const Written &row : written) {
        if (row.type == u"A" && row.owner == u"*PUBLIC")
            list.append(row.description);
    }
    return list;
}

// A Null description is shown as an empty text, so a Null row still takes up a position in the
// list.
QString shown(const QVariant &description)
{
    return description.isNull() ? QString() : description.toString();
}

} // namespace

class TestCheckListRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsAsTheGridsPageThroughIt();

private:
    std::unique_ptr<CoreSession> m_core;
    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Db::Database> m_db;
};

void TestCheckListRows::init()
{
    // Assigning alone would build the new session while the old one still exists, since the right
    // side is evaluated first. The reset makes sure there is only one at a time.
    m_core.reset();
    m_core = bareCoreSession();
    m_server = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_server);
    m_db = m_server->open();
    createCatalogue(*m_db);
    SchemaSetup::attachCatalogue(*m_db, SchemaSetup::Kind::Public);
}

void TestCheckListRows::cleanup()
{
    // The connection is closed before the test database it belongs to goes away, and the core
    // session ends last.
    m_db.reset();
    m_server.reset();
    m_core.reset();
}

// Generated catalogues (other types, other owners, Null, empty and
// same-but-for-case descriptions) against the list written: every row in
// order, the descriptions, positions and keys, pages of every size from
// every row in both directions, and the first row of a text.
void TestCheckListRows::readsAsTheGridsPageThroughIt()
{
    // The fixed seed gives the same catalogues on every run, so a round that fails can be
    // repeated.
    QRandomGenerator random(20261217);
    // Rows are drawn with repetition, so the same text can occur several times in one catalogue.
    // Only the key tells such rows apart.
    const QList<QVariant> pool
        = { u"Gout"_s, u"gout"_s, u"Smoking"_s, u"Stress"_s, u" "_s, QVariant(), u"Obesity"_s };
    for (int round = 0; round < 25; ++round) {
        m_db->execute(u"DELETE FROM \"tblSGVCheckList\""_s);
        QList<Written> written;
        // The upper bound is excluded: 0 to 9 rows. A round without rows tests the empty list.
        const int rows = random.bounded(0, 10);
        for (int i = 0; i < rows; ++i) {
            // One row in four gets the other type, and independently one in four another owner, so
            // on average 9 of 16 rows belong to the list. The values in braces are evaluated from
            // left to right, which keeps the sequence of random draws defined.
            const Written row { random.bounded(4) == 0 ? u"B"_s : u"A"_s,
                pool.at(random.bounded(int(pool.size()))),
                random.bounded(4) == 0 ? u"drsmith"_s : u"*PUBLIC"_s };
            addRow(*m_db, row.type, row.description, row.owner);
            written.append(row);
        }
        const QList<QVariant> expected = expectedList(written);
        // Listed anew in each round, after the rows were written.
        const std::unique_ptr<CheckListRows> list
            = CheckListRows::listedFor(*m_db, u"A"_s, u"*PUBLIC"_s);
        const int count = int(expected.size());
        QCOMPARE(list->count(), count);

        // The keys gathered here are the reference for the pages and the search further down. Each
        // one also has to lead back to its own position.
        QList<Db::Bookmark> keys;
        QStringList nonNull;
        for (int position = 0; position < count; ++position) {
            QCOMPARE(list->description(position), shown(expected.at(position)));
            keys.append(list->key(position));
            QCOMPARE(list->position(keys.last()), position);
            if (!expected.at(position).isNull())
                nonNull.append(expected.at(position).toString());
        }
        for (int position = 1; position < count; ++position)
            QVERIFY(!keys.mid(0, position).contains(keys.at(position))); // one key per row
        // descriptions() leaves Null rows out, while description() and rows() show them as empty
        // texts, so its length can be less than count.
        QCOMPARE(list->descriptions(), nonNull);

        const QList<CheckListRows::Row> all = list->rows();
        QCOMPARE(all.size(), count);
        for (int position = 0; position < count; ++position) {
            QCOMPARE(all.at(position).description, shown(expected.at(position)));
            QVERIFY(all.at(position).key == keys.at(position));
        }

        // A page: from a row (or an end) onwards or backwards, at most
        // `capacity` rows.
        for (int from = -1; from < count; ++from) {
            for (const bool backwards : { false, true }) {
                // Goes one beyond the number of rows, so a page that asks for more than there is
                // gets tested as well.
                for (int capacity = 1; capacity <= count + 1; ++capacity) {
                    std::optional<Db::Bookmark> start;
                    // Without a start row the page begins at the first row, or at the last one
                    // when it runs backwards. With one it begins at the neighbour, as the start
                    // row itself is not part of the page.
                    int next = backwards ? count - 1 : 0;
                    if (from >= 0) {
                        start = keys.at(from);
                        next = backwards ? from - 1 : from + 1;
                    }
                    // The expected positions in the order of travel. With 4 rows, from position 2
                    // and a capacity of 5, backwards gives 1, 0 and forwards gives just 3; with a
                    // capacity of 1, backwards stops after 1.
                    QList<int> want;
                    for (; next >= 0 && next < count && want.size() < capacity;
                         next += backwards ? -1 : 1)
                        want.append(next);
                    QList<CheckListRows::Row> page;
                    // The rows arrive one by one through the callback. A backward page is
                    // delivered nearest row first, not turned round into list order.
                    list->read(start, backwards, capacity,
                        [&page](const CheckListRows::Row &row) { page.append(row); });
                    QCOMPARE(page.size(), want.size());
                    for (int i = 0; i < want.size(); ++i) {
                        QCOMPARE(page.at(i).description, shown(expected.at(want.at(i))));
                        QVERIFY(page.at(i).key == keys.at(want.at(i)));
                    }
                }
            }
        }

        // "GOUT" can match both "Gout" and "gout", and the earlier of them has to win. "Absent" is
        // not in the pool, so it has to yield no key in every round.
        for (const QString &text : { u"GOUT"_s, u"stress"_s, u"Obesity"_s, u"Absent"_s }) {
            int first = -1;
            for (int position = 0; position < count && first < 0; ++position) {
                const QVariant description = expected.at(position);
                if (!description.isNull()
                    && description.toString().compare(text, Qt::CaseInsensitive) == 0)
                    first = position;
            }
            const std::optional<Db::Bookmark> found = list->find(text);
            // Checked before the key is used: first stays -1 when no row matches, and keys must
            // not be read at that index.
            QCOMPARE(found.has_value(), first >= 0);
            if (found)
                QVERIFY(*found == keys.at(first));
        }
    }
}

QTEST_MAIN(TestCheckListRows)
#include "tst_checklistrows.moc"
