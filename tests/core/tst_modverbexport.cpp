// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/datasetup.h"
#include "core/modverbexport.h"
#include "core/processingwindow.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks how SynchronizeVerbiage brings the local verbiage copy in step with the public database,
// and how CreateLocalVerbiage makes that copy from a template. Each test builds its own
// CoreTestSession and reaches both databases through the session it returns. The synchronizing
// tests call openBoth first, since the script helpers and rows() need open databases, then set up
// tables on both sides, run the code and compare what the local side holds. The creating tests
// mostly open just the public side and look at the file, its folder and gVerbiageDB afterwards.
// Message boxes and error logs gathered by the session show which way a failure was reported.
class tst_modVerbExport : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowThePublicTable();
    void fieldRules();
    void autoNumberKeysAreCopied();
    void tableWithoutPrimaryKeyIsLeftAlone();
    void oneTableRun();
    void failingTablesAreListedTogether();
    void systemTablesAreNotCopied();
    void failedStepIsUndoneAlone();
    void progressTargets();
    void createLocalVerbiage();
    void createWithoutTemplate();
    void createWhenThereAlready();
    void replaceRefusedWhileOpen();
    void createWithoutPublicDatabaseKeepsNothing();
    void createWhereFoldersCannotBeMade();

private:
    // Opens the public layer and an empty local copy in gVerbiageDB.
    static bool openBoth(CoreTestSession &test);
    // Dereferences gPublicDB unchecked, so the public layer must be open before this is called.
    static void publicScript(CoreTestSession &test, const QString &sql)
    {
        test.session().gPublicDB->executeScript(sql);
    }
    // Dereferences gVerbiageDB unchecked, so openBoth must have succeeded first.
    static void localScript(CoreTestSession &test, const QString &sql)
    {
        test.session().gVerbiageDB->executeScript(sql);
    }
    // Reads a whole table into a map from the key column's text to the wanted columns, in the
    // order given.
    static QMap<QString, QStringList> rows(
        Db::Database &db, const QString &table, const QString &key, const QStringList &columns);
};

namespace {

// T2 is a month later than T1 and carries 250 milliseconds, so a copy that dropped the fraction
// would show up as 09:00:00.000 instead of 09:00:00.250.
const QDateTime T1(QDate(2026, 1, 5), QTime(9, 0, 0));
const QDateTime T2(QDate(2026, 2, 5), QTime(9, 0, 0, 250));

// Stands in for the real processing window and turns each call into one line of text, so a test
// can compare the calls and their order with a single list.
class RecordingWindow : public ProcessingWindow
{
public:
    explicit RecordingWindow(QStringList &calls)
        : m_calls(calls)
    { }
    void setDisableCancel(bool disable) override
    {
        // The flag is written as a number, so true gives "DisableCancel 1".
        m_calls.append(u"DisableCancel %1"_s.arg(disable));
    }
    void setProcess(const QString &caption) override
    {
        m_calls.append(QLatin1String("Process ") + caption);
    }
    void setDocument(const QString &caption) override
    {
        m_calls.append(QLatin1String("Document ") + caption);
    }
    void show() override { m_calls.append(u"show"_s); }
    void hide() override { m_calls.append(u"hide"_s); }

private:
    // Held by reference because the window is handed over to the code under test; the list has to
    // outlive the window.
    QStringList &m_calls;
};

} // namespace

bool tst_modVerbExport::openBoth(CoreTestSession &test)
{
    DataSession &s = test.session();
    const clsSGDatabase &env = *s.gDBEnvironment;
    // QFile::copy does not overwrite, so this fails when a local copy is already there. It also
    // needs the target folder to exist.
    if (!QFile::copy(
            DataSetup::verbiageTemplatePath(env.FullPublicRootPath()), env.VerbiagePathName()))
        return false;
    // The local copy is opened only when the public layer opened; either failure gives false,
    // which the callers check with QVERIFY.
    return OpenPublicData(true) && OpenDesktopData(true, false, false);
}

