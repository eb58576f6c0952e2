// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/appinfo.h"
#include "core/clserrorobj.h"
#include "core/clssgdatabase.h"
#include "core/modlogs.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// These tests check the lines written to the error log and the application log, and the row each
// workstation keeps in tblGeneral. They write under a fixed clock so that the time stamps are
// known, then read the results back: log files through lines, rows through generalRows. The tests
// that look at the row open the public data first, while stopNeedsNoDatabase leaves it closed on
// purpose.
class tst_modLogs : public QObject
{
    Q_OBJECT

private slots:
    void lineFormat_data();
    void lineFormat();
    void errorLogLine();
    void applicationLogAndWorkstationRow();
    void stopNeedsNoDatabase();
    void computerNameWithAQuote();

private:
    // Splits the file at its line ends and drops the empty piece after the last one: A and B, each
    // with a line end, split into three pieces and give two lines. A file that cannot be opened
    // gives an empty list, so the size checks of the callers fail cleanly.
    static QStringList lines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1String("\r\n"));
        if (!all.isEmpty() && all.constLast().isEmpty())
            all.removeLast();
        return all;
    }
    // Returns the number of rows with this ID and, where the caller passes pointers, the Data and
    // ReplicationModified values of the first one. Without a row the pointed-to values stay
    // unchanged.
    static int generalRows(DataSession &session, const QString &id, QVariant *data = nullptr,
        QVariant *stamp = nullptr)
    {
        Db::Recordset rs
            = session.gPublicDB->openRecordset(u"SELECT * FROM \"tblGeneral\" WHERE \"ID\" = ?"_s,
                Db::RecordsetType::Snapshot, { id });
        const int count = rs.eof() ? 0 : rs.recordCount();
        if (count > 0 && data)
            *data = rs.value(u"Data"_s);
        if (count > 0 && stamp)
            *stamp = rs.value(u"ReplicationModified"_s);
        return count;
    }
};

void tst_modLogs::lineFormat_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << QStringList { "Main", "0" } << "\"Main\",\"0\"\r\n";
    // The second field ends in three quotes: the first two are the doubled quote after hi, the
    // third closes the field.
    QTest::newRow("comma kept, quote doubled")
        << QStringList { "a, b", "say \"hi\"" } << "\"a, b\",\"say \"\"hi\"\"\"\r\n";
    QTest::newRow("empty field") << QStringList { "", "x" } << "\"\",\"x\"\r\n";
}

void tst_modLogs::lineFormat()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    QCOMPARE(LogLine(fields), line);
    // The hour is on the twelve-hour clock without a leading zero, while minutes and seconds keep
    // theirs: 15:04:05 becomes 3:04:05 PM.
    QCOMPARE(LogTime(QDateTime(QDate(2026, 12, 13), QTime(15, 4, 5))), u"12/13/2026 3:04:05 PM"_s);
}

void tst_modLogs::errorLogLine()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    Clock::Override clock(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 0)));
    clsErrorObj error;
    // The description holds both quotes and a comma, so the whole line below also tests the
    // quoting.
    error.SetProperties(SpinologError(3022, u"Duplicate \"1001\", chart"_s, u"DAO.Recordset"_s), 0);
    QVERIFY(WriteErrorLog(u"frmPatGeneral"_s, u"SaveData"_s, error, 0));
    QVERIFY(WriteErrorLog(u"modFrontDesk"_s, u"kvFDSignIn"_s, error, 40));
    const QStringList written = test.errorLogLines();
    QCOMPARE(written.size(), 2);
    // Both values are filled in by one call of arg, so a percent sign in the file name could not
    // be taken for a second placeholder.
    QCOMPARE(written.at(0),
        u"\"Main\",\"12/13/2026 9:05:00 AM\",\"FRONTDESK1\",\"reception\",\"%1\",\"v%2\","
        "\"frmPatGeneral\",\"SaveData\",\"0\",\"3022\",\"Duplicate \"\"1001\"\", chart\","
        "\"DAO.Recordset\",\"0\""_s.arg(AppInfo::programFileName(), AppInfo::version()));
    // The 40 passed as the last argument is written right after the procedure name, where the
    // first line has 0.
    QVERIFY(written.at(1).contains(QLatin1String("\"modFrontDesk\",\"kvFDSignIn\",\"40\"")));
    QVERIFY(AppInfo::programFileName().endsWith(QLatin1String(".EXE")));
    QCOMPARE(AppInfo::programFileName(), AppInfo::programFileName().toUpper());
}

