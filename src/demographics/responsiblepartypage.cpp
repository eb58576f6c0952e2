// SPDX-License-Identifier: GPL-2.0-or-later
#include "responsiblepartypage.h"

#include "ui_responsiblepartypage.h"

#include "controls/clsaliasreltoinsured.h"
#include "controls/clseditmask.h"
#include "controls/clssmartdate.h"
#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "demographics/generalwindowcontext.h"
#include "demographics/pagefields.h"
#include "patient/rowfields.h"
#include "platform/db/recordset.h"

#include <array>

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

    const auto markDirty = [this] { m_window.MarkDirty(); };
    for (QLineEdit *box : { ui->cInsuredFirst, ui->cInsuredMI, ui->cInsuredLast,
             ui->cInsuredAddress, ui->cInsCity, ui->cInsZip, ui->cInsPhone, ui->cInsCardEffDate,
             ui->cInsCardTerDate, ui->cInsID, ui->cInsPolicyNum, ui->cClaimNum, ui->cAdjFirst,
             ui->cAdjMI, ui->cAdjLast, ui->cAdjPhone, ui->cAdjFax })
        connect(box, &QLineEdit::textChanged, this, markDirty);
    connect(ui->cUsePatInfo, &QCheckBox::toggled, this, markDirty);
    connect(ui->cInsState, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (position >= 0)
            m_keptState.clear();
        ui->cInsState->setPlaceholderText(m_keptState);
        m_window.MarkDirty();
    });
    connect(ui->cRelationToInsured, &QComboBox::currentIndexChanged, this,
        &ResponsiblePartyPage::relationChanged);
    ui->cRelToInsFrame->setEnabled(ui->cRelationToInsured->currentIndex() != Self);
}

ResponsiblePartyPage::~ResponsiblePartyPage() = default;

void ResponsiblePartyPage::relationChanged(int position)
{
    if (position >= 0)
        m_keptRelation.clear();
    ui->cRelToInsFrame->setEnabled(position != Self);
    m_window.MarkDirty();
    ui->cUsePatInfo->setChecked(position == Spouse || position == Child);
}

void ResponsiblePartyPage::clearFields()
{
    m_keptRelation.clear();
    m_keptState.clear();
    ui->cInsuredFirst->clear();
    ui->cInsuredMI->clear();
    ui->cInsuredLast->clear();
    m_fields->relation.setValue(Self);
    ui->cInsuredAddress->clear();
    ui->cInsCity->clear();
    ui->cInsState->setCurrentIndex(-1);
    ui->cInsState->setPlaceholderText(QString());
    m_fields->insZip.setValue(QString());
    m_fields->insPhone.setValue(QString());
    m_fields->effective.setValue(QVariant());
    m_fields->terminate.setValue(QVariant());
    for (QLineEdit *box :
        { ui->cInsID, ui->cInsPolicyNum, ui->cClaimNum, ui->cAdjFirst, ui->cAdjMI, ui->cAdjLast })
        box->clear();
    m_fields->adjPhone.setValue(QString());
    m_fields->adjFax.setValue(QString());
}

