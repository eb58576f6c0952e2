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
    void failedTableIsUndoneWhole();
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
    static void publicScript(CoreTestSession &test, const QString &sql)
    {
        test.session().gPublicDB->executeScript(sql);
    }
    static void localScript(CoreTestSession &test, const QString &sql)
    {
        test.session().gVerbiageDB->executeScript(sql);
    }
    static QMap<QString, QStringList> rows(
        Db::Database &db, const QString &table, const QString &key, const QStringList &columns);
};

namespace {

const QDateTime T1(QDate(2026, 1, 5), QTime(9, 0, 0));
const QDateTime T2(QDate(2026, 2, 5), QTime(9, 0, 0, 250));

class RecordingWindow : public ProcessingWindow
{
public:
    explicit RecordingWindow(QStringList &calls)
        : m_calls(calls)
    { }
    void setDisableCancel(bool disable) override
    {
        m_calls.append(QStringLiteral("DisableCancel %1").arg(disable));
    }
    void setProcess(const QString &caption) override
    {
        m_calls.append(QLatin1String("Process ") + caption);
    }
    void setDocument(const QString &caption) override
    {
        m_calls.append(QLatin1String("Document ") + caption);
    }
    void show() override { m_calls.append(QStringLiteral("show")); }
    void hide() override { m_calls.append(QStringLiteral("hide")); }

private:
    QStringList &m_calls;
};

} // namespace

bool tst_modVerbExport::openBoth(CoreTestSession &test)
{
    DataSession &s = test.session();
    const clsSGDatabase &env = *s.gDBEnvironment;
    if (!QFile::copy(
            DataSetup::verbiageTemplatePath(env.FullPublicRootPath()), env.VerbiagePathName()))
        return false;
    return OpenPublicData(true) && OpenDesktopData(true, false, false);
}

QMap<QString, QStringList> tst_modVerbExport::rows(
    Db::Database &db, const QString &table, const QString &key, const QStringList &columns)
{
    QMap<QString, QStringList> all;
    Db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM \"%1\"").arg(table), Db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const QString &column : columns) {
            const QVariant value = rs.value(column);
            values.append(value.isNull() ? QStringLiteral("<null>")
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
    publicScript(test,
        QStringLiteral(
            "CREATE TABLE \"tblSyncTest\" (\"K\" VARCHAR(10) NOT NULL PRIMARY KEY, "
            "\"A\" VARCHAR(50), \"PubOnly\" VARCHAR(20), \"ReplicationModified\" TIMESTAMP);"));
    localScript(test,
        QStringLiteral("CREATE TABLE \"tblSyncTest\" (\"K\" VARCHAR(10) NOT NULL PRIMARY KEY, "
                       "\"A\" VARCHAR(50), \"LocalOnly\" VARCHAR(20) DEFAULT 'kept', "
                       "\"ReplicationModified\" TIMESTAMP);"));
    const QString insertPublic
        = QStringLiteral("INSERT INTO \"tblSyncTest\" (\"K\", \"A\", \"PubOnly\", "
                         "\"ReplicationModified\") VALUES (?, ?, ?, ?)");
    const QString insertLocal
        = QStringLiteral("INSERT INTO \"tblSyncTest\" (\"K\", \"A\", \"LocalOnly\", "
                         "\"ReplicationModified\") VALUES (?, ?, ?, ?)");
    const QVariant null;
    const auto pub = [&](const char *k, const char *a, const QVariant &stamp) {
        s.gPublicDB->execute(insertPublic,
            { QString::fromLatin1(k), QString::fromLatin1(a), QStringLiteral("p"), stamp });
    };
    const auto loc = [&](const char *k, const char *a, const QVariant &stamp) {
        s.gVerbiageDB->execute(insertLocal,
            { QString::fromLatin1(k), QString::fromLatin1(a), QStringLiteral("mine"), stamp });
    };
    pub("new", "public new", T1);
    pub("newer", "public newer", T2);
    loc("newer", "local old", T1);
    pub("equal", "public equal", T1);
    loc("equal", "local equal", T1);
    pub("older", "public older", T1);
    loc("older", "local newer", T2);
    pub("nullpub", "public null", null);
    loc("nullpub", "local stamped", T1);
    pub("nullloc", "public stamped", T1);
    loc("nullloc", "local null", null);
    pub("bothnull", "public both", null);
    loc("bothnull", "local both", null);
    loc("gone", "local only", T1);

    QVERIFY(SynchronizeVerbiage());
    QVERIFY2(
        test.boxes().shown().isEmpty(), qPrintable(test.boxes().prompts().join(QLatin1Char('\n'))));
    QVERIFY(test.errorLogs().isEmpty());

    const QString t1 = T1.toString(Qt::ISODateWithMs);
    const QString t2 = T2.toString(Qt::ISODateWithMs);
    const QMap<QString, QStringList> expected {
        { QStringLiteral("new"), { "public new", "kept", t1 } },
        { QStringLiteral("newer"), { "public newer", "mine", t2 } },
        { QStringLiteral("equal"), { "local equal", "mine", t1 } },
        { QStringLiteral("older"), { "local newer", "mine", t2 } },
        { QStringLiteral("nullpub"), { "local stamped", "mine", t1 } },
        { QStringLiteral("nullloc"), { "public stamped", "mine", t1 } },
        { QStringLiteral("bothnull"), { "local both", "mine", "<null>" } },
    };
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("tblSyncTest"), QStringLiteral("K"),
                 { QStringLiteral("A"), QStringLiteral("LocalOnly"),
                     QStringLiteral("ReplicationModified") }),
        expected);

    // A second run changes nothing.
    QVERIFY(SynchronizeVerbiage(QStringLiteral("tblSyncTest")));
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("tblSyncTest"), QStringLiteral("K"),
                 { QStringLiteral("A"), QStringLiteral("LocalOnly"),
                     QStringLiteral("ReplicationModified") }),
        expected);
}

