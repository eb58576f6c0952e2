// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"
#include "support/typeddate.h"

#include "core/datasession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/nullabledateedit.h"
#include "shell/catalogserver.h"
#include "shell/catalogue/catalogreportserver.h"
#include "shell/catalogue/clinicalreportserver.h"
#include "shell/catalogue/customizehandlers.h"
#include "shell/catalogue/frmcatalogeditor.h"
#include "shell/catalogue/frmcustomize.h"
#include "shell/catalogue/reportdocument.h"
#include "shell/catalogue/utilityserver.h"
#include "shell/cataloguecommands.h"
#include "shell/customizecommands.h"
#include "shell/shellpatienthost.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

// A catalogue server that records what it is asked and can fail to initialise.
class RecordingCatalog : public CatalogServer
{
public:
    // The log is borrowed and must outlive the calls made on the server. Servers made by one
    // factory append to the same list, so it shows the order of calls across all of them.
    explicit RecordingCatalog(QStringList *log, bool failInitialize = false)
        : m_log(log)
        , m_fail(failInitialize)
    { }
    void EditAttorneys(QWidget *) override { *m_log << u"attorneys"_s; }
    void EditProviders(QWidget *) override { *m_log << u"providers"_s; }

protected:
    // The entry is written before the throw, so a failed attempt leaves its mark too. The failure
    // test relies on this when it expects two "initialize" entries for one success.
    void prepareServer() override
    {
        *m_log << u"initialize"_s;
        if (m_fail)
            throw SpinologError(3044, u"Not a valid path."_s, u"Indexel"_s);
    }

private:
    QStringList *m_log;
    bool m_fail;
};

// What the report servers produced: the titles and texts of the documents.
struct Reports
{
    // Both lists grow together, so titles and texts with the same index belong to the same report.
    QStringList titles;
    QStringList texts;
    // The returned callback holds a pointer to this object, which therefore has to stay where it
    // is for as long as a server may still produce reports. The text is copied out because the
    // document is just lent for the call.
    ReportOutput output()
    {
        return [this](QTextDocument &document, const QString &title) {
            titles << title;
            texts << document.toPlainText();
        };
    }
};

// A server that cannot be made; counts the tries.
template<class Server> std::function<std::unique_ptr<Server>()> unreachable(int *tries)
{
    // Failure is signalled by a null pointer and not by an exception. The counter is reached
    // through the caller's pointer, so several factories can share one count.
    return [tries] {
        ++*tries;
        return std::unique_ptr<Server>();
    };
}

} // namespace

// Qt Test runs the private slots in the order they are declared. The helper startData stands in a
// plain private section so that it isn't run as a test. The tests that need data open a session of
// their own, so rows are inserted per test; the report date and customize browser tests do without
// one.
class tst_CatalogCommands : public QObject
{
    Q_OBJECT

private slots:
    void catalogueServerMadeOnceAndListsReloaded();
    void failedInitialisationIsNotKept();
    // A slot ending in _data is not a test itself: it supplies the rows for the slot of the same
    // name without the ending, which then runs once per row.
    void unreachableServers_data();
    void unreachableServers();
    void masterListPrintsToPdf();
    void reportDateIsReadAsTyped_data();
    void reportDateIsReadAsTyped();
    void appointmentScheduleOfTheChosenDay();
    void appointmentLogOfAChartBetweenTwoDays();
    void visitRecapRunsForTheCurrentUser();
    void browsePicksAnEntry();
    void patientPagesBrowseThroughTheSessionServer();
    void oneCustomizeBrowser();

private:
    // Null is returned in just one case: the session is valid but the public data can't be opened.
    // An invalid session is handed back as it is, so that REQUIRE_TEST can deal with it. The
    // caller owns the session and keeps it until the test ends.
    std::unique_ptr<ShellTestSession> startData()
    {
        auto test = std::make_unique<ShellTestSession>(false);
        if (test->isValid() && !OpenPublicData(true))
            return nullptr;
        return test;
    }
};

// This has to be a macro, because QFAIL returns from the function it stands in; inside a helper it
// would leave the helper and the test would run on. The null check comes first since the second
// step dereferences the pointer.
#define REQUIRE_TEST(test)                                                                         \
    do {                                                                                           \
        if (!(test))                                                                               \
            QFAIL("the public data could not be opened");                                          \
        SPINOLOG_REQUIRE_DATABASE(*(test));                                                        \
    } while (false)

