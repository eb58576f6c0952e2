// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/clssgprinter.h"

#include "documents/modsgprinter.h"
#include "documents/printerdevice.h"

#include "core/errortrap.h"

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"clsSGPrinter"_s;

} // namespace

clsSGPrinter::clsSGPrinter(ProgramPrinters &printers)
    : m_printers(printers)
{ }

// The lines are split for the selected device and come back one at a time through the callback,
// which prints each. Without a selected printer nothing happens.
void clsSGPrinter::PrintParagraph(const QString &text)
{
    ErrorTrap::runProcedure(ObjectName, u"PrintParagraph"_s, [&] {
        if (!Device)
            return;
        modSGPrinter::PrintParagraphLines(
            *Device, text, [this](const QString &line) { Device->PrintLine(line); });
    });
}

void clsSGPrinter::GetOffSets()
{
    if (!Device)
        return;
    const PrinterOffsets read = PrinterOffsets::read(Device->DeviceName());
    XOffSet = read.XOffSet;
    YOffSet = read.YOffSet;
    // Half of what the sheet has beyond the printable width is the left margin. With a width of
    // 12240, a printable width of 11760 and an offset of 100, the left edge gets the coordinate
    // 240 - 100 = 140.
    Device->setScaleLeft((Device->Width() - Device->ScaleWidth()) / 2.0 - XOffSet);
    Device->setScaleTop((Device->Height() - Device->ScaleHeight()) / 2.0 - YOffSet);
    DualBin = read.DualBin;
    Duplex = read.Duplex;
    LetterSource = read.LetterSource;
    LegalSource = read.LegalSource;
}

bool clsSGPrinter::SetPrinter(QString &printerName)
{
    bool found = false;
    ErrorTrap::runProcedure(ObjectName, u"SetPrinter"_s, [&] {
        // Cleared first, so a name that is not found leaves no printer selected. The current
        // printer's name is noted before select changes it, because ResetPrinter goes back to that
        // name; a second SetPrinter notes whatever is current by then.
        Device = nullptr;
        m_strDefaultPrinter = m_printers.current().DeviceName();
        if (printerName.isEmpty())
            printerName = m_strDefaultPrinter;
        if (!m_printers.deviceNames().contains(printerName)) {
            modSGPrinter::ReportPrinterNotFound();
            return;
        }
        m_printers.select(printerName);
        // Taken after select, when current() is the new printer; GetOffSets works on Device and so
        // has to follow.
        Device = &m_printers.current();
        GetOffSets();
        found = true;
    });
    return found;
}

void clsSGPrinter::SaveOffSets()
{
    if (Device)
        PrinterOffsets::save(Device->DeviceName());
}

void clsSGPrinter::setPaperSize(int iNewSize)
{
    if (!Device)
        return;
    applyPaperSize(*Device, iNewSize);
}

// Does nothing before the first SetPrinter, or when the remembered printer is already the current
// one.
void clsSGPrinter::ResetPrinter()
{
    if (!m_strDefaultPrinter.isEmpty() && m_printers.current().DeviceName() != m_strDefaultPrinter)
        m_printers.select(m_strDefaultPrinter);
}
