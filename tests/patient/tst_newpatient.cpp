// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"
#include "support/errornumber.h"

#include "core/clssgdatabase.h"
#include "core/schemasetup.h"
#include "patient/automaticchart.h"
#include "patient/modpatient.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"

#include <QDesktopServices>
#include <QTest>

using namespace Qt::StringLiterals;

// New patients: the New Patient window and its rights and limits, chart
// numbers checked and generated (also by two workstations at once), and the
// e-mail link to a patient.
class tst_NewPatient : public QObject
{
    Q_OBJECT

public slots:
    // The mail program, as the desktop services would start it.
    void openMail(const QUrl &url) { m_mail.append(url); }

private slots:
    void withoutTheRightNothingOpens();
    void newPatientWindow();
    void newPatientWindowComesForward();
    void threePatientsLeaveNoPlace();
    void windowThatDidNotLoad();
    void validateChartNumber_data();
    void validateChartNumber();
    void chartDifferingOnlyInCase_data();
    void chartDifferingOnlyInCase();
    void automaticChart_data();
    void automaticChart();
    void automaticChartsAreReserved();
    void twoWorkstations();
    void lockedReservationIsReported();
    void runningNumbersUsedUp();
    void mailtoUrl_data();
    void mailtoUrl();
    void sendPatientEmail_data();
    void sendPatientEmail();

private:
    // Filled by openMail. The test object lives on from one data row to the next, so
    // sendPatientEmail empties it before each use.
    QList<QUrl> m_mail;
};

namespace {

// Its year decides the prefix of the automatic charts, so the tests that use it expect numbers
// beginning 2026-.
const QDateTime Now(QDate(2026, 4, 10), QTime(10, 0));

// Inserts without asking ValidateChartNumber, as another workstation might, so a chart already on
// file makes it throw. The fixed names A and B are what the "assigned to" prompt shows as "A B".
void addChart(Db::Database &db, const QString &chart)
{
    db.execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"First\", \"Last\") VALUES (?, 'A', 'B')"_s,
        { chart });
}

// A second workstation on the same public database.
struct Workstation
{
    // Declared before the database opened through it, so that the database is closed first when
    // the two are destroyed.
    Db::Workspace workspace;
    std::unique_ptr<Db::Database> db;

    // Needs an open PatientTestSession, since it takes the location of the public database from
    // that session's environment.
    Workstation()
    {
        const clsSGDatabase &environment = *dataSession().gDBEnvironment;
        // Follows the kind of database the session runs on: a PostgreSQL server when one is set,
        // otherwise the database file.
        db = environment.PublicServer() ? workspace.openPostgres(*environment.PublicServer())
                                        : workspace.openDatabase(environment.publicDatabaseName());
        // This connection is opened directly and not by the session, so the catalogue has to be
        // attached here too.
        SchemaSetup::attachCatalogue(*db, SchemaSetup::Kind::Public);
    }
};

} // namespace

void tst_NewPatient::withoutTheRightNothingOpens()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    test.shell().allowNewPatient = false;
    NewPatient();
    // "Opening window..." is missing, so the right is checked before anything begins. The status
    // is still set to Ready on the way out.
    QCOMPARE(test.shell().log, QStringList { u"status Ready"_s });
    QVERIFY(test.prompts().isEmpty());
    QCOMPARE(patientSession().gNewPatientOpen(), qint16(0));
}

void tst_NewPatient::newPatientWindow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QVERIFY(OpenPatient(u"2024-00001"_s, false));
    QVERIFY(OpenPatient(u"2024-00002"_s, false));
    // Opening the two patients logged entries as well. They are dropped so that the log holds only
    // what NewPatient does.
    test.shell().log.clear();
    NewPatient();
    QCOMPARE(test.shell().log,
        (QStringList {
            u"status Opening window..."_s, u"new patient window"_s, u"status Ready"_s }));
    // Read with two patients open and the window loaded. For comparison, windowThatDidNotLoad sees
    // 1 while its window loads and 0 once that has failed.
    QCOMPARE(patientSession().gNewPatientOpen(), qint16(2));
    // It takes the third place.
    QVERIFY(!OpenPatient(u"2024-00003"_s, false));
}