void tst_CatalogCommands::catalogueServerMadeOnceAndListsReloaded()
{
    auto test = startData();
    REQUIRE_TEST(test);
    ShellSession &shell = test->shell();
    shell.gSpinolog(); // the session object with its own catalogue server, as at start-up
    QStringList log;
    int made = 0;
    // The lambda captures the counter and the log by reference, so both show what happened across
    // all servers made during this test.
    shell.catalogServerFactory = [&] {
        ++made;
        return std::make_unique<RecordingCatalog>(&log);
    };
    DataSession &data = dataSession();
    // Both record sets are closed first, so finding them open afterwards proves that the command
    // loaded them.
    data.gAccountTypeRS.close();
    data.gProviderRS.close();

    ShowAttorneysCatalog(nullptr);
    // The whole list is compared, which checks that initialisation came before the editor and that
    // nothing else was called.
    QCOMPARE(log, (QStringList { u"initialize"_s, u"attorneys"_s }));
    QVERIFY(shell.gCatalogServer && shell.gCatalogServer->isInitialized());
    QVERIFY2(data.gAccountTypeRS.isOpen() && data.gProviderRS.isOpen(),
        "editing attorneys reloads the account types and providers as well");

    ShowProvidersCatalog(nullptr);
    // The count still stands at 1 after the second command, so the kept server was used again. The
    // log now reads initialize, attorneys, providers.
    QCOMPARE(made, 1);
    QCOMPARE(log.last(), u"providers"_s);
    QCOMPARE(log.count(u"initialize"_s), 1);
}

void tst_CatalogCommands::failedInitialisationIsNotKept()
{
    auto test = startData();
    REQUIRE_TEST(test);
    ShellSession &shell = test->shell();
    QStringList log;
    // The factory reads this flag by reference on each call, so changing it later affects the next
    // server without installing a new factory.
    bool fail = true;
    shell.catalogServerFactory = [&] { return std::make_unique<RecordingCatalog>(&log, fail); };

    ShowAttorneysCatalog(nullptr);
    // The server object did exist when its initialisation threw, so the command has to drop it as
    // well as report the error.
    QVERIFY2(!shell.gCatalogServer, "a server that failed to initialise is not kept");
    QVERIFY(!log.contains(u"attorneys"_s));
    QVERIFY2(
        test->core().shownBoxes().join(QLatin1Char('\n')).contains(u"Unable to display catalog."_s),
        qPrintable(test->core().shownBoxes().join(QLatin1Char('\n'))));

    fail = false;
    ShowAttorneysCatalog(nullptr);
    // The first "initialize" comes from the dropped server and the second from its replacement,
    // which alone got as far as the editor.
    QCOMPARE(log, (QStringList { u"initialize"_s, u"initialize"_s, u"attorneys"_s }));
}

void tst_CatalogCommands::unreachableServers_data()
{
    // The column names and types must match the QFETCH lines of the test, which looks them up by
    // name.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    // The messages are compared whole, so the two spaces between the sentences count.
    QTest::newRow("catalogue") << "catalogue"
                               << "Unable to establish communication with the Catalog Server.  "
                                  "Please contact customer service.";
    QTest::newRow("catalogue report") << "catalogue report"
                                      << "Unable to establish communication with Kestrovan Report "
                                         "Server.  Please contact customer service.";
    QTest::newRow("clinical report") << "clinical report"
                                     << "Unable to establish communication with Spinolog Report "
                                        "Server.  Please contact customer service.";
    QTest::newRow("utility") << "utility"
                             << "Unable to establish communication with Spinolog Utility Server.  "
                                "Please contact customer service.";
}

