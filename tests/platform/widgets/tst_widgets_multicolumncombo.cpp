// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/multicolumncombo.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Tables of a list, two columns: name and whether it holds data.
class Tables : public UnboundRowSource
{
public:
    QVector<std::pair<QString, bool>> rows;
    int reads = 0;

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override
    {
        ++reads;
        int position = startLocation.isNull() ? (readPriorRows ? int(rows.size()) - 1 : 0)
                                              : startLocation.toInt() + (readPriorRows ? -1 : 1);
        int i = 0;
        for (; i < rowBuf.capacity() && position >= 0 && position < rows.size(); ++i) {
            rowBuf.setValue(i, 0, rows.at(position).first);
            rowBuf.setValue(i, 1, rows.at(position).second ? QStringLiteral("yes") : QString());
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
        tables.rows.append({ QStringLiteral("Table %1").arg(i), i % 3 == 0 });
    MultiColumnCombo combo;
    combo.addColumn(QStringLiteral("Name"), QStringLiteral("Table"), 120);
    combo.addColumn(QStringLiteral("Data"), QStringLiteral("Data"), 40);
    GridStyleSet hasData;
    hasData.bold = true;
    combo.addStyleSet(QStringLiteral("HasData"), hasData);
    connect(&combo, &MultiColumnCombo::RowLoaded, &combo, [&](const QVariant &bookmark) {
        if (tables.rows.at(bookmark.toInt()).second)
            combo.setCellStyleSet(bookmark, 0, QStringLiteral("HasData"));
    });
    combo.setSource(&tables);

    QCOMPARE(combo.rows(), 250);
    QCOMPARE(tables.reads, 3); // in batches
    QCOMPARE(combo.cellText(249, 0), QStringLiteral("Table 249"));
    QCOMPARE(combo.rowBookmark(249).toInt(), 249);
    auto *model = qobject_cast<QStandardItemModel *>(combo.model());
    QVERIFY(model->item(3, 0)->font().bold());
    QVERIFY(!model->item(4, 0)->font().bold());
    QCOMPARE(combo.currentIndex(), -1);
}

void TestMultiColumnCombo::choosingByBookmarkAndText()
{
    MultiColumnCombo combo;
    combo.addColumn(QStringLiteral("Code"), QStringLiteral("Code"));
    combo.addColumn(QStringLiteral("Description"), QStringLiteral("Description"));
    combo.setDisplayColumn(1);
    combo.addRow({ QStringLiteral("A"), QStringLiteral("Acute") }, QStringLiteral("k1"));
    combo.addRow({ QStringLiteral("C"), QStringLiteral("Chronic") }, QStringLiteral("k2"));

    QVERIFY(combo.setBookmark(QStringLiteral("k2")));
    QCOMPARE(combo.text(), QStringLiteral("Chronic"));
    QCOMPARE(combo.bookmark().toString(), QStringLiteral("k2"));
    QVERIFY(!combo.setBookmark(QStringLiteral("missing")));
    QVERIFY(combo.bookmark().isNull());

    combo.setText(QStringLiteral("Acute"));
    QCOMPARE(combo.bookmark().toString(), QStringLiteral("k1"));
    combo.setText(QStringLiteral("Unknown"));
    QCOMPARE(combo.currentIndex(), -1); // a list-only box chooses nothing

    combo.setEditable(true);
    combo.setText(QStringLiteral("Unknown"));
    QCOMPARE(combo.text(), QStringLiteral("Unknown"));
    QVERIFY(combo.bookmark().isNull());
}

void TestMultiColumnCombo::typingAndDroppingDown()
{
    MultiColumnCombo combo;
    combo.addColumn(QStringLiteral("Description"), QStringLiteral("Description"), 150);
    combo.addColumn(QStringLiteral("Code"), QStringLiteral("Code"), 60);
    combo.addRow({ QStringLiteral("Acute"), QStringLiteral("A") }, 1);
    combo.addRow({ QStringLiteral("Chronic"), QStringLiteral("C") }, 2);
    combo.resize(100, 25);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    combo.dropDown();
    QTRY_VERIFY(combo.view()->isVisible());
    QVERIFY(combo.view()->width() >= 210); // both columns show
    QTest::keyClick(combo.view(), Qt::Key_Down);
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QTRY_VERIFY(!combo.view()->isVisible());
    QCOMPARE(combo.bookmark().toInt(), 2);
    QCOMPARE(combo.text(), QStringLiteral("Chronic"));
}

QTEST_MAIN(TestMultiColumnCombo)
#include "tst_widgets_multicolumncombo.moc"
