// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clscheckboxgrid.h"
#include "controls/frmchecklist.h"
#include "core/coresession.h"
#include "core/modsgocommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "support/barecoresession.h"
#include "support/checklistfixture.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatabase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using CheckListFixture::addRow;
using CheckListFixture::createCatalogue;
using CheckListFixture::openList;

namespace {

const QDateTime Now(QDate(2026, 5, 2), QTime(14, 15, 0));
const QString Factors = QStringLiteral("PROG_FACTOR");

struct Stored
{
    QString type;
    QString description;
    QString owner;
    QDateTime stamp;
};

QList<Stored> stored(const TestDatabase &server, const QString &type)
{
    auto db = server.open();
    Db::Recordset rs = db->openRecordset(
        QStringLiteral(
            "SELECT * FROM \"tblSGVCheckList\" WHERE \"Type\" = ? ORDER BY \"RecordID\""),
        Db::RecordsetType::Snapshot, { type });
    QList<Stored> rows;
    if (rs.recordCount() == 0)
        return rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rows.append({ rs.value(QStringLiteral("Type")).toString(),
            rs.value(QStringLiteral("Description")).toString(),
            rs.value(QStringLiteral("Owner")).toString(),
            rs.value(QStringLiteral("ReplicationModified")).toDateTime() });
    }
    return rows;
}

QStringList descriptions(const QList<Stored> &rows)
{
    QStringList texts;
    for (const Stored &row : rows)
        texts.append(row.description);
    return texts;
}

QStringList shownTexts(const UnboundGrid &grid)
{
    QStringList texts;
    const UnboundGridModel *model = grid.gridModel();
    for (int r = 0; r < model->loadedRowCount(); ++r)
        texts.append(
            model->text(r, 1) + (model->value(r, 0).toBool() ? QStringLiteral(" [x]") : QString()));
    return texts;
}

} // namespace

class TestClsCheckBoxGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void restoringAndBuildingTheText_data();
    void restoringAndBuildingTheText();
    void storedItemsMissingFromTheCatalogueAreKept();
    void emptyCatalogueKeepsTheStoredText();
    void readsInEitherDirection();
    void clickingAndTypingAddsToTheCatalogue();
    void retypingAKeptItemPutsItBack();
    void duplicatesAndBlankNames();
    void tickAndRenameInOneEdit();
    void onlyTickedMode();
    void deletingKeepsTicksWithTheirRows();
    void popupMenuShowsSelected();
    void checkListDialogCommitsOnYes();
    void sharedRowsNeedTheRight_data();
    void sharedRowsNeedTheRight();

private:
    // The silenced beep and what a test registers end with it.
    std::unique_ptr<CoreSession> m_core;
    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Db::Database> m_db;
    std::unique_ptr<Db::Recordset> m_rs;
    std::unique_ptr<QWidget> m_window;
    UnboundGrid *m_grid = nullptr;
    std::unique_ptr<clsCheckBoxGrid> m_list;
    bool m_allowCustomize = true; // the user's customisation right
    void bind(const QString &type = Factors);
};

void TestClsCheckBoxGrid::init()
{
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    m_allowCustomize = true;
    m_core->controlServices.allowsCustomize = [this] { return m_allowCustomize; };
    setBeepHandler([] {});
    m_server = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_server);
    m_db = m_server->open();
    createCatalogue(*m_db);
    for (const QString &item :
        { QStringLiteral("Smoking"), QStringLiteral("Obesity"), QStringLiteral("Diabetes") })
        addRow(*m_db, Factors, item);
    addRow(*m_db, QStringLiteral("PROG_TYPE"), QStringLiteral("Gout"));
}

void TestClsCheckBoxGrid::cleanup()
{
    m_list.reset();
    m_window.reset();
    m_rs.reset();
    m_db.reset();
    m_server.reset();
    m_core.reset();
}

void TestClsCheckBoxGrid::bind(const QString &type)
{
    m_window = std::make_unique<QWidget>();
    m_grid = new UnboundGrid(m_window.get());
    m_grid->setObjectName(QStringLiteral("cCheckList"));
    m_grid->resize(300, 300);
    m_list = std::make_unique<clsCheckBoxGrid>();
    m_list->setGrid(m_grid);
    m_list->setSType(type);
    m_rs = openList(*m_db, type);
    m_list->setRsData(m_rs.get());
    m_window->resize(320, 320);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
}

