// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"
#include "support/errornumber.h"
#include "support/testdatabase.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/settings/settings.h"
#include "shell/attendantusers.h"
#include "shell/frmlogon.h"
#include "shell/passwordhash.h"
#include "shell/userattendant.h"

#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Types a name and a password into the log-on and presses OK.
void logOn(frmLogOn &dialog, const QString &name, const QString &password)
{
    dialog.findChild<QLineEdit *>(u"txtUserName"_s)->setText(name);
    dialog.findChild<QLineEdit *>(u"txtPassword"_s)->setText(password);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
}

QString message(const frmLogOn &dialog)
{
    return dialog.findChild<QLabel *>(u"lblMessage"_s)->text();
}

// A user with some rights but not all. The rights not set here keep their defaults, which
// logOnChecksNameAndPassword expects to be off.
AttendantRights clerk()
{
    AttendantRights rights;
    rights.AllowStart = true;
    rights.AllowPatientEdit = true;
    return rights;
}

} // namespace

// Tests the sign-in from the bottom up: the password hash, the user table with its lock, the
// log-on dialog, and the attendant that joins them. The tests that need a database each make their
// own, so no users carry over from one test or data row to the next.
class tst_Attendant : public QObject
{
    Q_OBJECT

private slots:
    void passwordHashes();
    void logOnChecksNameAndPassword();
    void repeatedFailuresLockTheUser();
    void parallelLogOnsShareTheAttempts();
    void addUserRefusesBadInput_data();
    void addUserRefusesBadInput();
    void usersListWithoutHashes();
    void tableMadeForOlderDatabases();
    void logOnDialogBoundsAttempts();
    void userAttendantSignsInAndChangesUser();
    void noUsersYetTellsWhatToDo();
    void unusableSiteIsRefusedWithAMessage_data();
    void unusableSiteIsRefusedWithAMessage();
};

void tst_Attendant::passwordHashes()
{
    const QString stored = PasswordHash::hash(u"correct horse"_s);
    // The stored text is Argon2's encoded form, which carries the salt and the parameters beside
    // the hash. That is why verify needs nothing else, and why two hashes of one password differ.
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!stored.contains(QLatin1String("correct horse")));
    QVERIFY(PasswordHash::hash(u"correct horse"_s) != stored); // salted
    QVERIFY(PasswordHash::verify(stored, u"correct horse"_s));
    QVERIFY(!PasswordHash::verify(stored, u"Correct horse"_s));
    // A stored value that is not a hash must fail even when it equals the password, so plain text
    // put into the table signs nobody in.
    QVERIFY(!PasswordHash::verify(u"correct horse"_s, u"correct horse"_s));
    QVERIFY(!PasswordHash::verify(QString(), QString()));
    // Letters outside ASCII must be turned into the same bytes when hashing and when verifying.
    QVERIFY(PasswordHash::verify(PasswordHash::hash(u"café ünïcode"_s), u"café ünïcode"_s));
}

void tst_Attendant::logOnChecksNameAndPassword()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    AttendantUsers users(*dataSession().gPublicDB);
    QVERIFY(users.tableExists());
    QVERIFY(!users.hasUsers());
    users.addUser(u"reception"_s, u"front desk 1"_s, clerk());
    QVERIFY(users.hasUsers());

    const AttendantUsers::LogOn right = users.logOn(u"reception"_s, u"front desk 1"_s);
    QVERIFY(right.accepted);
    QCOMPARE(right.name, u"reception"_s);
    QVERIFY(right.rights.AllowStart && right.rights.AllowPatientEdit);
    // Rights that were not given must come back off, not merely be left out of the check above.
    QVERIFY(!right.rights.AllowNewPatient && !right.rights.AllowCompleteMessage
        && !right.rights.AllowCustomize && !right.rights.Administrator);

    QVERIFY(!users.logOn(u"reception"_s, u"front desk 2"_s).accepted);
    // Names are matched by case: "Reception" is not "reception".
    QVERIFY(!users.logOn(u"Reception"_s, u"front desk 1"_s).accepted);
    QVERIFY(!users.logOn(u"nobody"_s, u"front desk 1"_s).accepted);
    // A name made to break the statement is only a name.
    QVERIFY(!users.logOn(u"x' OR '1'='1"_s, u"x' OR '1'='1"_s).accepted);
    // Rights can be read by name without a password; an unknown name gives no value at all, not a
    // set of rights that are all off.
    QCOMPARE(users.rights(u"reception"_s)->AllowPatientEdit, true);
    QVERIFY(!users.rights(u"nobody"_s));
    OpenPublicData(false);
}

