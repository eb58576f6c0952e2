// SPDX-License-Identifier: GPL-2.0-or-later
#include "modverbexport.h"

#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/datasetup.h"
#include "core/errorofexception.h"
#include "core/frmerrorlog.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/processingwindow.h"
#include "core/schemasetup.h"
#include "core/waitcursor.h"
#include "platform/db/database.h"
#include "platform/db/sqldialect.h"
#include "platform/db/transaction.h"
#include "platform/db/workspace.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"
#include "platform/system/privatefiles.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QSet>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;
const QString ModuleName = u"modVerbExport"_s;

// The work-restriction copy leaves out the number column: each copy numbers
// its own rows.
bool isLeftOut(const QString &table, const QString &field)
{
    return table == QLatin1String("tblSGVWorkRestrictions") && field == QLatin1String("RecordID");
}

QString q(const QString &identifier)
{
    return Db::SqlDialect::quote(identifier);
}

// A field as each side names it.
struct Field
{
    QString local;
    QString pub;
};

// How one table is copied.
struct TablePlan
{
    QString table;
    QVector<Field> keys; // the local primary key
    QVector<Field> inserted; // the field list
    QVector<Field> updated; // the set list
    std::optional<Field> stamp; // ReplicationModified, when both sides have it
};

Db::Database &verbiageDB()
{
    DataSession &session = dataSession();
    if (!session.gVerbiageDB)
        throw ObjectNotSetError(ModuleName);
    return *session.gVerbiageDB;
}

[[noreturn]] void missingItem(const QString &name)
{
    throw SpinologError(ErrorNumber::ItemNotFound,
        u"Item not found in this collection: %1"_s.arg(name), ModuleName);
}

// The fields of the public table that the local table has too, in the public order.
QVector<std::pair<Field, const Db::ColumnInfo *>> sharedFields(
    const Db::TableInfo &local, const Db::TableInfo &pub)
{
    QVector<std::pair<Field, const Db::ColumnInfo *>> fields;
    for (const Db::ColumnInfo &column : pub.columns) {
        if (const Db::ColumnInfo *mine = local.column(column.name))
            fields.append({ Field { mine->name, column.name }, &column });
    }
    return fields;
}

QVector<Field> fieldList(const QString &table, const Db::TableInfo &local, const Db::TableInfo &pub)
{
    QVector<Field> list;
    for (const auto &[field, column] : sharedFields(local, pub)) {
        if (!isLeftOut(table, column->name))
            list.append(field);
    }
    return list;
}

QVector<Field> setList(const QString &table, const Db::TableInfo &local, const Db::TableInfo &pub)
{
    QVector<Field> list;
    for (const auto &[field, column] : sharedFields(local, pub)) {
        if (!column->autoIncrement && !isLeftOut(table, column->name))
            list.append(field);
    }
    return list;
}

QStringList localNames(const QVector<Field> &fields)
{
    QStringList names;
    for (const Field &field : fields)
        names.append(field.local);
    return names;
}

// The stamp the update compares; a side without it fails the update, and
// only the update: the new rows are in by then.
const Field &stampOf(const TablePlan &plan)
{
    if (!plan.stamp)
        missingItem(Db::replicationModifiedColumn());
    return *plan.stamp;
}

// Throws when a key the copy needs is missing on one side.
TablePlan planFor(const QString &table, const Db::TableInfo &local, const Db::TableInfo &pub)
{
    TablePlan plan;
    plan.table = table;
    for (const QString &key : local.primaryKey) {
        const Db::ColumnInfo *column = pub.column(key);
        if (!column)
            missingItem(key);
        plan.keys.append({ key, column->name });
    }
    plan.inserted = fieldList(table, local, pub);
    plan.updated = setList(table, local, pub);
    const QString stamp = Db::replicationModifiedColumn();
    const Db::ColumnInfo *localStamp = local.column(stamp);
    const Db::ColumnInfo *publicStamp = pub.column(stamp);
    if (localStamp && publicStamp)
        plan.stamp = Field { localStamp->name, publicStamp->name };
    return plan;
}

