// SPDX-License-Identifier: GPL-2.0-or-later
#include "attendantusers.h"

#include "core/schemasetup.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "shell/passwordhash.h"

#include <QRegularExpression>

namespace {

const QString Source = QStringLiteral("AttendantUsers");

bool yes(const QVariant &value)
{
    return !value.isNull() && value.toInt() != 0;
}

int yesNo(bool value)
{
    return value ? -1 : 0;
}

AttendantRights rightsOf(const Db::Recordset &row)
{
    AttendantRights rights;
    rights.AllowStart = yes(row.value(QStringLiteral("AllowStart")));
    rights.AllowNewPatient = yes(row.value(QStringLiteral("AllowNewPatient")));
    rights.AllowPatientEdit = yes(row.value(QStringLiteral("AllowPatientEdit")));
    rights.AllowCompleteMessage = yes(row.value(QStringLiteral("AllowCompleteMessage")));
    rights.AllowCustomize = yes(row.value(QStringLiteral("AllowCustomize")));
    rights.Administrator = yes(row.value(QStringLiteral("Administrator")));
    return rights;
}

const QString SelectUser = QStringLiteral(
    "SELECT \"id\", \"Name\", \"PasswordHash\", \"AllowStart\", \"AllowNewPatient\", "
    "\"AllowPatientEdit\", \"AllowCompleteMessage\", \"AllowCustomize\", \"Administrator\", "
    "\"FailedAttempts\", "
    "\"LockedUntil\" FROM \"tblUser\" WHERE \"Name\" = ?");

} // namespace

AttendantRights AttendantRights::all()
{
    return AttendantRights { true, true, true, true, true, true };
}

AttendantUsers::AttendantUsers(Db::Database &database)
    : m_database(database)
{ }

bool AttendantUsers::tableExists() const
{
    return m_database.tableOrdinalPosition(tableName()) >= 0;
}

void AttendantUsers::ensureTable()
{
    if (tableExists())
        return;
    // The table's statements of the public schema, the only place it is defined.
    const QString quoted = QLatin1Char('"') + tableName() + QLatin1Char('"');
    static const QRegularExpression end(QStringLiteral(";[ \\t]*\\n"));
    QStringList statements;
    const QStringList all = SchemaSetup::ddl(SchemaSetup::Kind::Public).split(end);
    for (const QString &statement : all) {
        if (statement.contains(quoted))
            statements.append(statement.trimmed());
    }
    if (statements.isEmpty())
        throw SpinologError(ErrorNumber::TableNotFound,
            QStringLiteral("The program's schema has no users table."), Source);
    m_database.executeScript(statements.join(QLatin1String(";\n")) + QLatin1String(";\n"));
    m_database.refreshSchema();
}

bool AttendantUsers::hasUsers() const
{
    Db::Recordset rs = m_database.openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM \"tblUser\""), Db::RecordsetType::Snapshot);
    return !rs.eof() && rs.value(0).toInt() > 0;
}

bool AttendantUsers::exists(const QString &name) const
{
    Db::Recordset rs = m_database.openRecordset(
        QStringLiteral("SELECT \"id\" FROM \"tblUser\" WHERE \"Name\" = ?"),
        Db::RecordsetType::Snapshot, { name });
    return !rs.eof();
}

QString AttendantUsers::nameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("The user name is empty.");
    if (name != name.trimmed())
        return QStringLiteral("The user name begins or ends with a blank.");
    if (name.size() > MaxNameLength)
        return QStringLiteral("The user name is longer than %1 characters.").arg(MaxNameLength);
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("The user name holds a control character.");
    }
    return QString();
}

QString AttendantUsers::passwordProblem(const QString &password)
{
    if (password.size() < MinPasswordLength)
        return QStringLiteral("The password must have at least %1 characters.")
            .arg(MinPasswordLength);
    return QString();
}

