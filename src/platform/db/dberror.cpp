// SPDX-License-Identifier: GPL-2.0-or-later
#include "dberror.h"

using namespace Qt::StringLiterals;

namespace Db {

QString errorDescription(int number, const QString &detail)
{
    using namespace ErrorNumber;
    switch (number) {
    case NoCurrentRecord:
        return u"No current record."_s;
    case UpdateWithoutEdit:
        return u"Update or CancelUpdate without AddNew or Edit."_s;
    case DuplicateKey:
        return u"The changes you requested to the table were not successful because they would "
               u"create "
               "duplicate values in the index, primary key, or relationship.  Change the data in "
               "the "
               "field or fields that contain duplicate data, remove the index, or redefine the "
               "index "
               "to permit duplicate entries and try again."_s;
    case NotUpdatable:
        return u"Cannot update.  Database or object is read-only."_s;
    case NotIndexed:
        return u"'%1' isn't an index in this table."_s.arg(detail);
    case 3024:
        return u"Could not find file '%1'."_s.arg(detail);
    case DiskError:
        return u"Disk or network error."_s;
    case NetworkError:
        return detail.isEmpty() ? u"Disk or network error."_s
                                : u"Disk or network error: %1"_s.arg(detail);
    case CannotOpen:
        return u"The database engine cannot open the file '%1'.  It is already "
               "opened exclusively by another user, or you need permission to view "
               "its data."_s.arg(detail);
    case TooFewParameters:
        return u"Too few parameters. Expected %1."_s.arg(detail);
    case SyntaxError:
        return u"Syntax error in query expression '%1'."_s.arg(detail);
    case TableNotFound:
        return u"The database engine cannot find the input table or query '%1'.  "
               "Make sure it exists and that its name is spelled correctly."_s.arg(detail);
    case LockedByOther:
        return u"Couldn't save record; currently locked by another user."_s;
    case FieldTooSmall:
        return u"The field is too small to accept the amount of data you attempted "
               "to add.  Try inserting or pasting less data."_s;
    case RecordDeleted:
        return u"Record is deleted."_s;
    case LockedSave:
        return u"Couldn't save; currently locked by another user."_s;
    case LockedRead:
        return u"Couldn't read; currently locked by another user."_s;
    case LockedBySession:
        return u"Couldn't update; currently locked by another session."_s;
    case LockedTable:
        return u"Table '%1' is exclusively locked by another user."_s.arg(detail);
    case ChangedByOther:
        return u"The database engine stopped the process because you and another "
               "user are attempting to change the same data at the same time."_s;
    case OperationNotSupported:
        return u"Operation is not supported for this type of object."_s;
    case ItemNotFound:
        return u"Item not found in this collection."_s;
    case NullInRequired:
        return u"The field '%1' cannot contain a Null value because the Required "
               "property for this field is set to True.  Enter a value in this "
               "field."_s.arg(detail);
    case CorruptDatabase:
        return u"Unrecognized database format '%1'."_s.arg(detail);
    case ObjectInvalid:
        return u"Object invalid or no longer set."_s;
    case DataTypeConversion:
        return u"Data type mismatch in criteria expression."_s;
    default:
        return detail;
    }
}

void raise(int number, const QString &source, const QString &detail)
{
    throw SpinologError(number, errorDescription(number, detail), source);
}

} // namespace Db
