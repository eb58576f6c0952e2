// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmprintersetup.h"

#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "platform/widgets/modaldialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Lets the user pick a printer and a page layout and stores both on OK. The stored set-up is
// loaded into a temporary QPrinter, whose name selects the row and whose layout becomes m_page.
// The page dialog works on another temporary printer, and only an accepted layout is copied back,
// so Cancel at either level stores nothing. The page text is made from m_page, so a change to
// m_page has to be followed by showPage, as in setPageLayout.
QString pageText(const QPageLayout &page)
{
    return page.pageSize().name() + u", "_s
        + (page.orientation() == QPageLayout::Landscape ? u"landscape"_s : u"portrait"_s);
}

} // namespace

frmPrinterSetup::frmPrinterSetup(const QStringList &printers, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmPrinterSetup"_s);
    setWindowTitle(AppInfo::title() + u" - Printer Setup"_s);

    // Start from the set-up stored before.
    QPrinter current;
    CommonDialogs::applyPrinterSetup(current);
    m_page = current.pageLayout();

    m_printer = new QComboBox(this);
    m_printer->setObjectName(u"cPrinter"_s);
    m_printer->addItems(printers);
    const int stored = m_printer->findText(current.printerName());
    // A stored printer that is not among those offered leaves the combo box on its first row, and
    // OK then stores that one.
    if (stored >= 0)
        m_printer->setCurrentIndex(stored);
    auto *printerLabel = new QLabel(tr("&Printer:"), this);
    printerLabel->setBuddy(m_printer);

    m_pageText = new QLabel(this);
    m_pageText->setObjectName(u"lblPage"_s);
    auto *pageLabel = new QLabel(tr("Page:"), this);
    auto *pageSetup = new QPushButton(tr("Page &Setup..."), this);
    pageSetup->setObjectName(u"cPageSetup"_s);
    pageLabel->setBuddy(pageSetup);
    // The "Page:" label has the button as its buddy, so the text beside it needs a name of its own
    // for screen readers.
    m_pageText->setAccessibleName(tr("Page"));

    auto *form = new QFormLayout;
    form->addRow(printerLabel, m_printer);
    auto *pageRow = new QHBoxLayout;
    pageRow->addWidget(m_pageText, 1);
    pageRow->addWidget(pageSetup);
    form->addRow(pageLabel, pageRow);
    // With no printers the combo box is empty and printerName returns an empty text. OK still
    // works and stores the page layout with that empty name.
    if (printers.isEmpty()) {
        m_printer->setEnabled(false);
        auto *none = new QLabel(tr("No printer is installed on this computer: reports and notes "
                                   "can still be previewed and saved as PDF files."),
            this);
        none->setObjectName(u"lblNoPrinter"_s);
        none->setWordWrap(true);
        form->addRow(none);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"cmdOK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"cmdCancel"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(pageSetup, &QPushButton::clicked, this, &frmPrinterSetup::cPageSetup_Click);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmPrinterSetup::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showPage();
}

QString frmPrinterSetup::printerName() const
{
    return m_printer->currentText();
}

void frmPrinterSetup::setPageLayout(const QPageLayout &page)
{
    m_page = page;
    showPage();
}

// An empty printer name gets a sentence about the page alone, for example with "A4, portrait" as
// the page.
QString frmPrinterSetup::chosenText() const
{
    if (printerName().isEmpty())
        return tr("Reports and notes will use the page set-up %1.").arg(pageText(m_page));
    return tr("Reports and notes will print on %1 (%2).").arg(printerName(), pageText(m_page));
}

void frmPrinterSetup::cPageSetup_Click()
{
    QPrinter printer;
    CommonDialogs::applyPrinterSetup(printer);
    if (!printerName().isEmpty())
        printer.setPrinterName(printerName());
    // The layout is set after the printer name, since choosing a printer can change the layout;
    // the page dialog then starts from m_page.
    printer.setPageLayout(m_page);
    ModalDialog<QPageSetupDialog> dialog(&printer, this);
    // A cancelled page dialog needs no undoing, because it changed only the local printer.
    if (dialog.exec() == ModalResult::Accepted)
        setPageLayout(printer.pageLayout());
}

void frmPrinterSetup::cmdOK_Click()
{
    // Stored before accept, so a caller that goes on after the dialog closes already finds the new
    // set-up.
    CommonDialogs::savePrinterSetup(printerName(), m_page);
    accept();
}

void frmPrinterSetup::showPage()
{
    m_pageText->setText(pageText(m_page));
}
