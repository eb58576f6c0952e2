// SPDX-License-Identifier: GPL-2.0-or-later
#include "attendantusers.h"

#include "core/schemasetup.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "shell/passwordhash.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Keeps the sign-in users in one table and decides log-ons against it. addUser checks the name and
// password, then stores a hash with the rights; logOn first claims an attempt in the user's row,
// then verifies the hash and hands back the stored name and rights. The failure count and the lock
// time live in the table, not in the object, so workstations on one database share them. On a
// database without the table, ensureTable has to run before the queries here can work.
const QString Source = u"AttendantUsers"_s;

// Null reads as no and any nonzero number as yes, so -1 and 1 both count.
bool yes(const QVariant &value)
{
    return !value.isNull() && value.toInt() != 0;
}

// Writes yes as -1 and no as 0, which yes() reads back.
int yesNo(bool value)
{
    return value ? -1 : 0;
}

AttendantRights rightsOf(const Db::Recordset &row)
{
    AttendantRights rights;
    rights.AllowStart = yes(row.value(u"AllowStart"_s));
    rights.AllowNewPatient = yes(row.value(u"AllowNewPatient"_s));
    rights.AllowPatientEdit = yes(row.value(u"AllowPatientEdit"_s));
    rights.AllowCompleteMessage = yes(row.value(u"AllowCompleteMessage"_s));
    rights.AllowCustomize = yes(row.value(u"AllowCustomize"_s));
    rights.Administrator = yes(row.value(u"Administrator"_s));
    return rights;
}

// Shared by logOn, rights and lockedUntil; it must name each column that rightsOf reads.
const QString SelectUser
    = u"SELECT \"id\", \"Name\", \"PasswordHash\", \"AllowStart\", \"AllowNewPatient\", "
      "\"AllowPatientEdit\", \"AllowCompleteMessage\", \"AllowCustomize\", \"Administrator\", "
      "\"FailedAttempts\", "
      "\"LockedUntil\" FROM \"tblUser\" WHERE \"Name\" = ?"_s;

} // namespace

AttendantRights AttendantRights::all()
{
    // The values follow the field order of the struct; a right added there stays false here until
    // another true is added.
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
    // A statement ends at a semicolon followed only by blanks or tabs and a line break, so a
    // semicolon in the middle of a line does not split it.
    static const QRegularExpression end(u";[ \\t]*\\n"_s);
    QStringList statements;
    const QStringList all = SchemaSetup::ddl(SchemaSetup::Kind::Public).split(end);
    for (const QString &statement : all) {
        // The quotes are part of the search, so a longer table name that merely starts the same is
        // not matched, while any statement that mentions the table, such as one for an index, is
        // taken too.
        if (statement.contains(quoted))
            statements.append(statement.trimmed());
    }
    if (statements.isEmpty())
        throw SpinologError(
            ErrorNumber::TableNotFound, u"The program's schema has no users table."_s, Source);
    // Splitting removed the separators, so they are put back between the statements and after the
    // last one.
    m_database.executeScript(statements.join(QLatin1String(";\n")) + QLatin1String(";\n"));
    m_database.refreshSchema();
}

bool AttendantUsers::hasUsers() const
{
    Db::Recordset rs = m_database.openRecordset(
        u"SELECT COUNT(*) FROM \"tblUser\""_s, Db::RecordsetType::Snapshot);
    return !rs.eof() && rs.value(0).toInt() > 0;
}

bool AttendantUsers::exists(const QString &name) const
{
    Db::Recordset rs
        = m_database.openRecordset(u"SELECT \"id\" FROM \"tblUser\" WHERE \"Name\" = ?"_s,
            Db::RecordsetType::Snapshot, { name });
    return !rs.eof();
}

QString AttendantUsers::nameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return u"The user name is empty."_s;
    // Outer blanks are refused rather than trimmed, so addUser stores the name exactly as it was
    // given.
    if (name != name.trimmed())
        return u"The user name begins or ends with a blank."_s;
    if (name.size() > MaxNameLength)
        return u"The user name is longer than %1 characters."_s.arg(MaxNameLength);
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return u"The user name holds a control character."_s;
    }
    return QString();
}

QString AttendantUsers::passwordProblem(const QString &password)
{
    // Only the length is tested, in UTF-16 units: five letters are refused, six are taken.
    if (password.size() < MinPasswordLength)
        return u"The password must have at least %1 characters."_s.arg(MinPasswordLength);
    return QString();
}

