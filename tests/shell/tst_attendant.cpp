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

namespace {

// Types a name and a password into the log-on and presses OK.
void logOn(frmLogOn &dialog, const QString &name, const QString &password)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("txtUserName"))->setText(name);
    dialog.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(password);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

QString message(const frmLogOn &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("lblMessage"))->text();
}

AttendantRights clerk()
{
    AttendantRights rights;
    rights.AllowStart = true;
    rights.AllowPatientEdit = true;
    return rights;
}

} // namespace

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
    const QString stored = PasswordHash::hash(QStringLiteral("correct horse"));
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!stored.contains(QLatin1String("correct horse")));
    QVERIFY(PasswordHash::hash(QStringLiteral("correct horse")) != stored); // salted
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("correct horse")));
    QVERIFY(!PasswordHash::verify(stored, QStringLiteral("Correct horse")));
    QVERIFY(
        !PasswordHash::verify(QStringLiteral("correct horse"), QStringLiteral("correct horse")));
    QVERIFY(!PasswordHash::verify(QString(), QString()));
    QVERIFY(PasswordHash::verify(
        PasswordHash::hash(QStringLiteral("café ünïcode")), QStringLiteral("café ünïcode")));
}

void tst_Attendant::logOnChecksNameAndPassword()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    AttendantUsers users(*dataSession().gPublicDB);
    QVERIFY(users.tableExists());
    QVERIFY(!users.hasUsers());
    users.addUser(QStringLiteral("reception"), QStringLiteral("front desk 1"), clerk());
    QVERIFY(users.hasUsers());

    const AttendantUsers::LogOn right
        = users.logOn(QStringLiteral("reception"), QStringLiteral("front desk 1"));
    QVERIFY(right.accepted);
    QCOMPARE(right.name, QStringLiteral("reception"));
    QVERIFY(right.rights.AllowStart && right.rights.AllowPatientEdit);
    QVERIFY(!right.rights.AllowNewPatient && !right.rights.AllowCompleteMessage
        && !right.rights.AllowCustomize && !right.rights.Administrator);

    QVERIFY(!users.logOn(QStringLiteral("reception"), QStringLiteral("front desk 2")).accepted);
    QVERIFY(!users.logOn(QStringLiteral("Reception"), QStringLiteral("front desk 1")).accepted);
    QVERIFY(!users.logOn(QStringLiteral("nobody"), QStringLiteral("front desk 1")).accepted);
    // A name made to break the statement is only a name.
    QVERIFY(!users.logOn(QStringLiteral("x' OR '1'='1"), QStringLiteral("x' OR '1'='1")).accepted);
    QCOMPARE(users.rights(QStringLiteral("reception"))->AllowPatientEdit, true);
    QVERIFY(!users.rights(QStringLiteral("nobody")));
    OpenPublicData(false);
}

void tst_Attendant::repeatedFailuresLockTheUser()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    AttendantUsers users(*dataSession().gPublicDB);
    users.addUser(QStringLiteral("doctor"), QStringLiteral("spine-2024"), AttendantRights::all());
    const QDateTime start(QDate(2024, 3, 4), QTime(8, 0));
    Clock::Override clock(start);

    // A good log-on starts the count again.
    for (int i = 0; i < AttendantUsers::MaxFailedAttempts - 1; ++i)
        QVERIFY(!users.logOn(QStringLiteral("doctor"), QStringLiteral("wrong")).accepted);
    QVERIFY(users.logOn(QStringLiteral("doctor"), QStringLiteral("spine-2024")).accepted);
    for (int i = 0; i < AttendantUsers::MaxFailedAttempts - 1; ++i)
        QVERIFY(!users.logOn(QStringLiteral("doctor"), QStringLiteral("wrong")).accepted);
    QVERIFY(!users.lockedUntil(QStringLiteral("doctor")));

    QVERIFY(!users.logOn(QStringLiteral("doctor"), QStringLiteral("wrong")).accepted);
    QCOMPARE(users.lockedUntil(QStringLiteral("doctor")),
        start.addSecs(AttendantUsers::LockMinutes * 60));
    // Locked: even the right password is refused.
    Clock::advance((AttendantUsers::LockMinutes * 60 - 1) * 1000);
    QVERIFY(!users.logOn(QStringLiteral("doctor"), QStringLiteral("spine-2024")).accepted);
    Clock::advance(2000);
    QVERIFY(users.logOn(QStringLiteral("doctor"), QStringLiteral("spine-2024")).accepted);
    QVERIFY(!users.lockedUntil(QStringLiteral("doctor")));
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
        auto database = server.open();
        AttendantUsers users(*database);
        users.ensureTable();
        users.addUser(
            QStringLiteral("doctor"), QStringLiteral("spine-2024"), AttendantRights::all());
        for (int i = 0; i < AttendantUsers::MaxFailedAttempts - 2; ++i)
            QVERIFY(!users.logOn(QStringLiteral("doctor"), QStringLiteral("wrong")).accepted);
    }

    std::latch ready(Workstations);
    std::atomic<int> accepted = 0;
    QStringList failures;
    QMutex failuresMutex;
    std::vector<std::thread> workstations;
    for (int i = 0; i < Workstations; ++i) {
        workstations.emplace_back([&, i] {
            std::unique_ptr<Db::Database> database;
            try {
                database = server.open();
            } catch (const SpinologError &error) {
                ready.count_down();
                QMutexLocker locker(&failuresMutex);
                failures.append(error.description());
                return;
            }
            AttendantUsers users(*database);
            ready.arrive_and_wait();
            try {
                if (users.logOn(QStringLiteral("doctor"), QStringLiteral("guess-%1").arg(i))
                        .accepted)
                    ++accepted;
            } catch (const SpinologError &error) {
                QMutexLocker locker(&failuresMutex);
                failures.append(error.description());
            }
        });
    }
    for (std::thread &workstation : workstations)
        workstation.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QCOMPARE(accepted.load(), 0);

    // The guesses locked the user: even the right password is refused now.
    auto database = server.open();
    AttendantUsers users(*database);
    QVERIFY(users.lockedUntil(QStringLiteral("doctor")));
    QVERIFY(!users.logOn(QStringLiteral("doctor"), QStringLiteral("spine-2024")).accepted);
}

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
    QTest::newRow("short password") << "admin2"
                                    << "five5" << int(ErrorNumber::InvalidProcedureCall);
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
    users.addUser(QStringLiteral("admin"), QStringLiteral("first one"), AttendantRights::all());
    QCOMPARE(errorNumberOf([&] { users.addUser(name, password, clerk()); }), error);
    OpenPublicData(false);
}

