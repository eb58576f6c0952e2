// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/datasetup.h"
#include "core/frmerrorlog.h"
#include "platform/db/database.h"
#include "shell/catalogue/cataloguerows.h"
#include "shell/catalogue/frmcustomize.h"

#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// Drives the customization tree window and checks which editor, utility and table copies a click
// asks for, what the help texts and expand buttons show, and how the window closes. Most click
// tests build a frmCustomize, swap its handlers' services for loggers with record(), pick a node
// through click() and compare the log, whose order is part of the expectation.
// localCopyFollowsAnEdit() differs: it keeps the real copying and works on the databases of a test
// session. Each test builds its own window, so no tree state passes from one to the next.
class tst_frmCustomize : public QObject
{
    Q_OBJECT

private slots:
    void treeAtLoad();
    void itemRunsItsEditorAndCopy_data();
    void itemRunsItsEditorAndCopy();
    void groupNodesRunNothing_data();
    void groupNodesRunNothing();
    void unchangedOrClosedCataloguesCopyNothing();
    void planWindowsUnloadedWhenTheCataloguesCannotReopen();
    void handlersByKey();
    void hoverHelp();
    void expandButtons();
    void closeAndEscapeClose_data();
    void closeAndEscapeClose();
    void localCopyFollowsAnEdit();

private:
    // Replaces what the items run with a log of what they asked.
    static void record(
        frmCustomize &browser, QStringList &log, qint16 editResult = -1, bool planReady = true)
    {
        // Taken by reference, so the assignments below change what this browser's own handlers
        // call. The lambdas keep a reference to the log as well, so the list has to stay alive for
        // as long as items are clicked.
        CustomizeHandlers::Services &services = browser.handlers().services();
        // The returned number decides what follows: after -1 the handlers go on to the copies,
        // after 0 they stop at the edit.
        services.editList = [&log, editResult](const CatalogueTable &table) {
            // Builds one line from the table, its key prefix if there is one, and its fixed
            // values. Table SG_DGI with prefix CH~ gives "edit SG_DGI CH~"; tblListControls with
            // ListID fixed to 2111 gives "edit tblListControls ListID=2111".
            QString entry = u"edit "_s + table.table;
            if (!table.keyPrefix.isEmpty())
                entry += QLatin1Char(' ') + table.keyPrefix;
            for (const auto &[field, value] : table.fixedValues)
                entry += u" %1=%2"_s.arg(field, value.toString());
            log << entry;
            return editResult;
        };
        services.showUtility = [&log](qint32 id) {
            log << u"utility %1"_s.arg(id);
            return true;
        };
        services.synchronize = [&log](const QString &table) {
            log << u"copy "_s + table;
            return true;
        };
        services.yield = [] {};
        services.requerySoapCategories = [&log] { log << u"requery categories"_s; };
        services.renewRangeOfMotionOrder = [&log] { log << u"renew ROM order"_s; };
        // With false, an edited plan catalogue is neither closed, copied nor reopened; the log
        // then ends with the edit.
        services.treatmentPlanReady = [planReady] { return planReady; };
        services.closeTreatmentPlan = [&log] { log << u"close plan"_s; };
        services.initTreatmentPlan = [&log] {
            log << u"open plan"_s;
            return true;
        };
        services.refreshPlanWindows
            = [&log](int index) { log << u"refresh plan windows %1"_s.arg(index); };
        services.unloadPlanWindows = [&log] { log << u"unload plan windows"_s; };
    }
    // Stands in for a mouse click without sending one. tvCustomize_Click() takes no item, so the
    // node has to be made current first.
    static void click(frmCustomize &browser, QTreeWidgetItem *item)
    {
        browser.findChild<QTreeWidget *>(u"tvCustomize"_s)->setCurrentItem(item);
        browser.tvCustomize_Click();
    }
    // Reads the caption of a button, the title of a group box or the content of a text field,
    // tried in that order. The name must belong to one of these three kinds, as the last cast is
    // used without a check.
    static QString text(frmCustomize &browser, const char *name)
    {
        QWidget *widget = browser.findChild<QWidget *>(QLatin1String(name));
        if (auto *button = qobject_cast<QPushButton *>(widget))
            return button->text();
        if (auto *frame = qobject_cast<QGroupBox *>(widget))
            return frame->title();
        return qobject_cast<QPlainTextEdit *>(widget)->toPlainText();
    }
};

