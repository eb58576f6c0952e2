// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cmath>

// Helpers of the printer classes: the lines of a paragraph, and the change
// of the system's default printer. That change is made only on three old
// versions of another operating system, through its printer profile; on any
// other system, this one included, the default printer is never changed.
namespace modSGPrinter {

// The lines a paragraph prints as: CR LF breaks become character 11 first;
// a text ending in a break has no empty last line; two breaks in a row give
// an empty line.
QStringList ParagraphLines(const QString &text);
// Prints the paragraph's lines with `print`, each starting at the printer's
// print position (CurrentX, rounded) where the paragraph began.
template<typename Printer, typename Print>
void PrintParagraphLines(Printer &printer, const QString &text, Print print)
{
    const double x = std::round(printer.CurrentX());
    for (const QString &line : ParagraphLines(text)) {
        printer.setCurrentX(x);
        print(line);
    }
}

// The beep and "The specified printer was not found. Please check your
// printer preferences."
void ReportPrinterNotFound();

// The operating system's version as the old version query reports it.
struct SystemVersion
{
    int platformId = 0; // 1: the 95/98 family, 2: NT
    int major = 0;
    int minor = 0;
    quint32 buildNumber = 0;
};

enum class DefaultPrinterRoute { None, NT, Win95 };
// NT 3.51 build 1057 and NT 4.0 build 1381: NT; 95 4.0 whose build field is
// 0x040003B6: Win95; anything else: none.
DefaultPrinterRoute RouteFor(const SystemVersion &version);
// This system: no version of those, so never a change.
SystemVersion ThisSystem();

// The printer profile of those systems (section "windows", key "Device";
// section "PrinterPorts").
class PrinterProfile
{
public:
    virtual ~PrinterProfile();
    virtual QString printerPortsEntry(const QString &printerName) const = 0;
    // Writes the default device and tells every top-level window.
    virtual void writeDefaultDevice(const QString &value) = 0;
};

// Makes the printer the default one where the system allows it (see above);
// nothing happens on this system.
void SetDefaultPrinter(const QString &printerName);
void SetDefaultPrinter(
    const QString &printerName, const SystemVersion &version, PrinterProfile *profile);
// Nothing for an empty name, or an entry without both driver and port.
void SetDefaultPrinterNT(const QString &printerName, PrinterProfile &profile);
void WriteDefaultPrinterProfile(const QString &printerName, const QString &driver,
    const QString &port, PrinterProfile &profile);
// "driver,port,..." into its driver (before the first comma) and its port
// (between the first and the second comma); either may be empty.
void SplitProfileEntry(const QString &entry, QString &driver, QString &port);
// The text before the first zero of a 512-character buffer; empty when the
// buffer holds no zero.
QString StringFromPointer(QByteArrayView buffer);

} // namespace modSGPrinter