void tst_modVerbExport::fieldRules()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    // Work restrictions: matched on the text, inserted and updated without their number.
    QCOMPARE(
        BuildVerbiageKeyJoin(QStringLiteral("tblSGVWorkRestrictions")), QStringList { "Action" });
    QCOMPARE(BuildVerbiageFieldList(QStringLiteral("tblSGVWorkRestrictions")),
        (QStringList { "Action", "Description", "ReplicationModified" }));
    QCOMPARE(BuildVerbiageSetList(QStringLiteral("tblSGVWorkRestrictions")),
        (QStringList { "Action", "Description", "ReplicationModified" }));
    s.gPublicDB->execute(
        QStringLiteral(
            "INSERT INTO \"tblSGVWorkRestrictions\" (\"Action\", \"RecordID\", \"Description\", "
            "\"ReplicationModified\") VALUES (?, ?, ?, ?)"),
        { QStringLiteral("No lifting"), 41, QStringLiteral("over 10 lbs"), T1 });
    QVERIFY(SynchronizeVerbiage(QStringLiteral("tblSGVWorkRestrictions")));
    Db::Recordset copied = s.gVerbiageDB->openRecordset(
        QStringLiteral("SELECT * FROM \"tblSGVWorkRestrictions\" WHERE \"Action\" = ?"),
        Db::RecordsetType::Snapshot, { QStringLiteral("No lifting") });
    QVERIFY(!copied.eof());
    QCOMPARE(copied.value(QStringLiteral("Description")).toString(), QStringLiteral("over 10 lbs"));
    QVERIFY(copied.isNull(QStringLiteral("RecordID")));
}

void tst_modVerbExport::autoNumberKeysAreCopied()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    const QString ddl
        = QStringLiteral("CREATE TABLE \"tblSyncAuto\" (\"RecordID\" @AUTONUMBER@, "
                         "\"Description\" VARCHAR(50), \"ReplicationModified\" TIMESTAMP);");
    publicScript(test, ddl);
    localScript(test, ddl);
    const QString insert
        = QStringLiteral("INSERT INTO \"tblSyncAuto\" (\"RecordID\", \"Description\", "
                         "\"ReplicationModified\") VALUES (?, ?, ?)");
    s.gPublicDB->execute(insert, { 5, QStringLiteral("five"), T1 });
    s.gPublicDB->execute(insert, { 9, QStringLiteral("nine, renamed"), T2 });
    s.gVerbiageDB->execute(insert, { 9, QStringLiteral("nine"), T1 });
    s.gVerbiageDB->execute(insert, { 12, QStringLiteral("twelve"), T1 });

    QVERIFY(
        !BuildVerbiageSetList(QStringLiteral("tblSyncAuto")).contains(QStringLiteral("RecordID")));
    QVERIFY(
        BuildVerbiageFieldList(QStringLiteral("tblSyncAuto")).contains(QStringLiteral("RecordID")));
    QVERIFY(SynchronizeVerbiage(QStringLiteral("tblSyncAuto")));
    const QMap<QString, QStringList> expected { { QStringLiteral("5"), { "five" } },
        { QStringLiteral("9"), { "nine, renamed" } } };
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("tblSyncAuto"), QStringLiteral("RecordID"),
                 { QStringLiteral("Description") }),
        expected);
}

