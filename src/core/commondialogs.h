// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>

class QPageLayout;
class QPageSize;
class QPainter;
class QPrinter;
class QRect;
class QWidget;

// The common print and save dialogs, in one place so that tests can answer
// them (print to a PDF file, pick a file name) without a real dialog.
namespace CommonDialogs {

// Lets the user choose and set up the printer, starting from the printer
// set-up of this workstation; false when cancelled. With a page count the
// user may choose a range of those pages (the printer's print range); a
// printer set to print the selection offers that choice, chosen at first.
// Printing to a file (a PDF) makes that file the owner's alone, like the data.
bool choosePrinter(QPrinter &printer, QWidget *parent, int pageCount = 0);

// When the printer prints to a file, makes it 0600 before anything is
// written (an existing one loses the group's and the others' rights). The
// print preview calls it before every printing it asks for.
void keepPrintFilePrivate(const QPrinter &printer);

// The paper every printer of the program starts with where nobody chose one:
// the printer's own, when it is installed here and names one; else the
// locale's when it is a country's (Letter in the United States, Canada,
// Mexico, the Philippines and the other countries that print on it, A4
// elsewhere); else Letter.
QPageSize defaultPaper(const QString &printerName);
// The printer and page set-up chosen with File > Printer Setup, kept in the
// workstation's settings ("sgo.ini", section "Printer Setup"). Applying it
// sets the printer only when that printer is installed here; without a page
// size chosen there the paper is the default one (defaultPaper). Every
// printer the program makes is set up with it first.
void applyPrinterSetup(QPrinter &printer);
void savePrinterSetup(const QString &printerName, const QPageLayout &page);
// Prints one page on the workstation's printer without a dialog (its
// printer set-up applied): `paint` draws into the page's printable area,
// given in the painter's coordinates. A printer that cannot be used raises
// "Printer error" (482).
void printDirect(const QString &documentName,
    const std::function<void(QPainter &painter, const QRect &page)> &paint);
// Sets the printer up as printDirect prints: the workstation's printer with
// its set-up, no dialog. A printer that cannot be used raises "Printer
// error" (482).
void prepareDirectPrinter(QPrinter &printer, const QString &documentName);
// Asks for a file name to save to; empty when cancelled. An existing file is
// replaced without a question unless `confirmOverwrite`. The default suffix
// is added when the name has none. `proposed` is the folder, or the full
// name, the dialog starts with.
QString chooseSaveFileName(QWidget *parent, const QString &caption, const QString &filter,
    const QString &defaultSuffix, const QString &proposed = QString(),
    bool confirmOverwrite = false);
// Asks for an existing file to open; empty when cancelled. `start` is the
// folder, or the full name, the dialog starts with.
QString chooseOpenFileName(QWidget *parent, const QString &caption, const QString &filter,
    const QString &start = QString());

// Tests: answer the dialogs instead of showing them, for the rest of the core
// session (which must exist). Empty functions bring the
// real dialogs back. Each returns the one it replaces.
using PrinterChooser = std::function<bool(QPrinter &)>;
PrinterChooser setPrinterChooser(PrinterChooser chooser);
using SaveFileChooser = std::function<QString(const QString &caption, const QString &filter)>;
SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);
using OpenFileChooser
    = std::function<QString(const QString &caption, const QString &filter, const QString &start)>;
OpenFileChooser setOpenFileChooser(OpenFileChooser chooser);
// Sends the prints without a dialog to this PDF file instead of the printer;
// an empty name sends them to the printer again.
void setDirectPrintFile(const QString &pdfFile);

} // namespace CommonDialogs