void tst_Attendant::repeatedFailuresLockTheUser()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    AttendantUsers users(*dataSession().gPublicDB);
    users.addUser(u"doctor"_s, u"spine-2024"_s, AttendantRights::all());
    const QDateTime start(QDate(2024, 3, 4), QTime(8, 0));
    // The clock stands still at 8:00 until it is advanced, so the end of the lock can be compared
    // exactly.
    Clock::Override clock(start);

    // A good log-on starts the count again.
    for (int i = 0; i < AttendantUsers::MaxFailedAttempts - 1; ++i)
        QVERIFY(!users.logOn(u"doctor"_s, u"wrong"_s).accepted);
    QVERIFY(users.logOn(u"doctor"_s, u"spine-2024"_s).accepted);
    // Without the reset by the good log-on, this second run would pass the limit: if it were 5,
    // there would be 4 + 4 = 8 failures by now.
    for (int i = 0; i < AttendantUsers::MaxFailedAttempts - 1; ++i)
        QVERIFY(!users.logOn(u"doctor"_s, u"wrong"_s).accepted);
    QVERIFY(!users.lockedUntil(u"doctor"_s));

    // One more failure reaches the limit, and the lock runs from the time of this attempt.
    QVERIFY(!users.logOn(u"doctor"_s, u"wrong"_s).accepted);
    QCOMPARE(users.lockedUntil(u"doctor"_s), start.addSecs(AttendantUsers::LockMinutes * 60));
    // Locked: even the right password is refused.
    Clock::advance((AttendantUsers::LockMinutes * 60 - 1) * 1000);
    // One second before the lock ends. For a lock of 15 minutes, this try falls at 899 seconds and
    // the next one at 901.
    QVERIFY(!users.logOn(u"doctor"_s, u"spine-2024"_s).accepted);
    Clock::advance(2000);
    // Accepted one second after the end, which also shows that the try made during the lock did
    // not lengthen it.
    QVERIFY(users.logOn(u"doctor"_s, u"spine-2024"_s).accepted);
    QVERIFY(!users.lockedUntil(u"doctor"_s));
    OpenPublicData(false);
}

void tst_Attendant::parallelLogOnsShareTheAttempts()
{
    // Eight workstations guess the same user's password at the same moment,
    // when two attempts are left before the lock. Each attempt is counted in
    // one shared statement, so the guesses cannot overwrite each other's
    // count: the second one to be counted locks the user. (A right password
    // is no use here: a workstation that comes in after a successful log-on
    // rightly finds the count cleared.)
    constexpr int Workstations = 8;
    TestDatabase server;
    SPINOLOG_REQUIRE_DATABASE(server);
    {
        // The block closes this connection before the workstations start.
        auto database = server.open();
        AttendantUsers users(*database);
        users.ensureTable();
        users.addUser(u"doctor"_s, u"spine-2024"_s, AttendantRights::all());
        for (int i = 0; i < AttendantUsers::MaxFailedAttempts - 2; ++i)
            QVERIFY(!users.logOn(u"doctor"_s, u"wrong"_s).accepted);
    }

    // Holds every workstation until all have connected, so that the guesses fall together and not
    // one after another as the connections come up.
    std::latch ready(Workstations);
    std::atomic<int> accepted = 0;
    QStringList failures;
    QMutex failuresMutex;
    std::vector<std::thread> workstations;
    for (int i = 0; i < Workstations; ++i) {
        workstations.emplace_back([&, i] {
            std::unique_ptr<Db::Database> database;
            // Errors are caught inside the thread, because an exception that leaves a
            // std::thread's function ends the whole program.
            try {
                database = server.open();
            } catch (const SpinologError &error) {
                // A workstation that cannot connect must still count itself, or the others would
                // wait at the latch forever.
                ready.count_down();
                // The list is shared by the threads and QStringList does not lock itself.
                QMutexLocker locker(&failuresMutex);
                failures.append(error.description());
                return;
            }
            AttendantUsers users(*database);
            ready.arrive_and_wait();
            try {
                if (users.logOn(u"doctor"_s, u"guess-%1"_s.arg(i)).accepted)
                    ++accepted;
            } catch (const SpinologError &error) {
                QMutexLocker locker(&failuresMutex);
                failures.append(error.description());
            }
        });
    }
    // All are joined before the first check: a failing check returns from the test, and destroying
    // a std::thread that is still joinable ends the program.
    for (std::thread &workstation : workstations)
        workstation.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QCOMPARE(accepted.load(), 0);

    // The guesses locked the user: even the right password is refused now.
    auto database = server.open();
    AttendantUsers users(*database);
    // Each of the eight guesses was wrong and only two attempts were left, so a lock must be
    // there, whichever two were counted first.
    QVERIFY(users.lockedUntil(u"doctor"_s));
    QVERIFY(!users.logOn(u"doctor"_s, u"spine-2024"_s).accepted);
}

