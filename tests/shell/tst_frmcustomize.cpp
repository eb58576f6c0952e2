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
        CustomizeHandlers::Services &services = browser.handlers().services();
        services.editList = [&log, editResult](const CatalogueTable &table) {
            QString entry = QStringLiteral("edit ") + table.table;
            if (!table.keyPrefix.isEmpty())
                entry += QLatin1Char(' ') + table.keyPrefix;
            for (const auto &[field, value] : table.fixedValues)
                entry += QStringLiteral(" %1=%2").arg(field, value.toString());
            log << entry;
            return editResult;
        };
        services.showUtility = [&log](qint32 id) {
            log << QStringLiteral("utility %1").arg(id);
            return true;
        };
        services.synchronize = [&log](const QString &table) {
            log << QStringLiteral("copy ") + table;
            return true;
        };
        services.yield = [] {};
        services.requerySoapCategories = [&log] { log << QStringLiteral("requery categories"); };
        services.renewRangeOfMotionOrder = [&log] { log << QStringLiteral("renew ROM order"); };
        services.treatmentPlanReady = [planReady] { return planReady; };
        services.closeTreatmentPlan = [&log] { log << QStringLiteral("close plan"); };
        services.initTreatmentPlan = [&log] {
            log << QStringLiteral("open plan");
            return true;
        };
        services.refreshPlanWindows
            = [&log](int index) { log << QStringLiteral("refresh plan windows %1").arg(index); };
        services.unloadPlanWindows = [&log] { log << QStringLiteral("unload plan windows"); };
    }
    static void click(frmCustomize &browser, QTreeWidgetItem *item)
    {
        browser.findChild<QTreeWidget *>(QStringLiteral("tvCustomize"))->setCurrentItem(item);
        browser.tvCustomize_Click();
    }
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

void tst_frmCustomize::treeAtLoad()
{
    frmCustomize browser;
    auto *tree = browser.findChild<QTreeWidget *>(QStringLiteral("tvCustomize"));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(browser.node(1)->text(0), QStringLiteral("Customize..."));
    QCOMPARE(browser.node(65)->text(0), QString());
    QCOMPARE(tree->topLevelItem(1), browser.node(65));
    QVERIFY(!browser.node(66));
    // The nodes under "Visual Exams" hang under it, whatever their keys say.
    QCOMPARE(browser.node(41)->text(0), QStringLiteral("Fingernails"));
    QCOMPARE(browser.node(41)->parent(), browser.node(40));
    QCOMPARE(browser.node(51)->text(0), QStringLiteral("Exam Designer"));
    QCOMPARE(browser.node(51)->parent(), browser.node(39));
    QCOMPARE(browser.node(28)->text(0), QStringLiteral("Visit Status"));
    QCOMPARE(browser.node(64)->text(0), QStringLiteral("Work Status"));

    QVERIFY(browser.node(1)->isExpanded());
    QVERIFY(!browser.node(2)->isExpanded() && !browser.node(3)->isExpanded());
    QCOMPARE(text(browser, "cmdExpandTrv"), QStringLiteral("Expand All"));
    QCOMPARE(text(browser, "frameDynamicText"), QStringLiteral("Customization ToolTips"));
    QCOMPARE(text(browser, "NodeText"),
        QStringLiteral("To view context sensitive help for customizable items in the tree,simply "
                       "hover your mouse over the item."));
    const QStringList lines = text(browser, "GeneralInformation").split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).endsWith(QStringLiteral("associated editing screen.  ")));
    QCOMPARE(lines.at(1),
        QStringLiteral("Use Tools > Refresh Local Verbiage for changes to take effect."));
    QVERIFY(lines.at(2).isEmpty());
    QVERIFY(lines.at(3).startsWith(QStringLiteral("Pellorn Customizations affect")));
    QCOMPARE(browser.windowTitle(), QStringLiteral("Customizations"));
}