// The map is keyed by text, which has two effects: rows with the same key collapse into the last
// one read, and keys sort as strings, so "12" comes before "5". With an empty column list the keys
// alone are of use.
QMap<QString, QStringList> tst_modVerbExport::rows(
    Db::Database &db, const QString &table, const QString &key, const QStringList &columns)
{
    QMap<QString, QStringList> all;
    Db::Recordset rs
        = db.openRecordset(u"SELECT * FROM \"%1\""_s.arg(table), Db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const QString &column : columns) {
            const QVariant value = rs.value(column);
            // NULL gets its own marker so it cannot be mistaken for an empty string, and date
            // values keep their milliseconds so that stamps compare exactly.
            values.append(value.isNull() ? u"<null>"_s
                    : value.typeId() == QMetaType::QDateTime
                    ? value.toDateTime().toString(Qt::ISODateWithMs)
                    : value.toString());
        }
        all.insert(rs.value(key).toString(), values);
    }
    return all;
}

void tst_modVerbExport::rowsFollowThePublicTable()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    // Each side has one column the other lacks. PubOnly must not get in the way of the copy, and
    // LocalOnly must be left alone by it.
    publicScript(test,
        u"CREATE TABLE \"tblSyncTest\" (\"K\" VARCHAR(10) NOT NULL PRIMARY KEY, "
        "\"A\" VARCHAR(50), \"PubOnly\" VARCHAR(20), \"ReplicationModified\" TIMESTAMP);"_s);
    // The default tells inserted rows from updated ones: a row added by the run gets 'kept', while
    // a row that was there before still has the 'mine' written by the test.
    localScript(test,
        u"CREATE TABLE \"tblSyncTest\" (\"K\" VARCHAR(10) NOT NULL PRIMARY KEY, "
        "\"A\" VARCHAR(50), \"LocalOnly\" VARCHAR(20) DEFAULT 'kept', "
        "\"ReplicationModified\" TIMESTAMP);"_s);
    const QString insertPublic = u"INSERT INTO \"tblSyncTest\" (\"K\", \"A\", \"PubOnly\", "
                                 "\"ReplicationModified\") VALUES (?, ?, ?, ?)"_s;
    const QString insertLocal = u"INSERT INTO \"tblSyncTest\" (\"K\", \"A\", \"LocalOnly\", "
                                "\"ReplicationModified\") VALUES (?, ?, ?, ?)"_s;
    const QVariant null;
    const auto pub = [&](const char *k, const char *a, const QVariant &stamp) {
        s.gPublicDB->execute(
            insertPublic, { QString::fromLatin1(k), QString::fromLatin1(a), u"p"_s, stamp });
    };
    const auto loc = [&](const char *k, const char *a, const QVariant &stamp) {
        s.gVerbiageDB->execute(
            insertLocal, { QString::fromLatin1(k), QString::fromLatin1(a), u"mine"_s, stamp });
    };
    // The keys name the cases. This one exists on the public side only and must be inserted.
    pub("new", "public new", T1);
    // A later public stamp, T2 against T1, replaces the local text and stamp.
    pub("newer", "public newer", T2);
    loc("newer", "local old", T1);
    // With equal stamps the local row stays, so the update needs a strictly later public stamp.
    pub("equal", "public equal", T1);
    loc("equal", "local equal", T1);
    // A local row stamped later than the public one keeps its own text.
    pub("older", "public older", T1);
    loc("older", "local newer", T2);
    // A public row without a stamp does not replace a local row that has one.
    pub("nullpub", "public null", null);
    loc("nullpub", "local stamped", T1);
    // The other way round, a local row without a stamp gives way to a stamped public row.
    pub("nullloc", "public stamped", T1);
    loc("nullloc", "local null", null);
    // When neither side has a stamp there is nothing to show the public row is newer, so the local
    // one stays.
    pub("bothnull", "public both", null);
    loc("bothnull", "local both", null);
    // Has no public counterpart and must be deleted, which is why it does not appear in the
    // expected map.
    loc("gone", "local only", T1);

    QVERIFY(SynchronizeVerbiage());
    // On failure the prompts themselves are printed, which says more than a box count would.
    QVERIFY2(
        test.boxes().shown().isEmpty(), qPrintable(test.boxes().prompts().join(QLatin1Char('\n'))));
    QVERIFY(test.errorLogs().isEmpty());

    const QString t1 = T1.toString(Qt::ISODateWithMs);
    const QString t2 = T2.toString(Qt::ISODateWithMs);
    const QMap<QString, QStringList> expected {
        { u"new"_s, { "public new", "kept", t1 } },
        { u"newer"_s, { "public newer", "mine", t2 } },
        { u"equal"_s, { "local equal", "mine", t1 } },
        { u"older"_s, { "local newer", "mine", t2 } },
        { u"nullpub"_s, { "local stamped", "mine", t1 } },
        { u"nullloc"_s, { "public stamped", "mine", t1 } },
        { u"bothnull"_s, { "local both", "mine", "<null>" } },
    };
    QCOMPARE(rows(*s.gVerbiageDB, u"tblSyncTest"_s, u"K"_s,
                 { u"A"_s, u"LocalOnly"_s, u"ReplicationModified"_s }),
        expected);

    // A second run changes nothing.
    QVERIFY(SynchronizeVerbiage(u"tblSyncTest"_s));
    // The first run covered all tables and this one is named. Row "newer" now has T2 on both
    // sides, so it falls under the equal-stamp rule and is not written again.
    QCOMPARE(rows(*s.gVerbiageDB, u"tblSyncTest"_s, u"K"_s,
                 { u"A"_s, u"LocalOnly"_s, u"ReplicationModified"_s }),
        expected);
}