void TestClsCheckBoxGrid::restoringAndBuildingTheText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("data");
    QTest::newRow("catalogue order")
        << QStringLiteral("Obesity~Smoking~") << QStringLiteral("Smoking~Obesity~");
    QTest::newRow("empty piece skipped")
        << QStringLiteral("Smoking~~Diabetes~") << QStringLiteral("Smoking~Diabetes~");
    QTest::newRow("last piece without ~")
        << QStringLiteral("Smoking~Obesity") << QStringLiteral("Smoking~");
    QTest::newRow("letter case") << QStringLiteral("sMOKING~") << QStringLiteral("Smoking~");
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("unknown kept after")
        << QStringLiteral("Gout~Diabetes~") << QStringLiteral("Diabetes~Gout~");
    QTest::newRow("unknown once") << QStringLiteral("Gout~gout~") << QStringLiteral("Gout~");
    QTest::newRow("entities") << QStringLiteral("Salt &#126; pepper~Fish &amp;amp; chips~")
                              << QStringLiteral("Salt &#126; pepper~Fish &amp;amp; chips~");
    QTest::newRow("an ampersand written as an entity before reads as typed")
        << QStringLiteral("Fish &amp; chips~") << QStringLiteral("Fish & chips~");
    QTest::newRow("plain ampersand stays as typed")
        << QStringLiteral("A & B~") << QStringLiteral("A & B~");
}

void TestClsCheckBoxGrid::restoringAndBuildingTheText()
{
    QFETCH(QString, stored);
    QFETCH(QString, data);
    bind();
    m_list->setData(stored);
    QCOMPARE(m_list->Data(), data);
    // Nothing is written by restoring.
    QCOMPARE(::stored(*m_server, Factors).size(), 3);
}

void TestClsCheckBoxGrid::storedItemsMissingFromTheCatalogueAreKept()
{
    bind();
    QAbstractItemModelTester tester(m_grid->model());
    m_list->setData(QStringLiteral("Gout~Obesity~"));
    QCOMPARE(shownTexts(*m_grid),
        (QStringList { QStringLiteral("Smoking"), QStringLiteral("Obesity [x]"),
            QStringLiteral("Diabetes"), QStringLiteral("Gout [x]") }));
    QCOMPARE(m_grid->gridModel()->bookmark(3).toInt(), -1);
    QCOMPARE(::stored(*m_server, Factors).size(), 3); // not put back into the catalogue

    // The user clears its tick: it leaves the text.
    m_grid->setCurrentIndex(m_grid->model()->index(3, 0));
    QVERIFY(m_grid->setCellValue(0, false));
    QVERIFY(m_grid->updateRow());
    QCOMPARE(m_list->Data(), QStringLiteral("Obesity~"));
}

void TestClsCheckBoxGrid::emptyCatalogueKeepsTheStoredText()
{
    bind(QStringLiteral("PROG_EMPTY"));
    QCOMPARE(m_list->Data(), QString());
    m_list->setData(QStringLiteral("Gout~Back pain~"));
    QCOMPARE(m_list->Data(), QStringLiteral("Gout~Back pain~"));
    QCOMPARE(m_grid->gridModel()->loadedRowCount(), 2);
    QVERIFY(::stored(*m_server, QStringLiteral("PROG_EMPTY")).isEmpty());
}

void TestClsCheckBoxGrid::readsInEitherDirection()
{
    bind();
    m_list->setData(QStringLiteral("Smoking~Diabetes~Gout~"));
    UnboundRowBuffer buffer(10, 2);
    m_list->UnboundReadData(buffer, QVariant(), true);
    QCOMPARE(buffer.rowCount(), 4);
    QCOMPARE(buffer.value(0, 1).toString(), QStringLiteral("Gout"));
    QCOMPARE(buffer.bookmark(0).toInt(), -1);
    QCOMPARE(buffer.value(3, 1).toString(), QStringLiteral("Smoking"));
    QCOMPARE(buffer.bookmark(3).toInt(), 0);

    UnboundRowBuffer after(2, 2);
    m_list->UnboundReadData(after, 0, false);
    QCOMPARE(after.rowCount(), 2);
    QCOMPARE(after.value(0, 1).toString(), QStringLiteral("Obesity"));
    QCOMPARE(after.value(1, 1).toString(), QStringLiteral("Diabetes"));
    QCOMPARE(after.value(1, 0), QVariant(true));

    // Only ticked rows in the only-ticked mode, read backwards from Diabetes.
    m_list->setShowSelected(true);
    UnboundRowBuffer before(5, 2);
    m_list->UnboundReadData(before, 2, true);
    QCOMPARE(before.rowCount(), 1);
    QCOMPARE(before.bookmark(0).toInt(), 0);
}

