// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "clinical/questionnaire/clsfindings.h"
#include "core/datasession.h"
#include "platform/widgets/flexgrid.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace QuestionnaireTest;

// The findings tree and the outline grid of the picked findings.
class tst_clsFindings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so no row sees
    // the grid another one left.
    void init();
    void cleanup();
    void treeOfTheCategory();
    void storedText_data();
    void storedText();
    void addingItemsAndSections();
    void removingRows();
    void buttons();

private:
    void select(const QString &key);
    QStringList gridKeys() const;

    std::unique_ptr<PatientTestSession> m_test;
    std::unique_ptr<QWidget> m_window;
    // These plain pointers belong to m_window as its children. They are dead after cleanup until
    // init builds new ones.
    QTreeWidget *m_tree = nullptr;
    FlexGrid *m_grid = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    clsFindings *m_findings = nullptr;
};

void tst_clsFindings::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    // The findings go into the catalogue database, not the session's own. Category 0 gets a
    // section too, so that a tree built for category 1 has something to leave out.
    Db::Database &catalogue = DataSession::catalogueDatabase(u"test"_s);
    addFindings(catalogue, 1, u"12"_s, u"Household"_s,
        { { u"3"_s, u"Cooking"_s }, { u"7"_s, u"Cleaning"_s }, { u"8"_s, u"Laundry"_s } });
    addFindings(catalogue, 1, u"15"_s, u"Mobility"_s, { { u"1"_s, u"Walking"_s } });
    addFindings(catalogue, 0, u"40"_s, u"Onset"_s, { { u"41"_s, u"Sudden"_s } });
    m_window = std::make_unique<QWidget>();
    m_tree = new QTreeWidget(m_window.get());
    m_grid = new FlexGrid(m_window.get());
    m_add = new QPushButton(m_window.get());
    m_remove = new QPushButton(m_window.get());
    m_findings = new clsFindings(m_window.get());
    // The category and the controls are set before LoadFindings, which fills the tree from them.
    // Stored text is checked against the catalogue, so setData comes last; here it starts the grid
    // empty.
    m_findings->Category = 1;
    m_findings->setControls(m_tree, m_grid, m_add, m_remove, true);
    m_findings->LoadFindings();
    m_findings->setData(QString());
}

// The window goes first, so its widgets are destroyed while the session still exists.
void tst_clsFindings::cleanup()
{
    m_window.reset();
    m_test.reset();
}

// A failed check here returns from this helper only; the calling test runs on, though it is marked
// as failed.
void tst_clsFindings::select(const QString &key)
{
    QTreeWidgetItem *node = m_findings->node(key);
    QVERIFY2(node, qPrintable(key));
    m_tree->setCurrentItem(node);
    node->setSelected(true);
}

// Column 1 holds the keys and column 2 the text shown. Starting at fixedRows leaves out the
// heading row.
QStringList tst_clsFindings::gridKeys() const
{
    QStringList keys;
    for (int row = m_grid->fixedRows(); row < m_grid->rows(); ++row)
        keys.append(m_grid->textMatrix(row, 1));
    return keys;
}

void tst_clsFindings::treeOfTheCategory()
{
    QTreeWidgetItem *root = m_findings->node(u"ROOT"_s);
    QVERIFY(root);
    QCOMPARE(root->text(0), u"Available Findings"_s);
    QVERIFY(root->isExpanded());
    QVERIFY(m_findings->node(u"SEC 12"_s));
    QCOMPARE(m_findings->node(u"ITEM 12 7"_s)->text(0), u"Cleaning"_s);
    // The other category's findings are not offered.
    QVERIFY(!m_findings->node(u"SEC 40"_s));
    QCOMPARE(m_grid->textMatrix(0, 2), u"Selected Item"_s);
}

void tst_clsFindings::storedText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("data");
    // The stored form is a section id, a bar, item ids each closed by a comma, and a tilde closing
    // the block.
    QTest::newRow("two sections") << u"12|3,7,~15|1,~"_s << u"12|3,7,~15|1,~"_s;
    QTest::newRow("blanks and empty pieces") << u" 12 | 3 ,, 7 ,~"_s << u"12|3,7,~"_s;
    // The second block of section 12 joins the first: 3 is kept once and 7 is added, giving one
    // block.
    QTest::newRow("repeated items once") << u"12|3,3,~12|7,~"_s << u"12|3,7,~"_s;
    // Item 99 is dropped, and section 12 goes with it because no item is left.
    QTest::newRow("ids the catalogue lacks") << u"12|99,~77|1,~"_s << QString();
    // Only a tilde completes a block, so this text yields nothing although both items exist.
    QTest::newRow("no closing tilde") << u"12|3,7"_s << QString();
    QTest::newRow("a block without bar") << u"12~15|1,~"_s << u"15|1,~"_s;
    QTest::newRow("empty") << QString() << QString();
}