void tst_modVerbExport::tableWithoutPrimaryKeyIsLeftAlone()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    const QString ddl = QStringLiteral(
        "CREATE TABLE \"tblSyncNoKey\" (\"A\" VARCHAR(10), \"ReplicationModified\" TIMESTAMP);");
    publicScript(test, ddl);
    localScript(test, ddl);
    s.gPublicDB->execute(QStringLiteral("INSERT INTO \"tblSyncNoKey\" (\"A\") VALUES ('x')"));
    s.gVerbiageDB->execute(QStringLiteral("INSERT INTO \"tblSyncNoKey\" (\"A\") VALUES ('x')"));

    QVERIFY(!SynchronizeVerbiage());
    QCOMPARE(test.boxes().prompts(),
        QStringList { QStringLiteral("Unable to determine primary key for table:  tblSyncNoKey") });
    QCOMPARE(test.boxes().shown().constFirst().style, int(MsgBoxStyle::Exclamation));
    QVERIFY(test.errorLogs().isEmpty());
    // Nothing was added to the local rows (no duplicate).
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("tblSyncNoKey"), QStringLiteral("A"),
                 { QStringLiteral("A") })
                 .size(),
        1);
    Db::Recordset all
        = s.gVerbiageDB->openRecordset(QStringLiteral("tblSyncNoKey"), Db::RecordsetType::Snapshot);
    all.moveLast();
    QCOMPARE(all.recordCount(), 1);
}

void tst_modVerbExport::oneTableRun()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    publicScript(test,
        QStringLiteral("CREATE TABLE \"tblPubOnly\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
                       "\"ReplicationModified\" TIMESTAMP);"));
    localScript(test,
        QStringLiteral("CREATE TABLE \"tblLocalOnly\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
                       "\"ReplicationModified\" TIMESTAMP);"));

    // Not a table of the public database (also by letter case): nothing at all.
    QVERIFY(SynchronizeVerbiage(QStringLiteral("tblLocalOnly")));
    QVERIFY(SynchronizeVerbiage(QStringLiteral("TBLPUBONLY")));
    QVERIFY(test.boxes().shown().isEmpty());
    QVERIFY(test.errorLogs().isEmpty());
    // The every-table run passes over a table the local copy lacks.
    QVERIFY(SynchronizeVerbiage());
    QVERIFY(test.errorLogs().isEmpty());

    // Named, a public table missing locally is an error in the log viewer.
    QVERIFY(!SynchronizeVerbiage(QStringLiteral("tblPubOnly")));
    QCOMPARE(test.errorLogs().size(), 1);
    QCOMPARE(test.errorLogs().constFirst().first, AppInfo::title());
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
        QStringLiteral(
            "CREATE TABLE \"tblBadKey\" (\"Other\" INTEGER NOT NULL PRIMARY KEY, "
            "\"ReplicationModified\" TIMESTAMP);\n"
            "CREATE TABLE \"tblBadStamp\" (\"K\" INTEGER NOT NULL PRIMARY KEY, \"A\" VARCHAR(5));\n"
            "CREATE TABLE \"tblGood\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
            "\"ReplicationModified\" TIMESTAMP);"));
    localScript(test,
        QStringLiteral(
            "CREATE TABLE \"tblBadKey\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
            "\"ReplicationModified\" TIMESTAMP);\n"
            "CREATE TABLE \"tblBadStamp\" (\"K\" INTEGER NOT NULL PRIMARY KEY, \"A\" VARCHAR(5), "
            "\"ReplicationModified\" TIMESTAMP);\n"
            "CREATE TABLE \"tblGood\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
            "\"ReplicationModified\" TIMESTAMP);"));
    s.gPublicDB->execute(
        QStringLiteral("INSERT INTO \"tblGood\" (\"K\", \"ReplicationModified\") VALUES (1, ?)"),
        { T1 });
    s.gVerbiageDB->execute(
        QStringLiteral("INSERT INTO \"tblBadStamp\" (\"K\", \"A\") VALUES (3, 'stays')"));

    QVERIFY(!SynchronizeVerbiage());
    QCOMPARE(test.errorLogs().size(), 1);
    const QStringList lines = test.errorLogs().constFirst().second.split(QLatin1String("\r\n"));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(2).startsWith(QLatin1String("tblBadKey:  3265 - ")));
    QVERIFY(lines.at(3).startsWith(QLatin1String("tblBadStamp:  3265 - ")));
    // The other tables were still brought in step; a failed table keeps its rows.
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("tblGood"), QStringLiteral("K"), {}).keys(),
        QStringList { "1" });
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("tblBadStamp"), QStringLiteral("K"), {}).keys(),
        QStringList { "3" });
}