void tst_CatalogCommands::unreachableServers()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    auto test = startData();
    REQUIRE_TEST(test);
    ShellSession &shell = test->shell();
    int tries = 0;
    // All four factories share one counter. A final count of 2 after two runs therefore also shows
    // that a command doesn't ask for a second kind of server.
    shell.catalogServerFactory = unreachable<CatalogServer>(&tries);
    shell.catalogReportServerFactory = unreachable<CatalogReportServer>(&tries);
    shell.clinicalReportServerFactory = unreachable<ClinicalReportServer>(&tries);
    shell.utilityServerFactory = unreachable<UtilityServer>(&tries);
    CustomizeHandlers handlers;
    // This is a tripwire: qFatal ends the whole test program if the handler goes on to synchronise
    // without a utility server. The return merely satisfies the signature.
    handlers.services().synchronize = [](const QString &) -> bool {
        qFatal("nothing is copied when the utility was not shown");
        return false;
    };
    // The row's command text selects the call. The last branch takes whatever is left, so a new
    // row needs its own branch ahead of it.
    const std::function<void()> run = [&] {
        if (command == QLatin1String("catalogue"))
            ShowEmployersCatalog(nullptr);
        else if (command == QLatin1String("catalogue report"))
            RunEmployerMasterList(nullptr);
        else if (command == QLatin1String("clinical report"))
            RunVisitRecap(nullptr);
        else
            handlers.cmdNotesSubjectiveObjective_Click(u"Find and Replace"_s);
    };
    run();
    run();
    QCOMPARE(tries, 2); // each command tries again
    const QList<MsgBoxRequest> &shown = test->core().boxes().shown();
    // One box per attempt: the second failure is reported again and not swallowed.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.first().prompt, message);
    QCOMPARE(shown.first().style, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
    QVERIFY(!shell.gCatalogServer && !shell.gCatalogReportServer && !shell.gClinicalReportServer
        && !shell.gUtilityServer);
}

void tst_CatalogCommands::masterListPrintsToPdf()
{
    auto test = startData();
    REQUIRE_TEST(test);
    Db::Database &db = *dataSession().gPublicDB;
    // Zimmer goes in before Ames, so a list in insertion order would fail the check on name order.
    db.execute(u"INSERT INTO \"tblAttorney\" (\"ID\", \"Name\", \"City\", \"Phone\") "
               "VALUES ('A2', 'Zimmer Law', 'Akron', '3305550100'), "
               "('A1', 'Ames & Ortiz', 'Dayton', '9375550101')"_s);
    // The folder and the PDF in it are removed when this object goes out of scope, so the file has
    // to be read before the test returns.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"attorneys.pdf"_s);
    QString text;
    test->shell().catalogReportServerFactory = [&] {
        auto server = std::make_unique<CatalogReportServer>();
        // The text is taken before printing, so it is there for the later checks even if printing
        // fails. QVERIFY returns from this lambda alone; the failure is recorded while the outer
        // test carries on.
        server->setOutput([&](QTextDocument &document, const QString &) {
            text = document.toPlainText();
            QVERIFY(printReportToPdf(document, pdf));
        });
        return server;
    };
    RunAttorneyMasterList(nullptr);

    QVERIFY2(text.startsWith(u"Attorney Master List"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Main  -  printed"_s), qPrintable(text));
    const qsizetype ames = text.indexOf(u"Ames & Ortiz"_s);
    const qsizetype zimmer = text.indexOf(u"Zimmer Law"_s);
    // indexOf gives -1 for a missing name. Requiring ames > 0 rules that out, and zimmer > ames
    // then rules it out for the second name too.
    QVERIFY2(ames > 0 && zimmer > ames, "listed by name");
    QVERIFY(text.contains(u"9375550101"_s));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file starts with these five characters; the size check below rejects a file holding
    // little more than a header.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
}

void tst_CatalogCommands::reportDateIsReadAsTyped_data()
{
    // The shared rows must provide the columns typed, shown, read and refusal. An invalid date in
    // read marks input that the field is expected to refuse.
    TypedDate::addRows();
}

void tst_CatalogCommands::reportDateIsReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, read);
    QFETCH(QString, refusal);
    TypedDate::Outcome outcome;
    bool stayedOpen = false;
    // The refusal a click on OK brings again is no message box here.
    const FieldRefusal::Reporter previous
        = FieldRefusal::setReporter([](QWidget *, const QString &) {});
    // askReportDate blocks in the dialog's own event loop, so the steps are queued beforehand and
    // run from inside that loop once the dialog is active.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        auto *date = dialog ? dialog->findChild<NullableDateEdit *>(u"txtReportDate"_s) : nullptr;
        if (!date)
            return;
        outcome = TypedDate::type(date, typed);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Pending events are handled here, before the dialog's visibility is taken as the result
        // of the click.
        QTest::qWait(0);
        // A refused date keeps the dialog open for the mend.
        stayedOpen = dialog->isVisible();
        // A dialog still open must be cancelled, or its event loop would go on and askReportDate
        // would never return.
        if (stayedOpen)
            buttons->button(QDialogButtonBox::Cancel)->click();
    });
    // The starting value differs from an invalid date on purpose: after a refusal and Cancel, day
    // must still be 7 March 2004.
    QDate day(2004, 3, 7);
    const bool chosen = askReportDate(nullptr, u"Appointment Schedule"_s, day);
    // The reporter is shared state. It is put back before the first check, because a failing check
    // returns at once and would leave the silent reporter in place for later tests.
    FieldRefusal::setReporter(previous);

    QVERIFY(outcome.focused);
    QCOMPARE(outcome.shown, shown);
    QCOMPARE(outcome.refusals, refusal.isEmpty() ? QStringList() : QStringList { refusal });
    QCOMPARE(chosen, read.isValid());
    QCOMPARE(stayedOpen, !read.isValid());
    QCOMPARE(day, read.isValid() ? read : QDate(2004, 3, 7));
}