void TestClsCheckBoxGrid::clickingAndTypingAddsToTheCatalogue()
{
    Clock::Override clock(Now);
    ScriptedMsgBox box;
    bind();
    QAbstractItemModelTester tester(m_grid->model());
    QSignalSpy change(m_grid, &UnboundGrid::Change);

    // A click on Obesity's tick.
    const QRect cell = m_grid->visualRect(m_grid->model()->index(1, 0));
    const int margin
        = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
    const int indicator = m_grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_grid);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {},
        QPoint(cell.left() + margin + indicator / 2, cell.center().y()));
    QVERIFY(!change.isEmpty());

    // A new item typed on the add-new row.
    m_grid->moveToAddNewRow();
    m_grid->setCurrentColumn(1);
    m_grid->setFocus();
    QTest::keyClick(m_grid, 'H');
    QLineEdit *editor = nullptr;
    for (QLineEdit *candidate : m_grid->viewport()->findChildren<QLineEdit *>()) {
        if (candidate->isVisible())
            editor = candidate;
    }
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("ypertension "));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_grid->isEditing());

    QVERIFY(box.shown().isEmpty());
    const QList<Stored> rows = ::stored(*m_server, Factors);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.last().description, QStringLiteral("Hypertension "));
    QCOMPARE(rows.last().type, Factors);
    QCOMPARE(rows.last().owner, QStringLiteral("*PUBLIC"));
    QCOMPARE(rows.last().stamp, Now);
    QCOMPARE(m_list->Data(), QStringLiteral("Obesity~"));

    // Ticking the new item too.
    m_grid->setCurrentIndex(m_grid->model()->index(3, 0));
    QVERIFY(m_grid->setCellValue(0, true));
    m_list->Update();
    QCOMPARE(m_list->Data(), QStringLiteral("Obesity~Hypertension ~"));
}

void TestClsCheckBoxGrid::retypingAKeptItemPutsItBack()
{
    bind();
    m_list->setData(QStringLiteral("Gout~"));
    m_grid->moveToAddNewRow();
    QVERIFY(m_grid->setCellValue(1, QStringLiteral("gout")));
    QVERIFY(m_grid->updateRow());
    QCOMPARE(descriptions(::stored(*m_server, Factors)).last(), QStringLiteral("gout"));
    // One item, ticked, now from the catalogue.
    QCOMPARE(m_list->Data(), QStringLiteral("gout~"));
    QTRY_COMPARE(m_grid->gridModel()->loadedRowCount(), 4);
}

void TestClsCheckBoxGrid::duplicatesAndBlankNames()
{
    ScriptedMsgBox box;
    bind();
    m_grid->moveToAddNewRow();
    QVERIFY(m_grid->setCellValue(1, QStringLiteral(" smoking ")));
    QVERIFY(!m_grid->updateRow());
    QCOMPARE(box.prompts(), QStringList { QStringLiteral("smoking has already been entered.") });
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::Exclamation);
    QVERIFY(m_grid->isEditing());
    QVERIFY(m_grid->isAddNewRow());
    QCOMPARE(m_grid->currentColumn(), 1);
    m_grid->cancelRow();

    // Its own wording passes; spaces are refused silently.
    box.clear();
    m_grid->setCurrentIndex(m_grid->model()->index(2, 1));
    QVERIFY(m_grid->setCellValue(1, QStringLiteral("DIABETES")));
    QVERIFY(m_grid->updateRow());
    QVERIFY(m_grid->setCellValue(1, QStringLiteral("   ")));
    QVERIFY(!m_grid->updateRow());
    QVERIFY(box.shown().isEmpty());
    m_grid->cancelRow();
    QCOMPARE(descriptions(::stored(*m_server, Factors)),
        (QStringList {
            QStringLiteral("Smoking"), QStringLiteral("Obesity"), QStringLiteral("DIABETES") }));
}

void TestClsCheckBoxGrid::tickAndRenameInOneEdit()
{
    bind();
    m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    QVERIFY(m_grid->setCellValue(0, true));
    m_grid->setCurrentColumn(1);
    QVERIFY(m_grid->setCellValue(1, QStringLiteral("Smoker")));
    QVERIFY(m_grid->updateRow());
    QCOMPARE(descriptions(::stored(*m_server, Factors)).first(), QStringLiteral("Smoker"));
    QCOMPARE(m_list->Data(), QStringLiteral("Smoker~"));
}

void TestClsCheckBoxGrid::onlyTickedMode()
{
    bind();
    QCheckBox mirror;
    m_list->setSelItemCheckBox(&mirror);
    m_list->setData(QStringLiteral("Diabetes~"));
    m_list->setShowSelected(true);
    QVERIFY(mirror.isChecked());
    QCOMPARE(shownTexts(*m_grid), QStringList { QStringLiteral("Diabetes [x]") });
    QVERIFY(!m_grid->allowAddNew());
    m_list->setShowSelected(false);
    QVERIFY(!mirror.isChecked());
    QCOMPARE(shownTexts(*m_grid),
        (QStringList { QStringLiteral("Smoking"), QStringLiteral("Obesity"),
            QStringLiteral("Diabetes [x]") }));
    QVERIFY(m_grid->allowAddNew());
}

