// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsgrid.h"
#include "core/coresession.h"
#include "core/modsgocommonfunctions.h"
#include "platform/settings/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/unboundgrid.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Tests that write or read Settings directly use this section, so it has to match the key clsGrid
// makes from the name "Patients"; noSavedLayoutKeepsTheDesign() holds the two together through
// GridKey().
const QString Section = u"Patients Register"_s;

// The front desk's patient list as a grid of columns by Name.
std::unique_ptr<UnboundGrid> patientGrid()
{
    auto grid = std::make_unique<UnboundGrid>();
    const QList<std::pair<QString, int>> columns = { { u"*Chart"_s, 60 }, { u"Name"_s, 150 },
        { u"Phone"_s, 90 }, { u"~Key"_s, 30 }, { u"Balance"_s, 70 } };
    for (const auto &[name, width] : columns) {
        UnboundGridColumn column;
        column.name = name;
        column.caption = name;
        column.width = width;
        // The tilde marks a working column: ~Key, index 3, starts hidden, so the design shows four
        // of its five columns.
        column.visible = !name.startsWith(QLatin1Char('~'));
        grid->addColumn(column);
    }
    // A known height to fall back on: tests that drop or spoil a saved row height expect 22 again.
    grid->verticalHeader()->setDefaultSectionSize(22);
    // Hidden on purpose, so that a test can tell that Add() is what shows the grid.
    grid->setVisible(false);
    return grid;
}

// Walks the display positions from left to right, maps each to its column index and leaves hidden
// columns out. With Balance moved first and Phone and ~Key hidden it gives Balance, *Chart, Name.
QStringList shownInOrder(const ColumnLayoutGrid &grid)
{
    QStringList names;
    for (int position = 0; position < grid.layoutColumnCount(); ++position) {
        const int column = grid.layoutColumnAt(position);
        if (grid.isLayoutColumnVisible(column))
            names.append(grid.layoutColumnName(column));
    }
    return names;
}

} // namespace

// Each test builds a grid, hands it to a clsGrid with Add(), which applies what Settings holds for
// that name, and then compares the grid or the stored section. A second grid with a second clsGrid
// stands for the window opened again.
class TestClsGrid : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and once more for each
    // data row, so no layout passes from one row to the next.
    void init();
    void cleanup();
    void noSavedLayoutKeepsTheDesign();
    void savedLayoutSurvivesARestart();
    void staleColumnDropsTheLayout_data();
    void staleColumnDropsTheLayout();
    void badWidthStillPlacesTheColumn();
    void requiredColumnsAreNeverHidden();
    void deleteSettingsAsksFirst();
    void colMoveNotAllowed();
    void worksOnAFlexGrid();
    void windowClosedWhileTheChooserRuns();

private:
    // Owns the folder Settings works in during a test; QTemporaryDir deletes it from disk when it
    // is destroyed.
    std::unique_ptr<QTemporaryDir> m_settings;
    int m_beeps = 0;
    // The beeps counted and the save chime end with it.
    std::unique_ptr<CoreSession> m_core;
};

void TestClsGrid::init()
{
    // A new, empty folder means no saved layout. Settings has to be pointed at it before a test's
    // first Add().
    m_settings = std::make_unique<QTemporaryDir>();
    Settings::setFolder(m_settings->path());
    m_beeps = 0;
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    // Set after the session is replaced, since the counting is tied to the session (see m_core).
    setBeepHandler([this] { ++m_beeps; });
}

void TestClsGrid::cleanup()
{
    // Only the session and the folder setting end here; the temporary folder itself lasts until
    // the next init() replaces it or the test object goes.
    m_core.reset();
    Settings::setFolder(QString());
}

void TestClsGrid::noSavedLayoutKeepsTheDesign()
{
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(u"Patients"_s, grid.get());
    QCOMPARE(layout.GridKey(), Section);
    QVERIFY(!grid->isHidden());
    QCOMPARE(
        shownInOrder(*grid), (QStringList { u"*Chart"_s, u"Name"_s, u"Phone"_s, u"Balance"_s }));
    QCOMPARE(grid->columnWidth(1), 150);
}

