// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsgrid.h"
#include "controls/frmgrid.h"
#include "core/modsgocommonfunctions.h"
#include "platform/settings/settings.h"
#include "platform/widgets/unboundgrid.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"
#include "support/unansweredmsgbox.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds the grid that the tests share by layout, not by instance. Column indexes follow the name
// list: 0 *Chart, 1 Name, 2 Phone, 3 ~Key, 4 *Status, 5 Balance. The isColumnHidden() checks rely
// on these numbers, so a reordered list breaks them. Phone and ~Key start hidden.
std::unique_ptr<UnboundGrid> patientGrid()
{
    auto grid = std::make_unique<UnboundGrid>();
    for (const QString &name :
        { u"*Chart"_s, u"Name"_s, u"Phone"_s, u"~Key"_s, u"*Status"_s, u"Balance"_s }) {
        UnboundGridColumn column;
        column.name = name;
        column.visible = name != u"Phone"_s && name != u"~Key"_s;
        grid->addColumn(column);
    }
    return grid;
}

// Returns the texts in row order, so comparing them checks the order of the columns as well as
// which ones are listed.
QStringList names(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

// Drives the column chooser through its buttons, whose indexes are 0 OK, 1 Cancel, 2 ">", 3 ">>",
// 4 "<" and 5 "<<". Choices move names between two lists and reach the grid when OK is pressed, or
// when Yes answers the question that leaving with a change brings up.
class TestFrmGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsFollowTheGrid();
    void movingColumnsAndRequiredOnes();
    void okShowsAndHides();
    void cancelAfterAChangeAsks_data();
    void cancelAfterAChangeAsks();
    void aQuestionClosedUnansweredKeepsTheChoices_data();
    void aQuestionClosedUnansweredKeepsTheChoices();
    void customizeShowsTheChooserModally();

private:
    // Counted by the handler that init() registers and set back to 0 for each test, so a test can
    // expect an exact number.
    int m_beeps = 0;
    // QTemporaryDir deletes its folder when destroyed, which happens when the next init() replaces
    // it or the test object ends.
    std::unique_ptr<QTemporaryDir> m_settings;
    // The beeps counted here end with it.
    std::unique_ptr<CoreSession> m_core;
};

void TestFrmGrid::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    // Points Settings at a new empty folder, so that okShowsAndHides() can take any stored entry
    // as one written during the test.
    Settings::setFolder(m_settings->path());
    m_beeps = 0;
    m_core.reset(); // a previous test's, when its cleanup did not run
    // The old session is already gone at this point. Assigning straight over it would have the old
    // and the new one alive together for a moment.
    m_core = bareCoreSession();
    // Must follow the creation of the session, since the handler ends with the session it was
    // registered in.
    setBeepHandler([this] { ++m_beeps; });
}

void TestFrmGrid::cleanup()
{
    // The session ends before the settings folder is switched back, the reverse of the order in
    // init().
    m_core.reset();
    Settings::setFolder(QString());
}

void TestFrmGrid::listsFollowTheGrid()
{
    auto grid = patientGrid();
    frmGrid chooser;
    chooser.setGrid(grid.get());
    // "~Key" is hidden like Phone but appears in neither list, so the chooser does not offer it at
    // all.
    QCOMPARE(names(chooser.cAvailableColumns()), QStringList { u"Phone"_s });
    QCOMPARE(names(chooser.cShowColumns()),
        (QStringList { u"*Chart"_s, u"Name"_s, u"*Status"_s, u"Balance"_s }));
    QVERIFY(!chooser.cCommand(0)->isEnabled()); // OK waits for a change
    QCOMPARE(chooser.cAvailableColumns()->currentRow(), 0);
    QCOMPARE(chooser.findChild<QLabel *>(u"cLabel"_s)->text(), u"* Required columns"_s);
}