void tst_CatalogCommands::appointmentScheduleOfTheChosenDay()
{
    auto test = startData();
    REQUIRE_TEST(test);
    Db::Database &db = *dataSession().gPublicDB;
    const QDate day(2026, 3, 9);
    const auto add = [&](const QString &chart, const QString &name, const QDateTime &at) {
        db.execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
                   "\"Provider\") VALUES (?, ?, ?, 'DRS')"_s,
            { chart, name, at });
    };
    // Avery at 9:30 is inserted before Brook at 8:15. Both insertion order and alphabetical order
    // would put Avery first, so only sorting by time gives the expected result.
    add(u"1001"_s, u"Avery, Jo"_s, QDateTime(day, QTime(9, 30)));
    add(u"1002"_s, u"Brook, Li"_s, QDateTime(day, QTime(8, 15)));
    add(u"1003"_s, u"Other Day"_s, QDateTime(day.addDays(1), QTime(8, 0)));
    // This entry lies on the chosen day, so the date can't be what keeps it out of the schedule.
    add(u"%%Blackout"_s, u"Lunch"_s, QDateTime(day, QTime(12, 0)));

    CatalogReportServer server;
    Reports reports;
    server.setOutput(reports.output());
    // The chooser takes the place of the date dialog: it writes the day through the reference and
    // returns true for a choice made. False means cancelled, which the end of this test uses.
    server.setDateChooser([&](QDate &date) {
        date = day;
        return true;
    });
    server.Initialize(dataSession().gPublicDB.get(), nullptr, u"Main"_s);
    QCOMPARE(server.RunAppointmentScheduleReport(), 1);
    const QString text = reports.texts.value(0);
    QVERIFY2(text.indexOf(u"Brook, Li"_s) < text.indexOf(u"Avery, Jo"_s), qPrintable(text));
    QVERIFY(text.contains(u"Monday, March 9, 2026"_s));
    QVERIFY(!text.contains(u"Other Day"_s));
    QVERIFY(!text.contains(u"Lunch"_s));

    server.setDateChooser([](QDate &) { return false; });
    // A cancelled choice gives 0, and the output callback isn't called, so the number of texts
    // stays at 1.
    QCOMPARE(server.RunAppointmentScheduleReport(), 0);
    QCOMPARE(reports.texts.size(), 1);
}

