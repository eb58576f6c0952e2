// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsgrid.h"
#include "core/coresession.h"
#include "core/modsgocommonfunctions.h"
#include "platform/settings/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/unboundgrid.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Section = QStringLiteral("Patients Register");

// The front desk's patient list as a grid of columns by Name.
std::unique_ptr<UnboundGrid> patientGrid()
{
    auto grid = std::make_unique<UnboundGrid>();
    const QList<std::pair<QString, int>> columns = { { QStringLiteral("*Chart"), 60 },
        { QStringLiteral("Name"), 150 }, { QStringLiteral("Phone"), 90 },
        { QStringLiteral("~Key"), 30 }, { QStringLiteral("Balance"), 70 } };
    for (const auto &[name, width] : columns) {
        UnboundGridColumn column;
        column.name = name;
        column.caption = name;
        column.width = width;
        column.visible = !name.startsWith(QLatin1Char('~'));
        grid->addColumn(column);
    }
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setVisible(false);
    return grid;
}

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

class TestClsGrid : public QObject
{
    Q_OBJECT

private slots:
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

private:
    std::unique_ptr<QTemporaryDir> m_settings;
    int m_beeps = 0;
    // The beeps counted and the save chime end with it.
    std::unique_ptr<CoreSession> m_core;
};

void TestClsGrid::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    Settings::setFolder(m_settings->path());
    m_beeps = 0;
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
}

void TestClsGrid::cleanup()
{
    m_core.reset();
    Settings::setFolder(QString());
}

void TestClsGrid::noSavedLayoutKeepsTheDesign()
{
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(QStringLiteral("Patients"), grid.get());
    QCOMPARE(layout.GridKey(), Section);
    QVERIFY(!grid->isHidden());
    QCOMPARE(shownInOrder(*grid),
        (QStringList { QStringLiteral("*Chart"), QStringLiteral("Name"), QStringLiteral("Phone"),
            QStringLiteral("Balance") }));
    QCOMPARE(grid->columnWidth(1), 150);
}

void TestClsGrid::savedLayoutSurvivesARestart()
{
    int chimes = 0;
    coreSession().controlServices.gridLayoutSaved = [&] { ++chimes; };
    {
        auto grid = patientGrid();
        clsGrid layout;
        layout.Add(QStringLiteral("Patients"), grid.get());
        // The user hides Phone, moves Balance first, widens Name, raises the rows.
        grid->setColumnHidden(2, true);
        grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(4), 0);
        grid->setColumnWidth(1, 181);
        grid->verticalHeader()->setDefaultSectionSize(27);
        layout.SaveSettings();
    }
    QCOMPARE(chimes, 1);
    // Written in display order, the row height last.
    const Settings::Entries saved = Settings::allSettings(Settings::SgoIni, Section);
    const Settings::Entries expected = { { QStringLiteral("Balance"), QStringLiteral("70") },
        { QStringLiteral("*Chart"), QStringLiteral("60") },
        { QStringLiteral("Name"), QStringLiteral("181") },
        { QStringLiteral("**RowHeight"), QStringLiteral("27") } };
    QCOMPARE(saved, expected);

    // The window opens again.
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(QStringLiteral("Patients"), grid.get());
    QCOMPARE(shownInOrder(*grid),
        (QStringList {
            QStringLiteral("Balance"), QStringLiteral("*Chart"), QStringLiteral("Name") }));
    QCOMPARE(grid->columnWidth(1), 181);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 27);
    QVERIFY(grid->isColumnHidden(2));
    QVERIFY(grid->isColumnHidden(3)); // the working column stays hidden
    QVERIFY(!grid->isHidden());
}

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
    QStringList names = { QStringLiteral("Name"), QStringLiteral("*Chart") };
    names.insert(where, QStringLiteral("Fax"));
    for (const QString &name : std::as_const(names))
        Settings::saveSetting(Settings::SgoIni, Section, name, QStringLiteral("50"));
    Settings::saveSetting(
        Settings::SgoIni, Section, QStringLiteral("**RowHeight"), QStringLiteral("30"));

    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(QStringLiteral("Patients"), grid.get());

    QVERIFY(Settings::allSettings(Settings::SgoIni, Section).isEmpty());
    QCOMPARE(shownInOrder(*grid).size(), 4);
    QCOMPARE(grid->columnWidth(1), 150);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 22);
    QVERIFY(!grid->isHidden());
}