// How the rows travel: set-based statements when the public database is a
// file the local database can attach, through the program from a server.
class VerbiageCopy
{
public:
    virtual ~VerbiageCopy() = default;
    virtual void insertNew(const TablePlan &plan) = 0;
    virtual void updateChanged(const TablePlan &plan) = 0;
    virtual void deleteRemoved(const TablePlan &plan) = 0;
};

// Both databases are SQLite files: the public file is attached to the local
// connection (its path is a bound value) under the schema name "pub".
class AttachedCopy : public VerbiageCopy
{
public:
    AttachedCopy(Db::Database &local, const Db::Database &pub)
        : m_local(local)
    {
        m_local.attach(pub, u"pub"_s);
    }
    ~AttachedCopy() override
    {
        // A destructor may not throw; an attachment left behind ends with the
        // local connection.
        ignoringErrors([this] { m_local.detach(u"pub"_s); });
    }

    void insertNew(const TablePlan &plan) override
    {
        if (plan.inserted.isEmpty())
            return;
        QStringList targets;
        QStringList sources;
        for (const Field &field : plan.inserted) {
            targets.append(q(field.local));
            sources.append(QLatin1String("p.") + q(field.pub));
        }
        m_local.execute(QLatin1String("INSERT INTO main.") + q(plan.table) + QLatin1String(" (")
            + targets.join(QLatin1String(", ")) + QLatin1String(") SELECT ")
            + sources.join(QLatin1String(", ")) + QLatin1String(" FROM pub.") + q(plan.table)
            + QLatin1String(" AS p WHERE NOT EXISTS (SELECT 1 FROM main.") + q(plan.table)
            + QLatin1String(" AS v WHERE ") + keyMatch(plan, u"v"_s) + QLatin1Char(')'));
    }

    void updateChanged(const TablePlan &plan) override
    {
        if (plan.updated.isEmpty())
            return;
        QStringList targets;
        QStringList sources;
        for (const Field &field : plan.updated) {
            targets.append(q(field.local));
            sources.append(QLatin1String("p.") + q(field.pub));
        }
        const QString outer = q(plan.table);
        const Field &stamp = stampOf(plan);
        const QString assignment = targets.size() == 1
            ? targets.constFirst()
            : QLatin1Char('(') + targets.join(QLatin1String(", ")) + QLatin1Char(')');
        m_local.execute(QLatin1String("UPDATE main.") + outer + QLatin1String(" SET ") + assignment
            + QLatin1String(" = (SELECT ") + sources.join(QLatin1String(", "))
            + QLatin1String(" FROM pub.") + outer + QLatin1String(" AS p WHERE ")
            + keyMatch(plan, outer) + QLatin1String(") WHERE EXISTS (SELECT 1 FROM pub.") + outer
            + QLatin1String(" AS p WHERE ") + keyMatch(plan, outer)
            + QLatin1String(" AND julianday(p.") + q(stamp.pub)
            + QLatin1String(") > COALESCE(julianday(") + outer + QLatin1Char('.') + q(stamp.local)
            + QLatin1String("), -1e300))"));
    }

    void deleteRemoved(const TablePlan &plan) override
    {
        const QString outer = q(plan.table);
        m_local.execute(QLatin1String("DELETE FROM main.") + outer
            + QLatin1String(" WHERE NOT EXISTS (SELECT 1 FROM pub.") + outer
            + QLatin1String(" AS p WHERE ") + keyMatch(plan, outer) + QLatin1Char(')'));
    }

private:
    // The public row "p" has the key of the local row `local` (Null equal to Null).
    static QString keyMatch(const TablePlan &plan, const QString &local)
    {
        QStringList terms;
        for (const Field &key : plan.keys)
            terms.append(
                local + QLatin1Char('.') + q(key.local) + QLatin1String(" IS p.") + q(key.pub));
        return terms.join(QLatin1String(" AND "));
    }

    Db::Database &m_local;
};

// The public database is on a server: its rows pass through the program and
// are written to the local file in batches.
class StreamedCopy : public VerbiageCopy
{
public:
    StreamedCopy(Db::Database &local, Db::Database &pub)
        : m_local(local)
        , m_pub(pub)
    { }