void tst_modVerbExport::systemTablesAreNotCopied()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    QVERIFY(IsSystemTable(QStringLiteral("MSysSchemaVersion")));
    QVERIFY(!IsSystemTable(QStringLiteral("SG_DGI")));
    QVERIFY(SynchronizeVerbiage());
    QVERIFY(SynchronizeVerbiage(QStringLiteral("MSysSchemaVersion")));
    const QMap<QString, QStringList> version = rows(
        *s.gVerbiageDB, QStringLiteral("MSysSchemaVersion"), QStringLiteral("Component"), {});
    QCOMPARE(version.keys(), QStringList { "verbiage" });
}

void tst_modVerbExport::failedTableIsUndoneWhole()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    DataSession &s = test.session();
    publicScript(test,
        QStringLiteral(
            "CREATE TABLE \"tblSyncAll\" (\"K\" INTEGER NOT NULL PRIMARY KEY, \"A\" VARCHAR(10), "
            "\"ReplicationModified\" TIMESTAMP);"));
    localScript(test,
        QStringLiteral("CREATE TABLE \"tblSyncAll\" (\"K\" INTEGER NOT NULL PRIMARY KEY, "
                       "\"A\" VARCHAR(10) NOT NULL, \"ReplicationModified\" TIMESTAMP);"));
    const QString insert = QStringLiteral(
        "INSERT INTO \"tblSyncAll\" (\"K\", \"A\", \"ReplicationModified\") VALUES (?, ?, ?)");
    s.gPublicDB->execute(insert, { 1, QStringLiteral("new"), T1 });
    s.gPublicDB->execute(insert, { 2, QVariant(), T2 }); // newer, but the local copy needs a value
    s.gVerbiageDB->execute(insert, { 2, QStringLiteral("old"), T1 });
    s.gVerbiageDB->execute(insert, { 3, QStringLiteral("gone"), T1 });

    QVERIFY(!SynchronizeVerbiage(QStringLiteral("tblSyncAll")));
    QCOMPARE(test.errorLogs().size(), 1);
    QVERIFY(test.errorLogs().constFirst().second.contains(QLatin1String("\r\n\r\ntblSyncAll:  ")));
    // The insert that had run is undone with the rest: the table is as it was.
    const QMap<QString, QStringList> unchanged { { QStringLiteral("2"), { "old" } },
        { QStringLiteral("3"), { "gone" } } };
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("tblSyncAll"), QStringLiteral("K"),
                 { QStringLiteral("A") }),
        unchanged);
}

void tst_modVerbExport::progressTargets()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openBoth(test));
    QLabel label;
    QProgressBar bar;
    QVERIFY(SynchronizeVerbiage(QStringLiteral("SG_DGI"), &label, &bar));
    QCOMPARE(bar.maximum(), 3);
    QCOMPARE(bar.value(), 3);
    QCOMPARE(label.text(), QStringLiteral("SG_DGI:  Deleting..."));

    const int tables = int(test.session().gVerbiageDB->tableNames().size());
    QVERIFY(SynchronizeVerbiage(QString(), &label, &bar));
    QCOMPARE(bar.maximum(), 3 * tables);
    // Only one of the two given: no progress at all.
    label.clear();
    QVERIFY(SynchronizeVerbiage(QStringLiteral("SG_DGI"), &label, nullptr));
    QCOMPARE(label.text(), QString());
}

