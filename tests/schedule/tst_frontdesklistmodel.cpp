// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridcolumn.h"
#include "schedule/frontdesklistmodel.h"
#include "support/testdatabase.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QThread>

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
    void reloadOfAShownListPaintsItOnce();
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

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void settle()
{
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

void tst_FrontDeskListModel::reloadOfAShownListPaintsItOnce()
{
    // The desk's timer reloads the lists every few seconds: the grid is laid
    // out with its rows at once and painted once, and the place the
    // receptionist scrolled to stays.
    Fixture f;
    SPINOLOG_REQUIRE_DATABASE(f.test);
    QVERIFY(f.open());
    for (int id = 5; id <= 60; ++id)
        f.db->execute(u"INSERT INTO \"tblRows\" VALUES (?, ?)"_s, { id, u"Row %1"_s.arg(id) });
    // The name takes the width left, as the desk's patient columns do.
    f.grid.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FrontDeskListModel list(&f.grid, everyRow);
    list.reload(f.rows(u"\"RecordID\""_s));
    f.grid.resize(300, 200);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.grid.verticalScrollBar()->setValue(10);
    settle();

    PaintCounter counter;
    f.grid.viewport()->installEventFilter(&counter);
    list.reload(f.rows(u"\"RecordID\""_s));
    // The rest of the refresh (the other list read) takes its time: the
    // window's repaint is due when the event loop comes back.
    QThread::msleep(30);
    settle();
    QCOMPARE(counter.paints, 1);
    QCOMPARE(f.grid.verticalScrollBar()->value(), 10);
}

QTEST_MAIN(tst_FrontDeskListModel)
#include "tst_frontdesklistmodel.moc"