// Fixes the node numbers the other tests rely on: they count from 1, and 65 is the last, a
// top-level node without a caption.
void tst_frmCustomize::treeAtLoad()
{
    frmCustomize browser;
    auto *tree = browser.findChild<QTreeWidget *>(u"tvCustomize"_s);
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(browser.node(1)->text(0), u"Customize..."_s);
    QCOMPARE(browser.node(65)->text(0), QString());
    QCOMPARE(tree->topLevelItem(1), browser.node(65));
    QVERIFY(!browser.node(66));
    // The nodes under "Visual Exams" hang under it, whatever their keys say.
    QCOMPARE(browser.node(41)->text(0), u"Fingernails"_s);
    // Node 41 hangs under 40, while 51 hangs one level higher, under 39. Numbers that follow each
    // other therefore say nothing about sharing a parent.
    QCOMPARE(browser.node(41)->parent(), browser.node(40));
    QCOMPARE(browser.node(51)->text(0), u"Exam Designer"_s);
    QCOMPARE(browser.node(51)->parent(), browser.node(39));
    QCOMPARE(browser.node(28)->text(0), u"Visit Status"_s);
    QCOMPARE(browser.node(64)->text(0), u"Work Status"_s);

    QVERIFY(browser.node(1)->isExpanded());
    // Only the root starts open, so both branches are visible but closed. That is also why the
    // button offers to expand.
    QVERIFY(!browser.node(2)->isExpanded() && !browser.node(3)->isExpanded());
    QCOMPARE(text(browser, "cmdExpandTrv"), u"Expand All"_s);
    QCOMPARE(text(browser, "frameDynamicText"), u"Customization ToolTips"_s);
    QCOMPARE(text(browser, "NodeText"),
        u"To view context sensitive help for customizable items in the tree,simply "
        "hover your mouse over the item."_s);
    // Splitting keeps empty parts, so the blank line before the last paragraph counts as one of
    // the four.
    const QStringList lines = text(browser, "GeneralInformation").split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).endsWith(u"associated editing screen.  "_s));
    QCOMPARE(lines.at(1), u"Use Tools > Refresh Local Verbiage for changes to take effect."_s);
    QVERIFY(lines.at(2).isEmpty());
    QVERIFY(lines.at(3).startsWith(u"Pellorn Customizations affect"_s));
    QCOMPARE(browser.windowTitle(), u"Customizations"_s);
}

// Each row pairs a node's caption with the full log its click must leave. Rows differ in whether a
// utility or a list editor runs, which tables are copied afterwards and what has to be renewed at
// the end.
void tst_frmCustomize::itemRunsItsEditorAndCopy_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("expected");
    // The declared return type makes the result a plain QString whatever type the concatenation
    // yields, so it can stand in the lists below.
    const auto copy
        = [](const char *table) -> QString { return u"copy "_s + QLatin1String(table); };

    // The stubbed utility reports true here too, so the missing copy is a property of this item
    // and not of a failed utility.
    QTest::newRow("initials: utility 0, nothing copied")
        << "Initials" << QStringList { u"utility 0"_s };
    QTest::newRow("categories: the shared list reads the copy again")
        << "Categories"
        << QStringList { u"utility 2"_s, copy("tblSGVSOAPCategory"), u"requery categories"_s };
    QTest::newRow("range of motion: the order is renewed")
        << "Range Of Motion"
        << QStringList { u"utility 3"_s, copy("tblSGVROMTable"), copy("tblSGVROMTableFormat"),
               u"renew ROM order"_s };
    QTest::newRow("ortho/neuro: three tables in order")
        << "Ortho/Neuro Exams"
        << QStringList { u"utility 4"_s, copy("tblSGVONGroups"), copy("tblSGVONTests"),
               copy("tblSGVONGroupTest") };
    QTest::newRow("activities of daily living")
        << "Activities of Daily Living"
        << QStringList { u"utility 22"_s, copy("tblSGVFindingsItems"),
               copy("tblSGVFindingsRelations"), copy("tblSGVFindingsSections") };
    QTest::newRow("complaints") << "Complaints"
                                << QStringList { u"edit SG_DGI CH~"_s, copy("SG_DGI") };
    QTest::newRow("a spinal item")
        << "Subluxation" << QStringList { u"edit SG_DGI SPSUB~"_s, copy("SG_DGI") };
    QTest::newRow("an assessment phrase")
        << "Current Progress" << QStringList { u"edit SG_DGI ASPR~"_s, copy("SG_DGI") };
    // The plan catalogues are closed before the first copy and opened again after the last one;
    // the windows are told only then, so that they read the new rows. The closing number tells
    // them which catalogue changed: 2 here, 0 and 1 in the next two rows.
    QTest::newRow("modalities: plan catalogues closed, copied, reopened, windows told")
        << "Modalities"
        << QStringList { u"edit tblSGVModality Owner=*PUBLIC"_s, u"close plan"_s, copy("SG_DGI"),
               copy("tblSGVModality"), u"open plan"_s, u"refresh plan windows 2"_s };
    QTest::newRow("condition status is catalogue 0")
        << "Condition Status"
        << QStringList { u"edit tblSGVCareStatus Owner=*PUBLIC"_s, u"close plan"_s, copy("SG_DGI"),
               copy("tblSGVCareStatus"), u"open plan"_s, u"refresh plan windows 0"_s };
    QTest::newRow("visit status is catalogue 1")
        << "Visit Status"
        << QStringList { u"edit tblSGVVisitStatus Owner=*PUBLIC"_s, u"close plan"_s, copy("SG_DGI"),
               copy("tblSGVVisitStatus"), u"open plan"_s, u"refresh plan windows 1"_s };
    // All handheld lists share tblListControls, and the fixed ListID picks the one to edit. The
    // copy still takes the whole table, after SG_DGI.
    QTest::newRow("a handheld list") << "Skin"
                                     << QStringList { u"edit tblListControls ListID=2111"_s,
                                            copy("SG_DGI"), copy("tblListControls") };
    QTest::newRow("the handheld's prognosis list")
        << "Overall Prognosis"
        << QStringList { u"edit tblListControls ListID=2001"_s, copy("SG_DGI"),
               copy("tblListControls") };
    QTest::newRow("exam designer")
        << "Exam Designer" << QStringList { u"edit SG_DGI EXDS~"_s, copy("SG_DGI") };
}