void tst_modVerbExport::fieldRules()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    // Work restrictions: matched on the text, inserted and updated without their number.
    QCOMPARE(BuildVerbiageKeyJoin(u"tblSGVWorkRestrictions"_s), QStringList { "Action" });
    QCOMPARE(BuildVerbiageFieldList(u"tblSGVWorkRestrictions"_s),
        (QStringList { "Action", "Description", "ReplicationModified" }));
    QCOMPARE(BuildVerbiageSetList(u"tblSGVWorkRestrictions"_s),
        (QStringList { "Action", "Description", "ReplicationModified" }));
    // The public row has RecordID 41. As the field list leaves that column out, the number must
    // not reach the local row.
    s.gPublicDB->execute(
        u"INSERT INTO \"tblSGVWorkRestrictions\" (\"Action\", \"RecordID\", \"Description\", "
        "\"ReplicationModified\") VALUES (?, ?, ?, ?)"_s,
        { u"No lifting"_s, 41, u"over 10 lbs"_s, T1 });
    QVERIFY(SynchronizeVerbiage(u"tblSGVWorkRestrictions"_s));
    Db::Recordset copied = s.gVerbiageDB->openRecordset(
        u"SELECT * FROM \"tblSGVWorkRestrictions\" WHERE \"Action\" = ?"_s,
        Db::RecordsetType::Snapshot, { u"No lifting"_s });
    QVERIFY(!copied.eof());
    QCOMPARE(copied.value(u"Description"_s).toString(), u"over 10 lbs"_s);
    // The row was inserted without its number, so the local column is NULL and not 41.
    QVERIFY(copied.isNull(u"RecordID"_s));
}

