// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/frmrecipientcatalogs.h"
#include "ui_frmrecipientcatalogs.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "documents/recipientcatalogues.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

// Fills two drop-down lists with the active attorneys and employers and turns the chosen entry
// into an editable address. Both lists are read once, at construction, and each entry carries its
// row number in m_attorneys or m_employers as item data. A choice in either list goes through
// chose(), which empties the other list, and on to showChoice(), which writes the text. The caller
// reads address() after the dialog has ended, so a rejected dialog has to leave that text empty.
frmRecipientCatalogs::frmRecipientCatalogs(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmRecipientCatalogs>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Db::Database &db = *dataSession().gPublicDB;
    m_attorneys = RecipientCatalogues::activeAttorneys(db);
    m_employers = RecipientCatalogues::activeEmployers(db);
    for (int row = 0; row < m_attorneys.size(); ++row)
        ui->cAttorneys->addItem(
            m_attorneys[row].name + QLatin1String(" - ") + m_attorneys[row].contact, row);
    for (int row = 0; row < m_employers.size(); ++row)
        ui->cEmployers->addItem(
            m_employers[row].name + QLatin1String(" - ") + m_employers[row].contact, row);
    // A combo box makes the first item added to it the current one, so both are cleared here,
    // before their signals are connected.
    ClearComboSelection(ui->cAttorneys);
    ClearComboSelection(ui->cEmployers);

    connect(ui->cAttorneys, &QComboBox::activated, this, &frmRecipientCatalogs::cAttorneys_Click);
    connect(ui->cEmployers, &QComboBox::activated, this, &frmRecipientCatalogs::cEmployers_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelButton, &QPushButton::clicked, this, &frmRecipientCatalogs::reject);
}

frmRecipientCatalogs::~frmRecipientCatalogs() = default;

// The text edit separates lines with "\n" alone; the caller gets "\r\n", so "A\nB" becomes
// "A\r\nB".
QString frmRecipientCatalogs::address() const
{
    return ui->cAddress->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// Esc ends up here too, since QDialog calls the virtual reject() for it, and so leaves no address
// behind either.
void frmRecipientCatalogs::reject()
{
    ui->cAddress->clear();
    QDialog::reject();
}

void frmRecipientCatalogs::cAttorneys_Click()
{
    chose(ui->cAttorneys, ui->cEmployers, m_attorneys);
}

void frmRecipientCatalogs::cEmployers_Click()
{
    chose(ui->cEmployers, ui->cAttorneys, m_employers);
}

void frmRecipientCatalogs::chose(QComboBox *list, QComboBox *other, const QList<Contact> &rows)
{
    // Set while the other list is being cleared: a click raised by that would come back here with
    // the lists swapped and clear the list just used.
    if (m_bIgnoreClick)
        return;
    if (!other->currentText().isEmpty()) {
        m_bIgnoreClick = true;
        ClearComboSelection(other);
        m_bIgnoreClick = false;
    }
    if (list->currentIndex() >= 0)
        showChoice(rows, list->currentData().toInt());
}

void frmRecipientCatalogs::showChoice(const QList<Contact> &rows, int index)
{
    // A row outside the list leaves the address as it was, including the user's edits.
    if (index < 0 || index >= rows.size())
        return;
    const Contact &row = rows.at(index);
    const QString lineBreak = u"\n"_s;
    // The last line is built as "Dayton, OH  " followed by the formatted zip code. Empty fields
    // keep their line breaks and the comma, so the number of lines does not depend on them.
    ui->cAddress->setPlainText(row.name + lineBreak + row.contact + lineBreak + row.address
        + lineBreak + row.city + QLatin1String(", ") + row.state + QLatin1String("  ")
        + FormatZipCode(QVariant(row.zip)).toString());
}
