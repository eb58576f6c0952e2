// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDate;
class QTextDocument;
class QWidget;

// A printed list: a title, a line under it (site, date, who ran it), the
// column captions and the rows, laid out as a table.
struct ReportTable
{
    QString title;
    QString subtitle;
    QStringList captions;
    QList<QStringList> rows;
    // Shown in place of the table when there are no rows.
    QString emptyText = QStringLiteral("Nothing to report.");
};

std::unique_ptr<QTextDocument> buildReportDocument(const ReportTable &report);

// What the report servers do with a finished report: by default a print
// preview (QPrintPreviewDialog) from which it is printed; tests keep it.
using ReportOutput = std::function<void(QTextDocument &document, const QString &title)>;
// The preview owned by `owner`, modal.
void previewReport(QTextDocument &document, const QString &title, QWidget *owner);
// Prints the document into a PDF file; false when the file could not be written.
bool printReportToPdf(QTextDocument &document, const QString &path);

// Asks for the day a report covers (starting on `date`); false when cancelled.
using ReportDateChooser = std::function<bool(QDate &date)>;
bool askReportDate(QWidget *owner, const QString &title, QDate &date);