void tst_modVerbExport::autoNumberKeysAreCopied()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    const QString ddl = u"CREATE TABLE \"tblSyncAuto\" (\"RecordID\" @AUTONUMBER@, "
                        "\"Description\" VARCHAR(50), \"ReplicationModified\" TIMESTAMP);"_s;
    publicScript(test, ddl);
    localScript(test, ddl);
    const QString insert = u"INSERT INTO \"tblSyncAuto\" (\"RecordID\", \"Description\", "
                           "\"ReplicationModified\") VALUES (?, ?, ?)"_s;
    // Three rows for the three steps: 5 is public only and gets inserted, 9 is on both sides with
    // a later public stamp and gets updated, 12 is local only and gets deleted.
    s.gPublicDB->execute(insert, { 5, u"five"_s, T1 });
    s.gPublicDB->execute(insert, { 9, u"nine, renamed"_s, T2 });
    s.gVerbiageDB->execute(insert, { 9, u"nine"_s, T1 });
    s.gVerbiageDB->execute(insert, { 12, u"twelve"_s, T1 });

    // Here the number is the key, so it belongs in the insert list, or row 5 could arrive under
    // another number. The update list leaves it out because the rows are already matched on it.
    QVERIFY(!BuildVerbiageSetList(u"tblSyncAuto"_s).contains(u"RecordID"_s));
    QVERIFY(BuildVerbiageFieldList(u"tblSyncAuto"_s).contains(u"RecordID"_s));
    QVERIFY(SynchronizeVerbiage(u"tblSyncAuto"_s));
    const QMap<QString, QStringList> expected { { u"5"_s, { "five" } },
        { u"9"_s, { "nine, renamed" } } };
    QCOMPARE(rows(*s.gVerbiageDB, u"tblSyncAuto"_s, u"RecordID"_s, { u"Description"_s }), expected);
}

void tst_modVerbExport::tableWithoutPrimaryKeyIsLeftAlone()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    const QString ddl
        = u"CREATE TABLE \"tblSyncNoKey\" (\"A\" VARCHAR(10), \"ReplicationModified\" TIMESTAMP);"_s;
    publicScript(test, ddl);
    localScript(test, ddl);
    // The same row is put on both sides. Without a key the two cannot be matched, and an insert
    // made regardless would leave 'x' in the local table twice.
    s.gPublicDB->execute(u"INSERT INTO \"tblSyncNoKey\" (\"A\") VALUES ('x')"_s);
    s.gVerbiageDB->execute(u"INSERT INTO \"tblSyncNoKey\" (\"A\") VALUES ('x')"_s);

    // A missing key makes the whole run return false, but it is reported in a message box and not
    // in the error log.
    QVERIFY(!SynchronizeVerbiage());
    QCOMPARE(test.boxes().prompts(),
        QStringList { u"Unable to determine primary key for table:  tblSyncNoKey"_s });
    QCOMPARE(test.boxes().shown().constFirst().style, int(MsgBoxStyle::Exclamation));
    QVERIFY(test.errorLogs().isEmpty());
    // Nothing was added to the local rows (no duplicate).
    QCOMPARE(rows(*s.gVerbiageDB, u"tblSyncNoKey"_s, u"A"_s, { u"A"_s }).size(), 1);
    // The map from rows() would hide a second 'x' under the same key, so the rows are counted on a
    // recordset as well.
    Db::Recordset all
        = s.gVerbiageDB->openRecordset(u"tblSyncNoKey"_s, Db::RecordsetType::Snapshot);
    all.moveLast();
    QCOMPARE(all.recordCount(), 1);
}

