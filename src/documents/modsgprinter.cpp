// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/modsgprinter.h"

#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "platform/vb/windows1252.h"

using namespace Qt::StringLiterals;

namespace modSGPrinter {

namespace {

// Breaks paragraph text into print lines and decides whether a request to change the default
// printer reaches a printer profile. SetDefaultPrinter with a name alone passes ThisSystem's
// version and no profile, so it ends without a write. Given a profile, RouteFor must answer NT;
// then the printer's entry is read, split into driver and port, and written back joined to the
// name. Nothing is kept between calls.
constexpr QChar LineBreak(11);
constexpr qsizetype StringBufferSize = 512;

} // namespace

PrinterProfile::~PrinterProfile() = default;

// "A\r\n\r\nB\r\n" gives "A", "" and "B": the loop stops once nothing follows the last break. A
// character 11 already in the text breaks a line too, while a lone CR or LF stays inside its line.
QStringList ParagraphLines(const QString &text)
{
    QString rest = text;
    rest.replace(QLatin1String("\r\n"), QString(LineBreak));
    QStringList lines;
    while (!rest.isEmpty()) {
        const qsizetype cut = rest.indexOf(LineBreak);
        if (cut < 0) {
            lines.append(rest);
            break;
        }
        lines.append(rest.left(cut));
        rest = rest.mid(cut + 1);
    }
    return lines;
}

void ReportPrinterNotFound()
{
    ErrorBeep();
    MsgBox(u"The specified printer was not found. Please check your printer preferences."_s,
        MsgBoxStyle::Information);
}

DefaultPrinterRoute RouteFor(const SystemVersion &version)
{
    if (version.platformId == 2 && version.major == 3 && version.minor == 51
        && version.buildNumber == 1057)
        return DefaultPrinterRoute::NT;
    if (version.platformId == 1 && version.major == 4 && version.minor == 0
        && version.buildNumber == 0x040003B6)
        return DefaultPrinterRoute::Win95;
    if (version.platformId == 2 && version.major == 4 && version.minor == 0
        && version.buildNumber == 1381)
        return DefaultPrinterRoute::NT;
    return DefaultPrinterRoute::None;
}

SystemVersion ThisSystem()
{
    // The default version is all zeros, and platform 0 matches no branch of RouteFor.
    return SystemVersion();
}

void SetDefaultPrinter(const QString &printerName)
{
    SetDefaultPrinter(printerName, ThisSystem(), nullptr);
}

void SetDefaultPrinter(
    const QString &printerName, const SystemVersion &version, PrinterProfile *profile)
{
    // The 95 family's printer records are not reached from here: on those
    // systems, as on every other, the default printer stays.
    if (profile && RouteFor(version) == DefaultPrinterRoute::NT)
        SetDefaultPrinterNT(printerName, *profile);
}

void SetDefaultPrinterNT(const QString &printerName, PrinterProfile &profile)
{
    if (printerName.isEmpty())
        return;
    QString driver;
    QString port;
    SplitProfileEntry(profile.printerPortsEntry(printerName), driver, port);
    if (!driver.isEmpty() && !port.isEmpty())
        WriteDefaultPrinterProfile(printerName, driver, port, profile);
}

void WriteDefaultPrinterProfile(
    const QString &printerName, const QString &driver, const QString &port, PrinterProfile &profile)
{
    profile.writeDefaultDevice(printerName + QLatin1Char(',') + driver + QLatin1Char(',') + port);
}

void SplitProfileEntry(const QString &entry, QString &driver, QString &port)
{
    // Cleared first, so that an entry without a comma gives two empty texts rather than the
    // caller's earlier values.
    driver.clear();
    port.clear();
    const qsizetype first = entry.indexOf(QLatin1Char(','));
    if (first < 0)
        return;
    driver = entry.left(first);
    // "drv,LPT1:,15" gives the port "LPT1:"; "drv,LPT1:" has no second comma, so the port stays
    // empty and SetDefaultPrinterNT writes nothing.
    const qsizetype second = entry.indexOf(QLatin1Char(','), first + 1);
    if (second >= 0)
        port = entry.mid(first + 1, second - first - 1);
}

QString StringFromPointer(QByteArrayView buffer)
{
    // The view's first() must not be asked for more bytes than it has, so a shorter buffer is
    // searched whole.
    const QByteArrayView window = buffer.first(std::min(buffer.size(), StringBufferSize));
    const qsizetype zero = window.indexOf('\0');
    return zero < 0 ? QString() : Windows1252::decode(window.first(zero));
}

} // namespace modSGPrinter
