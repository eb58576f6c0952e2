// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// A printer's calibration in the settings (application "sgo_pub.ini", one
// section per device name, each value as decimal text): its print offsets in
// twips, whether it has separate sources for letter and legal paper, its
// duplex setting, and the two sources (7, automatic, is never switched).
struct PrinterOffsets
{
    static constexpr int AutomaticSource = 7;

    qint16 XOffSet = 0;
    qint16 YOffSet = 0;
    qint16 DualBin = 0;
    qint16 Duplex = 0;
    qint16 LetterSource = AutomaticSource;
    qint16 LegalSource = AutomaticSource;

    // A value that is absent or not a 16-bit number is its default.
    static PrinterOffsets read(const QString &deviceName);
    void save(const QString &deviceName) const;

    // The source to switch to before the paper size is set: letter (1) and
    // legal (5) paper have their own source on a printer with two; 0 when
    // the source stays as it is.
    int sourceFor(int paperSize, int currentBin) const;
    // Sets the paper size of a printer (PaperBin, setPaperBin, setPaperSize),
    // switching its source first as sourceFor says.
    template<typename Printer> void applyPaperSize(Printer &printer, int paperSize) const
    {
        if (const int source = sourceFor(paperSize, printer.PaperBin()))
            printer.setPaperBin(source);
        printer.setPaperSize(paperSize);
    }
};