void tst_modVerbExport::oneTableRun()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    publicScript(test,
        u"CREATE TABLE \"tblPubOnly\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
        "\"ReplicationModified\" TIMESTAMP);"_s);
    localScript(test,
        u"CREATE TABLE \"tblLocalOnly\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
        "\"ReplicationModified\" TIMESTAMP);"_s);

    // Not a table of the public database (also by letter case): nothing at all.
    QVERIFY(SynchronizeVerbiage(u"tblLocalOnly"_s));
    // The name is matched by exact case, so this spelling counts as unknown and the run succeeds
    // without doing anything, although tblPubOnly exists.
    QVERIFY(SynchronizeVerbiage(u"TBLPUBONLY"_s));
    QVERIFY(test.boxes().shown().isEmpty());
    QVERIFY(test.errorLogs().isEmpty());
    // The every-table run passes over a table the local copy lacks.
    QVERIFY(SynchronizeVerbiage());
    QVERIFY(test.errorLogs().isEmpty());

    // Named, a public table missing locally is an error in the log viewer.
    QVERIFY(!SynchronizeVerbiage(u"tblPubOnly"_s));
    QCOMPARE(test.errorLogs().size(), 1);
    QCOMPARE(test.errorLogs().constFirst().first, AppInfo::title());
    // The log text is a heading, an empty line, then one line per table made of its name, an error
    // number and a message. Only the start is compared, so the wording after the dash is free to
    // change.
    QVERIFY2(test.errorLogs().constFirst().second.startsWith(
                 QLatin1String("The following error(s) occurred durring verbiage synchronization:  "
                               "\r\n\r\ntblPubOnly:  3078 - ")),
        qPrintable(test.errorLogs().constFirst().second));
}

void tst_modVerbExport::failingTablesAreListedTogether()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    // The key column is missing on the public side of one, the stamp on the other.
    publicScript(test,
        u"CREATE TABLE \"tblBadKey\" (\"Other\" INTEGER NOT NULL PRIMARY KEY, "
        "\"ReplicationModified\" TIMESTAMP);\n"
        "CREATE TABLE \"tblBadStamp\" (\"K\" INTEGER NOT NULL PRIMARY KEY, \"A\" VARCHAR(5));\n"
        "CREATE TABLE \"tblGood\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
        "\"ReplicationModified\" TIMESTAMP);"_s);
    localScript(test,
        u"CREATE TABLE \"tblBadKey\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
        "\"ReplicationModified\" TIMESTAMP);\n"
        "CREATE TABLE \"tblBadStamp\" (\"K\" INTEGER NOT NULL PRIMARY KEY, \"A\" VARCHAR(5), "
        "\"ReplicationModified\" TIMESTAMP);\n"
        "CREATE TABLE \"tblGood\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
        "\"ReplicationModified\" TIMESTAMP);"_s);
    // Gives the sound table something to copy, which proves that the run goes on after other
    // tables have failed.
    s.gPublicDB->execute(
        u"INSERT INTO \"tblGood\" (\"K\", \"ReplicationModified\") VALUES (1, ?)"_s, { T1 });
    // Row 3 is local only, so it would vanish if the delete step ran for this table. Row 4, added
    // next on the public side, shows that the insert step did run.
    s.gVerbiageDB->execute(u"INSERT INTO \"tblBadStamp\" (\"K\", \"A\") VALUES (3, 'stays')"_s);
    s.gPublicDB->execute(u"INSERT INTO \"tblBadStamp\" (\"K\", \"A\") VALUES (4, 'new')"_s);

    QVERIFY(!SynchronizeVerbiage());
    QCOMPARE(test.errorLogs().size(), 1);
    const QStringList lines = test.errorLogs().constFirst().second.split(QLatin1String("\r\n"));
    // Heading, empty line and two failed tables make four; tblGood must not add a line.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(2).startsWith(QLatin1String("tblBadKey:  3265 - ")));
    QVERIFY(lines.at(3).startsWith(QLatin1String("tblBadStamp:  3265 - ")));
    // The other tables were still brought in step; a failed table keeps its
    // rows, and the table without a stamp the new rows its insert brought
    // before its update failed.
    QCOMPARE(rows(*s.gVerbiageDB, u"tblGood"_s, u"K"_s, {}).keys(), QStringList { "1" });
    // Both keys are there: 4 came with the insert, and 3 survived because the failed update kept
    // the delete from running.
    QCOMPARE(rows(*s.gVerbiageDB, u"tblBadStamp"_s, u"K"_s, {}).keys(), (QStringList { "3", "4" }));
}

