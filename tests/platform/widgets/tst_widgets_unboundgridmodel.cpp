// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundgridmodel.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An owner over a list of rows whose bookmark is the row's index, as the
// windows' array-backed lists are.
class ListSource : public UnboundRowSource
{
public:
    // One recorded read request, kept so that a test can check where the model asked to start and
    // in which direction.
    struct Read
    {
        QVariant start;
        bool prior;
    };

    // A bookmark is a position in this list, so removing a row changes the bookmark of every row
    // below it.
    QVector<QVariantList> rows;
    QList<Read> reads;
    QList<std::pair<QVariant, QVariantList>> writes;
    QList<QVariantList> adds;
    QVariantList deletes;
    int beforeUpdates = 0;
    bool veto = false;
    bool refuseAdd = false;
    bool failWrite = false;
    bool ignoreStart = false;

    // A Null start means the outermost row in the reading direction: the first row forwards, the
    // last one backwards. Any other start is exclusive, so reading goes on with the row next to
    // it. With 7 rows and room for 3, Null gives rows 0 to 2, start 2 gives 3 to 5, and start 5
    // gives row 6 alone.
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override
    {
        reads.append({ startLocation, readPriorRows });
        int position;
        if (startLocation.isNull() || ignoreStart)
            position = readPriorRows ? int(rows.size()) - 1 : 0;
        else
            position = startLocation.toInt() + (readPriorRows ? -1 : 1);
        int i = 0;
        // The position test ends the read at either end of the list, so starting from the last row
        // forwards fills nothing and reports a count of 0.
        while (i < rowBuf.capacity() && position >= 0 && position < rows.size()) {
            for (int c = 0; c < rowBuf.columnCount(); ++c)
                rowBuf.setValue(i, c, rows.at(position).value(c));
            rowBuf.setBookmark(i, position);
            ++i;
            position += readPriorRows ? -1 : 1;
        }
        // The buffer may be only partly filled, so the count has to say how many of its rows hold
        // data.
        rowBuf.setRowCount(i);
    }

    // A Null in the buffer stands for a column that was not changed and leaves the stored cell
    // alone. The values are logged with their Nulls, so a test can tell which columns were sent.
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override
    {
        // Thrown before anything is stored or logged, so a failed write leaves both rows and
        // writes as they were.
        if (failWrite)
            throw SpinologError(3158, u"Couldn't save; currently locked by another user."_s);
        QVariantList values;
        for (int c = 0; c < rowBuf.columnCount(); ++c) {
            values.append(rowBuf.value(0, c));
            if (!rowBuf.value(0, c).isNull())
                rows[writeLocation.toInt()][c] = rowBuf.value(0, c);
        }
        writes.append({ writeLocation, values });
    }

    // The attempt is logged even when it is refused. Refusing means returning with newRowBookmark
    // untouched; accepting means setting it to the position of the appended row.
    void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark) override
    {
        QVariantList values;
        for (int c = 0; c < rowBuf.columnCount(); ++c)
            values.append(rowBuf.value(0, c));
        adds.append(values);
        if (refuseAdd)
            return;
        rows.append(values);
        newRowBookmark = int(rows.size()) - 1;
    }

    void UnboundDeleteRow(QVariant &bookmark) override
    {
        deletes.append(bookmark);
        rows.removeAt(bookmark.toInt());
    }

    // The count goes up whether or not the update is vetoed, so it shows how often the model
    // asked.
    void BeforeUpdate(bool &cancel) override
    {
        ++beforeUpdates;
        cancel = veto;
    }
};

// Row i holds its text, true for even i, and i * 10, in the column order of addColumns. Row 1 is
// therefore "item 1", false, 10.
QVector<QVariantList> numberedRows(int count)
{
    QVector<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows.append({ u"item %1"_s.arg(i), i % 2 == 0, i * 10 });
    return rows;
}

// Column 0 is plain text, column 1 a check box and column 2 a number with no caption set. The
// tests address the columns by these positions.
void addColumns(UnboundGridModel &model)
{
    UnboundGridColumn text;
    text.name = u"Text"_s;
    text.caption = u"Text"_s;
    model.addColumn(text);
    UnboundGridColumn check;
    check.name = u"Check"_s;
    check.style = UnboundGridColumn::Style::CheckBox;
    model.addColumn(check);
    UnboundGridColumn number;
    number.name = u"~Number"_s;
    model.addColumn(number);
}

} // namespace

