// SPDX-License-Identifier: GPL-2.0-or-later
#include "dberror.h"

namespace Db {

QString errorDescription(int number, const QString &detail)
{
    using namespace ErrorNumber;
    switch (number) {
    case NoCurrentRecord:
        return QStringLiteral("No current record.");
    case UpdateWithoutEdit:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case DuplicateKey:
        return QStringLiteral(
            "The changes you requested to the table were not successful because they would create "
            "duplicate values in the index, primary key, or relationship.  Change the data in the "
            "field or fields that contain duplicate data, remove the index, or redefine the index "
            "to permit duplicate entries and try again.");
    case NotUpdatable:
        return QStringLiteral("Cannot update.  Database or object is read-only.");
    case NotIndexed:
        return QStringLiteral("'%1' isn't an index in this table.").arg(detail);
    case 3024:
        return QStringLiteral("Could not find file '%1'.").arg(detail);
    case DiskError:
        return QStringLiteral("Disk or network error.");
    case NetworkError:
        return detail.isEmpty() ? QStringLiteral("Disk or network error.")
                                : QStringLiteral("Disk or network error: %1").arg(detail);
    case CannotOpen:
        return QStringLiteral("The database engine cannot open the file '%1'.  It is already "
                              "opened exclusively by another user, or you need permission to view "
                              "its data.")
            .arg(detail);
    case TooFewParameters:
        return QStringLiteral("Too few parameters. Expected %1.").arg(detail);
    case SyntaxError:
        return QStringLiteral("Syntax error in query expression '%1'.").arg(detail);
    case TableNotFound:
        return QStringLiteral("The database engine cannot find the input table or query '%1'.  "
                              "Make sure it exists and that its name is spelled correctly.")
            .arg(detail);
    case LockedByOther:
        return QStringLiteral("Couldn't save record; currently locked by another user.");
    case FieldTooSmall:
        return QStringLiteral("The field is too small to accept the amount of data you attempted "
                              "to add.  Try inserting or pasting less data.");
    case RecordDeleted:
        return QStringLiteral("Record is deleted.");
    case LockedSave:
        return QStringLiteral("Couldn't save; currently locked by another user.");
    case LockedRead:
        return QStringLiteral("Couldn't read; currently locked by another user.");
    case LockedBySession:
        return QStringLiteral("Couldn't update; currently locked by another session.");
    case LockedTable:
        return QStringLiteral("Table '%1' is exclusively locked by another user.").arg(detail);
    case ChangedByOther:
        return QStringLiteral("The database engine stopped the process because you and another "
                              "user are attempting to change the same data at the same time.");
    case OperationNotSupported:
        return QStringLiteral("Operation is not supported for this type of object.");
    case ItemNotFound:
        return QStringLiteral("Item not found in this collection.");
    case NullInRequired:
        return QStringLiteral("The field '%1' cannot contain a Null value because the Required "
                              "property for this field is set to True.  Enter a value in this "
                              "field.")
            .arg(detail);
    case CorruptDatabase:
        return QStringLiteral("Unrecognized database format '%1'.").arg(detail);
    case ObjectInvalid:
        return QStringLiteral("Object invalid or no longer set.");
    case DataTypeConversion:
        return QStringLiteral("Data type mismatch in criteria expression.");
    default:
        return detail;
    }
}

void raise(int number, const QString &source, const QString &detail)
{
    throw SpinologError(number, errorDescription(number, detail), source);
}

} // namespace Db