void tst_NewPatient::newPatientWindowComesForward()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // A New Patient window that is already open, with no chart of its own.
    test.shell().addWindow(QString(), u"NP"_s);
    for (const QString &chart : { u"2024-00001"_s, u"2024-00002"_s, u"2024-00003"_s })
        QVERIFY(OpenPatient(chart, false));
    test.shell().log.clear();
    test.boxes().clear();
    NewPatient();
    // The existing window is shown and no second one is made. It needs no further place, so the
    // limit of three patients does not stand in the way and no prompt appears.
    QCOMPARE(test.shell().log,
        (QStringList { u"status Opening window..."_s, u"show frmNP"_s, u"status Ready"_s }));
    QVERIFY(test.prompts().isEmpty());
}

void tst_NewPatient::threePatientsLeaveNoPlace()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (const QString &chart : { u"2024-00001"_s, u"2024-00002"_s, u"2024-00003"_s })
        QVERIFY(OpenPatient(chart, false));
    test.shell().log.clear();
    test.boxes().clear();
    NewPatient();
    QCOMPARE(test.prompts(),
        QStringList { u"You have three patients open. Please close\r\n"
                      "one or more patients before opening additional files."_s });
    // The limit is found only after the status has changed, so Ready has to be restored on this
    // path as well.
    QCOMPARE(test.shell().log, (QStringList { u"status Opening window..."_s, u"status Ready"_s }));
    QCOMPARE(patientSession().gNewPatientOpen(), qint16(0));
}

void tst_NewPatient::windowThatDidNotLoad()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    bool asked = false;
    // Stands in for loading the window: it notes what gNewPatientOpen says at that moment and then
    // reports failure. The mark has to be set before the load, because the window looks at it
    // while loading.
    test.shell().newPatientWindow = [&] {
        asked = patientSession().gNewPatientOpen() == 1;
        return false;
    };
    NewPatient();
    // Without this check the test would also pass if NewPatient never tried to load the window,
    // since the value is 0 in that case too.
    QVERIFY(asked);
    // The next General window must not take itself for the New Patient window.
    QCOMPARE(patientSession().gNewPatientOpen(), qint16(0));
}

void tst_NewPatient::validateChartNumber_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("prompt");
    // An empty prompt means that no box may appear. An empty result means that the chart was
    // refused and the caller's variable cleared.
    QTest::newRow("free") << u"NEW-1"_s << u"NEW-1"_s << QString();
    QTest::newRow("taken") << u"2024-00001"_s << QString()
                           << u"Chart 2024-00001 is assigned to:\r\nLydia Ostrander"_s;
    // Only the exact spelling "Automatic" asks for a generated number. Any other casing is taken
    // as a chart typed by hand.
    QTest::newRow("automatic in lower case is a chart")
        << u"automatic"_s << u"automatic"_s << QString();
    // An apostrophe ends a text literal in SQL, so this chart passes only if the query treats it
    // as a value.
    QTest::newRow("an apostrophe") << u"O'BRIEN"_s << u"O'BRIEN"_s << QString();
}

void tst_NewPatient::chartDifferingOnlyInCase_data()
{
    QTest::addColumn<QString>("onFile");
    QTest::addColumn<QString>("typed");
    QTest::newRow("upper case typed") << u"ab-17"_s << u"AB-17"_s;
    QTest::newRow("lower case typed") << u"XR-9"_s << u"xr-9"_s;
    QTest::newRow("mixed") << u"Smith-A"_s << u"sMITH-a"_s;
}