void tst_frmCustomize::itemRunsItsEditorAndCopy_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("expected");
    const auto copy = [](const char *table) -> QString {
        return QStringLiteral("copy ") + QLatin1String(table);
    };

    QTest::newRow("initials: utility 0, nothing copied")
        << "Initials" << QStringList { QStringLiteral("utility 0") };
    QTest::newRow("categories: the shared list reads the copy again")
        << "Categories"
        << QStringList { QStringLiteral("utility 2"), copy("tblSGVSOAPCategory"),
               QStringLiteral("requery categories") };
    QTest::newRow("range of motion: the order is renewed")
        << "Range Of Motion"
        << QStringList { QStringLiteral("utility 3"), copy("tblSGVROMTable"),
               copy("tblSGVROMTableFormat"), QStringLiteral("renew ROM order") };
    QTest::newRow("ortho/neuro: three tables in order")
        << "Ortho/Neuro Exams"
        << QStringList { QStringLiteral("utility 4"), copy("tblSGVONGroups"), copy("tblSGVONTests"),
               copy("tblSGVONGroupTest") };
    QTest::newRow("activities of daily living")
        << "Activities of Daily Living"
        << QStringList { QStringLiteral("utility 22"), copy("tblSGVFindingsItems"),
               copy("tblSGVFindingsRelations"), copy("tblSGVFindingsSections") };
    QTest::newRow("complaints") << "Complaints"
                                << QStringList { QStringLiteral("edit SG_DGI CH~"),
                                       copy("SG_DGI") };
    QTest::newRow("a spinal item")
        << "Subluxation" << QStringList { QStringLiteral("edit SG_DGI SPSUB~"), copy("SG_DGI") };
    QTest::newRow("an assessment phrase")
        << "Current Progress"
        << QStringList { QStringLiteral("edit SG_DGI ASPR~"), copy("SG_DGI") };
    QTest::newRow("modalities: plan catalogues closed, copied, reopened, windows told")
        << "Modalities"
        << QStringList { QStringLiteral("edit tblSGVModality Owner=*PUBLIC"),
               QStringLiteral("close plan"), copy("SG_DGI"), copy("tblSGVModality"),
               QStringLiteral("open plan"), QStringLiteral("refresh plan windows 2") };
    QTest::newRow("condition status is catalogue 0")
        << "Condition Status"
        << QStringList { QStringLiteral("edit tblSGVCareStatus Owner=*PUBLIC"),
               QStringLiteral("close plan"), copy("SG_DGI"), copy("tblSGVCareStatus"),
               QStringLiteral("open plan"), QStringLiteral("refresh plan windows 0") };
    QTest::newRow("visit status is catalogue 1")
        << "Visit Status"
        << QStringList { QStringLiteral("edit tblSGVVisitStatus Owner=*PUBLIC"),
               QStringLiteral("close plan"), copy("SG_DGI"), copy("tblSGVVisitStatus"),
               QStringLiteral("open plan"), QStringLiteral("refresh plan windows 1") };
    QTest::newRow("a handheld list")
        << "Skin"
        << QStringList { QStringLiteral("edit tblListControls ListID=2111"), copy("SG_DGI"),
               copy("tblListControls") };
    QTest::newRow("the handheld's prognosis list")
        << "Overall Prognosis"
        << QStringList { QStringLiteral("edit tblListControls ListID=2001"), copy("SG_DGI"),
               copy("tblListControls") };
    QTest::newRow("exam designer")
        << "Exam Designer" << QStringList { QStringLiteral("edit SG_DGI EXDS~"), copy("SG_DGI") };
}

void tst_frmCustomize::itemRunsItsEditorAndCopy()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, expected);
    frmCustomize browser;
    QStringList log;
    record(browser, log);
    QTreeWidgetItem *item = browser.nodeByCaption(caption);
    QVERIFY(item);
    click(browser, item);
    QCOMPARE(log, expected);
    QCOMPARE(browser.findChild<QTreeWidget *>(QStringLiteral("tvCustomize"))->currentItem(),
        browser.node(1));
}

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
    click(browser, browser.node(index));
    QVERIFY2(log.isEmpty(), qPrintable(log.join(QLatin1Char('|'))));
    QCOMPARE(browser.findChild<QTreeWidget *>(QStringLiteral("tvCustomize"))->currentItem(),
        browser.node(index));
}

