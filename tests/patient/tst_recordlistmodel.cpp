// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/recordlistmodel.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The list of earlier records read a page at a time, under Qt's model
// checker: reading on, reading again, an entry taken out, a page that could
// not be read.
class tst_RecordListModel : public QObject
{
    Q_OBJECT

private slots:
    void pagesJoinTheList();
    void aRowIsFoundWhereverItStands();
    void theRestInOneRead();
    void rowsFoundAfterTheListChanges();
    void failedReads();
    void noIndexIsNoEntry();
};

namespace {

// Stored records numbered 1 to n, listed newest (highest) first.
struct Stored
{
    int records = 0;
    bool fails = false;
    int reads = 0;
    int lastLimit = 0;

    std::optional<QList<RecordListEntry>> operator()(const RecordListEntry *after, int limit)
    {
        ++reads;
        lastLimit = limit;
        if (fails)
            return std::nullopt;
        QList<RecordListEntry> page;
        for (int number = after ? after->order.toInt() - 1 : records;
             number >= 1 && page.size() < limit; --number) {
            page.append({ Db::Bookmark({ number }), u"Record %1"_s.arg(number), number,
                u"author %1"_s.arg(number) });
        }
        return page;
    }
};

struct Fixture
{
    Stored stored;
    RecordListModel model { { u"Create Date"_s, u"Created By"_s } };
    QAbstractItemModelTester tester { &model,
        QAbstractItemModelTester::FailureReportingMode::QtTest };

    explicit Fixture(int records, const QString &newCaption = QString())
    {
        stored.records = records;
        model.setPageReader(
            [this](const RecordListEntry *after, int limit) { return stored(after, limit); });
        model.setNewEntryCaption(newCaption);
    }
};

constexpr int Page = RecordListModel::PageSize;

} // namespace

void tst_RecordListModel::pagesJoinTheList()
{
    Fixture test(2 * Page + 7, u"New Exam"_s);
    QVERIFY(test.model.reload());
    QCOMPARE(test.model.rowCount(), 1 + Page);
    QCOMPARE(test.model.index(0, 0).data().toString(), u"New Exam"_s);
    QVERIFY(!test.model.rowAt(0).key.isValid());
    QCOMPARE(test.model.index(1, 0).data().toString(), u"Record %1"_s.arg(2 * Page + 7));
    QCOMPARE(test.model.index(1, 1).data().toString(), u"author %1"_s.arg(2 * Page + 7));
    QCOMPARE(test.model.headerData(1, Qt::Horizontal).toString(), u"Created By"_s);

    QVERIFY(test.model.canFetchMore(QModelIndex()));
    test.model.fetchMore(QModelIndex());
    QCOMPARE(test.model.rowCount(), 1 + 2 * Page);
    test.model.fetchAll();
    QCOMPARE(test.model.rowCount(), 1 + 2 * Page + 7);
    QVERIFY(!test.model.canFetchMore(QModelIndex()));
    // Every record once, in the list's order.
    for (int row = 1; row < test.model.rowCount(); ++row)
        QCOMPARE(test.model.rowAt(row).order.toInt(), 2 * Page + 8 - row);

    // Read again, the list starts over from its first page.
    test.stored.records = 3;
    QVERIFY(test.model.reload());
    QCOMPARE(test.model.rowCount(), 4);
    QVERIFY(!test.model.canFetchMore(QModelIndex()));
    test.model.removeRowAt(2);
    QCOMPARE(test.model.rowCount(), 3);
    QCOMPARE(test.model.rowAt(2).order.toInt(), 1);
}

void tst_RecordListModel::aRowIsFoundWhereverItStands()
{
    Fixture test(3 * Page);
    QVERIFY(test.model.reload());
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 3 * Page })), 0);
    QCOMPARE(test.model.rowCount(), Page);
    // A record beyond the first page is read up to, not further.
    QCOMPARE(test.model.rowOf(Db::Bookmark({ Page })), 2 * Page);
    QCOMPARE(test.model.rowCount(), 3 * Page);
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 0 })), -1);
    QCOMPARE(test.model.rowOf(Db::Bookmark()), -1);
}

