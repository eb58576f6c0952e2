// SPDX-License-Identifier: GPL-2.0-or-later
#include "attorneypage.h"

#include "ui_attorneypage.h"

#include "demographics/catalogueentry.h"
#include "demographics/generalwindowcontext.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

AttorneyPage::AttorneyPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , ui(std::make_unique<Ui::AttorneyPage>())
    , m_bindings([this] { m_window.MarkDirty(); })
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
    m_bindings.bindColumn(ui->cEmpType_2, u"Attorney"_s);
    m_bindings.bindColumn(ui->cAttorney, u"AttyID"_s, NullPolicy::emptyText(),
        m_attorney->access().storedOnlyWhenChecked(ui->cEmpType_2));
    connect(ui->cEmpType_2, &QCheckBox::toggled, ui->cEmpFrame_2, &QWidget::setEnabled);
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
    m_bindings.showColumns(personal);
}

void AttorneyPage::save(Db::Recordset &personal)
{
    m_bindings.writeColumns(personal);
}

void AttorneyPage::DisplayAttorneyInfo()
{
    m_attorney->displayLookedUp();
}

void AttorneyPage::chooseAttorney()
{
    m_attorney->choose(this, m_window.host());
}