void TestClsGrid::savedLayoutSurvivesARestart()
{
    int chimes = 0;
    // Stands in for the save chime, so that the number of saves announced can be counted.
    coreSession().controlServices.gridLayoutSaved = [&] { ++chimes; };
    {
        // The inner block ends the first window: layout, declared last, is destroyed before the
        // grid it works on.
        auto grid = patientGrid();
        clsGrid layout;
        layout.Add(u"Patients"_s, grid.get());
        // The user hides Phone, moves Balance first, widens Name, raises the rows.
        grid->setColumnHidden(2, true);
        // moveSection() takes display positions, not column indexes, hence visualIndex(4). The
        // display order becomes 4, 0, 1, 2, 3.
        grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(4), 0);
        grid->setColumnWidth(1, 181);
        grid->verticalHeader()->setDefaultSectionSize(27);
        layout.SaveSettings();
    }
    // Checked after the block, so it also shows that destroying the clsGrid does not save a second
    // time.
    QCOMPARE(chimes, 1);
    // Written in display order, the row height last.
    const Settings::Entries saved = Settings::allSettings(Settings::SgoIni, Section);
    // Hidden columns have no entry, so Phone and ~Key are missing: the order of entries carries
    // the column order, and absence carries the hiding.
    const Settings::Entries expected = { { u"Balance"_s, u"70"_s }, { u"*Chart"_s, u"60"_s },
        { u"Name"_s, u"181"_s }, { u"**RowHeight"_s, u"27"_s } };
    QCOMPARE(saved, expected);

    // The window opens again.
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(u"Patients"_s, grid.get());
    // Phone was visible in the new grid's design; it is hidden now because the saved section does
    // not name it.
    QCOMPARE(shownInOrder(*grid), (QStringList { u"Balance"_s, u"*Chart"_s, u"Name"_s }));
    QCOMPARE(grid->columnWidth(1), 181);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 27);
    QVERIFY(grid->isColumnHidden(2));
    QVERIFY(grid->isColumnHidden(3)); // the working column stays hidden
    QVERIFY(!grid->isHidden());
}

// The unknown column is tried at each place in the saved order, because one found late must also
// leave nothing of the entries before it applied.
void TestClsGrid::staleColumnDropsTheLayout_data()
{
    QTest::addColumn<int>("where");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("last") << 2;
}

void TestClsGrid::staleColumnDropsTheLayout()
{
    QFETCH(int, where);
    QStringList names = { u"Name"_s, u"*Chart"_s };
    // Fax is no column of the grid. With where = 1 the saved order is Name, Fax, *Chart.
    names.insert(where, u"Fax"_s);
    for (const QString &name : std::as_const(names))
        Settings::saveSetting(Settings::SgoIni, Section, name, u"50"_s);
    Settings::saveSetting(Settings::SgoIni, Section, u"**RowHeight"_s, u"30"_s);

    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(u"Patients"_s, grid.get());

    // One unknown name discards the whole section, the row height included, and the grid keeps its
    // design: width 150 and not 50, row height 22 and not 30.
    QVERIFY(Settings::allSettings(Settings::SgoIni, Section).isEmpty());
    QCOMPARE(shownInOrder(*grid).size(), 4);
    QCOMPARE(grid->columnWidth(1), 150);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 22);
    QVERIFY(!grid->isHidden());
}

// An entry's place and its value count separately. "abc" is no width, so Phone keeps its 90, yet
// it still comes first because its entry does; Name and Balance have no entry and are hidden.
void TestClsGrid::badWidthStillPlacesTheColumn()
{
    Settings::saveSetting(Settings::SgoIni, Section, u"Phone"_s, u"abc"_s);
    Settings::saveSetting(Settings::SgoIni, Section, u"*Chart"_s, u"44"_s);
    Settings::saveSetting(Settings::SgoIni, Section, u"**RowHeight"_s, u"x"_s);
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(u"Patients"_s, grid.get());
    QCOMPARE(shownInOrder(*grid), (QStringList { u"Phone"_s, u"*Chart"_s }));
    QCOMPARE(grid->columnWidth(2), 90);
    QCOMPARE(grid->columnWidth(0), 44);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 22);
}

void TestClsGrid::requiredColumnsAreNeverHidden()
{
    // A layout saved before the required column *Chart existed in the grid
    // at a later place: the column still shows.
    Settings::saveSetting(Settings::SgoIni, Section, u"Name"_s, u"100"_s);
    Settings::saveSetting(Settings::SgoIni, Section, u"**RowHeight"_s, u"22"_s);
    auto grid = patientGrid();
    // Puts *Chart at the far end before the layout is applied. It has no entry, as Phone and
    // Balance have none, but the star makes it required, so it alone stays visible, after Name.
    grid->horizontalHeader()->moveSection(0, 4); // *Chart last
    clsGrid layout;
    layout.Add(u"Patients"_s, grid.get());
    QCOMPARE(shownInOrder(*grid), (QStringList { u"Name"_s, u"*Chart"_s }));
}