void tst_modVerbExport::createLocalVerbiage()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QStringList calls;
    test.core().setProcessingWindowFactory(
        [&] { return std::make_unique<RecordingWindow>(calls); });
    QVERIFY(OpenPublicData(true));
    s.gPublicDB->execute(QStringLiteral("DELETE FROM \"SG_DGI\" WHERE \"GI_TYPE\" = 'ASMTRADIOS'"));
    s.gPublicDB->execute(
        QStringLiteral("INSERT INTO \"SG_DGI\" (\"GI_TYPE\", \"GI_DATA\", \"ReplicationModified\") "
                       "VALUES (?, ?, ?)"),
        { QStringLiteral("ASMTRADIOS"), QStringLiteral("Good~Fair~Poor"), T1 });
    QDir(s.gDBEnvironment->VerbiageRoot()).removeRecursively();
    // A template left readable by everyone by an older set-up.
    const QString blank = DataSetup::verbiageTemplatePath(s.gDBEnvironment->FullPublicRootPath());
    QVERIFY(QFile::setPermissions(
        blank, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    QVERIFY(CreateLocalVerbiage(false));
    QVERIFY(test.boxes().shown().isEmpty());
    // The copy holds the clinic's texts: its owner's alone.
    QCOMPARE(QFileInfo(s.gDBEnvironment->VerbiagePathName()).permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
    QCOMPARE(QFileInfo(s.gDBEnvironment->VerbiageRoot() + s.gDBEnvironment->Site()).permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
        QFile::Permissions());
    QVERIFY(!s.gVerbiageDB); // opened for the copy only
    QCOMPARE(calls,
        (QStringList { "DisableCancel 1", "Process Local Verbiage", "Document Creating...", "show",
            "Document Updating...", "hide" }));
    QVERIFY(OpenDesktopData(true, false, false));
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("SG_DGI"), QStringLiteral("GI_TYPE"),
                 { QStringLiteral("GI_DATA") })
                 .value(QStringLiteral("ASMTRADIOS")),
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
    QCOMPARE(test.boxes().prompts(),
        QStringList { QStringLiteral(
            "Unable to locate local verbiage templete.  Please contact customer service ASAP.") });
    QCOMPARE(test.boxes().shown().constFirst().style, int(MsgBoxStyle::Critical));
    QVERIFY(!QFileInfo::exists(s.gDBEnvironment->VerbiagePathName()));
}

void tst_modVerbExport::createWhenThereAlready()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QVERIFY(openBoth(test));
    s.gVerbiageDB->execute(QStringLiteral("INSERT INTO \"SG_DGI\" (\"GI_TYPE\") VALUES ('LOCAL')"));
    QVERIFY(OpenDesktopData(false, false, false));

    QVERIFY(CreateLocalVerbiage(false));
    QCOMPARE(test.boxes().prompts(),
        QStringList { QStringLiteral("Local verbiage file already exist.") });
    QCOMPARE(test.boxes().shown().constFirst().style, 0);

    // Replacing makes a fresh copy.
    test.boxes().clear();
    QVERIFY(CreateLocalVerbiage(true));
    QVERIFY(test.boxes().shown().isEmpty());
    QVERIFY(OpenDesktopData(true, false, false));
    QVERIFY(!rows(*s.gVerbiageDB, QStringLiteral("SG_DGI"), QStringLiteral("GI_TYPE"), {})
                 .contains(QStringLiteral("LOCAL")));
}

void tst_modVerbExport::replaceRefusedWhileOpen()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    QVERIFY(openBoth(test));
    s.gVerbiageDB->execute(QStringLiteral("INSERT INTO \"SG_DGI\" (\"GI_TYPE\") VALUES ('LOCAL')"));
    QVERIFY(!CreateLocalVerbiage(true));
    QCOMPARE(test.boxes().shown().size(), 1);
    QVERIFY(test.boxes().prompts().constFirst().startsWith(
        QLatin1String("Unable to create local verbiage file.\r\n\r\nOperation returned:  70 - ")));
    QCOMPARE(rows(*s.gVerbiageDB, QStringLiteral("SG_DGI"), QStringLiteral("GI_TYPE"), {}).keys(),
        QStringList { "LOCAL" });
}

void tst_modVerbExport::createWithoutPublicDatabaseKeepsNothing()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    DataSession &s = test.session();
    s.gDBEnvironment->InitializeDBEngine(s.gWorkspace);
    QVERIFY(!CreateLocalVerbiage(false));
    QCOMPARE(test.boxes().shown().size(), 1);
    QVERIFY(test.boxes().prompts().constFirst().startsWith(
        QLatin1String("Unable to synchronize verbiage.\r\n\r\nOperation returned:  91 - ")));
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
    QFile blocker(root.chopped(1));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!CreateLocalVerbiage(false));
    QCOMPARE(test.boxes().shown().size(), 1);
    QVERIFY(test.boxes().prompts().constFirst().startsWith(
        QLatin1String("Unable to create local verbiage file.\r\n\r\nOperation returned:  75 - ")));
}

QTEST_MAIN(tst_modVerbExport)
#include "tst_modverbexport.moc"