// Compares the whole log, so an extra, missing or reordered step fails the row.
void tst_frmCustomize::itemRunsItsEditorAndCopy()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, expected);
    frmCustomize browser;
    QStringList log;
    record(browser, log);
    QTreeWidgetItem *item = browser.nodeByCaption(caption);
    // Stops here if the caption is not in the tree, before a null item is clicked.
    QVERIFY(item);
    click(browser, item);
    QCOMPARE(log, expected);
    // An item that has run gives the selection back to the root, unlike a group node, which keeps
    // it.
    QCOMPARE(browser.findChild<QTreeWidget *>(u"tvCustomize"_s)->currentItem(), browser.node(1));
}

// Picks nodes from several depths: the root, a branch, groups inside the branches and the node
// without a caption.
void tst_frmCustomize::groupNodesRunNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("root") << 1;
    QTest::newRow("workstation branch") << 2;
    QTest::newRow("subjective group") << 8;
    QTest::newRow("spinal examination group") << 14;
    QTest::newRow("visual exams group") << 40;
    QTest::newRow("the empty last node") << 65;
}

void tst_frmCustomize::groupNodesRunNothing()
{
    QFETCH(int, index);
    frmCustomize browser;
    QStringList log;
    record(browser, log);
    // The node is passed by number because the last one has no caption to search for.
    click(browser, browser.node(index));
    QVERIFY2(log.isEmpty(), qPrintable(log.join(QLatin1Char('|'))));
    QCOMPARE(
        browser.findChild<QTreeWidget *>(u"tvCustomize"_s)->currentItem(), browser.node(index));
}

// Covers the two ways an edit ends without a copy: the editor reports no change, or the plan
// catalogues are not open.
void tst_frmCustomize::unchangedOrClosedCataloguesCopyNothing()
{
    frmCustomize browser;
    QStringList log;
    // An edit result of 0 means nothing changed. Modalities goes through the plan catalogue steps
    // and Fixation through the plain list, so both paths are seen to stop after the edit.
    record(browser, log, 0);
    click(browser, browser.nodeByCaption(u"Modalities"_s));
    click(browser, browser.nodeByCaption(u"Fixation"_s));
    QCOMPARE(
        log, (QStringList { u"edit tblSGVModality Owner=*PUBLIC"_s, u"edit SG_DGI SPFIX~"_s }));

    // A changed plan catalogue while no window has the plan catalogues open:
    // the next full refresh brings it.
    log.clear();
    // Calling record() again replaces every service it sets. The edit now counts as a change (-1)
    // while the plan is not ready, and even the SG_DGI copy is left out.
    record(browser, log, -1, false);
    click(browser, browser.nodeByCaption(u"Regions"_s));
    QCOMPARE(log, QStringList { u"edit tblSGVRegion Owner=*PUBLIC"_s });
}

