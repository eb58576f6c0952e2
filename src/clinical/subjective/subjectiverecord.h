// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The visit's subjective record (visit record type "PC"): the complaint
// findings of the patient, each enclosed in "|" ("|f1||f2|"), and the status
// rule that carries complaints from one visit to the next.
namespace SubjectiveRecord {

inline constexpr QLatin1StringView Type { "PC" };

// The findings' texts joined into the record; no findings give "".
QString join(const QStringList &findings);
// The findings' texts of a stored record, in order.
QStringList split(const QString &record);

// Statuses that hold for one visit: read at the next visit they become "CU".
bool holdsForOneVisit(const QString &status);
// "CU": the status must be set again at this visit; saved as "UC".
bool mustBeSetAgain(const QString &status);

inline constexpr QLatin1StringView CarriedStatus { "CU" };
inline constexpr QLatin1StringView UnchangedStatus { "UC" };
inline constexpr QLatin1StringView InitialVisitStatus { "IV" };

} // namespace SubjectiveRecord
