// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace Db {
class Database;
}

// The diagnoses of the catalogue (tblDiagnosis) as the diagnosis window
// reads them.
namespace DiagnosisRows {

enum class Order { ById, ByIcd };

struct Code
{
    QString id;
    QString icd; // empty for a Null code
    QString brief; // empty for a Null text
};

// The active diagnoses, ordered by id, or by ICD code: "ACTIVE" in any
// letter case is active, ids and codes compare without regard to case.
// Codes without an ICD code come first in the ICD order, as the old engine
// sorted them; the id breaks ties. Throws SpinologError.
QList<Code> activeCodes(Db::Database &db, Order order);

} // namespace DiagnosisRows