// Each row gives the error number that adding the user must raise; 0 stands for no error.
void tst_Attendant::addUserRefusesBadInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("error");
    QTest::newRow("empty name") << ""
                                << "long enough" << int(ErrorNumber::InvalidProcedureCall);
    QTest::newRow("blank around the name")
        << " admin"
        << "long enough" << int(ErrorNumber::InvalidProcedureCall);
    QTest::newRow("name too long")
        << QString(51, QLatin1Char('a')) << "long enough" << int(ErrorNumber::InvalidProcedureCall);
    // Five characters are refused here and the six of "sixsix" are accepted below, so the pair
    // marks the shortest password allowed.
    QTest::newRow("short password") << "admin2"
                                    << "five5" << int(ErrorNumber::InvalidProcedureCall);
    // Collides with the "admin" that the test adds first. The password is long enough, so only the
    // name can be at fault.
    QTest::newRow("name taken") << "admin"
                                << "long enough" << int(ErrorNumber::DuplicateKey);
    QTest::newRow("good") << "admin2"
                          << "sixsix" << 0;
}

void tst_Attendant::addUserRefusesBadInput()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, error);
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    AttendantUsers users(*dataSession().gPublicDB);
    // Added before each row, so that the "name taken" row has something to collide with.
    users.addUser(u"admin"_s, u"first one"_s, AttendantRights::all());
    QCOMPARE(errorNumberOf([&] { users.addUser(name, password, clerk()); }), error);
    OpenPublicData(false);
}

void tst_Attendant::usersListWithoutHashes()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    AttendantUsers users(*dataSession().gPublicDB);
    // Added in reverse alphabetical order, so the comparison below proves that the query sorts by
    // name.
    users.addUser(u"zoe"_s, u"password z"_s, clerk());
    users.addUser(u"adam"_s, u"password a"_s, AttendantRights::all());
    Db::QueryDef query = dataSession().gPublicDB->queryDef(u"qryUsers"_s);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
    QStringList names;
    for (; !rows.eof(); rows.moveNext()) {
        QVERIFY(!rows.value(u"id"_s).isNull());
        names.append(rows.value(u"Name"_s).toString());
    }
    QCOMPARE(names, QStringList({ "adam", "zoe" }));
    // The field must be missing from the result altogether; an empty value in it would not be
    // enough.
    QVERIFY(!rows.hasField(u"PasswordHash"_s));
    OpenPublicData(false);
}

void tst_Attendant::tableMadeForOlderDatabases()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    Db::Database &db = *dataSession().gPublicDB;
    // Puts the database in the state of one made before the user table existed.
    db.execute(u"DROP TABLE \"tblUser\""_s);
    // The table was dropped by a plain statement, so the schema is read again before anything asks
    // whether the table is there.
    db.refreshSchema();
    AttendantUsers users(db);
    QVERIFY(!users.tableExists());
    users.ensureTable();
    QVERIFY(users.tableExists());
    users.ensureTable(); // a second time changes nothing
    users.addUser(u"admin"_s, u"first one"_s, AttendantRights::all());
    QVERIFY(users.logOn(u"admin"_s, u"first one"_s).accepted);
    // Making the user table must leave the database's other tables known.
    QVERIFY(db.tableInfo(u"tblUserDefinedFields"_s).columns.size() > 0);
    OpenPublicData(false);
}

