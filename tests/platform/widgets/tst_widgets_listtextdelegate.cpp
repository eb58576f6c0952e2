// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/listrowsmodel.h"
#include "platform/widgets/listtextdelegate.h"
#include "platform/widgets/windowbuttonstyle.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The delegate lays texts out once; what it paints must be what the style
// paints, pixel for pixel.
class tst_ListTextDelegate : public QObject
{
    Q_OBJECT

private slots:
    // As in the program: its style over the platform's.
    void initTestCase() { WindowButtonStyle::install(); }
    void paintsAsTheStyle_data();
    void paintsAsTheStyle();
};

void tst_ListTextDelegate::paintsAsTheStyle_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("selectedRow"); // -1 none
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("paintsGrid"); // the delegate, not the view

    for (const bool grid : { false, true }) {
        const char *by = grid ? ", the grid by the delegate" : "";
        QTest::addRow("plain rows%s", by) << true << -1 << true << grid;
        QTest::addRow("a selected row with the focus%s", by) << true << 1 << true << grid;
        QTest::addRow("without word wrap%s", by) << false << 2 << true << grid;
        QTest::addRow("disabled%s", by) << true << 1 << false << grid;
    }
}

void tst_ListTextDelegate::paintsAsTheStyle()
{
    QFETCH(bool, wordWrap);
    QFETCH(int, selectedRow);
    QFETCH(bool, enabled);
    QFETCH(bool, paintsGrid);

    ListRowsModel model({ u"Due Date"_s, u"Status"_s, u"Description"_s });
    QList<ListRowsModel::Row> rows;
    const QStringList descriptions = { u"Call about the claim 1"_s, QString(),
        u"A description far too long for its column, cut short with an ellipsis"_s,
        u"Call about the claim 1"_s, u"Tab\tand\nnew line"_s, u"Ünïcödé — “quoted”"_s };
    for (int i = 0; i < descriptions.size(); ++i)
        rows.append({ { u"01-0%1-2024 9:05 AM"_s.arg(i + 1), i % 2 ? u"Open"_s : u"Complete"_s,
                          descriptions.at(i) },
            i });
    model.setRows(rows);
    QTableView view;
    view.setModel(&model);
    view.setWordWrap(wordWrap);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setColumnWidth(0, 170);
    view.setColumnWidth(1, 80);
    view.setColumnWidth(2, 160);
    view.resize(460, 220);
    view.setEnabled(enabled);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (selectedRow >= 0) {
        view.setFocus();
        view.setCurrentIndex(model.index(selectedRow, 2));
    }
    const QImage byStyle = view.grab().toImage();
    const std::unique_ptr<ListTextDelegate> delegate = paintsGrid
        ? std::make_unique<ListTextDelegate>(&view)
        : std::make_unique<ListTextDelegate>();
    QCOMPARE(view.showGrid(), !paintsGrid);
    view.setItemDelegate(delegate.get());
    const QImage byDelegate = view.grab().toImage();
    QCOMPARE(byDelegate, byStyle);
    // Laid out before: painted again the same.
    QCOMPARE(view.grab().toImage(), byStyle);
    view.setItemDelegate(nullptr);
}

QTEST_MAIN(tst_ListTextDelegate)
#include "tst_widgets_listtextdelegate.moc"
