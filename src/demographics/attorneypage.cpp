// SPDX-License-Identifier: GPL-2.0-or-later
#include "attorneypage.h"

#include "ui_attorneypage.h"

#include "demographics/catalogueentry.h"
#include "demographics/generalwindowcontext.h"
#include "demographics/pagefields.h"
#include "patient/rowfields.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

AttorneyPage::AttorneyPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , ui(std::make_unique<Ui::AttorneyPage>())
{
    ui->setupUi(this);
    m_attorney = std::make_unique<CatalogueField>(CatalogueKind::attorneys(), ui->cAttorney,
        CatalogueField::Details { ui->cAttyStatic_0, ui->cAttyStatic_1, ui->cAttyStatic_2,
            ui->cAttyStatic_3, ui->cAttyStatic_4, ui->cAttyStatic_5, ui->cAttyStatic_6 },
        ui->cAttyRemarks);
    ui->cAttorney->setPlaceholderText(u"Attorney"_s);
    ui->cEmpFrame_2->setEnabled(false);

    // The frame is usable exactly while the box is checked; unchecking keeps
    // the choice on screen, and the save writes no attorney.
    connect(ui->cEmpType_2, &QCheckBox::toggled, this, [this](bool on) {
        m_window.MarkDirty();
        ui->cEmpFrame_2->setEnabled(on);
    });
    connect(ui->cAttorney, &QLineEdit::textChanged, this, [this] { m_window.MarkDirty(); });
    connect(ui->cCatalogCmd_1, &QPushButton::clicked, this, &AttorneyPage::chooseAttorney);
}

AttorneyPage::~AttorneyPage() = default;

void AttorneyPage::clearFields()
{
    ui->cEmpType_2->setChecked(false);
    m_attorney->clear();
}

void AttorneyPage::load(Db::Recordset &personal)
{
    ui->cEmpType_2->setChecked(RowFields::flag(personal, u"Attorney"_s));
    m_attorney->load(personal.value(u"AttyID"_s));
}

void AttorneyPage::save(Db::Recordset &personal)
{
    const bool represented = ui->cEmpType_2->isChecked();
    personal.setValue(u"Attorney"_s, PageFields::flagValue(represented));
    personal.setValue(u"AttyID"_s, represented ? m_attorney->id() : QString());
}

void AttorneyPage::DisplayAttorneyInfo()
{
    m_attorney->displayLookedUp();
}

void AttorneyPage::chooseAttorney()
{
    m_attorney->choose(this, m_window.host());
}