void AttendantUsers::addUser(
    const QString &name, const QString &password, const AttendantRights &rights)
{
    // The name's problem is reported first; the password is looked at only when the name can be
    // taken.
    QString problem = nameProblem(name);
    if (problem.isEmpty())
        problem = passwordProblem(password);
    if (!problem.isEmpty())
        throw SpinologError(ErrorNumber::InvalidProcedureCall, problem, Source);
    if (exists(name))
        throw SpinologError(
            ErrorNumber::DuplicateKey, u"A user named '%1' exists already."_s.arg(name), Source);
    // Ten columns take nine bound values, because FailedAttempts is a literal 0; the column list,
    // the marks and the values must stay in step.
    m_database.execute(u"INSERT INTO \"tblUser\" (\"Name\", \"PasswordHash\", \"AllowStart\", "
                       "\"AllowNewPatient\", \"AllowPatientEdit\", \"AllowCompleteMessage\", "
                       "\"AllowCustomize\", \"Administrator\", \"FailedAttempts\", "
                       "\"ReplicationModified\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"_s,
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
        // The refusal is the same empty result that a wrong password gives, so the caller cannot
        // tell an unknown name from it.
        PasswordHash::verifyNothing(password);
        return result;
    }
    // One reading of the clock serves the whole log-on, so the expiry test and the end of a new
    // lock refer to the same instant.
    const QDateTime now = Clock::now();
    const QVariant id = user.value(u"id"_s);
    // The attempt is counted before the password is checked, in one statement
    // that the workstations of a site share: however many log-ons run at
    // once, no more than MaxFailedAttempts of them get past an unlocked user.
    // An expired lock counts as none.
    const int claimed = m_database.execute(
        u"UPDATE \"tblUser\" SET \"FailedAttempts\" = COALESCE(\"FailedAttempts\", 0) "
        "+ 1, \"LockedUntil\" = NULL, \"ReplicationModified\" = ? WHERE \"id\" = ? "
        "AND COALESCE(\"FailedAttempts\", 0) < ? "
        "AND (\"LockedUntil\" IS NULL OR \"LockedUntil\" <= ?)"_s,
        { now, id, MaxFailedAttempts, now });
    // No row was changed: the user is locked, has no attempt left, or was deleted since the row
    // was read.
    if (claimed == 0) {
        PasswordHash::verifyNothing(password);
        return result;
    }
    // The attempt that used the last one locks the user, whatever its password.
    m_database.execute(u"UPDATE \"tblUser\" SET \"FailedAttempts\" = 0, "
                       "\"LockedUntil\" = ?, \"ReplicationModified\" = ? "
                       "WHERE \"id\" = ? AND \"FailedAttempts\" >= ?"_s,
        { now.addSecs(qint64(LockMinutes) * 60), now, id, MaxFailedAttempts });
    // With four failures counted, the next attempt raises the count to 5, and the update above
    // turns that into a count of 0 and a lock of 15 minutes. The password is still checked after
    // this, so a right one on the fifth attempt is accepted and the update below removes the fresh
    // lock.
    if (!PasswordHash::verify(user.value(u"PasswordHash"_s).toString(), password))
        return result;
    // The right password clears the count and the lock.
    m_database.execute(u"UPDATE \"tblUser\" SET \"FailedAttempts\" = 0, "
                       "\"LockedUntil\" = NULL, \"ReplicationModified\" = ? "
                       "WHERE \"id\" = ?"_s,
        { now, id });
    result.accepted = true;
    result.name = user.value(u"Name"_s).toString();
    // The rights come from the row read at the start of the log-on.
    result.rights = rightsOf(user);
    return result;
}

std::optional<AttendantRights> AttendantUsers::rights(const QString &name) const
{
    Db::Recordset user
        = m_database.openRecordset(SelectUser, Db::RecordsetType::Snapshot, { name });
    // An unknown user gives nothing, which differs from a known user whose rights are all off.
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
    const QVariant locked = user.value(u"LockedUntil"_s);
    // A lock that ends exactly now counts as over, in line with the <= test in logOn.
    if (locked.isNull() || locked.toDateTime() <= Clock::now())
        return std::nullopt;
    return locked.toDateTime();
}
