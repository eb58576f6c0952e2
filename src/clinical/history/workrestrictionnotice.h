// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

class QTextDocument;
class QWidget;

namespace Db {
class Database;
}

// The "Work Restriction Notice": a letter from the chart's newest work
// status record (the patient, the disability dates, the work status, the
// checked restrictions with their amounts and the typed restrictions) with a
// line for the provider's signature.
namespace WorkRestrictionNotice {

inline constexpr const char *ReportName = "Work Restriction Notice";

// The letter, or nullptr when the chart has no work status record.
std::unique_ptr<QTextDocument> build(Db::Database &db, const QString &chart);

// A period as the letter and the note name it: "from A through B", "from A",
// "through B", or "" when neither is given.
QString disabilityPeriod(const QString &from, const QString &thru);

// Prints through the print dialog; false when cancelled or failed.
bool print(QTextDocument &notice, QWidget *parent);
// Shows the print preview.
void preview(QTextDocument &notice, QWidget *parent);
// Writes the letter to a PDF file; false when it could not.
bool savePdf(QTextDocument &notice, const QString &fileName);

} // namespace WorkRestrictionNotice