void tst_modVerbExport::systemTablesAreNotCopied()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    QVERIFY(IsSystemTable(u"MSysSchemaVersion"_s));
    QVERIFY(!IsSystemTable(u"SG_DGI"_s));
    QVERIFY(SynchronizeVerbiage());
    // Naming a system table is not an error; the call succeeds and copies nothing.
    QVERIFY(SynchronizeVerbiage(u"MSysSchemaVersion"_s));
    const QMap<QString, QStringList> version
        = rows(*s.gVerbiageDB, u"MSysSchemaVersion"_s, u"Component"_s, {});
    // Had the table been treated like the others, it would have taken on the public side's
    // components and lost the local one that is missing there.
    QCOMPARE(version.keys(), QStringList { "verbiage" });
}

void tst_modVerbExport::failedStepIsUndoneAlone()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    publicScript(test,
        u"CREATE TABLE \"tblSyncAll\" (\"K\" INTEGER NOT NULL PRIMARY KEY, \"A\" VARCHAR(10), "
        "\"ReplicationModified\" TIMESTAMP);"_s);
    // Column A may be NULL on the public side but not here, which is what makes the update of row
    // 2 fail while the insert of row 1 can succeed.
    localScript(test,
        u"CREATE TABLE \"tblSyncAll\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
        "\"A\" VARCHAR(10) NOT NULL, \"ReplicationModified\" TIMESTAMP);"_s);
    const QString insert
        = u"INSERT INTO \"tblSyncAll\" (\"K\", \"A\", \"ReplicationModified\") VALUES (?, ?, ?)"_s;
    s.gPublicDB->execute(insert, { 1, u"new"_s, T1 });
    s.gPublicDB->execute(insert, { 2, QVariant(), T2 }); // newer, but the local copy needs a value
    s.gVerbiageDB->execute(insert, { 2, u"old"_s, T1 });
    // Local only, so it would be deleted if the run got as far as the third step.
    s.gVerbiageDB->execute(insert, { 3, u"gone"_s, T1 });

    QVERIFY(!SynchronizeVerbiage(u"tblSyncAll"_s));
    QCOMPARE(test.errorLogs().size(), 1);
    QVERIFY(test.errorLogs().constFirst().second.contains(QLatin1String("\r\n\r\ntblSyncAll:  ")));
    // The insert that had run stays done; the failed update is undone and
    // the delete does not run.
    const QMap<QString, QStringList> afterInsert { { u"1"_s, { "new" } }, { u"2"_s, { "old" } },
        { u"3"_s, { "gone" } } };
    // Row 1 shows the insert was kept, row 2 still has its old text, and row 3 shows the delete
    // was skipped.
    QCOMPARE(rows(*s.gVerbiageDB, u"tblSyncAll"_s, u"K"_s, { u"A"_s }), afterInsert);
}

void tst_modVerbExport::progressTargets()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    QLabel label;
    QProgressBar bar;
    QVERIFY(SynchronizeVerbiage(u"SG_DGI"_s, &label, &bar));
    // One table counts as three steps: insert, update and delete. The label is left on the text of
    // the last one.
    QCOMPARE(bar.maximum(), 3);
    QCOMPARE(bar.value(), 3);
    QCOMPARE(label.text(), u"SG_DGI:  Deleting..."_s);

    // The full run is sized by the tables of the local copy, three steps for each; 10 tables would
    // give a maximum of 30.
    const int tables = int(test.session().gVerbiageDB->tableNames().size());
    QVERIFY(SynchronizeVerbiage(QString(), &label, &bar));
    QCOMPARE(bar.maximum(), 3 * tables);
    // Only one of the two given: no progress at all.
    label.clear();
    // The label was cleared just before, so any text in it now would have come from this run.
    QVERIFY(SynchronizeVerbiage(u"SG_DGI"_s, &label, nullptr));
    QCOMPARE(label.text(), QString());
}

