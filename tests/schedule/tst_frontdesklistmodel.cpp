// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridcolumn.h"
#include "schedule/frontdesklistmodel.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The records behind one of the front desk's lists: the grid shows what the
// reader lets through, a reload keeps the row in front by its key wherever
// it moved, and an empty list disables its grid.
class tst_FrontDeskListModel : public QObject
{
    Q_OBJECT

private slots:
    void reloadKeepsTheRowInFront_data();
    void reloadKeepsTheRowInFront();
    void readerPassesRecordsOver();
    void emptyListDisablesTheGrid();
};

namespace {

struct Fixture
{
    TestDatabase test;
    std::unique_ptr<Db::Database> db;
    UnboundGrid grid;

    bool open()
    {
        if (!test.isValid())
            return false;
        db = test.open();
        db->execute(u"CREATE TABLE \"tblRows\" (\"RecordID\" INTEGER PRIMARY KEY, "
                    "\"Name\" VARCHAR(20))"_s);
        for (const auto &[id, name] : { std::pair { 1, "Ada" }, std::pair { 2, "Ben" },
                 std::pair { 3, "Cy" }, std::pair { 4, "Dee" } })
            db->execute(u"INSERT INTO \"tblRows\" VALUES (?, ?)"_s, { id, QLatin1String(name) });
        UnboundGridColumn column;
        column.name = u"Name"_s;
        column.caption = u"Name"_s;
        grid.addColumn(column);
        return true;
    }

    // The rows, in the order given by the SQL.
    Db::Recordset rows(const QString &order)
    {
        return db->openRecordset(
            u"SELECT * FROM \"tblRows\" ORDER BY "_s + order, Db::RecordsetType::Snapshot);
    }
};

bool everyRow(const Db::Recordset &record, QVariantList &cells)
{
    cells = { record.value(u"Name"_s) };
    return true;
}

} // namespace

void tst_FrontDeskListModel::reloadKeepsTheRowInFront_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("row");
    QTest::newRow("same order") << u"\"RecordID\""_s << 2;
    QTest::newRow("reversed: the row moved up") << u"\"RecordID\" DESC"_s << 1;
}

void tst_FrontDeskListModel::reloadKeepsTheRowInFront()
{
    QFETCH(QString, order);
    QFETCH(int, row);
    Fixture f;
    SPINOLOG_REQUIRE_DATABASE(f.test);
    QVERIFY(f.open());
    FrontDeskListModel list(&f.grid, everyRow);
    list.reload(f.rows(u"\"RecordID\""_s));
    QCOMPARE(list.recordCount(), 4);
    QVERIFY(f.grid.isEnabled());
    QVERIFY(f.grid.setCurrentBookmark(2));
    QCOMPARE(f.grid.cellText(0), u"Cy"_s);

    list.reload(f.rows(order));
    QCOMPARE(f.grid.currentRow(), row);
    QCOMPARE(f.grid.cellText(0), u"Cy"_s);
    QVERIFY(list.syncToGrid());
    QCOMPARE(list.records().value(u"RecordID"_s).toInt(), 3);
}

void tst_FrontDeskListModel::readerPassesRecordsOver()
{
    Fixture f;
    SPINOLOG_REQUIRE_DATABASE(f.test);
    QVERIFY(f.open());
    FrontDeskListModel list(&f.grid, [](const Db::Recordset &record, QVariantList &cells) {
        if (record.value(u"RecordID"_s).toInt() % 2 == 0)
            return false;
        cells = { record.value(u"Name"_s) };
        return true;
    });
    list.reload(f.rows(u"\"RecordID\""_s));
    // Ada and Cy fill the rows; a row's bookmark is still its record's place.
    QVERIFY2(!f.grid.setCurrentBookmark(1), "Ben fills no row");
    QVERIFY(f.grid.setCurrentBookmark(2));
    QCOMPARE(f.grid.currentRow(), 1);
    QCOMPARE(f.grid.cellText(0), u"Cy"_s);
    QVERIFY(list.syncToGrid());
    QCOMPARE(list.records().value(u"Name"_s).toString(), u"Cy"_s);
}

void tst_FrontDeskListModel::emptyListDisablesTheGrid()
{
    Fixture f;
    SPINOLOG_REQUIRE_DATABASE(f.test);
    QVERIFY(f.open());
    FrontDeskListModel list(&f.grid, everyRow);
    list.reload(f.rows(u"\"RecordID\""_s));
    QVERIFY(f.grid.isEnabled());
    list.reload(f.db->openRecordset(
        u"SELECT * FROM \"tblRows\" WHERE 1 = 0"_s, Db::RecordsetType::Snapshot));
    QCOMPARE(list.recordCount(), 0);
    QVERIFY(!f.grid.isEnabled());
    QVERIFY(!list.syncToGrid());
}

QTEST_MAIN(tst_FrontDeskListModel)
#include "tst_frontdesklistmodel.moc"