void tst_CatalogCommands::appointmentLogOfAChartBetweenTwoDays()
{
    auto test = startData();
    REQUIRE_TEST(test);
    Db::Database &db = *dataSession().gPublicDB;
    // The remark is the second argument but is bound last, following the column order of the
    // statement.
    const auto add
        = [&](const QString &chart, const QString &remark, const QDateTime &at, int status) {
              db.execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
                         "\"Provider\", \"Status\", \"Remarks\") "
                         "VALUES (?, 'Avery, Jo', ?, 'DRS', ?, ?)"_s,
                  { chart, at, status, remark });
          };
    const QDate day(2026, 3, 9);
    // The rows sit around the edges of the range, 9 to 12 March. The call passes 9:00 for both
    // ends, yet 0:00 on the 9th and 23:30 on the 12th must be listed, so whole days count. 9:00 on
    // the 8th and 0:00 on the 13th must stay out.
    add(u"1001"_s, u"before"_s, QDateTime(day.addDays(-1), QTime(9, 0)), 1);
    add(u"1001"_s, u"second"_s, QDateTime(day.addDays(3), QTime(23, 30)), 4);
    add(u"1001"_s, u"first"_s, QDateTime(day, QTime(0, 0)), 1);
    // This chart number begins with 1001, so a match on the prefix alone would wrongly let it in.
    add(u"10011"_s, u"another chart"_s, QDateTime(day, QTime(10, 0)), 0);
    add(u"1001"_s, u"after"_s, QDateTime(day.addDays(4), QTime(0, 0)), 0);

    CatalogReportServer server;
    Reports reports;
    server.setOutput(reports.output());
    server.Initialize(dataSession().gPublicDB.get(), nullptr, u"Main"_s);
    // The last selected row may be the earlier one: the days are put in order.
    QCOMPARE(server.RunAppointmentLog(u"1001"_s, QDateTime(day, QTime(9, 0)),
                 QDateTime(day.addDays(3), QTime(9, 0)), QVariant()),
        1);
    const QString text = reports.texts.value(0);
    QVERIFY2(text.indexOf(u"first"_s) >= 0 && text.indexOf(u"first"_s) < text.indexOf(u"second"_s),
        qPrintable(text));
    QVERIFY(text.contains(u"Missed"_s));
    // The remarks serve as labels here: each unwanted row is recognised by its own text.
    for (const QString &left : { u"before"_s, u"another chart"_s, u"after"_s })
        QVERIFY2(!text.contains(left), qPrintable(left));
    // Without a selection every appointment of the chart.
    QCOMPARE(server.RunAppointmentLog(u"1001"_s, {}, {}, QVariant()), 1);
    // Null date-times lift the limits on both sides, so the rows just outside the range now
    // appear, while the filter on the chart still holds.
    QVERIFY(reports.texts.value(1).contains(u"before"_s));
    QVERIFY(reports.texts.value(1).contains(u"after"_s));
    QVERIFY(!reports.texts.value(1).contains(u"another chart"_s));
}

void tst_CatalogCommands::visitRecapRunsForTheCurrentUser()
{
    auto test = startData();
    REQUIRE_TEST(test);
    ShellSession &shell = test->shell();
    Reports reports;
    shell.clinicalReportServerFactory = [&] {
        auto server = std::make_unique<ClinicalReportServer>();
        server->setOutput(reports.output());
        // The chooser accepts without touching its argument, so the report runs with whatever date
        // the server offered.
        server->setDateChooser([](QDate &) { return true; });
        return server;
    };
    shell.gCurrentUserName = u"drsmith"_s;
    RunVisitRecap(nullptr);
    // The user changes between the runs. A name read just once would leave drsmith in the second
    // report.
    shell.gCurrentUserName = u"jdoe"_s;
    RunVisitRecap(nullptr);
    QCOMPARE(reports.titles, (QStringList { u"Visit Recap"_s, u"Visit Recap"_s }));
    QVERIFY(reports.texts.value(0).contains(u" for drsmith"_s));
    QVERIFY2(reports.texts.value(1).contains(u" for jdoe"_s), qPrintable(reports.texts.value(1)));
    QCOMPARE(shell.gClinicalReportServer->ReportUser, u"jdoe"_s);
}