void tst_NewPatient::chartDifferingOnlyInCase()
{
    QFETCH(QString, onFile);
    QFETCH(QString, typed);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addChart(test.db(), onFile);
    // ValidateChartNumber changes its argument, so it works on a copy, and the typed text is still
    // there for the insert at the end.
    QString variable = typed;
    QCOMPARE(ValidateChartNumber(variable), QString());
    QCOMPARE(variable, QString());
    // The prompt names the chart as it is on file, not as it was typed, so the user can find the
    // patient it belongs to.
    QCOMPARE(test.prompts(), QStringList { u"Chart "_s + onFile + u" is assigned to:\r\nA B"_s });
    QCOMPARE(test.boxes().shown().first().style, 16);
    // The table holds the same rule, whichever workstation writes.
    QCOMPARE(errorNumberOf([&] { addChart(test.db(), typed); }), int(ErrorNumber::DuplicateKey));
}

void tst_NewPatient::validateChartNumber()
{
    QFETCH(QString, chart);
    QFETCH(QString, result);
    QFETCH(QString, prompt);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QString variable = chart;
    QCOMPARE(ValidateChartNumber(variable), result);
    // The result comes back twice, as the return value and in the variable, and the two have to
    // agree.
    QCOMPARE(variable, result);
    if (prompt.isEmpty()) {
        QVERIFY(test.prompts().isEmpty());
        return;
    }
    QCOMPARE(test.prompts(), QStringList { prompt });
    QCOMPARE(test.boxes().shown().first().style, 16);
}

void tst_NewPatient::automaticChart_data()
{
    QTest::addColumn<QStringList>("onFile");
    QTest::addColumn<QString>("chart");
    QTest::newRow("first of the year") << QStringList() << u"2026-00001"_s;
    // None of these counts as an automatic number of 2026: a letter among the digits, too few
    // digits, another year, or a character in front. Two of them are ten characters long like a
    // real one, so checking the length would not be enough.
    QTest::newRow("other forms only") << QStringList { u"2026-0004A"_s, u"2026-123"_s, u"2026-1"_s,
        u"2025-00099"_s, u"X2026-0009"_s }
                                      << u"2026-00001"_s;
    // The highest proper number is 41, so 42 follows. The unused numbers below it, such as 1, 2
    // and 4, are not handed out.
    QTest::newRow("one above the highest, gaps stay")
        << QStringList { u"2026-00003"_s, u"2026-00041"_s, u"2026-0005A"_s, u"2025-00077"_s }
        << u"2026-00042"_s;
}

void tst_NewPatient::automaticChart()
{
    QFETCH(QStringList, onFile);
    QFETCH(QString, chart);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    // The year in the number comes from the clock, so the clock is fixed before a number is asked
    // for.
    Clock::Override clock(Now);
    for (const QString &existing : std::as_const(onFile))
        addChart(test.db(), existing);
    QString variable = u"Automatic"_s;
    QCOMPARE(ValidateChartNumber(variable), chart);
    QCOMPARE(variable, chart);
    QVERIFY(test.prompts().isEmpty());
}

void tst_NewPatient::automaticChartsAreReserved()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    addChart(test.db(), u"2026-00007"_s);
    QString first = u"Automatic"_s;
    QString second = u"Automatic"_s;
    // One above the 7 on file. Nothing is saved under this number, so the next call can only know
    // of it from the reservation.
    QCOMPARE(ValidateChartNumber(first), u"2026-00008"_s);
    // Not saved yet, and still not handed out twice.
    QCOMPARE(ValidateChartNumber(second), u"2026-00009"_s);
    // A chart entered by hand above the reservation is skipped too.
    addChart(test.db(), u"2026-00010"_s);
    QString third = u"Automatic"_s;
    // The reservation stands at 9 and the highest chart on file is 10. The next number follows the
    // higher of the two.
    QCOMPARE(ValidateChartNumber(third), u"2026-00011"_s);

    // A new year starts again at 1.
    Clock::Override nextYear(QDateTime(QDate(2027, 1, 2), QTime(8, 0)));
    QString fourth = u"Automatic"_s;
    // Neither the reservation nor the charts of 2026 carry over: numbers are counted within their
    // own year.
    QCOMPARE(ValidateChartNumber(fourth), u"2027-00001"_s);
}