void tst_modVerbExport::createLocalVerbiage()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QStringList calls;
    // Has to be set before CreateLocalVerbiage runs, as the recorded calls come from the window
    // this factory makes.
    test.core().setProcessingWindowFactory(
        [&] { return std::make_unique<RecordingWindow>(calls); });
    QVERIFY(OpenPublicData(true));
    // Clears any row already stored under this type, so that the text checked at the end can only
    // be the one inserted next.
    s.gPublicDB->execute(u"DELETE FROM \"SG_DGI\" WHERE \"GI_TYPE\" = 'ASMTRADIOS'"_s);
    s.gPublicDB->execute(
        u"INSERT INTO \"SG_DGI\" (\"GI_TYPE\", \"GI_DATA\", \"ReplicationModified\") "
        "VALUES (?, ?, ?)"_s,
        { u"ASMTRADIOS"_s, u"Good~Fair~Poor"_s, T1 });
    // Takes the folders away as well, so the call has to create them and not just the file.
    QDir(s.gDBEnvironment->VerbiageRoot()).removeRecursively();
    // A template left readable by everyone by an older set-up.
    const QString blank = DataSetup::verbiageTemplatePath(s.gDBEnvironment->FullPublicRootPath());
    // With these permissions on the template, a copy that simply took them over would be readable
    // by group and others and fail the check further down.
    QVERIFY(QFile::setPermissions(
        blank, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    QVERIFY(CreateLocalVerbiage(false));
    QVERIFY(test.boxes().shown().isEmpty());
    // The copy holds the clinic's texts: its owner's alone.
    QCOMPARE(QFileInfo(s.gDBEnvironment->VerbiagePathName()).permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
    // The site folder is checked too, including the right to enter it. The root is joined to the
    // site name without a separator, so it must already end in one.
    QCOMPARE(QFileInfo(s.gDBEnvironment->VerbiageRoot() + s.gDBEnvironment->Site()).permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
        QFile::Permissions());
    QVERIFY(!s.gVerbiageDB); // opened for the copy only
    // The caption is set before the window is shown, the document text changes when copying gives
    // way to synchronizing, and the window is hidden at the end.
    QCOMPARE(calls,
        (QStringList { "DisableCancel 1", "Process Local Verbiage", "Document Creating...", "show",
            "Document Updating...", "hide" }));
    QVERIFY(OpenDesktopData(true, false, false));
    // The text was put into the public database only, so finding it here proves that creating the
    // copy also synchronizes it.
    QCOMPARE(
        rows(*s.gVerbiageDB, u"SG_DGI"_s, u"GI_TYPE"_s, { u"GI_DATA"_s }).value(u"ASMTRADIOS"_s),
        QStringList { "Good~Fair~Poor" });
}

void tst_modVerbExport::createWithoutTemplate()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QVERIFY(OpenPublicData(true));
    QVERIFY(QFile::remove(DataSetup::verbiageTemplatePath(s.gDBEnvironment->FullPublicRootPath())));
    QVERIFY(!CreateLocalVerbiage(false));
    // The whole list is compared, so there must be exactly one box with exactly this text; any
    // rewording has to be made here too.
    QCOMPARE(test.boxes().prompts(),
        QStringList {
            u"Unable to locate local verbiage templete.  Please contact customer service ASAP."_s });
    QCOMPARE(test.boxes().shown().constFirst().style, int(MsgBoxStyle::Critical));
    QVERIFY(!QFileInfo::exists(s.gDBEnvironment->VerbiagePathName()));
}

void tst_modVerbExport::createWhenThereAlready()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QVERIFY(openBoth(test));
    // A marker row that tells the old copy from a fresh one.
    s.gVerbiageDB->execute(u"INSERT INTO \"SG_DGI\" (\"GI_TYPE\") VALUES ('LOCAL')"_s);
    // Closes the local copy again; replacing it while open is refused, as replaceRefusedWhileOpen
    // checks.
    QVERIFY(OpenDesktopData(false, false, false));

    // Finding a file already there is no failure: the call returns true, leaves a plain notice and
    // does not replace anything.
    QVERIFY(CreateLocalVerbiage(false));
    QCOMPARE(test.boxes().prompts(), QStringList { u"Local verbiage file already exist."_s });
    QCOMPARE(test.boxes().shown().constFirst().style, 0);

    // Replacing makes a fresh copy.
    test.boxes().clear();
    // True asks for an existing file to be replaced, this time without a box.
    QVERIFY(CreateLocalVerbiage(true));
    QVERIFY(test.boxes().shown().isEmpty());
    QVERIFY(OpenDesktopData(true, false, false));
    QVERIFY(!rows(*s.gVerbiageDB, u"SG_DGI"_s, u"GI_TYPE"_s, {}).contains(u"LOCAL"_s));
}

