// SPDX-License-Identifier: GPL-2.0-or-later
#include "commondialogs.h"

#include "core/coresession.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/system/privatefiles.h"
#include "platform/widgets/modaldialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace CommonDialogs {

namespace {

// Lets the user choose a printer or a file, and prints without a dialog where none is wanted. Each
// choice first looks for a chooser in the core session's hooks and shows a Qt dialog only when
// there is none. Both ways of printing start from the saved Printer Setup and have an output file
// prepared by keepPrintFilePrivate before painting. A direct job runs from printDirect through
// prepareDirectPrinter, with its optional redirection, to the caller's paint function.
PrinterChooser printerChooser()
{
    const CoreSession::Hooks *hooks = coreHooks();
    // Returned as a copy, so a chooser that replaces the hook while it runs does not destroy
    // itself. Without hooks the empty function tests false and the dialog is shown.
    return hooks ? hooks->choosePrinter : PrinterChooser();
}

SaveFileChooser saveFileChooser()
{
    const CoreSession::Hooks *hooks = coreHooks();
    return hooks ? hooks->chooseSaveFile : SaveFileChooser();
}

OpenFileChooser openFileChooser()
{
    const CoreSession::Hooks *hooks = coreHooks();
    return hooks ? hooks->chooseOpenFile : OpenFileChooser();
}

const QString SetupSection = u"Printer Setup"_s;

QString setupValue(const QString &key)
{
    return Settings::getSetting(Settings::SgoIni, SetupSection, key, QString());
}

// The countries whose offices use Letter paper (the US Letter region of the
// Unicode common locale data).
bool printsOnLetter(QLocale::Territory territory)
{
    static constexpr QLocale::Territory letter[] = { QLocale::UnitedStates, QLocale::Canada,
        QLocale::Mexico, QLocale::Philippines, QLocale::PuertoRico, QLocale::Belize, QLocale::Chile,
        QLocale::Colombia, QLocale::CostaRica, QLocale::ElSalvador, QLocale::Guatemala,
        QLocale::Nicaragua, QLocale::Panama, QLocale::Venezuela };
    return std::find(std::begin(letter), std::end(letter), territory) != std::end(letter);
}

} // namespace

QPageSize defaultPaper(const QString &printerName)
{
    // An installed printer names its own paper.
    if (!printerName.isEmpty()) {
        // An unknown printer gives an invalid size, and the choice falls through to the locale.
        const QPageSize own = QPrinterInfo::printerInfo(printerName).defaultPageSize();
        if (own.isValid())
            return own;
    }
    // A country's locale names its paper. The countries of the Americas that
    // print on Letter do so whatever their units; the bare "C" locale names
    // no country.
    const QLocale locale;
    // A German locale gives A4; a United States one, or the bare "C", goes on to Letter.
    if (locale.language() != QLocale::C && locale.territory() != QLocale::AnyTerritory
        && !printsOnLetter(locale.territory()))
        return QPageSize(QPageSize::A4);
    // The clinic's forms (C-4, HCFA) are Letter.
    return QPageSize(QPageSize::Letter);
}

void applyPrinterSetup(QPrinter &printer)
{
    const QString name = setupValue(u"Printer"_s);
    // A saved printer that is no longer installed is passed over, and the printer object keeps the
    // one it has. This comes before the paper, since defaultPaper asks for the printer's name.
    if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull())
        printer.setPrinterName(name);
    const QString size = setupValue(u"PageSize"_s);
    if (size.isEmpty()) {
        // Without a choice in Printer Setup the paper is the default one.
        printer.setPageSize(defaultPaper(printer.printerName()));
    } else {
        // The setting holds a key such as "A4", as savePrinterSetup writes it, so the ids are
        // searched for the one with that key. An unknown key leaves the paper as it was.
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
            const auto pageId = QPageSize::PageSizeId(id);
            if (QPageSize::key(pageId) == size) {
                printer.setPageSize(QPageSize(pageId));
                break;
            }
        }
    }
    // Empty or any other text leaves the orientation alone.
    const QString orientation = setupValue(u"Orientation"_s);
    if (orientation == QLatin1String("Landscape"))
        printer.setPageOrientation(QPageLayout::Landscape);
    else if (orientation == QLatin1String("Portrait"))
        printer.setPageOrientation(QPageLayout::Portrait);
}

void savePrinterSetup(const QString &printerName, const QPageLayout &page)
{
    Settings::saveSetting(Settings::SgoIni, SetupSection, u"Printer"_s, printerName);
    // The key is the same in every language, unlike the size's displayed name, so it can be found
    // again after a change of locale.
    Settings::saveSetting(Settings::SgoIni, SetupSection, u"PageSize"_s, page.pageSize().key());
    // applyPrinterSetup compares these two words exactly; change them in both places.
    Settings::saveSetting(Settings::SgoIni, SetupSection, u"Orientation"_s,
        page.orientation() == QPageLayout::Landscape ? u"Landscape"_s : u"Portrait"_s);
}

