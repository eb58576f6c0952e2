// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/sgvcheckboxgrid.h"
#include "core/coresession.h"
#include "core/schemasetup.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "support/barecoresession.h"
#include "support/checklistfixture.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using CheckListFixture::addRow;
using CheckListFixture::createCatalogue;

// Checks which catalogue rows the check-box list loads, how its ticks travel as text, and that an
// item added in the grid reaches the database. The ticked items go in and out as one string in
// which "~" ends each name, so a record can be shown and filed without knowing the rows. Each test
// creates and attaches its own catalogue before a list gets the connection, and the list type is
// set after that.
class TestSgvCheckBoxGrid : public QObject
{
    Q_OBJECT

private slots:
    void showsTheSharedRowsOfItsType();
    void newItemsAreSharedAndFoundAgain();
};

void TestSgvCheckBoxGrid::showsTheSharedRowsOfItsType()
{
    // A user who holds the customisation right.
    const std::unique_ptr<CoreSession> core = bareCoreSession();
    core->controlServices.allowsCustomize = [] { return true; };
    TestDatabase server;
    SPINOLOG_REQUIRE_DATABASE(server);
    auto db = server.open();
    createCatalogue(*db);
    SchemaSetup::attachCatalogue(*db, SchemaSetup::Kind::Public);
    addRow(*db, u"AUTO_INJURY"_s, u"Whiplash"_s, u"*PUBLIC"_s);
    addRow(*db, u"AUTO_INJURY"_s, u"Private note"_s, u"drsmith"_s);
    addRow(*db, u"AUTO_INJURY"_s, u"Bruising"_s, u"*PUBLIC"_s);
    addRow(*db, u"PAST_ILLNESS"_s, u"Measles"_s, u"*PUBLIC"_s);

    sgvCheckBoxGrid list;
    list.setOwnerName(u"*PUBLIC"_s);
    list.setDatabase(db.get());
    list.setListType(u"AUTO_INJURY"_s);
    // Four rows were added, but only Whiplash and Bruising match both the owner and the type.
    QCOMPARE(list.grid()->gridModel()->loadedRowCount(), 2);
    // Bruising comes second, as it was added, so the rows aren't sorted by name.
    QCOMPARE(list.grid()->gridModel()->text(1, 1), u"Bruising"_s);
    QVERIFY(!list.showSelectedOnlyCheckBox());

    // Showing a record clears first, then restores; filing reads it back unchanged.
    list.setData(QString());
    QCOMPARE(list.Data(), QString());
    // Concussion is in no catalogue row, yet it must survive the round trip, or filing a record
    // would lose it.
    list.setData(u"Bruising~Concussion~"_s);
    QCOMPARE(list.Data(), u"Bruising~Concussion~"_s);

    // Disabled: the ticks stay, input is blocked.
    list.setEnabled(false);
    QVERIFY(!list.grid()->isEnabled());
    QCOMPARE(list.Data(), u"Bruising~Concussion~"_s);
}

void TestSgvCheckBoxGrid::newItemsAreSharedAndFoundAgain()
{
    // A user who holds the customisation right.
    const std::unique_ptr<CoreSession> core = bareCoreSession();
    core->controlServices.allowsCustomize = [] { return true; };
    TestDatabase server;
    SPINOLOG_REQUIRE_DATABASE(server);
    auto db = server.open();
    createCatalogue(*db);
    SchemaSetup::attachCatalogue(*db, SchemaSetup::Kind::Public);

    {
        // The inner scope destroys this list before the next one is filled, so the item found
        // later must come from the database.
        sgvCheckBoxGrid list;
        list.setDatabase(db.get());
        list.setListType(u"AUTO_INJURY"_s);
        QSignalSpy change(&list, &sgvCheckBoxGrid::Change);
        UnboundGrid *grid = list.grid();
        grid->moveToAddNewRow();
        QVERIFY(grid->setCellValue(1, u"Whiplash"_s));
        QVERIFY(grid->setCellValue(0, true));
        QCOMPARE(change.size(), 2);
        // The new row is still being edited here; it is committed before the ticks are read.
        list.CommitEdit();
        QCOMPARE(list.Data(), u"Whiplash~"_s);
    }
    // The next window that opens the list finds the new item.
    sgvCheckBoxGrid again;
    again.setDatabase(db.get());
    again.setListType(u"AUTO_INJURY"_s);
    QCOMPARE(again.grid()->gridModel()->loadedRowCount(), 1);
    again.setData(u"Whiplash~"_s);
    QCOMPARE(again.grid()->gridModel()->value(0, 0), QVariant(true));

    again.setShowSelectedOnlyCheckBox(true);
    auto *box = again.findChild<QCheckBox *>(u"showSelectedOnly"_s);
    // The window is never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the box itself was hidden.
    QVERIFY(box && !box->isHidden());
    box->click();
    QVERIFY(again.list()->ShowSelected());
}

QTEST_MAIN(TestSgvCheckBoxGrid)
#include "tst_sgvcheckboxgrid.moc"
