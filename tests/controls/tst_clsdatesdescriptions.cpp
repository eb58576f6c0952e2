// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsdatesdescriptions.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "support/scriptedmsgbox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The past history window's pair of a date grid and a description box.
struct Pair
{
    // Comes first, so it is destroyed last. The list goes while the grid and text box, which the
    // window owns, still exist.
    QWidget window;
    UnboundGrid *grid;
    QPlainTextEdit *text;
    // Somewhere else for the focus to go, so that a test can leave the text box without entering
    // the grid.
    QLineEdit *other;
    clsDatesDescriptions list;

    Pair()
    {
        auto *layout = new QVBoxLayout(&window);
        grid = new UnboundGrid(&window);
        grid->setObjectName(u"cDateDescGrid_0"_s);
        text = new QPlainTextEdit(&window);
        text->setObjectName(u"cDateDescText_0"_s);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(text);
        layout->addWidget(other);
        list.setGrid(grid);
        list.setTextBox(text);
        window.resize(300, 400);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Gives the open cell editor, which is the visible line edit in the viewport, or null when no
    // cell is being edited.
    QLineEdit *cellEditor() const
    {
        for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Types a date on the add-new row and presses Enter.
    void typeNewDate(const QString &date)
    {
        grid->moveToAddNewRow();
        grid->setFocus();
        // F2 opens the cell's editor without typing anything into it, so the date then arrives
        // whole.
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit *editor = cellEditor();
        // A failure here leaves only this helper. The calling test is marked as failed but runs
        // on.
        QVERIFY(editor);
        QTest::keyClicks(editor, date);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(0); // the view commits the cell on its next turn
    }
};

} // namespace

// Tests a grid of dates paired with one text box that shows the description of the current date.
// The record's text holds date and description in turn, each ended by a ~, and is read by
// setData() and rebuilt by Data(). Each test makes its own Pair, whose shown and active window
// lets keys and focus changes drive the list.
class TestClsDatesDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void restoringAndBuildingTheText_data();
    void restoringAndBuildingTheText();
    void aNewDateTakesItsDescriptionNext();
    void invalidAndDuplicateDates();
    void rowChangesFollowTheTextBox();
    void tabMovesToTheTextBox();
    void deleteMovesLaterEntriesUp();
};

void TestClsDatesDescriptions::restoringAndBuildingTheText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("entries");
    QTest::newRow("two entries in typed order")
        << u"6/1/2020~Knee surgery~3/5/2019~Appendectomy~"_s
        << u"6/1/2020~Knee surgery~3/5/2019~Appendectomy~"_s << 2;
    // The time is written when it is not midnight. A date at midnight, as in the row above, comes
    // back as the date alone.
    QTest::newRow("time kept when not midnight")
        << u"6/1/2020 2:30:00 PM~Fall~"_s << u"6/1/2020 2:30:00 PM~Fall~"_s << 1;
    // The description Flu goes together with its unreadable date, so the next pair is still read
    // in step.
    QTest::newRow("not a date drops the pair")
        << u"someday~Flu~6/1/2020~Knee~"_s << u"6/1/2020~Knee~"_s << 1;
    // The last date has no ~ to end it and no description, so it makes no entry.
    QTest::newRow("text after the last ~ ignored")
        << u"6/1/2020~Knee~7/1/2020"_s << u"6/1/2020~Knee~"_s << 1;
    QTest::newRow("description with ~ written as an entity")
        << u"6/1/2020~Left &#126; right~"_s << u"6/1/2020~Left &#126; right~"_s << 1;
    QTest::newRow("empty") << QString() << QString() << 0;
}

void TestClsDatesDescriptions::restoringAndBuildingTheText()
{
    QFETCH(QString, stored);
    QFETCH(QString, data);
    QFETCH(int, entries);
    Pair pair;
    QAbstractItemModelTester tester(pair.grid->model());
    pair.list.setData(stored);
    QCOMPARE(pair.list.entryCount(), entries);
    QCOMPARE(pair.list.Data(), data);
    // The empty line for adding a date is not counted among the loaded rows, which therefore match
    // the entries.
    QCOMPARE(pair.grid->gridModel()->loadedRowCount(), entries);
}

void TestClsDatesDescriptions::aNewDateTakesItsDescriptionNext()
{
    ScriptedMsgBox box;
    Pair pair;
    pair.list.setData(u"6/1/2020~Knee surgery~"_s);
    QVERIFY(!pair.text->isEnabled());

    pair.typeNewDate(u"3/5/2019"_s);
    QVERIFY(box.shown().isEmpty());
    QCOMPARE(pair.list.entryCount(), 2);
    // The new date goes to the end as entry 1, although it is earlier than the first one. Entries
    // keep the order in which they were typed.
    QCOMPARE(pair.list.entryDate(1), QDateTime(QDate(2019, 3, 5), QTime(0, 0)));
    // The new line is highlighted and its description is typed next.
    QTRY_COMPARE(QApplication::focusWidget(), pair.text);
    QVERIFY(pair.text->isEnabled());
    // The box carries the number of the entry its text belongs to, here 1, the same line the grid
    // highlights.
    QCOMPARE(pair.text->property("Tag").toString(), u"1"_s);
    QCOMPARE(pair.grid->selectedBookmarks(), QVariantList { 1 });
    QTest::keyClicks(pair.text, u"Appendectomy"_s);
    // Moving the focus away from the box ends the highlight. The typed description is then part of
    // the rebuilt text.
    pair.other->setFocus();
    QTRY_VERIFY(pair.grid->selectedBookmarks().isEmpty());
    QCOMPARE(pair.list.Data(), u"6/1/2020~Knee surgery~3/5/2019~Appendectomy~"_s);
}