void AttendantUsers::addUser(
    const QString &name, const QString &password, const AttendantRights &rights)
{
    QString problem = nameProblem(name);
    if (problem.isEmpty())
        problem = passwordProblem(password);
    if (!problem.isEmpty())
        throw SpinologError(ErrorNumber::InvalidProcedureCall, problem, Source);
    if (exists(name))
        throw SpinologError(ErrorNumber::DuplicateKey,
            QStringLiteral("A user named '%1' exists already.").arg(name), Source);
    m_database.execute(
        QStringLiteral("INSERT INTO \"tblUser\" (\"Name\", \"PasswordHash\", \"AllowStart\", "
                       "\"AllowNewPatient\", \"AllowPatientEdit\", \"AllowCompleteMessage\", "
                       "\"AllowCustomize\", \"Administrator\", \"FailedAttempts\", "
                       "\"ReplicationModified\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
        { name, PasswordHash::hash(password), yesNo(rights.AllowStart),
            yesNo(rights.AllowNewPatient), yesNo(rights.AllowPatientEdit),
            yesNo(rights.AllowCompleteMessage), yesNo(rights.AllowCustomize),
            yesNo(rights.Administrator), Clock::now() });
}

AttendantUsers::LogOn AttendantUsers::logOn(const QString &name, const QString &password)
{
    LogOn result;
    Db::Recordset user
        = m_database.openRecordset(SelectUser, Db::RecordsetType::Snapshot, { name });
    if (user.eof()) {
        PasswordHash::verifyNothing(password);
        return result;
    }
    const QDateTime now = Clock::now();
    const QVariant id = user.value(QStringLiteral("id"));
    // The attempt is counted before the password is checked, in one statement
    // that the workstations of a site share: however many log-ons run at
    // once, no more than MaxFailedAttempts of them get past an unlocked user.
    // An expired lock counts as none.
    const int claimed = m_database.execute(
        QStringLiteral(
            "UPDATE \"tblUser\" SET \"FailedAttempts\" = COALESCE(\"FailedAttempts\", 0) "
            "+ 1, \"LockedUntil\" = NULL, \"ReplicationModified\" = ? WHERE \"id\" = ? "
            "AND COALESCE(\"FailedAttempts\", 0) < ? "
            "AND (\"LockedUntil\" IS NULL OR \"LockedUntil\" <= ?)"),
        { now, id, MaxFailedAttempts, now });
    if (claimed == 0) {
        PasswordHash::verifyNothing(password);
        return result;
    }
    // The attempt that used the last one locks the user, whatever its password.
    m_database.execute(QStringLiteral("UPDATE \"tblUser\" SET \"FailedAttempts\" = 0, "
                                      "\"LockedUntil\" = ?, \"ReplicationModified\" = ? "
                                      "WHERE \"id\" = ? AND \"FailedAttempts\" >= ?"),
        { now.addSecs(qint64(LockMinutes) * 60), now, id, MaxFailedAttempts });
    if (!PasswordHash::verify(user.value(QStringLiteral("PasswordHash")).toString(), password))
        return result;
    // The right password clears the count and the lock.
    m_database.execute(QStringLiteral("UPDATE \"tblUser\" SET \"FailedAttempts\" = 0, "
                                      "\"LockedUntil\" = NULL, \"ReplicationModified\" = ? "
                                      "WHERE \"id\" = ?"),
        { now, id });
    result.accepted = true;
    result.name = user.value(QStringLiteral("Name")).toString();
    result.rights = rightsOf(user);
    return result;
}

std::optional<AttendantRights> AttendantUsers::rights(const QString &name) const
{
    Db::Recordset user
        = m_database.openRecordset(SelectUser, Db::RecordsetType::Snapshot, { name });
    if (user.eof())
        return std::nullopt;
    return rightsOf(user);
}

std::optional<QDateTime> AttendantUsers::lockedUntil(const QString &name) const
{
    Db::Recordset user
        = m_database.openRecordset(SelectUser, Db::RecordsetType::Snapshot, { name });
    if (user.eof())
        return std::nullopt;
    const QVariant locked = user.value(QStringLiteral("LockedUntil"));
    if (locked.isNull() || locked.toDateTime() <= Clock::now())
        return std::nullopt;
    return locked.toDateTime();
}
