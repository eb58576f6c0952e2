// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/checklistgrid.h"
#include "controls/frmchecklist.h"
#include "core/coresession.h"
#include "core/modsgocommonfunctions.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "support/scriptedmsgbox.h"
#include "support/unansweredmsgbox.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A check list over a fixed set of items, kept in memory.
class MemoryCheckList : public CheckListGrid
{
public:
    // Static because the dialog gets its check list from the factory and the tests have no access
    // to that object. The entries and the count of Update() calls are therefore shared by all
    // instances.
    static inline QStringList items;
    static inline int updates = 0;
    // Runs parallel to items: ticks[i] belongs to items[i]. Both setRsData() and setData() size it
    // anew.
    QVector<bool> ticks;
    // Not owned. setGrid() has to come first, since the methods that load, replace or update the
    // data use this pointer unchecked.
    UnboundGrid *grid = nullptr;

    void setGrid(UnboundGrid *bound) override
    {
        grid = bound;
        grid->setSource(this);
    }
    void setRsData(CheckListRows *) override
    {
        // The rows passed in are ignored, which lets the tests hand over nullptr. All ticks are
        // cleared, and rebind() makes the grid read them again.
        ticks = QVector<bool>(items.size(), false);
        grid->rebind();
    }
    void setSType(const QString &) override { }
    QString Data() override
    {
        QString text;
        // Walking the items gives the list's order, whatever order the ticks were made in. Ticks
        // on 0 and 2 give "Antalgic~Shuffling~". value() returns false beyond the end, so this
        // also works before any data was set.
        for (int i = 0; i < items.size(); ++i) {
            if (ticks.value(i))
                text += items.at(i) + QLatin1Char('~');
        }
        return text;
    }
    void setData(const QString &text) override
    {
        ticks = QVector<bool>(items.size(), false);
        // The separator also ends the text, so "Shuffling~" splits into the name and an empty
        // part, which is skipped. Each name has to be one of items, because indexOf() gives -1 for
        // others and that is no valid position.
        for (const QString &item : text.split(QLatin1Char('~'), Qt::SkipEmptyParts))
            ticks[items.indexOf(item)] = true;
        grid->rebind();
    }
    void Update() override
    {
        ++updates;
        // Commits the row still being edited, which reaches ticks through UnboundWriteData().
        grid->updateRow();
    }
    void UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior) override
    {
        // A start bookmark names the row next to the wanted block, not its first row. With three
        // items, start 1 reads from row 2 going forward and from row 0 going back. A null start
        // means from the beginning, or from the last row when going back.
        int row = start.isNull() ? (prior ? int(items.size()) - 1 : 0)
                                 : start.toInt() + (prior ? -1 : 1);
        int filled = 0;
        // Stops when the buffer is full or the list ends, so the row count reported afterwards may
        // be below the capacity, or 0 past either end.
        for (; filled < rowBuf.capacity() && row >= 0 && row < items.size();
             row += prior ? -1 : 1) {
            rowBuf.setValue(filled, 0, ticks.value(row));
            rowBuf.setValue(filled, 1, items.at(row));
            // The bookmark is the row's index, which UnboundWriteData() uses to find the tick. The
            // increment has to wait until this last use, as all three calls fill the same buffer
            // row.
            rowBuf.setBookmark(filled++, row);
        }
        rowBuf.setRowCount(filled);
    }
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &location) override
    {
        // A null in the tick column leaves the tick alone. The item text in column 1 is never
        // written back.
        if (!rowBuf.value(0, 0).isNull())
            ticks[location.toInt()] = rowBuf.value(0, 0).toBool();
    }
};

} // namespace

// Tests the check list dialog with MemoryCheckList standing behind its grid, so no database is
// needed. The factory is put in place once for all tests, while each test builds its own dialog
// and, through the dialog, its own ticks.
class TestFrmCheckList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void applyReturnsTheTicks();
    void everyShowStartsUnconfirmed();
    void closingAfterATickAsks_data();
    void closingAfterATickAsks();
    void aQuestionClosedUnansweredKeepsTheDialog_data();
    void aQuestionClosedUnansweredKeepsTheDialog();
    void cancelAsksNothing();
    void withoutACheckListNothingBreaks();

private:
    // The services and hooks registered here end with it.
    CoreSession m_core;
    // The factory found at the start, put back by cleanupTestCase().
    CheckListGrid::Factory m_previous;
};

void TestFrmCheckList::initTestCase()
{
    // The dialog's trapped errors are logged, not shown.
    m_core.setTrapHandler({});
    MemoryCheckList::items = { u"Antalgic"_s, u"Normal"_s, u"Shuffling"_s };
    // setFactory() returns the one it replaces, which is kept for restoring later.
    m_previous = CheckListGrid::setFactory([] { return std::make_unique<MemoryCheckList>(); });
    setBeepHandler([] {});
}

void TestFrmCheckList::cleanupTestCase()
{
    CheckListGrid::setFactory(m_previous);
}

void TestFrmCheckList::init()
{
    // The counter is static and would otherwise carry over from one test or data row to the next.
    MemoryCheckList::updates = 0;
}

