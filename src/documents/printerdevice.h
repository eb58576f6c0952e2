// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A printer as the printer classes drive it, in twips: its device name, the
// print position, lines of text, the sheet and its printable area, where the
// coordinates start, and the paper source and size by their Windows numbers
// (DMBIN_*, DMPAPER_*).
class PrinterDevice
{
public:
    virtual ~PrinterDevice();

    virtual QString DeviceName() const = 0;
    virtual double CurrentX() const = 0;
    virtual void setCurrentX(double x) = 0;
    // Prints the text at the print position and moves to the next line.
    virtual void PrintLine(const QString &text) = 0;
    // The sheet.
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // The printable area.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // The coordinates given to the printable area's top-left corner.
    virtual void setScaleLeft(double left) = 0;
    virtual void setScaleTop(double top) = 0;
    virtual int PaperBin() const = 0;
    virtual void setPaperBin(int bin) = 0;
    virtual int PaperSize() const = 0;
    virtual void setPaperSize(int size) = 0;
};

// The printers of this workstation and the program's current printer, the
// one the program prints through.
class ProgramPrinters
{
public:
    virtual ~ProgramPrinters();

    // The installed printers' device names, in the system's order.
    virtual QStringList deviceNames() const = 0;
    virtual PrinterDevice &current() = 0;
    // Makes the installed printer of that name the program's current one.
    virtual void select(const QString &deviceName) = 0;
};

// The outside printer control of clsVSPrinter: a device chosen by name
// (an empty name chooses the default), the list of devices, the print
// position, paragraphs and the paper.
class PrinterControl
{
public:
    virtual ~PrinterControl();

    virtual QString Device() const = 0;
    virtual void setDevice(const QString &name) = 0;
    virtual int NDevices() const = 0;
    // From 0.
    virtual QString Devices(int index) const = 0;
    virtual double CurrentX() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void Paragraph(const QString &text) = 0;
    virtual int PaperBin() const = 0;
    virtual void setPaperBin(int bin) = 0;
    virtual int PaperSize() const = 0;
    virtual void setPaperSize(int size) = 0;
};