void tst_Attendant::usersListWithoutHashes()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    AttendantUsers users(*dataSession().gPublicDB);
    users.addUser(QStringLiteral("zoe"), QStringLiteral("password z"), clerk());
    users.addUser(QStringLiteral("adam"), QStringLiteral("password a"), AttendantRights::all());
    Db::QueryDef query = dataSession().gPublicDB->queryDef(QStringLiteral("qryUsers"));
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
    QStringList names;
    for (; !rows.eof(); rows.moveNext()) {
        QVERIFY(!rows.value(QStringLiteral("id")).isNull());
        names.append(rows.value(QStringLiteral("Name")).toString());
    }
    QCOMPARE(names, QStringList({ "adam", "zoe" }));
    QVERIFY(!rows.hasField(QStringLiteral("PasswordHash")));
    OpenPublicData(false);
}

void tst_Attendant::tableMadeForOlderDatabases()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    Db::Database &db = *dataSession().gPublicDB;
    db.execute(QStringLiteral("DROP TABLE \"tblUser\""));
    db.refreshSchema();
    AttendantUsers users(db);
    QVERIFY(!users.tableExists());
    users.ensureTable();
    QVERIFY(users.tableExists());
    users.ensureTable(); // a second time changes nothing
    users.addUser(QStringLiteral("admin"), QStringLiteral("first one"), AttendantRights::all());
    QVERIFY(users.logOn(QStringLiteral("admin"), QStringLiteral("first one")).accepted);
    QVERIFY(db.tableInfo(QStringLiteral("tblUserDefinedFields")).columns.size() > 0);
    OpenPublicData(false);
}

void tst_Attendant::logOnDialogBoundsAttempts()
{
    QStringList tried;
    frmLogOn dialog(
        [&](const QString &name, const QString &password) {
            tried.append(name + QLatin1Char('/') + password);
            return name == QLatin1String("admin") && password == QLatin1String("secret");
        },
        QStringLiteral("Main"));
    QCOMPARE(dialog.objectName(), QStringLiteral("frmLogOn"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->echoMode(),
        QLineEdit::Password);

    // No name is not an attempt.
    logOn(dialog, QStringLiteral("  "), QStringLiteral("secret"));
    QCOMPARE(dialog.attempts(), 0);
    QVERIFY(tried.isEmpty());

    // The wrong name and the wrong password get the same answer.
    logOn(dialog, QStringLiteral("nobody"), QStringLiteral("secret"));
    const QString unknownName = message(dialog);
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->text().isEmpty());
    logOn(dialog, QStringLiteral("admin"), QStringLiteral("pw-3141"));
    QCOMPARE(message(dialog), unknownName);
    QCOMPARE(unknownName, frmLogOn::refusedText());
    QVERIFY(!unknownName.contains(QLatin1String("secret"))
        && !unknownName.contains(QLatin1String("3141")));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.attempts(), 2);

    logOn(dialog, QStringLiteral("admin"), QStringLiteral("wrong again"));
    QCOMPARE(dialog.attempts(), frmLogOn::MaxAttempts);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.acceptedName().isEmpty());

    frmLogOn second([](const QString &, const QString &) { return true; }, QStringLiteral("Main"));
    logOn(second, QStringLiteral(" admin "), QStringLiteral("secret"));
    QCOMPARE(second.result(), int(QDialog::Accepted));
    QCOMPARE(second.acceptedName(), QStringLiteral("admin"));
}