class TestUnboundGridModel : public QObject
{
    Q_OBJECT

private slots:
    void readsForwardsInBatches();
    void readAllReadsBackwardsFromTheEnd();
    void readAllStartsAgainWhenTheRowsMoved();
    void emptyListShowsOnlyTheAddNewRow();
    void ownerThatDoesNotMoveOnStops();
    void writeCarriesOnlyTheChangedColumns();
    void vetoKeepsTheRowInEditing();
    void addNewRowBecomesARow();
    void refusedAddStaysInEditing();
    void failedWriteStaysInEditingAndIsReported();
    void deleteAsksTheOwnerAndReadsAgain();
    void checkColumnsTickThroughCheckState();
    void lockedColumnsAndAllowUpdate();
    void styleSetsAndMarks();
};

void TestUnboundGridModel::readsForwardsInBatches()
{
    ListSource source;
    source.rows = numberedRows(7);
    UnboundGridModel model;
    // The tester follows the model's signals from here on and fails the test when they don't agree
    // with its row counts and indexes.
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setBatchSize(3);
    model.setAllowAddNew(true);
    model.setSource(&source);

    // Setting the source already reads the first batch. The add-new row is not counted while rows
    // are still to be fetched, so this is 3 and not 4.
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.canFetchMore(QModelIndex()));
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());

    QCOMPARE(model.loadedRowCount(), 7);
    QCOMPARE(model.rowCount(), 8); // with the add-new row
    QCOMPARE(model.addNewRow(), 7);
    // Seven rows in batches of three come as 3, 3 and 1. The short third batch ends the reading
    // without a fourth, empty read.
    QCOMPARE(source.reads.size(), 3);
    QVERIFY(source.reads.at(0).start.isNull());
    // Each further read starts from the bookmark of the last loaded row: 2 after the first batch,
    // 5 after the second.
    QCOMPARE(source.reads.at(1).start.toInt(), 2);
    QCOMPARE(source.reads.at(2).start.toInt(), 5);
    for (const auto &read : std::as_const(source.reads))
        QVERIFY(!read.prior);
    QCOMPARE(model.text(6, 0), u"item 6"_s);
    QCOMPARE(model.bookmark(6).toInt(), 6);
    // The add-new row has no bookmark, as the owner doesn't know it yet; its row header shows a
    // star instead.
    QVERIFY(model.bookmark(7).isNull());
    QCOMPARE(model.headerData(7, Qt::Vertical).toString(), u"*"_s);
}

void TestUnboundGridModel::readAllReadsBackwardsFromTheEnd()
{
    ListSource source;
    source.rows = numberedRows(10);
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setBatchSize(3);
    model.setAllowAddNew(true);
    model.setSource(&source); // rows 0 to 2
    // Drops the read made by setSource, so that entry 0 below is the first one made by readAll.
    source.reads.clear();

    model.readAll();

    // From the last row backwards until the last row already shown.
    QVERIFY(source.reads.size() >= 2);
    // Null with prior set asks for the end of the list. That batch brings rows 9, 8 and 7, so the
    // next read starts from bookmark 7.
    QVERIFY(source.reads.at(0).start.isNull());
    QVERIFY(source.reads.at(0).prior);
    QCOMPARE(source.reads.at(1).start.toInt(), 7);
    QVERIFY(source.reads.at(1).prior);
    QCOMPARE(model.loadedRowCount(), 10);
    // Rows fetched from the end must still stand in ascending order, with none missing or doubled
    // where they meet the rows 0 to 2 loaded before.
    for (int r = 0; r < 10; ++r)
        QCOMPARE(model.bookmark(r).toInt(), r);
    QCOMPARE(model.addNewRow(), 10);
    QVERIFY(!model.canFetchMore(QModelIndex()));
}