void tst_clsFindings::storedText()
{
    QFETCH(QString, stored);
    QFETCH(QString, data);
    // The spy is in place before setData, to show that loading stored text does not count as a
    // change.
    QSignalSpy changes(m_findings, &clsFindings::Change);
    m_findings->setData(stored);
    QCOMPARE(m_findings->Data(), data);
    QCOMPARE(changes.size(), 0);
}

void tst_clsFindings::addingItemsAndSections()
{
    QSignalSpy changes(m_findings, &clsFindings::Change);
    select(u"ITEM 12 7"_s);
    m_findings->AddButton_Click();
    // The section row comes first, then the item.
    QCOMPARE(gridKeys(), QStringList({ u"SEC 12"_s, u"ITEM 12 7"_s }));
    QVERIFY(m_grid->isSubtotal(1));
    QVERIFY(m_grid->cellBold(1, 2));
    QCOMPARE(m_grid->cellForeColor(1, 2), QColor(0, 0, 255));
    QCOMPARE(m_grid->textMatrix(2, 2), u"   Cleaning"_s);
    select(u"ITEM 15 1"_s);
    m_findings->AddButton_Click();
    // The whole section adds only what is missing, at the end of its block.
    select(u"SEC 12"_s);
    m_findings->AddButton_Click();
    // Item 7 was already there, so the section adds 3 and 8 behind it in catalogue order. They
    // land before section 15, not at the end of the grid.
    QCOMPARE(m_findings->Data(), u"12|7,3,8,~15|1,~"_s);
    select(u"SEC 12"_s);
    m_findings->AddButton_Click();
    QCOMPARE(m_findings->Data(), u"12|7,3,8,~15|1,~"_s);
    // Four clicks on Add gave four signals. The repeated section counts as well, though it left
    // the data as it was.
    QCOMPARE(changes.size(), 4);
    // The root adds nothing and raises nothing; the Add button is off after each.
    select(u"ROOT"_s);
    m_findings->AddButton_Click();
    QCOMPARE(changes.size(), 4);
    QVERIFY(!m_add->isEnabled());
    // Adding clears the tree's current item, which is why each step selects again.
    QVERIFY(!m_tree->currentItem());
    // A double click adds an item, never a section.
    m_findings->setData(QString());
    m_findings->TreeView_DblClick(m_findings->node(u"SEC 15"_s));
    QCOMPARE(m_findings->Data(), QString());
    m_findings->TreeView_DblClick(m_findings->node(u"ITEM 15 1"_s));
    QCOMPARE(m_findings->Data(), u"15|1,~"_s);
}

void tst_clsFindings::removingRows()
{
    m_findings->setData(u"12|3,7,~15|1,~"_s);
    QSignalSpy changes(m_findings, &clsFindings::Change);
    // An item of several leaves its section.
    m_grid->setCurrentCell(2, 2);
    m_findings->RemoveButton_Click();
    QCOMPARE(m_findings->Data(), u"12|7,~15|1,~"_s);
    // The only item takes its section along.
    m_grid->setCurrentCell(4, 2);
    m_findings->RemoveButton_Click();
    QCOMPARE(m_findings->Data(), u"12|7,~"_s);
    // A section row goes with its block.
    m_findings->setData(u"12|3,7,~15|1,~"_s);
    m_grid->setCurrentCell(1, 2);
    // The argument is the column clicked; the row is taken from the grid's current cell.
    m_findings->FlexGrid_DblClick(2);
    QCOMPARE(m_findings->Data(), u"15|1,~"_s);
    // Over column 0 a double click removes nothing.
    m_grid->setCurrentCell(1, 0);
    m_findings->FlexGrid_DblClick(0);
    QCOMPARE(m_findings->Data(), u"15|1,~"_s);
    // The two Remove clicks and the double click on the section make three. Neither setData nor
    // the double click on column 0 adds one.
    QCOMPARE(changes.size(), 3);
}

void tst_clsFindings::buttons()
{
    m_findings->TreeView_NodeClick(m_findings->node(u"ROOT"_s));
    QVERIFY(!m_add->isEnabled());
    m_findings->TreeView_NodeClick(m_findings->node(u"SEC 12"_s));
    QVERIFY(m_add->isEnabled());
    // The grid is still empty from init, so a click has no row to offer for removal.
    m_findings->FlexGrid_Click();
    QVERIFY(!m_remove->isEnabled());
    m_findings->setData(u"15|1,~"_s);
    m_findings->FlexGrid_Click();
    QVERIFY(m_remove->isEnabled());
    // Row 2 is the only item. Removing it takes the section along and empties the grid, which
    // turns Remove off without another click.
    m_grid->setCurrentCell(2, 2);
    m_findings->RemoveButton_Click();
    QVERIFY(!m_remove->isEnabled());
}

QTEST_MAIN(tst_clsFindings)
#include "tst_clsfindings.moc"