void tst_modLogs::applicationLogAndWorkstationRow()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    const QString log
        = test.session().gDBEnvironment->FullPublicPath() + QLatin1String("Spinolog.log");
    // The ID joins the computer name and the program's base name with a tilde, so two programs on
    // one computer keep separate rows.
    const QString id = QLatin1String("FRONTDESK1~") + AppInfo::programBaseName();
    QCOMPARE(WorkstationID(), id);

    const QDateTime first(QDate(2026, 3, 2), QTime(8, 0, 0));
    {
        // The fixed time holds only inside this block, so each later block can set its own.
        Clock::Override clock(first);
        WriteApplicationLog(true, u"Spinolog.log"_s);
    }
    QVariant data;
    QVariant stamp;
    QCOMPARE(generalRows(test.session(), id, &data, &stamp), 1);
    QCOMPARE(stamp.toDateTime(), first);

    const QDateTime second(QDate(2026, 3, 3), QTime(8, 30, 0));
    {
        Clock::Override clock(second);
        WriteApplicationLog(true, u"Spinolog.log"_s);
    }
    // The second start finds the row of the first and updates it: still one row, but with the new
    // time.
    QCOMPARE(generalRows(test.session(), id, &data, &stamp), 1);
    QCOMPARE(stamp.toDateTime(), second);
    {
        Clock::Override clock(QDateTime(QDate(2026, 3, 3), QTime(17, 0, 0)));
        WriteApplicationLog(false, u"Spinolog.log"_s);
    }
    QCOMPARE(generalRows(test.session(), id, &data, &stamp), 1);
    QCOMPARE(stamp.toDateTime(), second); // shut-down never touches the row

    const QStringList written = lines(log);
    // Two starts and one stop are appended to the same file, so a writer that replaced the file
    // would leave only one line.
    QCOMPARE(written.size(), 3);
    QCOMPARE(written.at(0),
        u"\"Main\",\"3/2/2026 8:00:00 "
        "AM\",\"FRONTDESK1\",\"reception\",\"Start\",\"%1\",\"v%2\""_s.arg(
            AppInfo::programFileName(), AppInfo::version()));
    QVERIFY(written.at(2).contains(QLatin1String(",\"Stop\",")));

    // With an empty file name the line goes to sgsapp.log in the same folder.
    WriteApplicationLog(false, QString());
    QCOMPARE(
        lines(test.session().gDBEnvironment->FullPublicPath() + QLatin1String("sgsapp.log")).size(),
        1);
}

// The public data is not opened here, so the log lines must not depend on the database.
void tst_modLogs::stopNeedsNoDatabase()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    // Nothing open: the start line is still written, the row cannot be.
    WriteApplicationLog(true, u"Spinolog.log"_s);
    WriteApplicationLog(false, u"Spinolog.log"_s);
    const QStringList written
        = lines(test.session().gDBEnvironment->FullPublicPath() + QLatin1String("Spinolog.log"));
    QCOMPARE(written.size(), 2);
    QVERIFY(written.at(1).contains(QLatin1String(",\"Stop\",")));

    // A missing folder is passed over in silence.
    QVERIFY(QDir(test.session().gDBEnvironment->FullPublicPath()).removeRecursively());
    WriteApplicationLog(false, u"Spinolog.log"_s);
    QVERIFY(test.boxes().shown().isEmpty());
}

void tst_modLogs::computerNameWithAQuote()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    // An apostrophe ends a text literal in SQL, so an ID pasted into the statement as it is would
    // break it. Finding one row shows that the name was stored whole.
    test.core().gComputerName = u"O'BRIEN-PC"_s;
    WriteApplicationLog(true, u"Spinolog.log"_s);
    QCOMPARE(
        generalRows(test.session(), QLatin1String("O'BRIEN-PC~") + AppInfo::programBaseName()), 1);
}

QTEST_MAIN(tst_modLogs)
#include "tst_modlogs.moc"