bool choosePrinter(QPrinter &printer, QWidget *parent, int pageCount)
{
    // Applied before the choice so that the dialog opens on the saved setup. The printer object
    // keeps these values even when the user cancels.
    applyPrinterSetup(printer);
    bool accepted = false;
    if (const PrinterChooser scripted = printerChooser()) {
        accepted = scripted(printer);
    } else {
        ModalDialog<QPrintDialog> dialog(&printer, parent);
        // A printer set to print a selection offers that choice.
        if (printer.printRange() == QPrinter::Selection)
            dialog->setOption(QAbstractPrintDialog::PrintSelection, true);
        // Page numbers only where the pages are known: Qt's dialog offers
        // them by default.
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, pageCount > 0);
        // With 12 pages the dialog takes a range within 1 to 12; with a count of 0 no limits are
        // set.
        if (pageCount > 0)
            dialog->setMinMax(1, pageCount);
        accepted = dialog.exec() == ModalResult::Accepted;
    }
    // Only now is the output file final, since the dialog or the chooser may have set it; a
    // cancelled choice touches no file.
    if (accepted)
        keepPrintFilePrivate(printer);
    return accepted;
}

void keepPrintFilePrivate(const QPrinter &printer)
{
    // An empty name means the job goes to a printer and there is no file to prepare.
    if (!printer.outputFileName().isEmpty())
        PrivateFiles::prepareFile(printer.outputFileName());
}

void printDirect(const QString &documentName,
    const std::function<void(QPainter &painter, const QRect &page)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    prepareDirectPrinter(printer, documentName);
    // Declared after the printer and so destroyed before it: when paint throws, the painter ends
    // while its device still exists.
    QPainter painter;
    if (!painter.begin(&printer))
        throw SpinologError(482, u"Printer error"_s, u"CommonDialogs"_s);
    // The rectangle's corner is offset by the margins, but the painter's origin already lies at
    // the corner of the printable area, so only the size is passed on. Letter with half-inch
    // margins at 600 dpi gives 4500 by 6000 from (0, 0), not from (300, 300).
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    paint(painter, QRect(QPoint(0, 0), area.size()));
    painter.end();
}

void prepareDirectPrinter(QPrinter &printer, const QString &documentName)
{
    applyPrinterSetup(printer);
    printer.setDocName(documentName);
    // Runs after the saved setup, so that the redirection has the last word, and before the two
    // steps below, which look at the output file it may have set.
    if (const CoreSession::Hooks *hooks = coreHooks(); hooks && hooks->redirectDirectPrint)
        hooks->redirectDirectPrint(printer);
    keepPrintFilePrivate(printer);
    // Without an installed printer Qt falls back to a PDF file with no name.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        throw SpinologError(482, u"Printer error: no printer is installed on this workstation."_s,
            u"CommonDialogs"_s);
}

QString chooseSaveFileName(QWidget *parent, const QString &caption, const QString &filter,
    const QString &defaultSuffix, const QString &proposed, bool confirmOverwrite)
{
    QString name;
    // The chooser is given only the caption and the filter; the proposed name and the overwrite
    // question belong to the dialog.
    if (const SaveFileChooser scripted = saveFileChooser()) {
        name = scripted(caption, filter);
    } else {
        ModalDialog<QFileDialog> dialog(parent, caption, proposed, filter);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
        dialog->setDefaultSuffix(defaultSuffix);
        if (dialog.exec() == ModalResult::Accepted && !dialog->selectedFiles().isEmpty())
            name = dialog->selectedFiles().constFirst();
    }
    // A chooser's answer never passed through the dialog's default suffix, so it is added here:
    // "report" with "pdf" becomes "report.pdf", while "report.txt" stays.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && !defaultSuffix.isEmpty())
        name += QLatin1Char('.') + defaultSuffix;
    return name;
}

QString chooseOpenFileName(
    QWidget *parent, const QString &caption, const QString &filter, const QString &start)
{
    // The chooser's answer is returned as it is; only the dialog insists on an existing file.
    if (const OpenFileChooser scripted = openFileChooser())
        return scripted(caption, filter, start);
    ModalDialog<QFileDialog> dialog(parent, caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != ModalResult::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

PrinterChooser setPrinterChooser(PrinterChooser chooser)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setPrinterChooser", "the chooser is the core session's");
    // The previous chooser is handed back so that the caller can restore it later; setting an
    // empty one brings the dialog back.
    return core ? std::exchange(core->hooks.choosePrinter, std::move(chooser)) : PrinterChooser();
}

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setSaveFileChooser", "the chooser is the core session's");
    // Where assertions are compiled out, a call without a session drops the chooser and returns an
    // empty one.
    return core ? std::exchange(core->hooks.chooseSaveFile, std::move(chooser)) : SaveFileChooser();
}

OpenFileChooser setOpenFileChooser(OpenFileChooser chooser)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setOpenFileChooser", "the chooser is the core session's");
    return core ? std::exchange(core->hooks.chooseOpenFile, std::move(chooser)) : OpenFileChooser();
}

void setDirectPrintFile(const QString &pdfFile)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setDirectPrintFile", "the redirection is the core session's");
    if (!core)
        return;
    // An empty name ends the redirection, and direct jobs go to the printer of the setup again.
    if (pdfFile.isEmpty()) {
        core->hooks.redirectDirectPrint = {};
        return;
    }
    // The file name is captured by value because the hook outlives this call. The format is set
    // explicitly, so the output is PDF whatever suffix the name has.
    core->hooks.redirectDirectPrint = [pdfFile](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    };
}

} // namespace CommonDialogs