void tst_frmCustomize::planWindowsUnloadedWhenTheCataloguesCannotReopen()
{
    frmCustomize browser;
    QStringList log;
    record(browser, log);
    // Has to come after record(), which would overwrite it. This version logs nothing, so "open
    // plan" does not appear and the unload must be the last entry.
    browser.handlers().services().initTreatmentPlan = [] { return false; };
    click(browser, browser.nodeByCaption(u"Regions"_s));
    QCOMPARE(log.last(), u"unload plan windows"_s);
    // Regions is catalogue 3. Its windows must not be refreshed from catalogues that did not open.
    QVERIFY(!log.contains(u"refresh plan windows 3"_s));
}

// Calls the handlers directly, by key and by index, without the tree. First come keys and indexes
// that no handler acts on, then two that run.
void tst_frmCustomize::handlersByKey()
{
    frmCustomize browser;
    QStringList log;
    record(browser, log);
    browser.SubjectiveItemHandler(u"Templates"_s);
    browser.SpinalItemHandler(u"Complaints"_s);
    // The tree has an item with this caption that does run an editor when clicked; as a key for
    // this handler it does nothing.
    browser.PlanItemHandler(u"Condition Status"_s);
    browser.handlers().PlanItemHandler(4);
    browser.handlers().SpinalItemHandler(5);
    browser.handlers().SubjectiveItemHandler(1);
    browser.handlers().cmdNotesSubjectiveObjective_Click(u"Complaints"_s);
    QVERIFY2(log.isEmpty(), qPrintable(log.join(QLatin1Char('|'))));

    browser.SpinalItemHandler(u"Tonicity"_s);
    browser.PlanItemHandler(u"Regions"_s);
    // The log was empty up to here, so its first entry comes from the Tonicity call.
    QCOMPARE(log.first(), u"edit SG_DGI SPTON~"_s);
    QVERIFY(log.contains(u"refresh plan windows 3"_s));
}

void tst_frmCustomize::hoverHelp()
{
    frmCustomize browser;
    // The item under the pointer is passed in directly, so no mouse event or window position is
    // involved.
    browser.tvCustomize_MouseMove(browser.nodeByCaption(u"Skin"_s));
    QCOMPARE(text(browser, "frameDynamicText"), u"Skin"_s);
    QCOMPARE(text(browser, "NodeText"),
        u"Add, edit, or delete list items of observations for use in dropdown boxes "
        "available by tap-and-hold \u201cO\u201d, then tapping Visual and selecting "
        "tab Appearance on the pocket pc.  Edit the verbiage synonyms used to "
        "generate notes."_s);

    // A node without help text of its own brings back the general title and hint instead of
    // leaving those of the node before.
    browser.tvCustomize_MouseMove(browser.node(29)); // the handheld's "Subjective"
    QCOMPARE(text(browser, "frameDynamicText"), u"Customization ToolTips"_s);
    QVERIFY(text(browser, "NodeText").startsWith(u"To view context sensitive help"_s));

    // Within one node nothing changes after the first change; the empty node
    // and empty space leave the text in place.
    browser.tvCustomize_MouseMove(browser.nodeByCaption(u"Initials"_s));
    // The "x" is a marker: had any of the next three moves written the help text again, it would
    // be gone. The title still names Initials for the same reason.
    browser.findChild<QPlainTextEdit *>(u"NodeText"_s)->setPlainText(u"x"_s);
    browser.tvCustomize_MouseMove(browser.nodeByCaption(u"Initials"_s));
    browser.tvCustomize_MouseMove(browser.node(65));
    browser.tvCustomize_MouseMove(nullptr);
    QCOMPARE(text(browser, "NodeText"), u"x"_s);
    QCOMPARE(text(browser, "frameDynamicText"), u"Initials"_s);
}

// The captions follow the state of the branches: a button offers to collapse once its part of the
// tree is open, and the one for the whole tree only when both branches are.
void tst_frmCustomize::expandButtons()
{
    frmCustomize browser;
    browser.cmdExpandSpinolog_Click();
    // Node 14 lies inside branch 2, so this shows that the button opens the levels below as well.
    QVERIFY(browser.node(2)->isExpanded() && browser.node(14)->isExpanded());
    QCOMPARE(text(browser, "cmdExpandSpinolog"), u"Collapse Spinolog"_s);
    QCOMPARE(text(browser, "cmdExpandTrv"), u"Expand All"_s);
    browser.cmdExpandPellorn_Click();
    QCOMPARE(text(browser, "cmdExpandTrv"), u"Collapse All"_s);

    // The button read "Collapse All" at this point, so the same slot now closes both branches and
    // resets all three captions.
    browser.cmdExpandTrv_Click();
    QCOMPARE(text(browser, "cmdExpandTrv"), u"Expand All"_s);
    QCOMPARE(text(browser, "cmdExpandSpinolog"), u"Expand Spinolog"_s);
    QCOMPARE(text(browser, "cmdExpandPellorn"), u"Expand Pellorn"_s);
    QVERIFY2(browser.node(1)->isExpanded(), "the root stays open with both branches showing");
    QVERIFY(!browser.node(2)->isExpanded() && !browser.node(3)->isExpanded());

    // The tree's own expander changes no caption until the next click in the tree.
    browser.node(3)->setExpanded(true);
    QCOMPARE(text(browser, "cmdExpandPellorn"), u"Expand Pellorn"_s);
    QStringList log;
    record(browser, log);
    // Node 3 is a group, so the click runs no service; its only effect here is that the captions
    // are brought in line with the tree.
    click(browser, browser.node(3));
    QCOMPARE(text(browser, "cmdExpandPellorn"), u"Collapse Pellorn"_s);
    QVERIFY(log.isEmpty());
}

