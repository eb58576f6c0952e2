// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

// The "X-ray Report" of a patient's selected studies: the span of their
// dates, the radiographic narrative and the summary of their findings.
class XrayReport
{
public:
    struct Data
    {
        QString chart;
        QString patientName;
        QString userName; // who prints it
        QString dates; // the span of the studies' dates
        QString findings; // the narrative
        QString summary; // the findings, clause by clause
    };

    static QString title() { return QStringLiteral("X-ray Report"); }

    explicit XrayReport(Data data);
    ~XrayReport();

    const Data &data() const { return m_data; }
    // The report laid out for printing.
    std::unique_ptr<QTextDocument> document() const;
    // Asks for a printer and prints; false when the user cancelled.
    bool print(QWidget *parent) const;
    // Writes the report as a PDF file; false when the file cannot be written.
    bool writePdf(const QString &fileName) const;

private:
    void printOn(QPrinter &printer) const;

    Data m_data;
};