void TestFrmGrid::movingColumnsAndRequiredOnes()
{
    // Collects the message that the refused "<" raises, so that no real box waits for an answer
    // and its text and style can be checked.
    ScriptedMsgBox box;
    auto grid = patientGrid();
    frmGrid chooser;
    chooser.setGrid(grid.get());
    chooser.show();

    // "<<" leaves every required column shown.
    QTest::mouseClick(chooser.cCommand(5), Qt::LeftButton);
    // Of the four shown columns, Name and Balance move over and line up behind Phone, which was
    // already available.
    QCOMPARE(names(chooser.cShowColumns()), (QStringList { u"*Chart"_s, u"*Status"_s }));
    QCOMPARE(
        names(chooser.cAvailableColumns()), (QStringList { u"Phone"_s, u"Name"_s, u"Balance"_s }));
    QVERIFY(chooser.cCommand(0)->isEnabled());

    // "<" on a required column refuses with a beep and a message.
    chooser.cShowColumns()->setCurrentRow(1);
    // Row 1 is *Status now that just *Chart and *Status are left in the list.
    QTest::mouseClick(chooser.cCommand(4), Qt::LeftButton);
    QCOMPARE(box.prompts(), QStringList { u"Sorry... *Status is a required column."_s });
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::Information);
    QCOMPARE(m_beeps, 1);
    QCOMPARE(chooser.cShowColumns()->count(), 2);

    // ">" and a double click show columns at the end of the list.
    chooser.cAvailableColumns()->setCurrentRow(2);
    // Row 2 of Phone, Name, Balance is Balance. Once it has moved, Phone is still item 0, which
    // the double click below uses.
    QTest::mouseClick(chooser.cCommand(2), Qt::LeftButton);
    QCOMPARE(names(chooser.cShowColumns()).last(), u"Balance"_s);
    QListWidgetItem *phone = chooser.cAvailableColumns()->item(0);
    const QRect rect = chooser.cAvailableColumns()->visualItemRect(phone);
    // A real double click starts with a single one, so that is sent first. Both go to the
    // viewport, because the view gets its mouse events there and visualItemRect() is in viewport
    // coordinates.
    QTest::mouseClick(chooser.cAvailableColumns()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(chooser.cAvailableColumns()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(names(chooser.cShowColumns()).last(), u"Phone"_s);

    // ">>" shows everything; the lists and buttons follow.
    QTest::mouseClick(chooser.cCommand(3), Qt::LeftButton);
    // Name was the last one available, so ">>" empties the list; with nothing left to add, the
    // list, ">" and ">>" are disabled while "<" still works.
    QCOMPARE(chooser.cAvailableColumns()->count(), 0);
    QVERIFY(!chooser.cAvailableColumns()->isEnabled());
    QVERIFY(!chooser.cCommand(2)->isEnabled());
    QVERIFY(!chooser.cCommand(3)->isEnabled());
    QVERIFY(chooser.cCommand(4)->isEnabled());
    // Ends the chooser with OK, which does not ask the question that Cancel would ask after a
    // change.
    chooser.cCommand(0)->click();
}

void TestFrmGrid::okShowsAndHides()
{
    auto grid = patientGrid();
    frmGrid chooser;
    chooser.setGrid(grid.get());
    chooser.show();
    chooser.cShowColumns()->setCurrentRow(1); // Name
    QTest::mouseClick(chooser.cCommand(4), Qt::LeftButton);
    // Name was added behind Phone, so row 0 is still Phone.
    chooser.cAvailableColumns()->setCurrentRow(0); // Phone
    QTest::mouseClick(chooser.cCommand(2), Qt::LeftButton);
    QVERIFY(!grid->isColumnHidden(1)); // nothing changes before OK
    QTest::mouseClick(chooser.cCommand(0), Qt::LeftButton);
    // Name is grid column 1 and was taken out; Phone is column 2 and was brought in.
    QVERIFY(grid->isColumnHidden(1));
    QVERIFY(!grid->isColumnHidden(2));
    QVERIFY(grid->isColumnHidden(3)); // "~Key" untouched
    QVERIFY(!chooser.isVisible());
    // Nothing is stored until the grid's layout is saved.
    QVERIFY(Settings::allSettings(Settings::SgoIni, u"Patients Register"_s).isEmpty());
}

void TestFrmGrid::cancelAfterAChangeAsks_data()
{
    // The answer is stored as a plain int, the type that ScriptedMsgBox::answer() is given in the
    // test; applied says whether Balance ends up hidden.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("applied");
    QTest::newRow("yes applies") << int(MsgBoxAnswer::Yes) << true;
    QTest::newRow("no drops") << int(MsgBoxAnswer::No) << false;
}

void TestFrmGrid::cancelAfterAChangeAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, applied);
    ScriptedMsgBox box;
    // Set in advance, because the question comes up and is answered inside the click on Cancel.
    box.answer(answer);
    auto grid = patientGrid();
    frmGrid chooser;
    chooser.setGrid(grid.get());
    chooser.show();
    // List rows are not grid columns: with Phone and ~Key left out, Balance is row 3 here but
    // column 5 in the grid.
    chooser.cShowColumns()->setCurrentRow(3); // Balance
    QTest::mouseClick(chooser.cCommand(4), Qt::LeftButton);
    QTest::mouseClick(chooser.cCommand(1), Qt::LeftButton);
    QCOMPARE(box.prompts(), QStringList { u"Would you like to save your changes?"_s });
    QCOMPARE(grid->isColumnHidden(5), applied);
    QVERIFY(!chooser.isVisible());

    // Without a change, Cancel asks nothing.
    box.clear();
    frmGrid unchanged;
    unchanged.setGrid(grid.get());
    unchanged.show();
    QTest::mouseClick(unchanged.cCommand(1), Qt::LeftButton);
    QVERIFY(box.shown().isEmpty());
}

