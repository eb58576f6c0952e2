// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/systemprinters.h"

#include "core/commondialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Drives one QPrinter through the twip-based printer interface, translating positions, sizes and
// paper sources on the way. SystemPrinters owns a single Device, and select only changes which
// printer that device names. The first printed line opens a job on the painter; later lines
// continue it from the stored print position until endJob closes it and puts the position back at
// the scale's origin. Code using printer() works on that same QPrinter.
constexpr double TwipsPerPoint = 20.0;
constexpr double TwipsPerInch = 1440.0;

// Windows paper source numbers (DMBIN_*) and the printer's own.
constexpr int DmbinCassette = 14;
constexpr int DmbinFormSource = 15;

QPrinter::PaperSource sourceOfBin(int bin)
{
    if (bin == DmbinCassette)
        return QPrinter::Cassette;
    if (bin == DmbinFormSource)
        return QPrinter::FormSource;
    // These bins lie one above Qt's values: bin 7 becomes 6, Auto. Cassette and FormSource break
    // the pattern and are handled before; other numbers fall back to Auto.
    if (bin >= 1 && bin <= 11)
        return QPrinter::PaperSource(bin - 1);
    return QPrinter::Auto;
}

int binOfSource(QPrinter::PaperSource source)
{
    if (source == QPrinter::Cassette)
        return DmbinCassette;
    if (source == QPrinter::FormSource)
        return DmbinFormSource;
    return int(source) + 1;
}

} // namespace

// The program's printer: a QPrinter addressed in twips, whose coordinates
// start at the printable area's corner unless moved by the scale's origin.
class SystemPrinters::Device : public PrinterDevice
{
public:
    Device()
        : printer(QPrinter::HighResolution)
    {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty())
            printer.setPrinterName(name);
        printer.setPageSize(CommonDialogs::defaultPaper(name));
    }

    QString DeviceName() const override { return printer.printerName(); }
    double CurrentX() const override { return x; }
    void setCurrentX(double value) override { x = value; }
    void PrintLine(const QString &text) override
    {
        // The job starts with its first line. If the painter cannot begin, the line is dropped and
        // the print position stays.
        if (!painter.isActive() && !painter.begin(&printer))
            return;
        const double pixelsPerTwip = printer.resolution() / TwipsPerInch;
        const QFontMetricsF metrics(painter.font());
        painter.drawText(QPointF((x - scaleLeft) * pixelsPerTwip,
                             (y - scaleTop) * pixelsPerTwip + metrics.ascent()),
            text);
        y += metrics.height() / pixelsPerTwip;
        x = scaleLeft;
    }
    double Width() const override
    {
        return printer.paperRect(QPrinter::Point).width() * TwipsPerPoint;
    }
    double Height() const override
    {
        return printer.paperRect(QPrinter::Point).height() * TwipsPerPoint;
    }
    double ScaleWidth() const override
    {
        return printer.pageRect(QPrinter::Point).width() * TwipsPerPoint;
    }
    double ScaleHeight() const override
    {
        return printer.pageRect(QPrinter::Point).height() * TwipsPerPoint;
    }
    void setScaleLeft(double left) override
    {
        // The position moves with the origin, so the spot on paper stays the same: with x at 100,
        // changing the left from 0 to -50 makes x 50, still 100 twips from the edge.
        x += left - scaleLeft;
        scaleLeft = left;
    }
    void setScaleTop(double top) override
    {
        y += top - scaleTop;
        scaleTop = top;
    }
    int PaperBin() const override { return binOfSource(printer.paperSource()); }
    void setPaperBin(int bin) override { printer.setPaperSource(sourceOfBin(bin)); }
    int PaperSize() const override { return printer.pageLayout().pageSize().windowsId(); }
    void setPaperSize(int size) override
    {
        // A number Qt has no page size for comes back as Custom, and the current size is kept.
        const QPageSize::PageSizeId id = QPageSize::id(size);
        if (id != QPageSize::Custom)
            printer.setPageSize(QPageSize(id));
    }

    void endJob()
    {
        // Ending the painter finishes the job; the next PrintLine begins another at the top-left
        // corner.
        if (painter.isActive())
            painter.end();
        x = scaleLeft;
        y = scaleTop;
    }

    // Declared before the painter, so it is destroyed after it: a painter must not outlive its
    // device.
    QPrinter printer;
    QPainter painter;
    double x = 0;
    double y = 0;
    double scaleLeft = 0;
    double scaleTop = 0;
};

SystemPrinters::SystemPrinters()
    : m_device(std::make_unique<Device>())
{ }

SystemPrinters::~SystemPrinters()
{
    m_device->endJob();
}

QStringList SystemPrinters::deviceNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

PrinterDevice &SystemPrinters::current()
{
    return *m_device;
}

void SystemPrinters::select(const QString &deviceName)
{
    // A name that is not installed leaves the current printer as it is.
    if (deviceNames().contains(deviceName))
        m_device->printer.setPrinterName(deviceName);
}

QPrinter &SystemPrinters::printer()
{
    return m_device->printer;
}

void SystemPrinters::endJob()
{
    m_device->endJob();
}