void TestClsDatesDescriptions::invalidAndDuplicateDates()
{
    ScriptedMsgBox box;
    Pair pair;
    pair.list.setData(u"6/1/2020~Knee surgery~3/5/2019~Appendectomy~"_s);

    pair.typeNewDate(u"13/45/2020"_s);
    QCOMPARE(box.prompts(), QStringList { u"You have entered an invalid date."_s });
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::Exclamation);
    // A refused date leaves its cell in edit, so the test cancels the row before it types the next
    // one.
    QVERIFY(pair.grid->isEditing());
    pair.grid->cancelRow();

    box.clear();
    // Compared as a date and not as text: 06/01/2020 is the same day as the stored 6/1/2020. The
    // message repeats it the way it was typed.
    pair.typeNewDate(u"06/01/2020"_s);
    QCOMPARE(box.prompts(), QStringList { u"06/01/2020 has already been entered."_s });
    QVERIFY(pair.grid->isEditing());
    pair.grid->cancelRow();

    // Retyping a line's own date is accepted.
    box.clear();
    pair.grid->setCurrentIndex(pair.grid->model()->index(1, 0));
    QVERIFY(pair.grid->setCellValue(0, u"3/5/2019"_s));
    QVERIFY(pair.grid->updateRow());
    QVERIFY(box.shown().isEmpty());
    // A blank date is refused silently.
    QVERIFY(pair.grid->setCellValue(0, u"  "_s));
    // The blank date is refused, and both entries are still there afterwards.
    QVERIFY(!pair.grid->updateRow());
    QVERIFY(box.shown().isEmpty());
    QCOMPARE(pair.list.entryCount(), 2);
}

void TestClsDatesDescriptions::rowChangesFollowTheTextBox()
{
    Pair pair;
    pair.list.setData(u"6/1/2020~Knee surgery~3/5/2019~Appendectomy~"_s);
    pair.grid->setCurrentIndex(pair.grid->model()->index(1, 0));
    QCOMPARE(pair.text->toPlainText(), u"Appendectomy"_s);
    QVERIFY(pair.text->isEnabled());
    pair.text->setFocus();
    pair.text->setPlainText(u"Appendectomy, 2 days in hospital"_s);
    // Choosing the other line with the mouse has to store the edited text under entry 1 before the
    // box is filled from entry 0. Otherwise the edit would be lost or land on Knee surgery.
    QTest::mouseClick(pair.grid->viewport(), Qt::LeftButton, {},
        pair.grid->visualRect(pair.grid->model()->index(0, 0)).center());
    QCOMPARE(pair.text->toPlainText(), u"Knee surgery"_s);
    QCOMPARE(pair.list.entryDescription(1), u"Appendectomy, 2 days in hospital"_s);
    // The line for a new date has no entry yet, so the box is emptied and disabled until a date
    // exists.
    pair.grid->moveToAddNewRow();
    QVERIFY(!pair.text->isEnabled());
    QVERIFY(pair.text->toPlainText().isEmpty());
}

void TestClsDatesDescriptions::tabMovesToTheTextBox()
{
    Pair pair;
    pair.list.setData(u"6/1/2020~Knee surgery~"_s);
    pair.grid->setFocus();
    pair.grid->setCurrentIndex(pair.grid->model()->index(0, 0));
    // Tab with Ctrl held must not lead into the text box; the plain Tab below must.
    QTest::keyClick(pair.grid, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(QApplication::focusWidget() != pair.text);
    // Focus and current line are set again because the first key press may have moved them.
    pair.grid->setFocus();
    pair.grid->setCurrentIndex(pair.grid->model()->index(0, 0));
    QTest::keyClick(pair.grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pair.text);
}

void TestClsDatesDescriptions::deleteMovesLaterEntriesUp()
{
    Pair pair;
    pair.list.setData(u"6/1/2020~Knee~3/5/2019~Appendix~1/1/2018~Flu~"_s);
    pair.grid->setFocus();
    pair.grid->setCurrentIndex(pair.grid->model()->index(0, 0));
    // Deletes the first line. The entries at 1 and 2 move up to 0 and 1 and take their
    // descriptions with them.
    QTest::keyClick(pair.grid, Qt::Key_Delete);
    QCOMPARE(pair.list.Data(), u"3/5/2019~Appendix~1/1/2018~Flu~"_s);
    // A date added after a delete starts with an empty description.
    pair.typeNewDate(u"2/2/2022"_s);
    // Three entries less one plus one. The new date becomes entry 2, the number Flu had before the
    // delete, and must not show that old description.
    QCOMPARE(pair.list.entryCount(), 3);
    QCOMPARE(pair.list.entryDescription(2), QString());
}

QTEST_MAIN(TestClsDatesDescriptions)
#include "tst_clsdatesdescriptions.moc"