void TestFrmGrid::aQuestionClosedUnansweredKeepsTheChoices_data()
{
    QTest::addColumn<UnansweredMsgBox::Dismissal>("dismissal");
    QTest::addColumn<QString>("leaving"); // how the chooser is left
    using Dismissal = UnansweredMsgBox::Dismissal;
    // Three ways to leave the chooser, each with two ways to dismiss the question, make six rows.
    // newRow() copies its tag, so the temporary behind qPrintable() needs to last for that
    // statement and no longer.
    for (const QString &leaving : { u"Cancel"_s, u"Esc"_s, u"close box"_s }) {
        QTest::newRow(qPrintable(leaving + u", the question's Esc"_s))
            << Dismissal::EscapeKey << leaving;
        QTest::newRow(qPrintable(leaving + u", the question's close box"_s))
            << Dismissal::CloseBox << leaving;
    }
}

void TestFrmGrid::aQuestionClosedUnansweredKeepsTheChoices()
{
    QFETCH(UnansweredMsgBox::Dismissal, dismissal);
    QFETCH(QString, leaving);
    ScriptedMsgBox session;
    auto grid = patientGrid();
    frmGrid chooser;
    chooser.setGrid(grid.get());
    chooser.show();
    chooser.cShowColumns()->setCurrentRow(3); // Balance
    QTest::mouseClick(chooser.cCommand(4), Qt::LeftButton);
    {
        // Lives for this block alone: it dismisses the question without an answer, and is gone
        // before OK is pressed below.
        UnansweredMsgBox real(dismissal);
        if (leaving == u"Cancel"_s)
            QTest::mouseClick(chooser.cCommand(1), Qt::LeftButton);
        else if (leaving == u"Esc"_s)
            QTest::keyClick(&chooser, Qt::Key_Escape);
        else
            chooser.close();
        // Shows that the question really came up, and once. Without this, a chooser that ignored
        // the attempt to leave would pass the checks that follow.
        QCOMPARE(real.prompts(), QStringList { u"Would you like to save your changes?"_s });
    }
    // Still open with the choice, which OK then applies.
    QVERIFY(chooser.isVisible());
    QVERIFY(!grid->isColumnHidden(5));
    QVERIFY(chooser.cCommand(0)->isEnabled());
    QTest::mouseClick(chooser.cCommand(0), Qt::LeftButton);
    QVERIFY(grid->isColumnHidden(5));
    QVERIFY(!chooser.isVisible());
}

void TestFrmGrid::customizeShowsTheChooserModally()
{
    auto grid = patientGrid();
    grid->show();
    clsGrid layout;
    layout.Add(u"Patients"_s, grid.get());
    QString caption;
    // Set at the very end of the lambda, so it stays false if no chooser was found and the early
    // return was taken.
    bool closed = false;
    // Queued before Customize(), which does not return while the chooser is open. The chooser is
    // created inside that call, so the lambda has to find it as the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto *chooser = qobject_cast<frmGrid *>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        caption = chooser->windowTitle();
        // Phone is the one available column, so row 0 picks it and ">" shows it; OK then applies
        // that to the grid and lets Customize() return.
        chooser->cAvailableColumns()->setCurrentRow(0);
        chooser->cCommand(2)->click();
        chooser->cCommand(0)->click();
        closed = true;
    });
    layout.Customize();
    QVERIFY(closed);
    // The name "Patients" given to Add() comes back as the start of the window title.
    QCOMPARE(caption, u"Patients Register Properties"_s);
    QVERIFY(!grid->isColumnHidden(2)); // Phone shown
}

QTEST_MAIN(TestFrmGrid)
#include "tst_frmgrid.moc"