void tst_NewPatient::twoWorkstations()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Workstation other;
    const QDate today = Now.date();
    // Nothing is on file, so the count starts at 1. The number is reserved in the public database,
    // where the second workstation finds it and goes on with 2, although no patient has been
    // saved.
    QCOMPARE(AutomaticChart::allocate(*dataSession().gWorkspace, test.db(), today),
        std::optional<QString>(u"2026-00001"_s));
    QCOMPARE(AutomaticChart::allocate(other.workspace, *other.db, today),
        std::optional<QString>(u"2026-00002"_s));
    // The other workstation saves its patient; this one goes on after it.
    addChart(*other.db, u"2026-00002"_s);
    // Both the reservation and the chart on file now stand at 2, so the result is 3: a number that
    // was reserved and then saved counts once.
    QCOMPARE(AutomaticChart::allocate(*dataSession().gWorkspace, test.db(), today),
        std::optional<QString>(u"2026-00003"_s));
}

void tst_NewPatient::lockedReservationIsReported()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    Workstation other;
    // This first number also creates the reservation row. Without it the seek below would find
    // nothing to hold.
    QVERIFY(AutomaticChart::allocate(other.workspace, *other.db, Now.date()));
    // The other workstation is in the middle of handing out a number.
    Db::TransactionGuard busy(other.workspace);
    Db::Recordset general = other.db->openTable(u"tblGeneral"_s);
    general.setIndex(u"ndxID"_s);
    general.seek(u"="_s, { AutomaticChart::reservationKey() });
    QVERIFY(!general.noMatch());
    // From here until cancelUpdate the other workstation holds the row, so the call below cannot
    // reserve a number.
    general.edit();

    QString chart = u"Automatic"_s;
    QCOMPARE(ValidateChartNumber(chart), QString());
    // The variable keeps "Automatic", unlike with a taken chart, so the same request can simply be
    // made again once the row is free.
    QCOMPARE(chart, u"Automatic"_s);
    QCOMPARE(test.prompts().size(), 1);
    // Only the fixed start is compared, because the text that follows comes from the database.
    QVERIFY2(test.prompts().first().startsWith(
                 u"Unable to validate chart number.\r\n\r\nOperation returned:  "_s),
        qPrintable(test.prompts().first()));
    QCOMPARE(test.boxes().shown().first().style, 48);

    // The edit is given up while its transaction is still open, since the guard declared before it
    // ends only with the function.
    general.cancelUpdate();
}

void tst_NewPatient::runningNumbersUsedUp()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    // The highest number that five digits can hold, so one above it would no longer have the form
    // of an automatic chart.
    addChart(test.db(), u"2026-99999"_s);
    QString chart = u"Automatic"_s;
    QCOMPARE(ValidateChartNumber(chart), QString());
    // Here the variable is cleared, unlike when the row is locked: asking again would not help,
    // and the user has to type a chart.
    QCOMPARE(chart, QString());
    QCOMPARE(test.prompts(),
        QStringList { u"All automatic chart numbers of 2026 are in use.\r\n"
                      "Please enter the chart number for this patient."_s });
    // Nothing was reserved.
    addChart(test.db(), u"2026-00001"_s);
    QCOMPARE(AutomaticChart::runningNumber(u"2026-99999"_s, 2026), 99999);
    // -1 marks a chart that is not an automatic number of the given year, whether because of its
    // form or because of its year.
    QCOMPARE(AutomaticChart::runningNumber(u"2026-9999A"_s, 2026), -1);
    QCOMPARE(AutomaticChart::runningNumber(u"2025-00001"_s, 2026), -1);
}