void TestUnboundGridModel::readAllStartsAgainWhenTheRowsMoved()
{
    ListSource source;
    source.rows = numberedRows(5);
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setBatchSize(2);
    model.setSource(&source); // rows 0 and 1
    // Another window emptied the list meanwhile: the shown rows are gone.
    source.rows = numberedRows(1);

    // The model still shows bookmarks 0 and 1, but the list now ends at 0. Reading backwards can't
    // meet bookmark 1 any more, so the old rows have to give way to a fresh read.
    model.readAll();

    QCOMPARE(model.loadedRowCount(), 1);
    QCOMPARE(model.text(0, 0), u"item 0"_s);
}

void TestUnboundGridModel::emptyListShowsOnlyTheAddNewRow()
{
    ListSource source;
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setSource(&source);
    // The add-new row follows setAllowAddNew at once, also after the source is set; with no data
    // rows it is row 0.
    QCOMPARE(model.rowCount(), 0);
    model.setAllowAddNew(true);
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(model.isAddNewRow(0));
    model.setAllowAddNew(false);
    QCOMPARE(model.rowCount(), 0);
}

void TestUnboundGridModel::ownerThatDoesNotMoveOnStops()
{
    ListSource source;
    source.rows = numberedRows(5);
    source.ignoreStart = true; // always answers from the first row
    UnboundGridModel model;
    addColumns(model);
    model.setBatchSize(2);
    model.setSource(&source);
    // This loop ends only if the model notices that a batch brings nothing new. The owner answers
    // with bookmarks 0 and 1 each time, so the two loaded rows must not be added again.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    QCOMPARE(model.loadedRowCount(), 2);
    QVERIFY(source.reads.size() < 5);
}

void TestUnboundGridModel::writeCarriesOnlyTheChangedColumns()
{
    ListSource source;
    source.rows = numberedRows(3);
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setSource(&source);
    QSignalSpy edited(&model, &UnboundGridModel::cellEdited);

    // The first change opens row 1 for editing. The new value is held in the model and shown from
    // there until commitRow hands it to the owner.
    QVERIFY(model.setData(model.index(1, 0), u"renamed"_s, Qt::EditRole));
    QVERIFY(model.isEditing());
    QCOMPARE(model.editingRow(), 1);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(model.data(model.index(1, 0)).toString(), u"renamed"_s);
    QVERIFY(source.writes.isEmpty()); // nothing reaches the owner before the commit
    // Another row cannot be edited while this one is pending.
    QVERIFY(!model.setData(model.index(2, 0), u"other"_s, Qt::EditRole));

    // Committing asks BeforeUpdate first and then writes once, with the row's bookmark as the
    // location.
    QVERIFY(model.commitRow());

    QCOMPARE(source.beforeUpdates, 1);
    QCOMPARE(source.writes.size(), 1);
    QCOMPARE(source.writes.at(0).first.toInt(), 1);
    const QVariantList written = source.writes.at(0).second;
    QCOMPARE(written.at(0).toString(), u"renamed"_s);
    // Null tells the owner that the column was not touched, so the check and number columns keep
    // their stored values.
    QVERIFY(written.at(1).isNull());
    QVERIFY(written.at(2).isNull());
    QVERIFY(!model.isEditing());
    QCOMPARE(model.text(1, 0), u"renamed"_s);
    // The untouched column still reads 1 * 10 after the commit, not the Null that was sent to the
    // owner.
    QCOMPARE(model.value(1, 2).toInt(), 10);

    // A row opened and left without a change writes nothing.
    QVERIFY(model.commitRow());
    QCOMPARE(source.writes.size(), 1);
}