void tst_Attendant::userAttendantSignsInAndChangesUser()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    {
        QVERIFY(OpenPublicData(true));
        AttendantUsers users(*dataSession().gPublicDB);
        users.addUser(
            QStringLiteral("doctor"), QStringLiteral("spine-2024"), AttendantRights::all());
        AttendantRights noStart = clerk();
        noStart.AllowStart = false;
        users.addUser(QStringLiteral("student"), QStringLiteral("learning"), noStart);
        OpenPublicData(false);
    }
    QStringList answers = { QStringLiteral("doctor"), QStringLiteral("wrong"),
        QStringLiteral("doctor"), QStringLiteral("spine-2024") };
    int shown = 0;
    const UserAttendant::LogOnRunner runner = [&](frmLogOn &dialog) {
        ++shown;
        while (dialog.result() != QDialog::Accepted && answers.size() >= 2
            && dialog.attempts() < frmLogOn::MaxAttempts) {
            const QString name = answers.takeFirst();
            logOn(dialog, name, answers.takeFirst());
        }
        return dialog.result();
    };

    std::unique_ptr<UserAttendant> attendant = UserAttendant::create();
    QVERIFY(attendant);
    attendant->setLogOnRunner(runner);
    QCOMPARE(shown, 0); // nothing is asked before the program asks
    QCOMPARE(attendant->SiteName(), QStringLiteral("Main"));
    QCOMPARE(shown, 1);
    QCOMPARE(attendant->UserName(), QStringLiteral("doctor"));
    QVERIFY(attendant->AllowStart());
    QVERIFY(attendant->AllowNewPatient() && attendant->AllowPatientEdit()
        && attendant->AllowCompleteMessage() && attendant->AllowCustomize());
    QCOMPARE(shown, 1);

    QSignalSpy changes(attendant.get(), &AttendantServer::UserChange);
    answers = { QStringLiteral("student"), QStringLiteral("learning") };
    attendant->ChangeUser(nullptr);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.constFirst().constFirst().toString(), QStringLiteral("student"));
    QCOMPARE(attendant->UserName(), QStringLiteral("student"));
    QVERIFY(!attendant->AllowNewPatient());
    QVERIFY(!attendant->AllowStart());
    QCOMPARE(session.shownBoxes().size(), 1);
    QVERIFY(session.shownBoxes().constFirst().startsWith(
        QLatin1String("User Security|student may not start")));

    // A cancelled change keeps the user.
    answers.clear();
    attendant->ChangeUser(nullptr);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(attendant->UserName(), QStringLiteral("student"));

    // A log-on given up leaves nobody signed in.
    std::unique_ptr<UserAttendant> second = UserAttendant::create();
    QVERIFY(second);
    second->setLogOnRunner(runner);
    answers = { QStringLiteral("doctor"), QStringLiteral("x"), QStringLiteral("doctor"),
        QStringLiteral("y"), QStringLiteral("doctor"), QStringLiteral("z") };
    QVERIFY(second->UserName().isEmpty());
    QVERIFY(second->SiteName().isEmpty());
    QVERIFY(!second->AllowStart());
}

void tst_Attendant::noUsersYetTellsWhatToDo()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(!UserAttendant::create());
    QCOMPARE(session.shownBoxes().size(), 1);
    QVERIFY2(session.shownBoxes().constFirst().contains(QLatin1String("spinolog --setup")),
        qPrintable(session.shownBoxes().constFirst()));
}

void tst_Attendant::unusableSiteIsRefusedWithAMessage_data()
{
    QTest::addColumn<QString>("site");
    QTest::newRow("climbs out of the data folder") << QStringLiteral("../../..");
    QTest::newRow("a path") << QStringLiteral("Main/../../etc");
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
        AttendantUsers(*dataSession().gPublicDB)
            .addUser(
                QStringLiteral("doctor"), QStringLiteral("spine-2024"), AttendantRights::all());
        OpenPublicData(false);
    }
    QVERIFY(Settings::saveSetting(
        Settings::SgoIni, QStringLiteral("OptionsDataFile"), QStringLiteral("Site"), site));
    QVERIFY(!UserAttendant::create());
    QCOMPARE(session.shownBoxes().size(), 1);
    const QString shown = session.shownBoxes().constFirst();
    QVERIFY2(shown.contains(QLatin1String("\"Site\" in section \"OptionsDataFile\"")),
        qPrintable(shown.left(300)));
    // Shown as "title|prompt".
    QVERIFY(shown.size() - shown.indexOf(u'|') - 1 <= MsgBoxLimit::Prompt);
}

QTEST_MAIN(tst_Attendant)
#include "tst_attendant.moc"