void tst_NewPatient::mailtoUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << u"lydia.ostrander@example.com"_s
                           << u"mailto:lydia.ostrander@example.com"_s;
    QTest::newRow("blanks around")
        << u"  a+b@mail.example.co.uk "_s << u"mailto:a+b@mail.example.co.uk"_s;
    QTest::newRow("apostrophe") << u"o'hara@example.ie"_s << u"mailto:o'hara@example.ie"_s;
    // In a mailto link a question mark or ampersand starts further fields such as bcc, and a comma
    // separates recipients, so an address with these in it could reach more people than the
    // patient. Others here are malformed, such as one with two dots in a row. Line breaks are
    // spelled out in the row names to keep each name on one line.
    for (const QString &bad : { u"a@b"_s, u"a b@c.com"_s, u"a@b.com?subject=x"_s,
             u"a@b.com\r\nBcc: x@y.com"_s, u"a@b.com?bcc=x@y.com"_s, u"a,b@c.com"_s, u"<a@b.com>"_s,
             u"a@b.com;c@d.com"_s, u"a@b.com&cc=x@y.com"_s, u".a@b.com"_s, u"a..b@c.com"_s,
             u"a@-b.com"_s, u"a%0A@b.com"_s, u"@b.com"_s, QString() })
        QTest::newRow(qPrintable(u"refused: "_s + QString(bad).replace(u"\r\n"_s, u"<CRLF>"_s)))
            << bad << QString();
}

void tst_NewPatient::mailtoUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    const QUrl made = PatientMailtoUrl(address);
    // A refused address gives an invalid QUrl, which is how a caller recognises it.
    if (url.isEmpty())
        QVERIFY2(!made.isValid(), qPrintable(made.toString()));
    else
        QCOMPARE(made.toString(), url);
}

void tst_NewPatient::sendPatientEmail_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    // One prompt covers three cases: an empty address, a Null address and a chart that is not on
    // file.
    const QString noAddress = u"There is no email address on file for this patient"_s;
    QTest::newRow("an address") << u"2024-00001"_s << u"mailto:lydia.ostrander@example.com"_s
                                << QString() << QString();
    QTest::newRow("an empty address")
        << u"2024-00002"_s << QString() << noAddress << u"Tamberlinex"_s;
    QTest::newRow("no address") << u"NULLMAIL"_s << QString() << noAddress << u"Tamberlinex"_s;
    QTest::newRow("not on file") << u"NOBODY"_s << QString() << noAddress << u"Tamberlinex"_s;
    // Here there is an address but it is refused. The prompt quotes it so that the user can
    // correct it, and the box has a different title from the one for a missing address.
    QTest::newRow("not one plain address")
        << u"BADMAIL"_s << QString()
        << u"The email address on file for this patient is not valid:\r\n"
           "pat@example.com?bcc=all@example.com"_s
        << u"Spinolog"_s;
}

void tst_NewPatient::sendPatientEmail()
{
    QFETCH(QString, chart);
    QFETCH(QString, opened);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Adds the two charts that their rows need: one with a Null address and one whose address
    // carries an extra field.
    test.db().execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"Email\") VALUES ('NULLMAIL', NULL), "
                      "('BADMAIL', 'pat@example.com?bcc=all@example.com')"_s);
    m_mail.clear();
    // Qt calls openMail by its name, so it has to remain a slot that takes a QUrl. With the
    // handler in place, no real mail program is started.
    QDesktopServices::setUrlHandler(u"mailto"_s, this, "openMail");
    SendPatientEmail(chart);
    // Removed before the checks, because a failing check leaves the function at once and would
    // leave the handler installed for later tests.
    QDesktopServices::unsetUrlHandler(u"mailto"_s);
    if (opened.isEmpty()) {
        QVERIFY(m_mail.isEmpty());
        QCOMPARE(test.prompts(), QStringList { prompt });
        QCOMPARE(test.boxes().shown().first().title, title);
    } else {
        QCOMPARE(m_mail.size(), 1);
        QCOMPARE(m_mail.first().toString(), opened);
        QVERIFY(test.prompts().isEmpty());
    }
}

QTEST_MAIN(tst_NewPatient)
#include "tst_newpatient.moc"