void tst_frmCustomize::unchangedOrClosedCataloguesCopyNothing()
{
    frmCustomize browser;
    QStringList log;
    record(browser, log, 0);
    click(browser, browser.nodeByCaption(QStringLiteral("Modalities")));
    click(browser, browser.nodeByCaption(QStringLiteral("Fixation")));
    QCOMPARE(log,
        (QStringList { QStringLiteral("edit tblSGVModality Owner=*PUBLIC"),
            QStringLiteral("edit SG_DGI SPFIX~") }));

    // A changed plan catalogue while no window has the plan catalogues open:
    // the next full refresh brings it.
    log.clear();
    record(browser, log, -1, false);
    click(browser, browser.nodeByCaption(QStringLiteral("Regions")));
    QCOMPARE(log, QStringList { QStringLiteral("edit tblSGVRegion Owner=*PUBLIC") });
}

void tst_frmCustomize::planWindowsUnloadedWhenTheCataloguesCannotReopen()
{
    frmCustomize browser;
    QStringList log;
    record(browser, log);
    browser.handlers().services().initTreatmentPlan = [] { return false; };
    click(browser, browser.nodeByCaption(QStringLiteral("Regions")));
    QCOMPARE(log.last(), QStringLiteral("unload plan windows"));
    QVERIFY(!log.contains(QStringLiteral("refresh plan windows 3")));
}

void tst_frmCustomize::handlersByKey()
{
    frmCustomize browser;
    QStringList log;
    record(browser, log);
    browser.SubjectiveItemHandler(QStringLiteral("Templates"));
    browser.SpinalItemHandler(QStringLiteral("Complaints"));
    browser.PlanItemHandler(QStringLiteral("Condition Status"));
    browser.handlers().PlanItemHandler(4);
    browser.handlers().SpinalItemHandler(5);
    browser.handlers().SubjectiveItemHandler(1);
    browser.handlers().cmdNotesSubjectiveObjective_Click(QStringLiteral("Complaints"));
    QVERIFY2(log.isEmpty(), qPrintable(log.join(QLatin1Char('|'))));

    browser.SpinalItemHandler(QStringLiteral("Tonicity"));
    browser.PlanItemHandler(QStringLiteral("Regions"));
    QCOMPARE(log.first(), QStringLiteral("edit SG_DGI SPTON~"));
    QVERIFY(log.contains(QStringLiteral("refresh plan windows 3")));
}

void tst_frmCustomize::hoverHelp()
{
    frmCustomize browser;
    browser.tvCustomize_MouseMove(browser.nodeByCaption(QStringLiteral("Skin")));
    QCOMPARE(text(browser, "frameDynamicText"), QStringLiteral("Skin"));
    QCOMPARE(text(browser, "NodeText"),
        QStringLiteral("Add, edit, or delete list items of observations for use in dropdown boxes "
                       "available by tap-and-hold \u201cO\u201d, then tapping Visual and selecting "
                       "tab Appearance on the pocket pc.  Edit the verbiage synonyms used to "
                       "generate notes."));

    browser.tvCustomize_MouseMove(browser.node(29)); // the handheld's "Subjective"
    QCOMPARE(text(browser, "frameDynamicText"), QStringLiteral("Customization ToolTips"));
    QVERIFY(text(browser, "NodeText").startsWith(QStringLiteral("To view context sensitive help")));

    // Within one node nothing changes after the first change; the empty node
    // and empty space leave the text in place.
    browser.tvCustomize_MouseMove(browser.nodeByCaption(QStringLiteral("Initials")));
    browser.findChild<QPlainTextEdit *>(QStringLiteral("NodeText"))
        ->setPlainText(QStringLiteral("x"));
    browser.tvCustomize_MouseMove(browser.nodeByCaption(QStringLiteral("Initials")));
    browser.tvCustomize_MouseMove(browser.node(65));
    browser.tvCustomize_MouseMove(nullptr);
    QCOMPARE(text(browser, "NodeText"), QStringLiteral("x"));
    QCOMPARE(text(browser, "frameDynamicText"), QStringLiteral("Initials"));
}