    void insertNew(const TablePlan &plan) override
    {
        readBoth(plan);
        if (plan.inserted.isEmpty())
            return;
        QStringList targets;
        for (const Field &field : plan.inserted)
            targets.append(q(field.local));
        const QString head = QLatin1String("INSERT INTO ") + q(plan.table) + QLatin1String(" (")
            + targets.join(QLatin1String(", ")) + QLatin1String(") VALUES ");
        const QString oneRow = QLatin1Char('(')
            + QStringList(targets.size(), u"?"_s).join(QLatin1String(", ")) + QLatin1Char(')');
        // Keep each statement well under the engine's limit of bound values.
        const int rowsPerStatement = qMax(1, 900 / int(targets.size()));
        QStringList rows;
        QVariantList values;
        const auto flush = [&] {
            if (rows.isEmpty())
                return;
            m_local.execute(head + rows.join(QLatin1String(", ")), values);
            rows.clear();
            values.clear();
        };
        for (const Row &row : std::as_const(m_publicRows)) {
            if (m_localStamps.contains(row.key))
                continue;
            rows.append(oneRow);
            for (const Field &field : plan.inserted)
                values.append(row.values.value(field.pub));
            if (rows.size() >= rowsPerStatement)
                flush();
        }
        flush();
    }

    void updateChanged(const TablePlan &plan) override
    {
        if (plan.updated.isEmpty())
            return;
        const Field &stamp = stampOf(plan);
        QStringList assignments;
        for (const Field &field : plan.updated)
            assignments.append(q(field.local) + QLatin1String(" = ?"));
        const QString sql = QLatin1String("UPDATE ") + q(plan.table) + QLatin1String(" SET ")
            + assignments.join(QLatin1String(", ")) + QLatin1String(" WHERE ") + keyCondition(plan);
        for (const Row &row : std::as_const(m_publicRows)) {
            const auto local = m_localStamps.constFind(row.key);
            if (local == m_localStamps.constEnd())
                continue; // inserted just now, with the public stamp
            const QVariant publicStamp = row.values.value(stamp.pub);
            if (!isLater(publicStamp, *local))
                continue;
            QVariantList values;
            for (const Field &field : plan.updated)
                values.append(row.values.value(field.pub));
            for (const Field &key : plan.keys)
                values.append(row.values.value(key.pub));
            m_local.execute(sql, values);
        }
    }

    void deleteRemoved(const TablePlan &plan) override
    {
        const QString sql = QLatin1String("DELETE FROM ") + q(plan.table) + QLatin1String(" WHERE ")
            + keyCondition(plan);
        for (auto local = m_localKeys.constBegin(); local != m_localKeys.constEnd(); ++local) {
            if (!m_publicKeys.contains(local.key()))
                m_local.execute(sql, local.value());
        }
    }

private:
    struct Row
    {
        QString key;
        QHash<QString, QVariant> values; // by public field name
    };

    static QString keyText(const QVariantList &key)
    {
        QStringList parts;
        for (const QVariant &value : key)
            parts.append(value.isNull() ? u"\x01"_s : QLatin1Char('=') + value.toString());
        return parts.join(QChar(0x1F));
    }

    // A Null stamp counts as the oldest.
    static bool isLater(const QVariant &publicStamp, const QVariant &localStamp)
    {
        if (publicStamp.isNull())
            return false;
        if (localStamp.isNull())
            return true;
        return publicStamp.toDateTime() > localStamp.toDateTime();
    }

    static QString keyCondition(const TablePlan &plan)
    {
        QStringList terms;
        for (const Field &key : plan.keys)
            terms.append(q(key.local) + QLatin1String(" IS ?"));
        return terms.join(QLatin1String(" AND "));
    }

