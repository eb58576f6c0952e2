// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class clsPatient;
class QTextDocument;
namespace Db {
class Database;
}

// The merge fields a printed note or a narrative template fills: a name in
// guillemets («Last») in the document stands for the patient's or the
// clinic's value.
namespace MergeFields {

struct List
{
    QStringList names;
    QStringList values;
};

// The patient's 19 fields and the 7 of the clinic of the patient's provider
// (tblProvider), in their fixed order. A provider without a row leaves the
// clinic's values empty.
List BuildMergeFieldList(clsPatient &patient, Db::Database &db);

// Replaces every «name» of the list by its value, in one pass from the
// start, so that a value is never read as a field itself; names not in the
// list stay as they are.
void Fill(QTextDocument &document, const QStringList &names, const QStringList &values);

} // namespace MergeFields