void tst_frmCustomize::expandButtons()
{
    frmCustomize browser;
    browser.cmdExpandSpinolog_Click();
    QVERIFY(browser.node(2)->isExpanded() && browser.node(14)->isExpanded());
    QCOMPARE(text(browser, "cmdExpandSpinolog"), QStringLiteral("Collapse Spinolog"));
    QCOMPARE(text(browser, "cmdExpandTrv"), QStringLiteral("Expand All"));
    browser.cmdExpandPellorn_Click();
    QCOMPARE(text(browser, "cmdExpandTrv"), QStringLiteral("Collapse All"));

    browser.cmdExpandTrv_Click();
    QCOMPARE(text(browser, "cmdExpandTrv"), QStringLiteral("Expand All"));
    QCOMPARE(text(browser, "cmdExpandSpinolog"), QStringLiteral("Expand Spinolog"));
    QCOMPARE(text(browser, "cmdExpandPellorn"), QStringLiteral("Expand Pellorn"));
    QVERIFY2(browser.node(1)->isExpanded(), "the root stays open with both branches showing");
    QVERIFY(!browser.node(2)->isExpanded() && !browser.node(3)->isExpanded());

    // The tree's own expander changes no caption until the next click in the tree.
    browser.node(3)->setExpanded(true);
    QCOMPARE(text(browser, "cmdExpandPellorn"), QStringLiteral("Expand Pellorn"));
    QStringList log;
    record(browser, log);
    click(browser, browser.node(3));
    QCOMPARE(text(browser, "cmdExpandPellorn"), QStringLiteral("Collapse Pellorn"));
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
    QPointer<frmCustomize> browser = new frmCustomize; // deletes itself when closed
    browser->show();
    QVERIFY(QTest::qWaitForWindowActive(browser));
    if (escape) {
        auto *tree = browser->findChild<QTreeWidget *>(QStringLiteral("tvCustomize"));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Escape);
    } else {
        auto *close = browser->findChild<QPushButton *>(QStringLiteral("cmdClose"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        close->click();
    }
    QTRY_VERIFY(!browser);
}

void tst_frmCustomize::localCopyFollowsAnEdit()
{
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    DataSession &data = session.data();
    const clsSGDatabase &environment = *data.gDBEnvironment;
    QVERIFY(QFile::copy(DataSetup::verbiageTemplatePath(environment.FullPublicRootPath()),
        environment.VerbiagePathName()));
    QVERIFY(OpenDesktopData(true, false, false));
    QStringList errorLogs;
    setErrorLogResponder([&](const QString &, const QString &text) { errorLogs << text; });

    frmCustomize browser;
    CustomizeHandlers::Services &services = browser.handlers().services();
    services.yield = [] {};
    services.editList = [&](const CatalogueTable &table) -> qint16 {
        CatalogueRows rows(*data.gPublicDB, table);
        rows.insert({ { QStringLiteral("Description"), QStringLiteral("Ridged") } });
        return -1;
    };
    click(browser, browser.nodeByCaption(QStringLiteral("Fingernails")));

    Db::Recordset local = data.gVerbiageDB->openRecordset(
        QStringLiteral(
            "SELECT \"ListID\" FROM \"tblListControls\" WHERE \"Description\" = 'Ridged'"),
        Db::RecordsetType::Snapshot);
    QVERIFY2(!local.eof(), "the local copy has the new entry without a full refresh");
    QCOMPARE(local.value(0).toInt(), 2119);
    QVERIFY2(errorLogs.isEmpty(), qPrintable(errorLogs.join(QLatin1Char('\n'))));

    // A copy that fails is reported; the public edit stays.
    local.close();
    data.gVerbiageDB->execute(QStringLiteral("DROP TABLE \"tblListControls\""));
    data.gVerbiageDB->refreshSchema();
    click(browser, browser.nodeByCaption(QStringLiteral("Skin")));
    QCOMPARE(errorLogs.size(), 1);
    QVERIFY2(errorLogs.first().contains(QStringLiteral("tblListControls")),
        qPrintable(errorLogs.first()));
    setErrorLogResponder({});
    OpenDesktopData(false, false, false);
}

QTEST_MAIN(tst_frmCustomize)
#include "tst_frmcustomize.moc"
