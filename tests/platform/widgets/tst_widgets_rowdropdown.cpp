// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/multicolumncombo.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rows of text kept in memory; bookmarks are indexes.
class Rows : public UnboundRowSource
{
public:
    // Changed in place by UnboundWriteData, so a test can read here what the grid has saved.
    QVector<QStringList> rows;
    // A copy of the whole row after each write; empty means that nothing was ever written.
    QVector<QStringList> written;

    explicit Rows(QVector<QStringList> initial)
        : rows(std::move(initial))
    { }

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override
    {
        // The row at the start location is itself left out. With two rows, no location gives 0
        // forwards and 1 backwards; bookmark 0 gives 1 forwards and -1 backwards, which reads
        // nothing.
        int position = startLocation.isNull() ? (readPriorRows ? int(rows.size()) - 1 : 0)
                                              : startLocation.toInt() + (readPriorRows ? -1 : 1);
        int i = 0;
        for (; i < rowBuf.capacity() && position >= 0 && position < rows.size(); ++i) {
            // value(c) gives an empty string when a row has fewer texts than the buffer has
            // columns.
            for (int c = 0; c < rowBuf.columnCount(); ++c)
                rowBuf.setValue(i, c, rows.at(position).value(c));
            rowBuf.setBookmark(i, position);
            position += readPriorRows ? -1 : 1;
        }
        // The number really filled, which is below the capacity when the rows run out and 0 when
        // there were none.
        rowBuf.setRowCount(i);
    }

    // Takes the buffer's first row only. The location must be the bookmark of an existing row, as
    // it is used as an index unchecked.
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override
    {
        QStringList &row = rows[writeLocation.toInt()];
        for (int c = 0; c < rowBuf.columnCount(); ++c) {
            // A null value means the column was not changed, so the old text stays.
            if (!rowBuf.value(0, c).isNull())
                row[c] = rowBuf.value(0, c).toString();
        }
        written.append(row);
    }
};

} // namespace

// A grid column whose editor is a list of rows with several columns, read
// from an owner of its own: the list shows every column, a pick puts the
// display column into the cell and names the picked row, and closing the
// list without a pick changes nothing.
class tst_RowDropDown : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listShowsTheOwnersRows();
    void pickPutsDisplayColumnIntoCell();
    void closingWithoutPickChangesNothing();

private:
    MultiColumnCombo *openEditor();
    // Declared before the grid, as are the choices, so they are destroyed after it; the grid is
    // given plain pointers to both.
    std::unique_ptr<Rows> m_lines;
    std::unique_ptr<Rows> m_choices;
    std::unique_ptr<UnboundGrid> m_grid;
};

void tst_RowDropDown::init()
{
    // The second row is empty: it is the one openEditor edits, so a text found there later came
    // from a pick.
    m_lines = std::make_unique<Rows>(QVector<QStringList> { { u"12"_s, u"x"_s }, { {}, {} } });
    m_choices = std::make_unique<Rows>(QVector<QStringList> {
        { u"12"_s, u"Adjustment"_s, u"98940"_s },
        { u"7"_s, u"Traction"_s, u"97012"_s },
    });
    m_grid = std::make_unique<UnboundGrid>();
    UnboundGridColumn plan;
    plan.name = u"Plan"_s;
    plan.caption = u"Plan"_s;
    plan.style = UnboundGridColumn::Style::RowDropDown;
    plan.listColumns = { { u"Plan"_s, u"Plan"_s }, { u"Description"_s, u"Description"_s },
        { u"Procedures"_s, u"Procedures"_s } };
    plan.rowSource = m_choices.get();
    plan.editorName = u"cPlanList"_s;
    m_grid->addColumn(plan);
    UnboundGridColumn other;
    other.name = u"Other"_s;
    m_grid->addColumn(other);
    m_grid->setSource(m_lines.get());
    m_grid->resize(400, 200);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void tst_RowDropDown::cleanup()
{
    // The grid goes first, so that init can replace the rows while no grid points at them.
    m_grid.reset();
}

// Opens the list on the first cell of the empty row and finds it by the editor name given in init;
// null if no such editor was made.
MultiColumnCombo *tst_RowDropDown::openEditor()
{
    m_grid->setCurrentBookmark(1);
    m_grid->setCurrentColumn(0);
    static_cast<QAbstractItemView *>(m_grid.get())->edit(m_grid->currentIndex());
    return m_grid->findChild<MultiColumnCombo *>(u"cPlanList"_s);
}

void tst_RowDropDown::listShowsTheOwnersRows()
{
    MultiColumnCombo *list = openEditor();
    QVERIFY(list);
    QCOMPARE(list->columnCount(), 3);
    QCOMPARE(list->rows(), 2);
    // Row first, then column: the second row's description. The next check, off the diagonal,
    // would catch the two being swapped.
    QCOMPARE(list->cellText(1, 1), u"Traction"_s);
    QCOMPARE(list->cellText(0, 2), u"98940"_s);
}

void tst_RowDropDown::pickPutsDisplayColumnIntoCell()
{
    QSignalSpy picked(m_grid.get(), &UnboundGrid::DropDownPicked);
    QSignalSpy changed(m_grid.get(), &UnboundGrid::AfterColUpdate);
    MultiColumnCombo *list = openEditor();
    QVERIFY(list);
    list->setCurrentIndex(1);
    // The signal is sent by hand in place of a user's choice.
    emit list->activated(1);
    QCOMPARE(picked.size(), 1);
    // The grid column comes first, then the picked row.
    QCOMPARE(picked.at(0).at(0).toInt(), 0);
    QCOMPARE(picked.at(0).at(1).toInt(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 0);
    QCOMPARE(m_grid->cellText(0), u"7"_s);
    // The pick has so far been checked only in the grid's cell; updateRow is what carries it to
    // the source.
    QVERIFY(m_grid->updateRow());
    QCOMPARE(m_lines->rows.at(1).at(0), u"7"_s);
}

void tst_RowDropDown::closingWithoutPickChangesNothing()
{
    QSignalSpy picked(m_grid.get(), &UnboundGrid::DropDownPicked);
    MultiColumnCombo *list = openEditor();
    QVERIFY(list);
    list->showPopup();
    list->hidePopup();
    QTest::keyClick(list, Qt::Key_Escape);
    // Succeeds even though there is nothing to save, and the source must see no write.
    QVERIFY(m_grid->updateRow());
    QCOMPARE(picked.size(), 0);
    QCOMPARE(m_grid->cellText(0), QString());
    QVERIFY(m_lines->written.isEmpty());
}

QTEST_MAIN(tst_RowDropDown)
#include "tst_widgets_rowdropdown.moc"