void TestUnboundGridModel::vetoKeepsTheRowInEditing()
{
    ListSource source;
    source.rows = numberedRows(2);
    source.veto = true;
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setSource(&source);

    QVERIFY(model.setValue(0, 0, u"  "_s));
    // A veto in BeforeUpdate stops the commit before UnboundWriteData is called. The row stays
    // open with the typed blanks, so the user can correct it.
    QVERIFY(!model.commitRow());
    QVERIFY(model.isEditing());
    QCOMPARE(model.editingRow(), 0);
    QVERIFY(source.writes.isEmpty());
    QCOMPARE(model.text(0, 0), u"  "_s);
    // The row header marks the row that is being edited.
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString(QChar(0x270E)));

    source.veto = false;
    // The same pending edit goes through once the veto is lifted, without the value being typed
    // again.
    QVERIFY(model.commitRow());
    QCOMPARE(source.writes.size(), 1);

    // Cancelling drops the pending values.
    source.veto = true;
    QVERIFY(model.setValue(1, 0, u"x"_s));
    // The veto is on, so a commit would be refused here; cancelRow still ends the editing and the
    // cell shows the loaded text again.
    model.cancelRow();
    QVERIFY(!model.isEditing());
    QCOMPARE(model.text(1, 0), u"item 1"_s);
}

void TestUnboundGridModel::addNewRowBecomesARow()
{
    ListSource source;
    source.rows = numberedRows(2);
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setAllowAddNew(true);
    model.setSource(&source);
    QSignalSpy added(&model, &UnboundGridModel::rowAdded);

    // With two loaded rows the add-new row is row 2, and typing there leads to UnboundAddData on
    // commit rather than to a write.
    QCOMPARE(model.addNewRow(), 2);
    QVERIFY(model.setValue(2, 0, u"new item"_s));
    QVERIFY(model.commitRow());

    QCOMPARE(source.adds.size(), 1);
    QCOMPARE(source.adds.at(0).at(0).toString(), u"new item"_s);
    QVERIFY(source.adds.at(0).at(1).isNull()); // untyped columns read Null
    QCOMPARE(added.size(), 1);
    // The signal carries 2, which here is both the index and the bookmark of the new row.
    QCOMPARE(added.at(0).at(0).toInt(), 2);
    QCOMPARE(model.loadedRowCount(), 3);
    QCOMPARE(model.bookmark(2).toInt(), 2);
    QCOMPARE(model.text(2, 0), u"new item"_s);
    // The typed row has become a data row, and an empty add-new row follows it at index 3.
    QCOMPARE(model.addNewRow(), 3);
    QVERIFY(model.text(3, 0).isEmpty());
    QVERIFY(!model.isEditing());
}

void TestUnboundGridModel::refusedAddStaysInEditing()
{
    ListSource source;
    source.refuseAdd = true;
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setAllowAddNew(true);
    model.setSource(&source);

    QVERIFY(model.setValue(0, 0, u"not a date"_s));
    // The owner returned without a bookmark, which the model takes as a refusal: the commit fails,
    // no row is loaded and the typed text stays.
    QVERIFY(!model.commitRow());
    QVERIFY(model.isEditing());
    QCOMPARE(model.loadedRowCount(), 0);
    QCOMPARE(model.text(0, 0), u"not a date"_s);
}

void TestUnboundGridModel::failedWriteStaysInEditingAndIsReported()
{
    ListSource source;
    source.rows = numberedRows(2);
    source.failWrite = true;
    UnboundGridModel model;
    addColumns(model);
    model.setSource(&source);
    QSignalSpy errors(&model, &UnboundGridModel::UnboundError);

    QVERIFY(model.setValue(1, 0, u"changed"_s));
    // The owner's exception does not leave commitRow. It returns false, keeps the edit open and
    // reports through UnboundError.
    QVERIFY(!model.commitRow());
    QVERIFY(model.isEditing());
    QCOMPARE(model.text(1, 0), u"changed"_s);
    QCOMPARE(errors.size(), 1);
    // The first argument is the number of the thrown error; the third names the owner's method
    // that failed.
    QCOMPARE(errors.at(0).at(0).toInt(), 3158);
    QCOMPARE(errors.at(0).at(2).toString(), u"UnboundWriteData"_s);
}