// Starts with one entry ticked, adds another by keyboard and applies. The result must hold both.
void TestFrmCheckList::applyReturnsTheTicks()
{
    frmCheckList dialog;
    QCOMPARE(dialog.windowTitle(), u"Enter information"_s);
    dialog.setGridCaption(u"Gait (Check all that apply)"_s);
    dialog.SetData(nullptr, u"GPHY_WALK"_s);
    dialog.setTickedEntries(u"Shuffling~"_s);
    dialog.show();
    // The tick set by the program doesn't count as a change; Apply is enabled only after the
    // user's own.
    QVERIFY(!dialog.cCmd(0)->isEnabled()); // nothing to apply yet
    QVERIFY(dialog.cCmd(0)->isDefault());

    // The user ticks "Antalgic" with the space bar.
    UnboundGrid *grid = dialog.cCheckBoxGrid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Space);
    QVERIFY(dialog.cCmd(0)->isEnabled());

    QTest::mouseClick(dialog.cCmd(0), Qt::LeftButton);
    QVERIFY(dialog.OK());
    QVERIFY(!dialog.isVisible());
    // Apply calls Update() once, which stores the tick made with the space bar before Data() is
    // read.
    QCOMPARE(MemoryCheckList::updates, 1);
    QCOMPARE(dialog.Data(), u"Antalgic~Shuffling~"_s); // in the list's order
}

void TestFrmCheckList::everyShowStartsUnconfirmed()
{
    frmCheckList dialog;
    dialog.SetData(nullptr, u"GPHY_WALK"_s);
    dialog.show();
    dialog.cCheckBoxGrid()->setCurrentIndex(dialog.cCheckBoxGrid()->model()->index(1, 0));
    QVERIFY(dialog.cCheckBoxGrid()->setCellValue(0, true));
    dialog.cCmd(0)->click();
    QVERIFY(dialog.OK());

    // Showing the same dialog again withdraws the earlier confirmation and turns Apply off until
    // something changes.
    dialog.show();
    QVERIFY(!dialog.OK());
    QVERIFY(!dialog.cCmd(0)->isEnabled());
}

void TestFrmCheckList::closingAfterATickAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ok");
    QTest::newRow("yes") << int(MsgBoxAnswer::Yes) << true;
    QTest::newRow("no") << int(MsgBoxAnswer::No) << false;
}

// Closes the window with a tick not yet committed. Yes must act like Apply, and No must leave the
// dialog unconfirmed.
void TestFrmCheckList::closingAfterATickAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, ok);
    ScriptedMsgBox box;
    // The answer is set beforehand because close() asks its question before it returns.
    box.answer(answer);
    frmCheckList dialog;
    dialog.SetData(nullptr, u"GPHY_WALK"_s);
    dialog.show();
    UnboundGrid *grid = dialog.cCheckBoxGrid();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QVERIFY(grid->setCellValue(0, true)); // still being edited
    dialog.close();
    QCOMPARE(box.prompts(), QStringList { u"Would you like to save your changes?"_s });
    QCOMPARE(dialog.OK(), ok);
    // Yes keeps the row being edited.
    QCOMPARE(MemoryCheckList::updates, ok ? 1 : 0);
    if (ok)
        QCOMPARE(dialog.Data(), u"Shuffling~"_s);
}

void TestFrmCheckList::aQuestionClosedUnansweredKeepsTheDialog_data()
{
    QTest::addColumn<UnansweredMsgBox::Dismissal>("dismissal");
    QTest::newRow("Esc") << UnansweredMsgBox::Dismissal::EscapeKey;
    QTest::newRow("the close box") << UnansweredMsgBox::Dismissal::CloseBox;
}

// Dismissing the question is neither Yes nor No: the close is called off and the edit goes on.
void TestFrmCheckList::aQuestionClosedUnansweredKeepsTheDialog()
{
    QFETCH(UnansweredMsgBox::Dismissal, dismissal);
    ScriptedMsgBox session;
    frmCheckList dialog;
    dialog.SetData(nullptr, u"GPHY_WALK"_s);
    dialog.show();
    UnboundGrid *grid = dialog.cCheckBoxGrid();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QVERIFY(grid->setCellValue(0, true));
    {
        // The block ends the life of this object right after the attempt to close, so the steps
        // below run without it.
        UnansweredMsgBox real(dismissal);
        dialog.close();
        QCOMPARE(real.prompts(), QStringList { u"Would you like to save your changes?"_s });
    }
    // Still open with the tick, which Apply then returns.
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.OK());
    QVERIFY(dialog.cCmd(0)->isEnabled());
    QTest::mouseClick(dialog.cCmd(0), Qt::LeftButton);
    QVERIFY(dialog.OK());
    QCOMPARE(dialog.Data(), u"Shuffling~"_s);
}

// Cancel drops a pending tick without the question that closing the window would ask.
void TestFrmCheckList::cancelAsksNothing()
{
    ScriptedMsgBox box;
    frmCheckList dialog;
    dialog.SetData(nullptr, u"GPHY_WALK"_s);
    dialog.show();
    dialog.cCheckBoxGrid()->setCurrentIndex(dialog.cCheckBoxGrid()->model()->index(0, 0));
    QVERIFY(dialog.cCheckBoxGrid()->setCellValue(0, true));
    QTest::mouseClick(dialog.cCmd(1), Qt::LeftButton);
    QVERIFY(!dialog.OK());
    QVERIFY(!dialog.isVisible());
    QVERIFY(box.shown().isEmpty());
}

void TestFrmCheckList::withoutACheckListNothingBreaks()
{
    // An empty factory leaves the dialog with no check list to create. SetData() must cope with
    // that and Data() must give an empty text.
    const CheckListGrid::Factory registered = CheckListGrid::setFactory({});
    frmCheckList dialog;
    dialog.SetData(nullptr, u"GPHY_WALK"_s); // reported, not thrown
    QCOMPARE(dialog.Data(), QString());
    // Put back at once, because the factory is shared by all dialogs and not tied to this one.
    CheckListGrid::setFactory(registered);
}

QTEST_MAIN(TestFrmCheckList)
#include "tst_frmchecklist.moc"
