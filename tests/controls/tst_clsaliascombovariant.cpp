// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsaliascombovariant.h"

#include "support/scriptedmsgbox.h"

#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

// Values behind combo items, reached through each item's slot number.
class tst_clsAliasComboVariant : public QObject
{
    Q_OBJECT

private slots:
    void itemsCarryTheirSlots();
    void outOfRangeSlots_data();
    void outOfRangeSlots();
    void newValueForAnItem();
    void insertedInTheMiddle();
    void bindingAgainDropsTheValues();
    void badPositionsStoreNothing();
};

void tst_clsAliasComboVariant::itemsCarryTheirSlots()
{
    QComboBox combo;
    clsAliasComboVariant history;
    history.setCombo(&combo);
    // Passing combo.count() as the position appends the item. The value goes into the next free
    // slot, and the item itself carries only the slot number.
    history.AddItemBookmark(u"12/14/2026"_s, QByteArray("row-7"), combo.count());
    history.AddItemBookmark(u"11/02/2026"_s, QByteArray("row-4"), combo.count());
    history.AddItemBookmark(u"09/30/2026"_s, QByteArray("row-1"), combo.count());
    QCOMPARE(combo.count(), 3);
    // Three values fill the slots 0 to 2, and one empty slot is kept after them, so the count is
    // 4.
    QCOMPARE(history.slotCount(), 4);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(combo.itemData(i).toInt(), i);
    QCOMPARE(history.Bookmark(combo.itemData(1).toInt()), QVariant(QByteArray("row-4")));
    QCOMPARE(combo.currentIndex(), -1); // the window selects the first item itself
}

void tst_clsAliasComboVariant::outOfRangeSlots_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("message");

    // The test fills the slots 0 to 2. Slot 3 exists but is empty and gives an invalid value
    // silently; 4 and -1 lie outside the range and also bring up the message.
    QTest::newRow("the empty last slot") << 3 << false;
    QTest::newRow("past the last slot") << 4 << true;
    QTest::newRow("negative") << -1 << true;
}

void tst_clsAliasComboVariant::outOfRangeSlots()
{
    QFETCH(int, slot);
    QFETCH(bool, message);
    ScriptedMsgBox boxes;
    QComboBox combo;
    clsAliasComboVariant history;
    history.setCombo(&combo);
    for (int i = 0; i < 3; ++i)
        history.AddItemBookmark(QString::number(i), i * 10, combo.count());
    // The result is invalid in all three rows, so only the recorded prompts tell an empty slot
    // from a wrong one.
    QVERIFY(!history.Bookmark(slot).isValid());
    QCOMPARE(boxes.prompts(),
        message ? QStringList { u"Bookmark index is out of range."_s } : QStringList());
}

void tst_clsAliasComboVariant::newValueForAnItem()
{
    QComboBox combo;
    clsAliasComboVariant history;
    history.setCombo(&combo);
    for (int i = 0; i < 3; ++i)
        history.AddItemBookmark(QString::number(i), i * 10, combo.count());
    // The value comes first, then the list position. The 99 goes into the free slot 3, item 1 is
    // pointed at that slot, and the count grows from 4 to 5.
    QVERIFY(history.SetItemBookmark(99, 1));
    QCOMPARE(combo.itemData(1).toInt(), 3);
    QCOMPARE(history.slotCount(), 5);
    QCOMPARE(history.Bookmark(3), QVariant(99));
    QCOMPARE(history.Bookmark(1), QVariant(10)); // the old slot keeps its value
}

void tst_clsAliasComboVariant::insertedInTheMiddle()
{
    QComboBox combo;
    clsAliasComboVariant history;
    history.setCombo(&combo);
    history.AddItemBookmark(u"a"_s, 1, 0);
    history.AddItemBookmark(u"c"_s, 3, 1);
    // Inserting at position 1 pushes "c" down to position 2. From here on slots and positions
    // differ: a has slot 0, b slot 2 and c slot 1, so a value must be looked up through
    // itemData().
    history.AddItemBookmark(u"b"_s, 2, 1);
    QCOMPARE(combo.itemText(1), u"b"_s);
    QCOMPARE(combo.itemData(1).toInt(), 2); // the next free slot, not the position
    QCOMPARE(history.Bookmark(combo.itemData(1).toInt()), QVariant(2));
}

void tst_clsAliasComboVariant::bindingAgainDropsTheValues()
{
    QComboBox combo;
    clsAliasComboVariant history;
    history.setCombo(&combo);
    history.AddItemBookmark(u"a"_s, 1, 0);
    history.setCombo(&combo);
    // Only the empty spare slot is left after binding, even though it is the same combo box.
    QCOMPARE(history.slotCount(), 1);
    QCOMPARE(combo.count(), 1); // the items stay
}

void tst_clsAliasComboVariant::badPositionsStoreNothing()
{
    QComboBox combo;
    clsAliasComboVariant history;
    QVERIFY(!history.AddItemBookmark(u"a"_s, 1, 0)); // no combo box
    history.setCombo(&combo);
    // The list is empty, so position 2 lies past its end and there is no item 0 to change. Neither
    // refused call may use up a slot.
    QVERIFY(!history.AddItemBookmark(u"a"_s, 1, 2));
    QVERIFY(!history.SetItemBookmark(1, 0));
    QCOMPARE(history.slotCount(), 1);
    QCOMPARE(combo.count(), 0);
}

QTEST_MAIN(tst_clsAliasComboVariant)
#include "tst_clsaliascombovariant.moc"
