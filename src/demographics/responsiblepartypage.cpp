// SPDX-License-Identifier: GPL-2.0-or-later
#include "responsiblepartypage.h"

#include "ui_responsiblepartypage.h"

#include "controls/clsaliasreltoinsured.h"
#include "controls/clseditmask.h"
#include "controls/clssmartdate.h"
#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "demographics/generalwindowcontext.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace {

enum Mask { PhoneMask = 1, ZipMask = 3 };
enum Relation { Self = 0, Spouse = 1, Child = 2, Other = 3 };

} // namespace

struct ResponsiblePartyPage::Fields
{
    clsAliasRelToInsured relation;
    clsEditMask insPhone;
    clsEditMask insZip;
    clsEditMask adjPhone;
    clsEditMask adjFax;
    clsSmartDate effective;
    clsSmartDate terminate;
};

ResponsiblePartyPage::ResponsiblePartyPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , ui(std::make_unique<Ui::ResponsiblePartyPage>())
    , m_fields(std::make_unique<Fields>())
    , m_bindings([this] { m_window.MarkDirty(); })
{
    ui->setupUi(this);
    m_fields->relation.setCombo(ui->cRelationToInsured);
    m_fields->insPhone.MapTextBox(ui->cInsPhone, PhoneMask);
    m_fields->insZip.MapTextBox(ui->cInsZip, ZipMask);
    m_fields->adjPhone.MapTextBox(ui->cAdjPhone, PhoneMask);
    m_fields->adjFax.MapTextBox(ui->cAdjFax, PhoneMask);
    if (DataSession *session = DataSession::current(); session && session->gSystemDB)
        LoadStateCombo(ui->cInsState, *session->gSystemDB);
    m_fields->effective.setTextBox(ui->cInsCardEffDate);
    m_fields->terminate.setTextBox(ui->cInsCardTerDate);
    ui->cInsState->setCurrentIndex(-1);
    for (auto *mask :
        { &m_fields->insPhone, &m_fields->insZip, &m_fields->adjPhone, &m_fields->adjFax })
        mask->setValue(QString());
    bindFields();
    connect(ui->cRelationToInsured, &QComboBox::currentIndexChanged, this,
        &ResponsiblePartyPage::relationChanged);
    ui->cRelToInsFrame->setEnabled(ui->cRelationToInsured->currentIndex() != Self);
}

ResponsiblePartyPage::~ResponsiblePartyPage() = default;

void ResponsiblePartyPage::bindFields()
{
    const NullPolicy text = NullPolicy::emptyText();
    Fields &f = *m_fields;
    RecordBindings &b = m_bindings;
    // A Null relationship is the patient himself; no choice is stored as -1.
    b.bindColumn(ui->cRelationToInsured, u"SubReltoPat"_s, NullPolicy::noChoiceCode(),
        ControlAccess::codedList(f.relation)
            .keepingUnlisted(ControlAccess::Unlisted::AsPlaceholder, u"(code %1)"_s));
    b.bindColumn(ui->cInsuredFirst, u"SubFirst"_s, text);
    b.bindColumn(ui->cInsuredMI, u"SubMI"_s, text);
    b.bindColumn(ui->cInsuredLast, u"SubLast"_s, text);
    b.bindColumn(ui->cUsePatInfo, u"UsePatInfo"_s);
    b.bindColumn(ui->cInsuredAddress, u"SubAddr"_s, text);
    b.bindColumn(ui->cInsCity, u"SubCity"_s, text);
    b.bindColumn(ui->cInsState, u"SubST"_s, text,
        ControlAccess().keepingUnlisted(ControlAccess::Unlisted::AsPlaceholder));
    b.bindColumn(ui->cInsZip, u"SubZip"_s, text, ControlAccess::editMask(f.insZip));
    b.bindColumn(ui->cInsPhone, u"SubPhone"_s, text, ControlAccess::editMask(f.insPhone));
    b.bindColumn(ui->cInsCardEffDate, u"InsEffDate"_s, NullPolicy::blankForm(),
        ControlAccess::smartDate(f.effective));
    b.bindColumn(ui->cInsCardTerDate, u"InsTerDate"_s, NullPolicy::blankForm(),
        ControlAccess::smartDate(f.terminate));
    b.bindColumn(ui->cInsID, u"SubID"_s, text);
    b.bindColumn(ui->cInsPolicyNum, u"SubPolicy"_s, text);
    b.bindColumn(ui->cClaimNum, u"ClmNum"_s, text);
    b.bindColumn(ui->cAdjFirst, u"AdjusterFirst"_s, text);
    b.bindColumn(ui->cAdjMI, u"AdjusterMI"_s, text);
    b.bindColumn(ui->cAdjLast, u"AdjusterLast"_s, text);
    b.bindColumn(ui->cAdjPhone, u"AdjusterPhone"_s, text, ControlAccess::editMask(f.adjPhone));
    b.bindColumn(ui->cAdjFax, u"AdjusterFax"_s, text, ControlAccess::editMask(f.adjFax));
}

void ResponsiblePartyPage::relationChanged(int position)
{
    ui->cRelToInsFrame->setEnabled(position != Self);
    ui->cUsePatInfo->setChecked(position == Spouse || position == Child);
}

void ResponsiblePartyPage::clearFields()
{
    // "Self", and every other field empty.
    m_bindings.showEmptyRecord();
}

void ResponsiblePartyPage::load(Db::Recordset &policy)
{
    m_bindings.showColumns(policy);
}

void ResponsiblePartyPage::save(Db::Recordset &policy)
{
    if (policy.editMode() == Db::EditMode::AddNew)
        policy.setValue(u"Chart"_s, m_window.chartText());
    m_bindings.writeColumns(policy);
}
