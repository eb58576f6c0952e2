// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/multicolumncombo.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tables of a list, two columns: name and whether it holds data.
class Tables : public UnboundRowSource
{
public:
    QVector<std::pair<QString, bool>> rows;
    int reads = 0;

    // A null start location means from the end being read from: row 0 going forward, the last row
    // going back. Any other start is itself left out, so a forward read from bookmark 99 begins at
    // row 100.
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override
    {
        ++reads;
        int position = startLocation.isNull() ? (readPriorRows ? int(rows.size()) - 1 : 0)
                                              : startLocation.toInt() + (readPriorRows ? -1 : 1);
        int i = 0;
        // Reading stops at a full buffer or at either end of the list. A start on the last row
        // going forward puts position past the end, and the read gives no rows.
        for (; i < rowBuf.capacity() && position >= 0 && position < rows.size(); ++i) {
            rowBuf.setValue(i, 0, rows.at(position).first);
            rowBuf.setValue(i, 1, rows.at(position).second ? u"yes"_s : QString());
            // The bookmark is the row's index, which the next read resumes from and the RowLoaded
            // handler below looks the row up by.
            rowBuf.setBookmark(i, position);
            position += readPriorRows ? -1 : 1;
        }
        rowBuf.setRowCount(i);
    }
};

} // namespace

class TestMultiColumnCombo : public QObject
{
    Q_OBJECT

private slots:
    void readsItsRowsFromTheOwner();
    void choosingByBookmarkAndText();
    void typingAndDroppingDown();
};

void TestMultiColumnCombo::readsItsRowsFromTheOwner()
{
    Tables tables;
    for (int i = 0; i < 250; ++i)
        tables.rows.append({ u"Table %1"_s.arg(i), i % 3 == 0 });
    MultiColumnCombo combo;
    combo.addColumn(u"Name"_s, u"Table"_s, 120);
    combo.addColumn(u"Data"_s, u"Data"_s, 40);
    GridStyleSet hasData;
    hasData.bold = true;
    combo.addStyleSet(u"HasData"_s, hasData);
    // Connected before setSource, so that rows loaded from then on reach the handler. Every third
    // row holds data: row 3 turns bold, row 4 does not.
    connect(&combo, &MultiColumnCombo::RowLoaded, &combo, [&](const QVariant &bookmark) {
        if (tables.rows.at(bookmark.toInt()).second)
            combo.setCellStyleSet(bookmark, 0, u"HasData"_s);
    });
    combo.setSource(&tables);

    QCOMPARE(combo.rows(), 250);
    // The exact count also fails a combo that asks again after it has reached the end.
    QCOMPARE(tables.reads, 3); // in batches
    QCOMPARE(combo.cellText(249, 0), u"Table 249"_s);
    QCOMPARE(combo.rowBookmark(249).toInt(), 249);
    auto *model = qobject_cast<QStandardItemModel *>(combo.model());
    QVERIFY(model->item(3, 0)->font().bold());
    QVERIFY(!model->item(4, 0)->font().bold());
    QCOMPARE(combo.currentIndex(), -1);
}

void TestMultiColumnCombo::choosingByBookmarkAndText()
{
    MultiColumnCombo combo;
    combo.addColumn(u"Code"_s, u"Code"_s);
    combo.addColumn(u"Description"_s, u"Description"_s);
    // text() and setText() now work on the description, not on the code in column 0.
    combo.setDisplayColumn(1);
    combo.addRow({ u"A"_s, u"Acute"_s }, u"k1"_s);
    combo.addRow({ u"C"_s, u"Chronic"_s }, u"k2"_s);

    QVERIFY(combo.setBookmark(u"k2"_s));
    QCOMPARE(combo.text(), u"Chronic"_s);
    QCOMPARE(combo.bookmark().toString(), u"k2"_s);
    // A bookmark that is not found clears the choice made before instead of leaving k2 chosen.
    QVERIFY(!combo.setBookmark(u"missing"_s));
    QVERIFY(combo.bookmark().isNull());

    combo.setText(u"Acute"_s);
    QCOMPARE(combo.bookmark().toString(), u"k1"_s);
    combo.setText(u"Unknown"_s);
    QCOMPARE(combo.currentIndex(), -1); // a list-only box chooses nothing

    combo.setEditable(true);
    // An editable box keeps text that matches no row, so the text is set while the bookmark is
    // Null.
    combo.setText(u"Unknown"_s);
    QCOMPARE(combo.text(), u"Unknown"_s);
    QVERIFY(combo.bookmark().isNull());
}

void TestMultiColumnCombo::typingAndDroppingDown()
{
    MultiColumnCombo combo;
    combo.addColumn(u"Description"_s, u"Description"_s, 150);
    combo.addColumn(u"Code"_s, u"Code"_s, 60);
    combo.addRow({ u"Acute"_s, u"A"_s }, 1);
    combo.addRow({ u"Chronic"_s, u"C"_s }, 2);
    // Narrower than the columns, 150 + 60 = 210, so the width check below fails if the list only
    // takes the width of the box.
    combo.resize(100, 25);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    combo.dropDown();
    QTRY_VERIFY(combo.view()->isVisible());
    QVERIFY(combo.view()->width() >= 210); // both columns show
    // Nothing is chosen before the list opens; one Down and Return must end on the second row,
    // Chronic.
    QTest::keyClick(combo.view(), Qt::Key_Down);
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QTRY_VERIFY(!combo.view()->isVisible());
    QCOMPARE(combo.bookmark().toInt(), 2);
    QCOMPARE(combo.text(), u"Chronic"_s);
}

QTEST_MAIN(TestMultiColumnCombo)
#include "tst_widgets_multicolumncombo.moc"