void tst_Attendant::logOnDialogBoundsAttempts()
{
    QStringList tried;
    // The dialog is given its check as a function, so this test needs no database and can see
    // exactly which pairs were passed on.
    frmLogOn dialog(
        [&](const QString &name, const QString &password) {
            tried.append(name + QLatin1Char('/') + password);
            return name == QLatin1String("admin") && password == QLatin1String("secret");
        },
        u"Main"_s);
    QCOMPARE(dialog.objectName(), u"frmLogOn"_s);
    QCOMPARE(dialog.findChild<QLineEdit *>(u"txtPassword"_s)->echoMode(), QLineEdit::Password);

    // No name is not an attempt.
    logOn(dialog, u"  "_s, u"secret"_s);
    QCOMPARE(dialog.attempts(), 0);
    QVERIFY(tried.isEmpty());

    // The wrong name and the wrong password get the same answer.
    logOn(dialog, u"nobody"_s, u"secret"_s);
    const QString unknownName = message(dialog);
    // A refused password is cleared from its field, so the next try has to type it again.
    QVERIFY(dialog.findChild<QLineEdit *>(u"txtPassword"_s)->text().isEmpty());
    logOn(dialog, u"admin"_s, u"pw-3141"_s);
    QCOMPARE(message(dialog), unknownName);
    QCOMPARE(unknownName, frmLogOn::refusedText());
    // The answer must not repeat what was typed: "secret" went in with the first try and "pw-3141"
    // with the second.
    QVERIFY(!unknownName.contains(QLatin1String("secret"))
        && !unknownName.contains(QLatin1String("3141")));
    // A QDialog's result is Rejected from the start, so this only shows that nothing was accepted;
    // the number of attempts is what tells the tries apart.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.attempts(), 2);

    // The third refusal after the two above, which brings the count to the limit.
    logOn(dialog, u"admin"_s, u"wrong again"_s);
    QCOMPARE(dialog.attempts(), frmLogOn::MaxAttempts);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.acceptedName().isEmpty());

    frmLogOn second([](const QString &, const QString &) { return true; }, u"Main"_s);
    // Blanks around the name are removed, so the accepted name is the one stored in the table.
    logOn(second, u" admin "_s, u"secret"_s);
    QCOMPARE(second.result(), int(QDialog::Accepted));
    QCOMPARE(second.acceptedName(), u"admin"_s);
}