void TestClsGrid::badWidthStillPlacesTheColumn()
{
    Settings::saveSetting(
        Settings::SgoIni, Section, QStringLiteral("Phone"), QStringLiteral("abc"));
    Settings::saveSetting(
        Settings::SgoIni, Section, QStringLiteral("*Chart"), QStringLiteral("44"));
    Settings::saveSetting(
        Settings::SgoIni, Section, QStringLiteral("**RowHeight"), QStringLiteral("x"));
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(QStringLiteral("Patients"), grid.get());
    QCOMPARE(
        shownInOrder(*grid), (QStringList { QStringLiteral("Phone"), QStringLiteral("*Chart") }));
    QCOMPARE(grid->columnWidth(2), 90);
    QCOMPARE(grid->columnWidth(0), 44);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 22);
}

void TestClsGrid::requiredColumnsAreNeverHidden()
{
    // A layout saved before the required column *Chart existed in the grid
    // at a later place: the column still shows.
    Settings::saveSetting(Settings::SgoIni, Section, QStringLiteral("Name"), QStringLiteral("100"));
    Settings::saveSetting(
        Settings::SgoIni, Section, QStringLiteral("**RowHeight"), QStringLiteral("22"));
    auto grid = patientGrid();
    grid->horizontalHeader()->moveSection(0, 4); // *Chart last
    clsGrid layout;
    layout.Add(QStringLiteral("Patients"), grid.get());
    QCOMPARE(
        shownInOrder(*grid), (QStringList { QStringLiteral("Name"), QStringLiteral("*Chart") }));
}

void TestClsGrid::deleteSettingsAsksFirst()
{
    ScriptedMsgBox box;
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(QStringLiteral("Patients"), grid.get());
    layout.SaveSettings();
    grid->setColumnHidden(1, true);

    box.answer(MsgBoxAnswer::No);
    layout.DeleteSettings();
    QCOMPARE(box.shown().size(), 1);
    QCOMPARE(box.shown().at(0).prompt,
        QStringLiteral("Are you sure you want to reset Patients Register to it's default settings?"
                       "\r\n\r\n(The default settings will not be used until the next time it is "
                       "displayed.)"));
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    QCOMPARE(m_beeps, 1);
    QVERIFY(!Settings::allSettings(Settings::SgoIni, Section).isEmpty());

    box.answer(MsgBoxAnswer::Yes);
    layout.DeleteSettings();
    QVERIFY(Settings::allSettings(Settings::SgoIni, Section).isEmpty());
    QVERIFY(grid->isColumnHidden(1)); // the grid on the screen stays as it is

    layout.DeleteSettings(false);
    QCOMPARE(box.shown().size(), 2);
}

void TestClsGrid::colMoveNotAllowed()
{
    ScriptedMsgBox box;
    auto grid = patientGrid();
    clsGrid layout;
    layout.Add(QStringLiteral("Diagnosis Set"), grid.get());
    layout.ColMoveNotAllowed(0);
    QCOMPARE(box.prompts(),
        QStringList { QStringLiteral("Sorry... you may not move the *Chart column.") });
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::Information);
    QCOMPARE(m_beeps, 1);
}

void TestClsGrid::worksOnAFlexGrid()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(2);
    grid.setTextMatrix(0, 0, QStringLiteral("*Code"));
    grid.setTextMatrix(0, 1, QStringLiteral("Description"));
    grid.setTextMatrix(0, 2, QStringLiteral("Modifier"));
    grid.setColWidth(1, 200);
    clsGrid layout;
    layout.Add(QStringLiteral("Diagnosis Set"), &grid);
    grid.setColHidden(2, true);
    grid.setColWidth(1, 222);
    layout.SaveSettings();

    FlexGrid again;
    again.setCols(3);
    again.setRows(2);
    again.setTextMatrix(0, 0, QStringLiteral("*Code"));
    again.setTextMatrix(0, 1, QStringLiteral("Description"));
    again.setTextMatrix(0, 2, QStringLiteral("Modifier"));
    clsGrid reopened;
    reopened.Add(QStringLiteral("Diagnosis Set"), &again);
    QVERIFY(again.colHidden(2));
    QCOMPARE(again.colWidth(1), 222);
}

QTEST_MAIN(TestClsGrid)
#include "tst_clsgrid.moc"