void TestClsCheckBoxGrid::deletingKeepsTicksWithTheirRows()
{
    bind();
    m_list->setData(QStringLiteral("Obesity~Diabetes~"));
    QVERIFY(m_grid->gridModel()->deleteRow(0));
    QCOMPARE(descriptions(::stored(*m_server, Factors)),
        (QStringList { QStringLiteral("Obesity"), QStringLiteral("Diabetes") }));
    QCOMPARE(m_list->Data(), QStringLiteral("Obesity~Diabetes~"));
    QCOMPARE(shownTexts(*m_grid),
        (QStringList { QStringLiteral("Obesity [x]"), QStringLiteral("Diabetes [x]") }));
}

void TestClsCheckBoxGrid::popupMenuShowsSelected()
{
    bind();
    m_list->setData(QStringLiteral("Obesity~"));
    m_list->MouseUp(Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!m_list->popupMenu()); // no Owner, no menu
    m_list->setOwner(m_window.get());
    QTest::mouseClick(m_grid->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QMenu *menu = m_list->popupMenu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts,
        (QStringList { QStringLiteral("New"), QStringLiteral("Delete"), QStringLiteral("-"),
            QStringLiteral("Show Selected") }));
    QAction *showSelected = menu->findChild<QAction *>(QStringLiteral("mnuCheckListShowSelected"));
    QVERIFY(showSelected);
    QVERIFY(!showSelected->isChecked());
    showSelected->trigger();
    QVERIFY(m_list->ShowSelected());
    QVERIFY(showSelected->isChecked());
    QCOMPARE(shownTexts(*m_grid), QStringList { QStringLiteral("Obesity [x]") });
    menu->hide();
}

void TestClsCheckBoxGrid::checkListDialogCommitsOnYes()
{
    // The factory is registered with the test's core session and ends with it.
    clsCheckBoxGrid::registerCheckListGrid();
    ScriptedMsgBox box;
    box.answer(MsgBoxAnswer::Yes);
    auto rs = openList(*m_db, Factors);
    {
        frmCheckList dialog;
        dialog.SetData(rs.get(), Factors);
        dialog.setTickedEntries(QStringLiteral("Smoking~"));
        dialog.show();
        UnboundGrid *grid = dialog.cCheckBoxGrid();
        grid->moveToAddNewRow();
        QVERIFY(grid->setCellValue(1, QStringLiteral("Stress")));
        QVERIFY(grid->setCellValue(0, true));
        dialog.close();
        QCOMPARE(
            box.prompts(), QStringList { QStringLiteral("Would you like to save your changes?") });
        QVERIFY(dialog.OK());
        QCOMPARE(dialog.Data(), QStringLiteral("Smoking~Stress~"));
    }
    QCOMPARE(descriptions(::stored(*m_server, Factors)).last(), QStringLiteral("Stress"));
}

void TestClsCheckBoxGrid::sharedRowsNeedTheRight_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("with the right") << true;
    QTest::newRow("without the right") << false;
}

void TestClsCheckBoxGrid::sharedRowsNeedTheRight()
{
    QFETCH(bool, allowed);
    ScriptedMsgBox box;
    m_allowCustomize = allowed;
    bind();
    const QStringList before = descriptions(::stored(*m_server, Factors));
    const QStringList refusal { QStringLiteral("You are not allowed to change the shared lists.") };

    // Adding a row.
    m_grid->moveToAddNewRow();
    QVERIFY(m_grid->setCellValue(1, QStringLiteral("Gout")));
    QCOMPARE(m_grid->updateRow(), allowed);
    QCOMPARE(descriptions(::stored(*m_server, Factors)).contains(QStringLiteral("Gout")), allowed);
    QCOMPARE(box.prompts(), allowed ? QStringList() : refusal);
    m_grid->cancelRow();

    // Renaming one.
    box.clear();
    m_grid->setCurrentIndex(m_grid->model()->index(0, 1));
    QVERIFY(m_grid->setCellValue(1, QStringLiteral("Smoker")));
    QCOMPARE(m_grid->updateRow(), allowed);
    QCOMPARE(descriptions(::stored(*m_server, Factors)).constFirst(),
        allowed ? QStringLiteral("Smoker") : before.constFirst());
    QCOMPARE(box.prompts(), allowed ? QStringList() : refusal);
    m_grid->cancelRow();

    // Deleting one.
    box.clear();
    const int rows = int(::stored(*m_server, Factors).size());
    QCOMPARE(m_grid->gridModel()->deleteRow(1), allowed);
    QCOMPARE(int(::stored(*m_server, Factors).size()), allowed ? rows - 1 : rows);
    QCOMPARE(box.prompts(), allowed ? QStringList() : refusal);
}

QTEST_MAIN(TestClsCheckBoxGrid)
#include "tst_clscheckboxgrid.moc"
