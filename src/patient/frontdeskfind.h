// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The patient searches of the front desk and the patient finder: by name
// with a status filter, or by chart, additional chart, X-ray number, home
// phone or social security number. Every searched text is a bound value and
// matches literally ("O'Brien", "50%", "a_b").
namespace FrontDeskFind {

// The lookup types of the number search, in the order of the lookup combo.
enum LookupType { Chart = 0, AddChart = 1, XRay = 2, HomePhone = 3, SSN = 4 };
inline constexpr int ChartCandidates = 15;

// A name text split at its first "/" into last and first name, trimmed, each
// with its first letter upper-cased; `text` is what the search box shows
// afterwards ("smith / john" -> "Smith/John").
struct NameSearch
{
    QString last;
    QString first;
    QString text;
    bool isEmpty() const { return last.isEmpty() && first.isEmpty(); }
};
NameSearch parseName(const QString &nameText);

// The charts a chart text stands for: the text as typed; "yy/n" or
// "yyyy/n" as "yyyy-0000n"; "/n" as that number in this year and the 14
// years before it. `text` is what the search box shows afterwards. A year
// that is not a number raises "Type mismatch" (13). A number that no chart
// has (more than five digits, negative) is searched as typed: no chart.
struct ChartSearch
{
    QStringList candidates; // empty when the text is empty
    bool numberOnly = false; // "/n": the status filter applies
    QString text;
};
ChartSearch parseChart(const QString &chartText, const QDate &today);

// The status pattern of a status choice: "All" (or "*") matches every status.
QString statusPattern(const QString &statusText);

// What the grid of the patients found shows of a row: Chart, XRay, Patient,
// DOB, Type, Status, Prov, Home, Add. Chart, Work, SSN.
QVariantList findRow(const Db::Recordset &record);
// The patients' columns findRow() reads, which the finders read.
const QStringList &findColumns();

} // namespace FrontDeskFind

// Searches by name. An empty name runs nothing and leaves `rs` as it was;
// otherwise `rs` receives the matches (a snapshot, moved to its last row).
// Returns the normalised name text; `StatusText` "All" becomes "*". Errors
// are reported ("Unable to locate patients.") and the text comes back as it stood.
QString kvFDFindName(
    Db::Database &db, const QString &NameText, QString &StatusText, Db::Recordset &rs);
// Searches by a number of the lookup type. `ChartText` is trimmed in place;
// an empty chart text runs nothing.
QString kvFDFindChart(Db::Database &db, QString &ChartText, const QString &StatusText,
    int LookupType, Db::Recordset &rs);