void tst_frmCustomize::closeAndEscapeClose_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Close button") << false;
    QTest::newRow("Escape in the tree") << true;
}

void tst_frmCustomize::closeAndEscapeClose()
{
    QFETCH(bool, escape);
    // QPointer turns null when the window is destroyed, which lets the last line see the deletion
    // without touching a dead object.
    QPointer<frmCustomize> browser = new frmCustomize; // deletes itself when closed
    browser->show();
    // The window has to be active before the tree can take the keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(browser));
    if (escape) {
        auto *tree = browser->findChild<QTreeWidget *>(u"tvCustomize"_s);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Escape);
    } else {
        auto *close = browser->findChild<QPushButton *>(u"cmdClose"_s);
        QVERIFY(close);
        QCOMPARE(close->text(), u"&Close"_s);
        close->click();
    }
    // Polls while events are processed, because the deletion may only happen once control is back
    // in the event loop.
    QTRY_VERIFY(!browser);
}

// Runs one item with the real copying: an edit in the public database must reach the local one at
// once, and a failing copy must be reported.
void tst_frmCustomize::localCopyFollowsAnEdit()
{
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    DataSession &data = session.data();
    const clsSGDatabase &environment = *data.gDBEnvironment;
    // Puts the local database in place before it is opened below. QFile::copy does not overwrite,
    // so a file already there would fail the test.
    QVERIFY(QFile::copy(DataSetup::verbiageTemplatePath(environment.FullPublicRootPath()),
        environment.VerbiagePathName()));
    QVERIFY(OpenDesktopData(true, false, false));
    QStringList errorLogs;
    // Collects the error texts in a local list. The responder holds a reference to that list,
    // which is why it is taken out again at the end.
    setErrorLogResponder([&](const QString &, const QString &text) { errorLogs << text; });

    frmCustomize browser;
    CustomizeHandlers::Services &services = browser.handlers().services();
    services.yield = [] {};
    // Acts as a user who adds one entry and confirms. Only the description is given; the ListID
    // checked below, 2119, belongs to the list the table describes.
    services.editList = [&](const CatalogueTable &table) -> qint16 {
        CatalogueRows rows(*data.gPublicDB, table);
        rows.insert({ { u"Description"_s, u"Ridged"_s } });
        return -1;
    };
    click(browser, browser.nodeByCaption(u"Fingernails"_s));

    Db::Recordset local = data.gVerbiageDB->openRecordset(
        u"SELECT \"ListID\" FROM \"tblListControls\" WHERE \"Description\" = 'Ridged'"_s,
        Db::RecordsetType::Snapshot);
    QVERIFY2(!local.eof(), "the local copy has the new entry without a full refresh");
    QCOMPARE(local.value(0).toInt(), 2119);
    QVERIFY2(errorLogs.isEmpty(), qPrintable(errorLogs.join(QLatin1Char('\n'))));

    // A copy that fails is reported; the public edit stays.
    local.close();
    // Without its local table the next copy must fail, while the public table the editor writes to
    // is still there.
    data.gVerbiageDB->execute(u"DROP TABLE \"tblListControls\""_s);
    data.gVerbiageDB->refreshSchema();
    click(browser, browser.nodeByCaption(u"Skin"_s));
    // The list was empty before this click, so exactly one of its copies failed, the one that
    // names tblListControls.
    QCOMPARE(errorLogs.size(), 1);
    QVERIFY2(errorLogs.first().contains(u"tblListControls"_s), qPrintable(errorLogs.first()));
    setErrorLogResponder({});
    OpenDesktopData(false, false, false);
}

// The class with its Q_OBJECT macro stands in a source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(tst_frmCustomize)
#include "tst_frmcustomize.moc"
