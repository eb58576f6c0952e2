// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/listrowsmodel.h"
#include "platform/widgets/listtextdelegate.h"
#include "platform/widgets/windowbuttonstyle.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListWidget>
#include <QPainter>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The rows, with an icon before each text of the first column when asked.
class IconRows : public QIdentityProxyModel
{
public:
    explicit IconRows(bool icons)
    {
        if (!icons)
            return;
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(40, 110, 200));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        m_icon = QIcon(picture);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole && index.column() == 0 && !m_icon.isNull())
            return m_icon;
        return QIdentityProxyModel::data(index, role);
    }

private:
    QIcon m_icon;
};

} // namespace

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
    void measuresRowsAsTheStyle();
};

void tst_ListTextDelegate::paintsAsTheStyle_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("selectedRow"); // -1 none
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("paintsGrid"); // the delegate, not the view
    QTest::addColumn<bool>("tree"); // a list of rows with column captions, else a table
    QTest::addColumn<bool>("icons"); // before the first column's texts

    for (const bool grid : { false, true }) {
        const char *by = grid ? ", the grid by the delegate" : "";
        QTest::addRow("plain rows%s", by) << true << -1 << true << grid << false << false;
        QTest::addRow("a selected row with the focus%s", by)
            << true << 1 << true << grid << false << false;
        QTest::addRow("without word wrap%s", by) << false << 2 << true << grid << false << false;
        QTest::addRow("disabled%s", by) << true << 1 << false << grid << false << false;
    }
    QTest::addRow("rows with icons") << true << 1 << true << true << false << true;
    for (const bool icons : { false, true }) {
        const char *with = icons ? " with icons" : "";
        QTest::addRow("a tree's rows%s", with) << true << -1 << true << false << true << icons;
        QTest::addRow("a tree's selected row%s with the focus", with)
            << true << 1 << true << false << true << icons;
        QTest::addRow("a disabled tree%s", with) << true << 1 << false << false << true << icons;
    }
}

void tst_ListTextDelegate::paintsAsTheStyle()
{
    QFETCH(bool, wordWrap);
    QFETCH(int, selectedRow);
    QFETCH(bool, enabled);
    QFETCH(bool, paintsGrid);
    QFETCH(bool, tree);
    QFETCH(bool, icons);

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
    IconRows withIcons(icons);
    withIcons.setSourceModel(&model);
    QTableView table;
    QTreeView treeView;
    QAbstractItemView &view = tree ? static_cast<QAbstractItemView &>(treeView) : table;
    view.setModel(&withIcons);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    if (tree) {
        // As the SOAP window's lists of stored notes.
        treeView.setRootIsDecorated(false);
        treeView.setUniformRowHeights(true);
        treeView.setWordWrap(wordWrap);
        treeView.setColumnWidth(0, 170);
        treeView.setColumnWidth(1, 80);
    } else {
        table.setWordWrap(wordWrap);
        table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table.setColumnWidth(0, 170);
        table.setColumnWidth(1, 80);
        table.setColumnWidth(2, 160);
    }
    view.resize(460, 220);
    view.setEnabled(enabled);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (selectedRow >= 0) {
        view.setFocus();
        view.setCurrentIndex(withIcons.index(selectedRow, 2));
    }
    const QImage byStyle = view.grab().toImage();
    const std::unique_ptr<ListTextDelegate> delegate = paintsGrid
        ? std::make_unique<ListTextDelegate>(&table)
        : std::make_unique<ListTextDelegate>();
    QCOMPARE(table.showGrid(), !paintsGrid);
    view.setItemDelegate(delegate.get());
    const QImage byDelegate = view.grab().toImage();
    QCOMPARE(byDelegate, byStyle);
    // Laid out before: painted again the same.
    QCOMPARE(view.grab().toImage(), byStyle);
    view.setItemDelegate(nullptr);
}

// A row's size is the style's for its text and font, kept or not: the same
// text measured again, another text, the same text in another font, a row
// with an icon, and a row whose model gives its size.
void tst_ListTextDelegate::measuresRowsAsTheStyle()
{
    QListWidget list;
    auto *ours = new ListTextDelegate(&list);
    list.setItemDelegate(ours);
    QStyledItemDelegate styles;
    QFont bold = list.font();
    bold.setBold(true);
    const auto add = [&list](const QString &text) {
        auto *item = new QListWidgetItem(text, &list);
        return item;
    };
    add(u"Abing Casualty 2 (CA10002); Tertiary;"_s);
    add(u"Abing Casualty 2 (CA10002); Tertiary;"_s);
    add(u"x"_s);
    add(u"Abing Casualty 2 (CA10002); Tertiary;"_s)->setFont(bold);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    add(u"Icon"_s)->setIcon(QIcon(icon));
    add(u"Sized"_s)->setSizeHint(QSize(40, 33));
    list.show();
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.widget = &list;
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < list.count(); ++row) {
            const QModelIndex index = list.model()->index(row, 0);
            QCOMPARE(ours->sizeHint(option, index), styles.sizeHint(option, index));
        }
        // The text of a row measured before changes: its new size.
        list.item(2)->setText(u"a longer text than before"_s);
    }
}

QTEST_MAIN(tst_ListTextDelegate)
#include "tst_widgets_listtextdelegate.moc"
