// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/printeroffsets.h"

#include <QString>

class PrinterControl;
class ProgramPrinters;

// clsSGPrinter's twin over an outside printer control: the control's device
// is chosen by name, its calibration kept in the settings, paragraphs go to
// its paragraph output. ResetPrinter gives the control back the device it
// had before SetPrinter; the system's default printer is never changed.
class clsVSPrinter : public PrinterOffsets
{
public:
    explicit clsVSPrinter(ProgramPrinters &printers); // not owned

    PrinterControl *Device = nullptr; // not owned

    void Paragraph(const QString &text);
    void GetOffSets();
    // An empty name is the program's current printer's, handed back.
    bool SetPrinter(PrinterControl *PrinterControl, QString &printerName);
    void SaveOffSets();
    void setPaperSize(int iNewSize);
    void ResetPrinter();

private:
    ProgramPrinters &m_printers;
    QString m_strDefaultPrinter;
};