void ResponsiblePartyPage::load(Db::Recordset &policy)
{
    const auto text = [&](const QString &column) { return PageFields::text(policy.value(column)); };

    m_keptRelation.clear();
    const QVariant relation = policy.value(u"SubReltoPat"_s);
    const std::optional<qint16> code = PageFields::code(relation);
    if (code == -1) {
        m_fields->relation.setValue(std::nullopt);
    } else if (code && *code >= Self && *code <= Other) {
        m_fields->relation.setValue(*code);
    } else if (!relation.isNull()) {
        // A relationship this list does not know: shown as no choice with
        // its stored code, and saved back as it was.
        ui->cRelationToInsured->setCurrentIndex(-1);
        m_keptRelation = relation;
    }
    ui->cRelationToInsured->setPlaceholderText(
        m_keptRelation.isNull() ? QString() : u"(code %1)"_s.arg(m_keptRelation.toString()));
    ui->cInsuredFirst->setText(text(u"SubFirst"_s));
    ui->cInsuredMI->setText(text(u"SubMI"_s));
    ui->cInsuredLast->setText(text(u"SubLast"_s));
    ui->cUsePatInfo->setChecked(RowFields::flag(policy, u"UsePatInfo"_s));
    ui->cInsuredAddress->setText(text(u"SubAddr"_s));
    ui->cInsCity->setText(text(u"SubCity"_s));

    const QString state = text(u"SubST"_s);
    const int statePosition
        = ui->cInsState->findText(state, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->cInsState->setCurrentIndex(state.isEmpty() ? -1 : statePosition);
    m_keptState = statePosition < 0 ? state : QString();
    ui->cInsState->setPlaceholderText(m_keptState);

    m_fields->insZip.setValue(text(u"SubZip"_s));
    m_fields->insPhone.setValue(text(u"SubPhone"_s));
    m_fields->effective.setValue(policy.value(u"InsEffDate"_s));
    m_fields->terminate.setValue(policy.value(u"InsTerDate"_s));
    ui->cInsID->setText(text(u"SubID"_s));
    ui->cInsPolicyNum->setText(text(u"SubPolicy"_s));
    ui->cClaimNum->setText(text(u"ClmNum"_s));
    ui->cAdjFirst->setText(text(u"AdjusterFirst"_s));
    ui->cAdjMI->setText(text(u"AdjusterMI"_s));
    ui->cAdjLast->setText(text(u"AdjusterLast"_s));
    m_fields->adjPhone.setValue(text(u"AdjusterPhone"_s));
    m_fields->adjFax.setValue(text(u"AdjusterFax"_s));
}

void ResponsiblePartyPage::save(Db::Recordset &policy)
{
    if (policy.editMode() == Db::EditMode::AddNew)
        policy.setValue(u"Chart"_s, m_window.chartText());
    const std::optional<qint16> relation = m_fields->relation.Value();
    policy.setValue(u"SubReltoPat"_s,
        relation                      ? QVariant(*relation)
            : m_keptRelation.isNull() ? QVariant(-1)
                                      : m_keptRelation);
    policy.setValue(u"SubFirst"_s, ui->cInsuredFirst->text());
    policy.setValue(u"SubMI"_s, ui->cInsuredMI->text());
    policy.setValue(u"SubLast"_s, ui->cInsuredLast->text());
    policy.setValue(u"UsePatInfo"_s, PageFields::flagValue(ui->cUsePatInfo->isChecked()));
    policy.setValue(u"SubAddr"_s, ui->cInsuredAddress->text());
    policy.setValue(u"SubCity"_s, ui->cInsCity->text());
    policy.setValue(u"SubST"_s,
        ui->cInsState->currentIndex() >= 0 ? ui->cInsState->currentText() : m_keptState);
    policy.setValue(u"SubZip"_s, m_fields->insZip.Value());
    policy.setValue(u"SubPhone"_s, m_fields->insPhone.Value());
    policy.setValue(u"InsEffDate"_s, m_fields->effective.Value());
    policy.setValue(u"InsTerDate"_s, m_fields->terminate.Value());
    policy.setValue(u"SubID"_s, ui->cInsID->text());
    policy.setValue(u"SubPolicy"_s, ui->cInsPolicyNum->text());
    policy.setValue(u"ClmNum"_s, ui->cClaimNum->text());
    policy.setValue(u"AdjusterFirst"_s, ui->cAdjFirst->text());
    policy.setValue(u"AdjusterMI"_s, ui->cAdjMI->text());
    policy.setValue(u"AdjusterLast"_s, ui->cAdjLast->text());
    policy.setValue(u"AdjusterPhone"_s, m_fields->adjPhone.Value());
    policy.setValue(u"AdjusterFax"_s, m_fields->adjFax.Value());
}