void tst_modVerbExport::replaceRefusedWhileOpen()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QVERIFY(openBoth(test));
    s.gVerbiageDB->execute(u"INSERT INTO \"SG_DGI\" (\"GI_TYPE\") VALUES ('LOCAL')"_s);
    // openBoth left the local copy open, so the replacement must fail and say so in one box.
    QVERIFY(!CreateLocalVerbiage(true));
    QCOMPARE(test.boxes().shown().size(), 1);
    QVERIFY(test.boxes().prompts().constFirst().startsWith(
        QLatin1String("Unable to create local verbiage file.\r\n\r\nOperation returned:  70 - ")));
    // The marker is still the only row, so the open file was neither replaced nor synchronized.
    QCOMPARE(rows(*s.gVerbiageDB, u"SG_DGI"_s, u"GI_TYPE"_s, {}).keys(), QStringList { "LOCAL" });
}

void tst_modVerbExport::createWithoutPublicDatabaseKeepsNothing()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    // Takes the place of OpenPublicData, so there is no open public database to synchronize from.
    s.gDBEnvironment->InitializeDBEngine(s.gWorkspace);
    QVERIFY(!CreateLocalVerbiage(false));
    QCOMPARE(test.boxes().shown().size(), 1);
    // The message names synchronizing and not creating, so the failure comes at the step that
    // follows the copying.
    QVERIFY(test.boxes().prompts().constFirst().startsWith(
        QLatin1String("Unable to synchronize verbiage.\r\n\r\nOperation returned:  91 - ")));
    // A copy that could not be synchronized must not stay behind, or the next call would take it
    // for an existing verbiage file. The database must not stay open either.
    QVERIFY(!QFileInfo::exists(s.gDBEnvironment->VerbiagePathName()));
    QVERIFY(!s.gVerbiageDB);
}

void tst_modVerbExport::createWhereFoldersCannotBeMade()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QVERIFY(OpenPublicData(true));
    const QString root = s.gDBEnvironment->VerbiageRoot();
    QVERIFY(QDir(root).removeRecursively());
    // The root ends in a separator, and dropping that one character gives the folder's own path. A
    // plain file under that name keeps the folder from being created, whatever rights the user
    // running the test has.
    QFile blocker(root.chopped(1));
    // Opening for writing is what creates the file; it needs no content.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!CreateLocalVerbiage(false));
    QCOMPARE(test.boxes().shown().size(), 1);
    // The failure comes before any copying, so the message speaks of creating the file and not of
    // synchronizing it.
    QVERIFY(test.boxes().prompts().constFirst().startsWith(
        QLatin1String("Unable to create local verbiage file.\r\n\r\nOperation returned:  75 - ")));
}

// Supplies main() with the application object that the label and progress bar in progressTargets
// need. The moc include below is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_modVerbExport)
#include "tst_modverbexport.moc"