void tst_CatalogCommands::browsePicksAnEntry()
{
    auto test = startData();
    REQUIRE_TEST(test);
    Db::Database &db = *dataSession().gPublicDB;
    db.execute(
        u"INSERT INTO \"tblEmployer\" (\"ID\", \"Employer\", \"Contact\", \"Address\", \"City\", "
        "\"State\", \"Zip\", \"Remarks\") VALUES ('E7', 'Acme Tools', 'Pat Reyes', '12 Mill St', "
        "'Dayton', 'OH', '45402', 'Night shift')"_s);
    CatalogServer server;
    server.Initialize(&db, nullptr, u"Main"_s);
    // Browse blocks while the picker is open, so the choice is queued first and made from inside
    // the picker's event loop.
    QTimer::singleShot(0, this, [] {
        auto *picker = qobject_cast<frmCatalogEditor *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        QVERIFY(picker->selectKey({ { u"ID"_s, u"E7"_s } }));
        picker->cmdSelect_Click();
    });
    server.Browse(nullptr, CatalogServer::BrowseEmployers);
    QCOMPARE(server.SelectedID(), u"E7"_s);
    QCOMPARE(server.SelectedName(), u"Acme Tools"_s);
    QCOMPARE(server.SelectedLine(2), u"Pat Reyes"_s);
    // This line is put together from three columns: Dayton, OH and 45402 become "Dayton, OH
    // 45402".
    QCOMPARE(server.SelectedLine(4), u"Dayton, OH 45402"_s);
    QCOMPARE(server.SelectedRemarks(), u"Night shift"_s);

    server.Browse(nullptr, 2); // no such catalogue: nothing is picked
    // The earlier pick of E7 must be cleared, or a caller would take the old entry for a new
    // choice. No picker step is queued for this call, so it has to return without waiting for one.
    QCOMPARE(server.SelectedID(), QString());
}

void tst_CatalogCommands::patientPagesBrowseThroughTheSessionServer()
{
    auto test = startData();
    REQUIRE_TEST(test);
    ShellSession &shell = test->shell();
    Db::Database &db = *dataSession().gPublicDB;
    db.execute(u"INSERT INTO \"tblEmployer\" (\"ID\", \"Employer\", \"City\") "
               "VALUES ('E7', 'Acme Tools', 'Dayton')"_s);
    ShellPatientHost host;

    // A server that cannot be made is reported, and the next choice tries again.
    int tries = 0;
    shell.catalogServerFactory = unreachable<CatalogServer>(&tries);
    // An empty map is how the host reports that nothing was picked, here because there was no
    // server to ask.
    QVERIFY(host.BrowseCatalog(nullptr, CatalogServer::BrowseEmployers).isEmpty());
    QVERIFY(host.BrowseCatalog(nullptr, CatalogServer::BrowseEmployers).isEmpty());
    QCOMPARE(tries, 2);

    // The new factory takes effect because the failed attempts left no server behind in the
    // session.
    shell.catalogServerFactory = [] { return std::make_unique<CatalogServer>(); };
    QTimer::singleShot(0, this, [] {
        auto *picker = qobject_cast<frmCatalogEditor *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        QVERIFY(picker->selectKey({ { u"ID"_s, u"E7"_s } }));
        picker->cmdSelect_Click();
    });
    // The picked entry comes back as a map with the column names as keys, so the values are looked
    // up by name and not by line number.
    const QVariantMap picked = host.BrowseCatalog(nullptr, CatalogServer::BrowseEmployers);
    QCOMPARE(picked.value(u"ID"_s).toString(), u"E7"_s);
    QCOMPARE(picked.value(u"Employer"_s).toString(), u"Acme Tools"_s);
    QCOMPARE(picked.value(u"City"_s).toString(), u"Dayton"_s);
}

void tst_CatalogCommands::oneCustomizeBrowser()
{
    // The browsers are counted as children of this window, so it must be the parent passed on
    // every call.
    QWidget mainWindow;
    ShowCustomizeBrowser(&mainWindow);
    ShowCustomizeBrowser(&mainWindow);
    QList<frmCustomize *> browsers = mainWindow.findChildren<frmCustomize *>();
    QCOMPARE(browsers.size(), 1);
    QVERIFY(browsers.first()->isVisible());
    // The tree is expanded to leave a trace: if the old browser were shown again later, node 2
    // would still be open.
    browsers.first()->cmdExpandTrv_Click();
    browsers.first()->close();
    // Deferred deletion waits for an event loop that this test never returns to, so those events
    // are delivered by hand. Without this the closed browser would still be found as a child.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(mainWindow.findChildren<frmCustomize *>().isEmpty());
    ShowCustomizeBrowser(&mainWindow);
    browsers = mainWindow.findChildren<frmCustomize *>();
    QCOMPARE(browsers.size(), 1);
    QVERIFY2(!browsers.first()->node(2)->isExpanded(), "a new browser is built as at load");
}

// The macro supplies main with the application object that the widgets need. The include below it
// is needed because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_CatalogCommands)
#include "tst_catalogcommands.moc"
