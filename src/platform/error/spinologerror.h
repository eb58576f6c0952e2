// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A run-time error as the program's error traps see it: the number (the engine's
// or the runtime's), its description, the object that raised it and, where the
// raising procedure numbers its statements, the statement number.
class SpinologError : public std::exception
{
public:
    SpinologError(int number, QString description, QString source = QString(), int statement = 0);

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const QString &source() const noexcept { return m_source; }
    int statement() const noexcept { return m_statement; }

    // The same error seen from another procedure (keeps number and description).
    SpinologError withSource(const QString &source) const;
    SpinologError withStatement(int statement) const;

    const char *what() const noexcept override;

private:
    int m_number;
    QString m_description;
    QString m_source;
    int m_statement;
    QByteArray m_what;
};

// Numbers of the runtime and the database engine that callers test for.
namespace ErrorNumber {
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int TypeMismatch = 13;
inline constexpr int Overflow = 6;
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int FileNotFound = 53;
inline constexpr int PathNotFound = 76;
inline constexpr int PermissionDenied = 70;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int ItemNotFound = 3265; // "Item not found in this collection."
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int CouldNotFindFile = 3024;
inline constexpr int DuplicateKey = 3022;
inline constexpr int ObjectInvalid = 3420; // object invalid or no longer set
inline constexpr int DiskError = 3040;
inline constexpr int NetworkError = 3043;
inline constexpr int CannotOpen = 3051;
inline constexpr int TableNotFound = 3078; // "cannot find the input table or query"
inline constexpr int SyntaxError = 3075;
inline constexpr int LockedByOther = 3158; // "Couldn't save; currently locked by another user."
inline constexpr int RecordDeleted = 3167;
inline constexpr int LockedSave = 3186;
inline constexpr int LockedRead = 3187;
inline constexpr int LockedBySession = 3188;
inline constexpr int LockedTable = 3189;
inline constexpr int ChangedByOther = 3197; // data changed by another user since read
inline constexpr int UpdateWithoutEdit = 3020; // Update or CancelUpdate without AddNew or Edit
inline constexpr int NotUpdatable = 3027; // database or object is read-only
inline constexpr int NullInRequired = 3314;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int DataTypeConversion = 3464;
inline constexpr int TooFewParameters = 3061;
inline constexpr int NotIndexed = 3015; // not an index of this table
inline constexpr int OperationNotSupported = 3251;
inline constexpr int CorruptDatabase = 3343;
inline constexpr int GenericEngine = 3146; // a call failed for a reason of the server
} // namespace ErrorNumber