    // Reads the local keys and stamps and the public rows once per table.
    void readBoth(const TablePlan &plan)
    {
        m_localStamps.clear();
        m_localKeys.clear();
        m_publicRows.clear();
        m_publicKeys.clear();

        QStringList localColumns;
        for (const Field &key : plan.keys)
            localColumns.append(q(key.local));
        // Without a stamp on both sides only the new rows and the removed
        // ones can be matched: no stamp is read.
        localColumns.append(plan.stamp ? q(plan.stamp->local) : u"NULL"_s);
        Db::Recordset local = m_local.openRecordset(QLatin1String("SELECT ")
                + localColumns.join(QLatin1String(", ")) + QLatin1String(" FROM ") + q(plan.table),
            Db::RecordsetType::ForwardOnly);
        const int keyCount = int(plan.keys.size());
        for (; !local.eof(); local.moveNext()) {
            QVariantList key;
            for (int i = 0; i < keyCount; ++i)
                key.append(local.value(i));
            const QString text = keyText(key);
            m_localStamps.insert(text, local.value(keyCount));
            m_localKeys.insert(text, key);
        }

        QStringList wanted;
        QSet<QString> seen;
        const auto want = [&](const QString &name) {
            if (!seen.contains(name)) {
                seen.insert(name);
                wanted.append(name);
            }
        };
        for (const Field &key : plan.keys)
            want(key.pub);
        for (const Field &field : plan.inserted)
            want(field.pub);
        for (const Field &field : plan.updated)
            want(field.pub);
        if (plan.stamp)
            want(plan.stamp->pub);
        QStringList quoted;
        for (const QString &name : std::as_const(wanted))
            quoted.append(q(name));
        Db::Recordset pub = m_pub.openRecordset(QLatin1String("SELECT ")
                + quoted.join(QLatin1String(", ")) + QLatin1String(" FROM ") + q(plan.table),
            Db::RecordsetType::ForwardOnly);
        for (; !pub.eof(); pub.moveNext()) {
            Row row;
            for (int i = 0; i < wanted.size(); ++i)
                row.values.insert(wanted.at(i), pub.value(i));
            QVariantList key;
            for (const Field &field : plan.keys)
                key.append(row.values.value(field.pub));
            row.key = keyText(key);
            m_publicKeys.insert(row.key);
            m_publicRows.append(std::move(row));
        }
    }

    Db::Database &m_local;
    Db::Database &m_pub;
    QHash<QString, QVariant> m_localStamps; // key -> ReplicationModified
    QHash<QString, QVariantList> m_localKeys;
    QVector<Row> m_publicRows;
    QSet<QString> m_publicKeys;
};

void yieldToEvents()
{
    QCoreApplication::processEvents();
}

struct Progress
{
    QLabel *label = nullptr;
    QProgressBar *bar = nullptr;
    bool shown() const { return label && bar; }
    void say(const QString &text) const
    {
        if (!shown())
            return;
        label->setText(text);
        label->repaint();
    }
    void step() const
    {
        if (shown())
            bar->setValue(bar->value() + 1);
    }
};

struct SyncOutcome
{
    QStringList errors; // one line per failed table
    bool generalFailure = false;
    bool tableSkipped = false;
    bool ok() const { return errors.isEmpty() && !generalFailure && !tableSkipped; }
};

// The way the rows travel for this run. Attaching must happen outside a
// transaction; when the local database is inside one, or the attach fails,
// the rows go through the program instead (the same result either way).
std::unique_ptr<VerbiageCopy> makeCopy(Db::Database &local, Db::Database &pub)
{
    try {
        return std::make_unique<AttachedCopy>(local, pub);
    } catch (const SpinologError &) { }
    return std::make_unique<StreamedCopy>(local, pub);
}

// Brings one table in step: the new rows, the changed rows, the removed
// rows, each step in a transaction of its own, after a yield to the events.
// Throws on a failure: the failing step is undone, the steps before it stay
// done. False when the table has no primary key and was left alone.
bool synchronizeTable(const QString &table, VerbiageCopy &copy, const Progress &progress)
{
    Db::Database &local = verbiageDB();
    Db::Database &pub = DataSession::publicDatabase(ModuleName);
    const Db::TableInfo localInfo = local.tableInfo(table);
    const Db::TableInfo publicInfo = pub.tableInfo(table);
    if (localInfo.primaryKey.isEmpty()) {
        // Without a key the rows cannot be matched: the table is not copied at all.
        MsgBox(QLatin1String("Unable to determine primary key for table:  ") + table,
            MsgBoxStyle::Exclamation);
        return false;
    }
    const TablePlan plan = planFor(table, localInfo, publicInfo);

    const auto step = [&](const QString &doing, void (VerbiageCopy::*run)(const TablePlan &)) {
        yieldToEvents();
        progress.say(table + doing);
        progress.step();
        // Inside a caller's transaction this is a savepoint: a failed step is
        // undone alone. A deferred transaction takes the local write lock only.
        Db::Transaction transaction(local, Db::TransactionLock::Deferred);
        (copy.*run)(plan);
        transaction.commit();
    };
    step(u":  Inserting..."_s, &VerbiageCopy::insertNew);
    step(u":  Updating..."_s, &VerbiageCopy::updateChanged);
    step(u":  Deleting..."_s, &VerbiageCopy::deleteRemoved);
    return true;
}