void TestClsGrid::deleteSettingsAsksFirst()
{
    ScriptedMsgBox box;
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(u"Patients"_s, grid.get());
    // Gives the section something to delete, so that the "No" below can be seen to keep it.
    layout.SaveSettings();
    // Changed after the save, so grid and saved layout differ; the check after "Yes" would notice
    // a reset of the grid on the screen.
    grid->setColumnHidden(1, true);

    box.answer(MsgBoxAnswer::No);
    layout.DeleteSettings();
    QCOMPARE(box.shown().size(), 1);
    QCOMPARE(box.shown().at(0).prompt,
        u"Are you sure you want to reset Patients Register to it's default settings?"
        "\r\n\r\n(The default settings will not be used until the next time it is "
        "displayed.)"_s);
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    // The question comes with one beep.
    QCOMPARE(m_beeps, 1);
    QVERIFY(!Settings::allSettings(Settings::SgoIni, Section).isEmpty());

    box.answer(MsgBoxAnswer::Yes);
    layout.DeleteSettings();
    QVERIFY(Settings::allSettings(Settings::SgoIni, Section).isEmpty());
    QVERIFY(grid->isColumnHidden(1)); // the grid on the screen stays as it is

    // With false nothing is asked: the count of boxes stays at the two from before.
    layout.DeleteSettings(false);
    QCOMPARE(box.shown().size(), 2);
}

void TestClsGrid::colMoveNotAllowed()
{
    ScriptedMsgBox box;
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(u"Diagnosis Set"_s, grid.get());
    // The index is turned into the column's name for the message, which does not mention the name
    // the grid was added under.
    layout.ColMoveNotAllowed(0);
    QCOMPARE(box.prompts(), QStringList { u"Sorry... you may not move the *Chart column."_s });
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::Information);
    QCOMPARE(m_beeps, 1);
}

void TestClsGrid::worksOnAFlexGrid()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(2);
    // A FlexGrid has no column objects here; the texts in row 0 serve as the column names the
    // layout is saved by.
    grid.setTextMatrix(0, 0, u"*Code"_s);
    grid.setTextMatrix(0, 1, u"Description"_s);
    grid.setTextMatrix(0, 2, u"Modifier"_s);
    grid.setColWidth(1, 200);
    clsGrid layout;
    layout.Add(u"Diagnosis Set"_s, &grid);
    grid.setColHidden(2, true);
    grid.setColWidth(1, 222);
    layout.SaveSettings();

    // A second grid with the same header texts. It is never given a width or a hidden column
    // itself, so both can only come from the saved layout.
    FlexGrid again;
    again.setCols(3);
    again.setRows(2);
    again.setTextMatrix(0, 0, u"*Code"_s);
    again.setTextMatrix(0, 1, u"Description"_s);
    again.setTextMatrix(0, 2, u"Modifier"_s);
    clsGrid reopened;
    reopened.Add(u"Diagnosis Set"_s, &again);
    QVERIFY(again.colHidden(2));
    QCOMPARE(again.colWidth(1), 222);
}

// The grid's window goes while its column chooser is open (closed from
// elsewhere): the chooser goes with it, once, and Customize returns.
void TestClsGrid::windowClosedWhileTheChooserRuns()
{
    QPointer<QWidget> window = new QWidget;
    // The window becomes the owner through setParent(), so the unique_ptr must let go or the grid
    // would be deleted twice.
    auto *grid = patientGrid().release();
    grid->setParent(window);
    clsGrid layout;
    layout.Add(u"Patients"_s, grid);
    window->show();
    QString shown;
    // Customize() does not return while the chooser is open, so the closing is queued beforehand
    // and runs inside the chooser's event loop.
    QTimer::singleShot(0, window, [&] {
        // The name is read before the delete, because the chooser goes with the window. An empty
        // name afterwards would mean that no chooser was open.
        if (QWidget *chooser = QApplication::activeModalWidget())
            shown = chooser->objectName();
        delete window.data();
    });
    layout.Customize(window);
    QCOMPARE(shown, u"frmGrid"_s);
    QVERIFY2(!window, "the window was closed");
    // The grid was deleted as the window's child, and clsGrid must report null instead of keeping
    // the old pointer.
    QCOMPARE(layout.Grid(), nullptr);
}

QTEST_MAIN(TestClsGrid)
#include "tst_clsgrid.moc"