void tst_Attendant::userAttendantSignsInAndChangesUser()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    {
        QVERIFY(OpenPublicData(true));
        AttendantUsers users(*dataSession().gPublicDB);
        users.addUser(u"doctor"_s, u"spine-2024"_s, AttendantRights::all());
        // Has the right to edit patients but not to start the program, so the two answers can be
        // told apart after the change of user.
        AttendantRights noStart = clerk();
        noStart.AllowStart = false;
        users.addUser(u"student"_s, u"learning"_s, noStart);
        OpenPublicData(false);
    }
    // Names and passwords in turn: the first pair is refused and the second accepted, both within
    // one showing of the dialog.
    QStringList answers = { u"doctor"_s, u"wrong"_s, u"doctor"_s, u"spine-2024"_s };
    int shown = 0;
    // Takes the place of running the dialog modally: it types the queued answers and hands back
    // the result.
    const UserAttendant::LogOnRunner runner = [&](frmLogOn &dialog) {
        ++shown;
        // With no answers queued the loop does not run and the result stays Rejected, which is how
        // a cancelled dialog is played.
        while (dialog.result() != QDialog::Accepted && answers.size() >= 2
            && dialog.attempts() < frmLogOn::MaxAttempts) {
            // Taken out on its own line because the order in which a call's arguments are
            // evaluated is not fixed; two takeFirst() calls in one argument list could swap the
            // name and the password.
            const QString name = answers.takeFirst();
            logOn(dialog, name, answers.takeFirst());
        }
        return dialog.result();
    };

    std::unique_ptr<UserAttendant> attendant = UserAttendant::create();
    QVERIFY(attendant);
    attendant->setLogOnRunner(runner);
    QCOMPARE(shown, 0); // nothing is asked before the program asks
    // The first question brings up the log-on, even though it asks for the site and not for the
    // user.
    QCOMPARE(attendant->SiteName(), u"Main"_s);
    QCOMPARE(shown, 1);
    QCOMPARE(attendant->UserName(), u"doctor"_s);
    QVERIFY(attendant->AllowStart());
    QVERIFY(attendant->AllowNewPatient() && attendant->AllowPatientEdit()
        && attendant->AllowCompleteMessage() && attendant->AllowCustomize());
    // Later questions are answered from the user already signed in, without another dialog.
    QCOMPARE(shown, 1);

    // Connected after the first sign-in, so it counts changes of user only.
    QSignalSpy changes(attendant.get(), &AttendantServer::UserChange);
    answers = { u"student"_s, u"learning"_s };
    attendant->ChangeUser(nullptr);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.constFirst().constFirst().toString(), u"student"_s);
    QCOMPARE(attendant->UserName(), u"student"_s);
    QVERIFY(!attendant->AllowNewPatient());
    QVERIFY(!attendant->AllowStart());
    // One box in the whole test so far: the refused start explains itself, while the wrong
    // password and the refused new patient showed none.
    QCOMPARE(session.shownBoxes().size(), 1);
    QVERIFY(session.shownBoxes().constFirst().startsWith(
        QLatin1String("User Security|student may not start")));

    // A cancelled change keeps the user.
    answers.clear();
    attendant->ChangeUser(nullptr);
    // Still the one signal from before; a cancelled change must not announce a user.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(attendant->UserName(), u"student"_s);

    // A log-on given up leaves nobody signed in.
    std::unique_ptr<UserAttendant> second = UserAttendant::create();
    QVERIFY(second);
    second->setLogOnRunner(runner);
    // Three wrong pairs use up the dialog's attempts in a single showing.
    answers = { u"doctor"_s, u"x"_s, u"doctor"_s, u"y"_s, u"doctor"_s, u"z"_s };
    QVERIFY(second->UserName().isEmpty());
    QVERIFY(second->SiteName().isEmpty());
    QVERIFY(!second->AllowStart());
}

void tst_Attendant::noUsersYetTellsWhatToDo()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    // With an empty user table nobody could sign in, so no attendant is made and the one box names
    // the command that sets up the first user.
    QVERIFY(!UserAttendant::create());
    QCOMPARE(session.shownBoxes().size(), 1);
    QVERIFY2(session.shownBoxes().constFirst().contains(QLatin1String("spinolog --setup")),
        qPrintable(session.shownBoxes().constFirst()));
}

// Values of the site setting that must be refused, from paths that leave the data folder to a text
// far too long to show.
void tst_Attendant::unusableSiteIsRefusedWithAMessage_data()
{
    QTest::addColumn<QString>("site");
    QTest::newRow("climbs out of the data folder") << u"../../.."_s;
    QTest::newRow("a path") << u"Main/../../etc"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("two million characters") << QString(2'000'000, QLatin1Char('S'));
}

void tst_Attendant::unusableSiteIsRefusedWithAMessage()
{
    QFETCH(QString, site);
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    {
        QVERIFY(OpenPublicData(true));
        // A user must exist here, or create() would fail for want of users and the test would
        // prove nothing about the site.
        AttendantUsers(*dataSession().gPublicDB)
            .addUser(u"doctor"_s, u"spine-2024"_s, AttendantRights::all());
        OpenPublicData(false);
    }
    QVERIFY(Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Site"_s, site));
    QVERIFY(!UserAttendant::create());
    QCOMPARE(session.shownBoxes().size(), 1);
    const QString shown = session.shownBoxes().constFirst();
    // The box names the key and its section, so the reader can find the setting even when its
    // value is empty. Only the first 300 characters go into a failure report, since the longest
    // row holds two million.
    QVERIFY2(shown.contains(QLatin1String("\"Site\" in section \"OptionsDataFile\"")),
        qPrintable(shown.left(300)));
    // Shown as "title|prompt".
    QVERIFY(shown.size() - shown.indexOf(u'|') - 1 <= MsgBoxLimit::Prompt);
}

QTEST_MAIN(tst_Attendant)
#include "tst_attendant.moc"