QString errorLine(const QString &table, const std::exception &caught)
{
    const SpinologError error = errorOfException(caught);
    return table + QLatin1String(":  ") + QString::number(error.number()) + QLatin1String(" - ")
        + error.description();
}

SyncOutcome synchronize(const QString &tableName, const Progress &progress)
{
    WaitCursor busy;
    SyncOutcome outcome;
    const auto runTable = [&](const QString &table, VerbiageCopy &copy) {
        try {
            if (!synchronizeTable(table, copy, progress))
                outcome.tableSkipped = true;
            return true;
        } catch (const std::exception &caught) {
            outcome.errors.append(errorLine(table, caught));
            return false;
        }
    };

    try {
        if (!tableName.isEmpty()) {
            if (progress.shown()) {
                progress.bar->setMaximum(3);
                progress.bar->setValue(0);
                progress.say(u"Scanning..."_s);
            }
            // Only a table of the public database, by its exact name; never
            // the engine's or the schema's own tables.
            if (!IsSystemTable(tableName)
                && clsSGDatabase::TableOrdinalPosition(
                       DataSession::publicDatabase(ModuleName), tableName)
                    != -1) {
                std::unique_ptr<VerbiageCopy> copy
                    = makeCopy(verbiageDB(), DataSession::publicDatabase(ModuleName));
                runTable(tableName, *copy);
            }
        } else {
            Db::Database &local = verbiageDB();
            Db::Database &pub = DataSession::publicDatabase(ModuleName);
            const QStringList tables = local.tableNames();
            if (progress.shown()) {
                progress.bar->setMaximum(3 * int(tables.size()));
                progress.bar->setValue(0);
            }
            std::unique_ptr<VerbiageCopy> copy = makeCopy(local, pub);
            for (int index = 0; index < tables.size(); ++index) {
                yieldToEvents();
                const QString &table = tables.at(index);
                if (progress.shown()) {
                    progress.say(u"Scanning..."_s);
                    progress.bar->setValue(3 * index);
                }
                if (IsSystemTable(table) || clsSGDatabase::TableOrdinalPosition(pub, table) == -1)
                    continue;
                runTable(table, *copy);
            }
        }
    } catch (const std::exception &caught) {
        outcome.generalFailure = true;
        const SpinologError error = errorOfException(caught);
        MsgBox(operationFailedText(
                   u"Unable to synchronize verbiage."_s, error.number(), error.description()),
            MsgBoxStyle::Exclamation);
    }

    // The report: from here nothing fails the caller, whose outcome is
    // already decided.
    ignoringErrors([&] {
        if (!outcome.errors.isEmpty())
            ShowErrorLog(AppInfo::title(),
                QLatin1String("The following error(s) occurred durring verbiage synchronization:  ")
                    + CrLf + CrLf + outcome.errors.join(CrLf));
    });
    return outcome;
}

Db::TableInfo localInfo(const QString &table)
{
    return verbiageDB().tableInfo(table);
}

Db::TableInfo publicInfo(const QString &table)
{
    return DataSession::publicDatabase(ModuleName).tableInfo(table);
}

void removeDatabaseFile(const QString &path)
{
    for (const QString &suffix : { QString(), u"-wal"_s, u"-shm"_s }) {
        const QString file = path + suffix;
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw SpinologError(
                ErrorNumber::PermissionDenied, u"Permission denied: %1"_s.arg(file), ModuleName);
    }
}

} // namespace

bool IsSystemTable(const QString &TableName)
{
    return TableName.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || TableName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
        || TableName == SchemaSetup::versionTable();
}

QStringList BuildVerbiageKeyJoin(const QString &TableName)
{
    return localInfo(TableName).primaryKey;
}