void TestUnboundGridModel::deleteAsksTheOwnerAndReadsAgain()
{
    ListSource source;
    source.rows = numberedRows(4);
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setAllowAddNew(true);
    model.setSource(&source);

    // The row at bookmark 2 moves to position 1 when row 1 goes, so bookmarks loaded earlier would
    // name the wrong rows. That is why the model has to read again after a delete.
    QVERIFY(model.deleteRow(1));
    QCOMPARE(source.deletes.size(), 1);
    QCOMPARE(source.deletes.at(0).toInt(), 1);
    // Positions moved up: the rows were read again.
    QCOMPARE(model.loadedRowCount(), 3);
    QCOMPARE(model.text(1, 0), u"item 2"_s);
    QCOMPARE(model.bookmark(1).toInt(), 1);

    // On the add-new row a delete only drops the typing.
    QVERIFY(model.setValue(3, 0, u"typed"_s));
    // Three rows are left, so row 3 is the add-new row; the owner has nothing to delete and is not
    // asked.
    QVERIFY(model.deleteRow(3));
    QVERIFY(!model.isEditing());
    QCOMPARE(source.deletes.size(), 1);
}

void TestUnboundGridModel::checkColumnsTickThroughCheckState()
{
    ListSource source;
    source.rows = numberedRows(2);
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setSource(&source);

    QCOMPARE(model.data(model.index(0, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model.data(model.index(1, 1), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // A check column gives no display text, so nothing is drawn beside the box. It is also not
    // editable, since ticking needs no editor.
    QVERIFY(model.data(model.index(0, 1), Qt::DisplayRole).isNull());
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));

    QVERIFY(model.setData(model.index(1, 1), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(model.commitRow());
    QCOMPARE(source.writes.size(), 1);
    // The tick comes in as a Qt::CheckState number but reaches the owner as a bool.
    QCOMPARE(source.writes.at(0).second.at(1), QVariant(true));
    QVERIFY(source.writes.at(0).second.at(0).isNull());
}

void TestUnboundGridModel::lockedColumnsAndAllowUpdate()
{
    ListSource source;
    source.rows = numberedRows(2);
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    model.setAllowAddNew(true);
    model.setSource(&source);
    model.setColumnLocked(2, true);

    // A locked column refuses values set from code as well, not just those typed in the grid.
    QVERIFY(!model.setValue(0, 2, 5));
    QVERIFY(!(model.flags(model.index(0, 2)) & Qt::ItemIsEditable));
    model.setAllowUpdate(false);
    QVERIFY(!model.setValue(0, 0, u"x"_s));
    // Forbidding updates covers existing rows only; the add-new row, here row 2, still takes
    // values.
    QVERIFY(model.setValue(2, 0, u"still addable"_s));
    // Column names are found regardless of case; an unknown name gives -1.
    QCOMPARE(model.columnIndex(u"~number"_s), 2);
    QCOMPARE(model.columnIndex(u"missing"_s), -1);
}

void TestUnboundGridModel::styleSetsAndMarks()
{
    ListSource source;
    source.rows = numberedRows(3);
    UnboundGridModel model;
    QAbstractItemModelTester tester(&model);
    addColumns(model);
    QList<QVariant> loaded;
    // Connected before setSource, because the first batch is read there and its RowLoaded signals
    // would otherwise be missed.
    connect(&model, &UnboundGridModel::RowLoaded, this,
        [&](const QVariant &bookmark) { loaded.append(bookmark); });
    model.setSource(&source);
    QCOMPARE(loaded.size(), 3);

    GridStyleSet hasData;
    hasData.bold = true;
    hasData.foreground = Qt::blue;
    model.addStyleSet(u"HasData"_s, hasData);
    // The style set is found although its name differs in case. It applies to this one cell, so
    // column 2 of the same row has no font of its own.
    model.setCellStyleSet(1, 0, u"hasdata"_s);
    QVERIFY(model.data(model.index(1, 0), Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model.data(model.index(1, 0), Qt::ForegroundRole).value<QBrush>().color(),
        QColor(Qt::blue));
    QVERIFY(model.data(model.index(1, 2), Qt::FontRole).isNull());

    model.setRowMarked(2, true);
    // Marks are reported as the bookmarks of the rows, not as row numbers.
    QCOMPARE(model.markedBookmarks(), QVariantList { 2 });
    model.clearMarks();
    QVERIFY(model.markedBookmarks().isEmpty());
}

// The test class carries Q_OBJECT inside a .cpp file, so its moc output has to be included after
// it.
QTEST_MAIN(TestUnboundGridModel)
#include "tst_widgets_unboundgridmodel.moc"
