// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/listrowsmodel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

// The rows of a read-only list: replaced whole, their cells' texts made as
// the view asks, their keys found both ways; the model keeps Qt's rules
// through every replacement.
class tst_ListRowsModel : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheModelRulesAsRowsAreReplaced();
    void cellsKeysAndHeadings();
};

namespace {

QList<ListRowsModel::Row> rows(int count)
{
    QList<ListRowsModel::Row> list;
    for (int i = 0; i < count; ++i)
        list.append({ { u"Row %1"_s.arg(i), i * 10 }, 100 + i });
    return list;
}

} // namespace

void tst_ListRowsModel::keepsTheModelRulesAsRowsAreReplaced()
{
    ListRowsModel model({ u"Name"_s, u"Visits"_s });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const int count : { 0, 3, 300, 1, 0, 2 }) {
        model.setRows(rows(count));
        QCOMPARE(model.rowCount(), count);
        QCOMPARE(model.columnCount(), 2);
    }
}

void tst_ListRowsModel::cellsKeysAndHeadings()
{
    ListRowsModel plain({ u"Name"_s, u"Visits"_s, u"Note"_s });
    plain.setRows(rows(2));
    QCOMPARE(plain.data(plain.index(1, 0)).toString(), u"Row 1"_s);
    QCOMPARE(plain.data(plain.index(1, 1)).toString(), u"10"_s);
    // A column past the row's values shows blank.
    QCOMPARE(plain.data(plain.index(1, 2)).toString(), QString());
    QCOMPARE(plain.data(plain.index(1, 2), Qt::UserRole), QVariant(101));
    QCOMPARE(plain.headerData(2, Qt::Horizontal).toString(), u"Note"_s);
    QCOMPARE(plain.key(0), QVariant(100));
    QVERIFY(plain.key(2).isNull());
    QVERIFY(plain.key(-1).isNull());
    QCOMPARE(plain.rowOf(101), 1);
    QCOMPARE(plain.rowOf(7), -1);

    ListRowsModel written({ u"Visits"_s },
        [](const QVariantList &values, int) { return u"%1 visits"_s.arg(values.value(1).toInt()); });
    written.setRows(rows(2));
    QCOMPARE(written.data(written.index(1, 0)).toString(), u"10 visits"_s);
}

QTEST_MAIN(tst_ListRowsModel)
#include "tst_widgets_listrowsmodel.moc"