void tst_RecordListModel::theRestInOneRead()
{
    // The End key: whatever the length of the history, the rest is one read
    // and one insertion, and the list is the one the pages make.
    Fixture paged(5 * Page + 3, u"New Exam"_s);
    QVERIFY(paged.model.reload());
    while (paged.model.canFetchMore(QModelIndex()))
        paged.model.fetchMore(QModelIndex());

    Fixture test(5 * Page + 3, u"New Exam"_s);
    QVERIFY(test.model.reload());
    test.model.fetchMore(QModelIndex());
    const int reads = test.stored.reads;
    QSignalSpy inserted(&test.model, &QAbstractItemModel::rowsInserted);
    test.model.fetchAll();
    QCOMPARE(test.stored.reads, reads + 1);
    QCOMPARE(test.stored.lastLimit, RecordListModel::AllEntries);
    QCOMPARE(inserted.size(), 1);
    QVERIFY(!test.model.canFetchMore(QModelIndex()));
    QCOMPARE(test.model.rowCount(), paged.model.rowCount());
    for (int row = 0; row < test.model.rowCount(); ++row) {
        QCOMPARE(test.model.rowAt(row).key, paged.model.rowAt(row).key);
        QCOMPARE(test.model.index(row, 0).data(), paged.model.index(row, 0).data());
    }
    // Nothing more to read: End again reads nothing.
    test.model.fetchAll();
    QCOMPARE(test.stored.reads, reads + 1);

    // A rest that could not be read ends the list where it stands.
    Fixture failing(3 * Page);
    QVERIFY(failing.model.reload());
    failing.stored.fails = true;
    failing.model.fetchAll();
    QCOMPARE(failing.model.rowCount(), Page);
    QVERIFY(!failing.model.canFetchMore(QModelIndex()));
}

void tst_RecordListModel::rowsFoundAfterTheListChanges()
{
    Fixture test(3 * Page, u"New"_s);
    QVERIFY(test.model.reload());
    test.model.fetchAll();
    // Records 3 * Page down to 1 stand in rows 1 on.
    const auto rowOfRecord = [&test](int record) { return 1 + 3 * Page - record; };
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 7 })), rowOfRecord(7));
    // A key as another driver or a write gives it: a number of another type.
    QCOMPARE(test.model.rowOf(Db::Bookmark({ qlonglong(8) })), rowOfRecord(8));
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 8.0 })), rowOfRecord(8));
    QCOMPARE(test.model.rowOf(Db::Bookmark()), 0);

    // An entry taken out moves the ones after it up.
    test.model.removeRowAt(rowOfRecord(20));
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 20 })), -1);
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 19 })), rowOfRecord(19) - 1);
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 21 })), rowOfRecord(21));

    // Read again, shorter: the keys stand where the new list has them.
    test.stored.records = 10;
    QVERIFY(test.model.reload());
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 10 })), 1);
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 1 })), 10);
    QCOMPARE(test.model.rowOf(Db::Bookmark({ 11 })), -1);
}

void tst_RecordListModel::failedReads()
{
    Fixture test(2 * Page, u"New"_s);
    QVERIFY(test.model.reload());
    test.stored.fails = true;
    // A list that could not be read again stays as it was.
    QVERIFY(!test.model.reload());
    QCOMPARE(test.model.rowCount(), 1 + Page);
    // A page that could not be read ends the list there, and is not asked
    // for again at every scroll.
    test.model.fetchMore(QModelIndex());
    QCOMPARE(test.model.rowCount(), 1 + Page);
    QVERIFY(!test.model.canFetchMore(QModelIndex()));
    const int reads = test.stored.reads;
    test.model.fetchAll();
    QCOMPARE(test.stored.reads, reads);
}

void tst_RecordListModel::noIndexIsNoEntry()
{
    // A list box with no entry chosen asks for the data of no index (its
    // icon, its text): nothing, and nothing to warn about.
    Fixture test(3);
    QVERIFY(test.model.reload());
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    for (int role : { Qt::DisplayRole, Qt::DecorationRole })
        QVERIFY(!test.model.data(QModelIndex(), role).isValid());
}

QTEST_MAIN(tst_RecordListModel)
#include "tst_recordlistmodel.moc"
