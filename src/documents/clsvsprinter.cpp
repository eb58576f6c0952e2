// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/clsvsprinter.h"

#include "documents/modsgprinter.h"
#include "documents/printerdevice.h"

// Borrows a printer control, points it at a printer chosen by name and later puts it back.
// SetPrinter stores the control the other methods work on, remembers its present device and reads
// the offsets of the new one; ResetPrinter returns to the remembered device. Without a control,
// the steps that need one are skipped.
clsVSPrinter::clsVSPrinter(ProgramPrinters &printers)
    : m_printers(printers)
{ }

void clsVSPrinter::Paragraph(const QString &text)
{
    if (!Device)
        return;
    modSGPrinter::PrintParagraphLines(
        *Device, text, [this](const QString &line) { Device->Paragraph(line); });
}

void clsVSPrinter::GetOffSets()
{
    if (Device)
        static_cast<PrinterOffsets &>(*this) = PrinterOffsets::read(Device->Device());
}

bool clsVSPrinter::SetPrinter(PrinterControl *PrinterControl, QString &printerName)
{
    Device = PrinterControl;
    if (!Device)
        return false;
    m_strDefaultPrinter = Device->Device();
    // A name the control does not list leaves it on this empty device until ResetPrinter.
    Device->setDevice(QString());
    if (printerName.isEmpty())
        printerName = m_printers.current().DeviceName();
    for (int index = 0; index < Device->NDevices(); ++index) {
        if (Device->Devices(index) == printerName) {
            Device->setDevice(printerName);
            GetOffSets();
            return true;
        }
    }
    modSGPrinter::ReportPrinterNotFound();
    return false;
}

void clsVSPrinter::SaveOffSets()
{
    if (Device)
        PrinterOffsets::save(Device->Device());
}

void clsVSPrinter::setPaperSize(int iNewSize)
{
    if (!Device)
        return;
    applyPaperSize(*Device, iNewSize);
}

void clsVSPrinter::ResetPrinter()
{
    if (Device)
        Device->setDevice(m_strDefaultPrinter);
    modSGPrinter::SetDefaultPrinter(m_strDefaultPrinter);
}
