// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/printeroffsets.h"

#include <QString>

class PrinterDevice;
class ProgramPrinters;

// Selects the program's printer by its device name and keeps its calibration
// (PrinterOffsets) in the settings; prints paragraphs whose lines start at
// one position, and switches the paper source when the paper size changes.
// ResetPrinter puts back the printer that was the program's before
// SetPrinter; the system's default printer is never changed.
class clsSGPrinter : public PrinterOffsets
{
public:
    explicit clsSGPrinter(ProgramPrinters &printers); // not owned

    // The selected printer; nullptr until SetPrinter found one.
    PrinterDevice *Device = nullptr; // not owned

    void PrintParagraph(const QString &text);
    // Reads the calibration of the selected printer and moves its coordinates
    // so that they start at the sheet's corner, moved by the offsets.
    void GetOffSets();
    // An empty name is the current printer's, handed back. False, after a
    // beep and a message, when no installed printer has the name (exactly).
    bool SetPrinter(QString &printerName);
    void SaveOffSets();
    // The paper size (DMPAPER_*); letter and legal paper first switch to
    // their own source on a printer with two.
    void setPaperSize(int iNewSize);
    void ResetPrinter();

private:
    ProgramPrinters &m_printers;
    QString m_strDefaultPrinter;
};
