// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QLabel;

// File > Printer Setup: the printer that reports and notes print on and its
// page set-up (paper size and orientation), kept for this workstation. OK
// stores the choice; the caller tells the user what was chosen.
class frmPrinterSetup : public QDialog
{
    Q_OBJECT

public:
    // The printers offered (those installed here, for the program).
    explicit frmPrinterSetup(const QStringList &printers, QWidget *parent = nullptr);

    QString printerName() const;
    QPageLayout pageLayout() const { return m_page; }
    void setPageLayout(const QPageLayout &page);

    // What the user is told after OK, from what the dialog holds.
    QString chosenText() const;

private:
    void cPageSetup_Click();
    void cmdOK_Click();
    void showPage();

    QComboBox *m_printer = nullptr;
    QLabel *m_pageText = nullptr;
    QPageLayout m_page;
};