QStringList BuildVerbiageFieldList(const QString &TableName)
{
    return localNames(fieldList(TableName, localInfo(TableName), publicInfo(TableName)));
}

QStringList BuildVerbiageSetList(const QString &TableName)
{
    return localNames(setList(TableName, localInfo(TableName), publicInfo(TableName)));
}

bool SynchronizeVerbiage(const QString &TableName, QLabel *ProgressLabel, QProgressBar *ProgressBar)
{
    return synchronize(TableName, Progress { ProgressLabel, ProgressBar }).ok();
}

bool CreateLocalVerbiage(bool Replace)
{
    const CoreSession *core = CoreSession::current();
    std::unique_ptr<ProcessingWindow> progress
        = core ? core->createProcessingWindow() : ProcessingWindow::quiet();
    bool result = false;
    QString created; // the file made now, removed again when nothing could be copied into it
    bool openedHere = false; // gVerbiageDB opened for the time of the copy
    try {
        progress->setDisableCancel(true);
        progress->setProcess(u"Local Verbiage"_s);
        progress->setDocument(u"Creating..."_s);
        progress->show();

        DataSession &session = dataSession();
        const clsSGDatabase &environment = *session.gDBEnvironment;
        const QString blank = DataSetup::verbiageTemplatePath(environment.FullPublicRootPath());
        if (!QFileInfo(blank).isFile()) {
            progress->hide();
            MsgBox(u"Unable to locate local verbiage templete.  Please contact "
                   "customer service ASAP."_s,
                MsgBoxStyle::Critical);
        } else {
            const QString target = environment.VerbiagePathName();
            if (QFileInfo::exists(target)) {
                if (!Replace) {
                    progress->hide();
                    MsgBox(u"Local verbiage file already exist."_s);
                    return true;
                }
                // The open copy cannot be replaced under the program's feet.
                if (session.gVerbiageDB)
                    throw SpinologError(ErrorNumber::PermissionDenied,
                        u"The local verbiage database is in use."_s, ModuleName);
                removeDatabaseFile(target);
            }
            PrivateFiles::makeFolder(environment.VerbiageRoot() + environment.Site());

            // Copied under a temporary name: a failed copy leaves no file
            // behind. The copy is the owner's alone, as every database is.
            const QString building = target + QLatin1String(".new");
            QFile::remove(building);
            if (!QFile::copy(blank, building) || !PrivateFiles::restrictFile(building)
                || !QFile::rename(building, target)) {
                QFile::remove(building);
                throw SpinologError(75, u"Path/File access error: %1"_s.arg(target), ModuleName);
            }
            created = target;
            progress->setDocument(u"Updating..."_s);

            SyncOutcome outcome;
            if (!session.gVerbiageDB) {
                if (!session.gWorkspace)
                    throw ObjectNotSetError(ModuleName);
                session.gVerbiageDB = session.gWorkspace->openDatabase(target);
                openedHere = true;
                SchemaSetup::attachCatalogue(*session.gVerbiageDB, SchemaSetup::Kind::Verbiage);
                outcome = synchronize(QString(), Progress {});
                session.gVerbiageDB.reset();
                openedHere = false;
            } else {
                outcome = synchronize(QString(), Progress {});
            }
            if (outcome.generalFailure) {
                // Nothing could be copied (the user has been told): an empty
                // copy is not kept, so that the next start makes it again.
                removeDatabaseFile(target);
            } else {
                result = true;
            }
        }
    } catch (const std::exception &caught) {
        const SpinologError error = errorOfException(caught);
        MsgBox(operationFailedText(
                   u"Unable to create local verbiage file."_s, error.number(), error.description()),
            MsgBoxStyle::Exclamation);
        DataSession *session = DataSession::current();
        if (openedHere && session)
            session->gVerbiageDB.reset();
        // The user has been told of the failure; a half-made file that
        // cannot be removed changes nothing of that.
        if (!created.isEmpty() && session && !session->gVerbiageDB)
            ignoringErrors([&] { removeDatabaseFile(created); });
        result = false;
    }
    // The result stands whether or not the progress window can be hidden.
    ignoringErrors([&] { progress->hide(); });
    return result;
}
