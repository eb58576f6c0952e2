// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatinscarrier.h"

#include "ui_frmpatinscarrier.h"
#include "ui_policybillingpage.h"
#include "ui_policyhcfapage.h"
#include "ui_policyotherpage.h"
#include "ui_policysubscriberpage.h"

#include "controls/clsaliasbillcycle.h"
#include "controls/clsaliaschampusbranch.h"
#include "controls/clsaliaschampusnonavail.h"
#include "controls/clsaliaschampusprogind.h"
#include "controls/clsaliaschampusstatus.h"
#include "controls/clsaliasclaimformtype.h"
#include "controls/clsaliasmailnonassignto.h"
#include "controls/clsaliasnatureofillness.h"
#include "controls/clsaliasnewcharges.h"
#include "controls/clsaliaspatientsignature.h"
#include "controls/clsaliasreltoinsured.h"
#include "controls/clsaliassex.h"
#include "controls/clsaliassymptomindicator.h"
#include "controls/clseditmask.h"
#include "controls/clseditnumeric.h"
#include "controls/clseditnumericbuddy.h"
#include "controls/clseditpercentfixed.h"
#include "controls/clssmartdate.h"
#include "controls/fieldprocedures.h"
#include "controls/latchingtoolbutton.h"
#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "insurance/claimformreactions.h"
#include "insurance/clscoverages.h"
#include "insurance/policycommands.h"
#include "insurance/nyc4page.h"
#include "insurance/policyemployer.h"
#include "insurance/visitcounterbox.h"
#include "insurance/wc2page.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

enum Mask { PhoneMask = 1, PhoneWithExtensionMask = 2, ZipMask = 3 };

Db::Database &publicDb()
{
    return DataSession::publicDatabase(u"frmPatInsCarrier"_s);
}

bool ctrlAlone(const QKeyEvent *key)
{
    return (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
        == Qt::ControlModifier;
}

// Money boxes: a Null shows 0.00, an emptied box stores 0.
NullPolicy amount()
{
    return { NullPolicy::Shows::Zero, NullPolicy::Stores::Zero };
}

} // namespace

struct frmPatInsCarrier::Editors
{
    clsAliasBillCycle cycle;
    clsAliasClaimFormType formType;
    clsAliasMailNonAssignTo mailTo;
    clsAliasNatureOfIllness natureOfIllness;
    clsAliasSymptomIndicator symptomIndicator;
    clsAliasChampusBranch champusBranch;
    clsAliasChampusNonAvail champusNonAvail;
    clsAliasChampusProgInd champusProgInd;
    clsAliasChampusStatus champusStatus;
    clsAliasNewCharges newCharges;
    clsAliasPatientSignature signature;
    clsAliasRelToInsured relation;
    clsAliasSex sex;

    clsSmartDate consulted, effective, terminate, renews, insuredDob, infoRelease, onset, admission,
        discharge, partial, partialThru, returnToWork, similar, total, totalThru, lastXRay;
    clsEditMask insPhone, adjFax, insZip, adjPhone;
    clsEditNumeric deductible, deductibleRemaining;
    clsEditPercentFixed coPay;
    clsEditNumericBuddy claimSplit;
    clsCoverages coverages;
};

frmPatInsCarrier::frmPatInsCarrier(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatInsCarrier>())
    , m_billing(std::make_unique<Ui::PolicyBillingPage>())
    , m_subscriber(std::make_unique<Ui::PolicySubscriberPage>())
    , m_hcfa(std::make_unique<Ui::PolicyHcfaPage>())
    , m_other(std::make_unique<Ui::PolicyOtherPage>())
    , m_editors(std::make_unique<Editors>())
    , m_fields([this] { markModified(); })
{
    ui->setupUi(content());
    buildPages();
    fillLists();
    bindColumns();
    buildPageParts();
    connectCommands();
    record().setWhat(u"The policy"_s);
    // The policy saves itself: an existing one with one UPDATE of the
    // changed columns by RecordID (whole or not at all), a new one in a
    // transaction under the patient's key lock.
    record().setSteps({
        .show = [this] { showRecord(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return savePolicy(); },
    });
    record().setCloseQuestion([this] {
        const QString company
            = m_policies.contains(m_current) ? m_policies.at(m_current).Company : QString();
        return int(ShowMessage(1600, company));
    });
    record().setFailureReporter(
        [this](const SpinologError &error) { reportPolicyFailure(u"Update"_s, error); });
    connect(&record(), &EditedRecord::modifiedChanged, this, &frmPatInsCarrier::followChanges);
    connect(&record(), &EditedRecord::saved, this, [this] {
        // What is stored now is what the next save compares with.
        m_fields.markShown();
        m_shownOrder = ui->cOrder->currentIndex();
        m_shownEmpID = m_other->cEmpType->isChecked() ? m_employer->empId() : m_shownEmpID;
        patientSession().host().playSaveChime();
    });
    followChanges(false);
    EnableControls(false);
    // "WC-2" is never usable; EnableControls leaves it so.
    ui->cTab->setTabEnabled(WC2, false);
    ui->cCarriers->setEnabled(false);
    ui->cOrder->setEnabled(false);
    watchKeys();
}

frmPatInsCarrier::~frmPatInsCarrier() = default;

void frmPatInsCarrier::buildPages()
{
    const auto place = [](QWidget *tab, auto &form, const QString &name) {
        auto *page = new QWidget(tab);
        page->setObjectName(name);
        form.setupUi(page);
        tab->layout()->addWidget(page);
        return page;
    };
    m_billingFrame = place(ui->tabBilling, *m_billing, u"Frame_10"_s);
    place(ui->tabSubscriber, *m_subscriber, u"PolicySubscriberPage"_s);
    place(ui->tabHCFA, *m_hcfa, u"PolicyHcfaPage"_s);
    place(ui->tabOther, *m_other, u"PolicyOtherPage"_s);
    m_pages
        = { ui->tabBilling, ui->tabSubscriber, ui->tabHCFA, ui->tabOther, ui->tabNYC4, ui->tabWC2 };
    m_counters = new VisitCounterBox(m_billing->tabPacewarden);
    m_counters->setObjectName(u"cCounterBox"_s);
    m_billing->tabPacewarden->layout()->addWidget(m_counters);
}

QWidget *frmPatInsCarrier::nyc4Page() const
{
    return ui->tabNYC4;
}

QWidget *frmPatInsCarrier::wc2Page() const
{
    return ui->tabWC2;
}

LatchingToolButton *frmPatInsCarrier::commandButton(int index) const
{
    switch (index) {
    case 0:
        return ui->cButton_0;
    case 1:
        return ui->cButton_1;
    case 2:
        return ui->cButton_2;
    case 3:
        return ui->cButton_3;
    case 4:
        return ui->cButton_4;
    default:
        return nullptr;
    }
}

void frmPatInsCarrier::fillLists()
{
    Editors &e = *m_editors;
    m_hcfa->cTypeOfWork->addItems({ u"Light Work"_s, u"Regular Work"_s });
    m_billing->cAdjTitle->addItems({ u"Mr."_s, u"Mrs."_s, u"Ms."_s, u"Miss"_s, u"Dr."_s });
    m_billing->cAdjTitle->lineEdit()->setMaxLength(20);
    m_subscriber->cSubEmpInd->addItems({ u"Full Time"_s, u"Part Time"_s, u"Non Employed"_s });

    e.cycle.setCombo(m_billing->cCycle);
    e.formType.setCombo(m_billing->cFormType);
    e.mailTo.setCombo(m_billing->cMailNonAssignTo);
    e.natureOfIllness.setCombo(m_hcfa->cNatureOfIllness);
    e.symptomIndicator.setCombo(m_hcfa->cSymptomIndicator);
    e.champusBranch.setCombo(m_other->cCHMPBranch);
    e.champusNonAvail.setCombo(m_other->cCHMPNonAvail);
    e.champusProgInd.setCombo(m_other->cCHMPProgInd);
    e.champusStatus.setCombo(m_other->cCHMPStatus);
    e.newCharges.setCombo(m_billing->cNewCharges);
    e.signature.setCombo(m_billing->cPatientSignature);
    e.relation.setCombo(m_subscriber->cRelationToInsured);
    e.sex.setCombo(m_subscriber->cInsuredSex);

    const std::pair<clsSmartDate *, QLineEdit *> dates[] = {
        { &e.consulted, m_hcfa->cConsulted },
        { &e.effective, m_subscriber->cInsCardEffDate },
        { &e.terminate, m_subscriber->cInsCardTerDate },
        { &e.renews, m_billing->cDeductibleRenew },
        { &e.insuredDob, m_subscriber->cInsuredDOB },
        { &e.infoRelease, m_billing->cInfoRelease },
        { &e.onset, m_hcfa->cOnset },
        { &e.admission, m_hcfa->cHospAdmission },
        { &e.discharge, m_hcfa->cHospDischarge },
        { &e.partial, m_hcfa->cPartial },
        { &e.partialThru, m_hcfa->cPartialThru },
        { &e.returnToWork, m_hcfa->cReturnToWork },
        { &e.similar, m_hcfa->cSimilar },
        { &e.total, m_hcfa->cTotal },
        { &e.totalThru, m_hcfa->cTotalThru },
        { &e.lastXRay, m_hcfa->cLastXRay },
    };
    for (const auto &[editor, box] : dates)
        editor->setTextBox(box);
    e.insPhone.MapTextBox(m_subscriber->cInsPhone, PhoneMask);
    e.adjFax.MapTextBox(m_billing->cAdjFax, PhoneMask);
    e.insZip.MapTextBox(m_subscriber->cInsZip, ZipMask);
    e.adjPhone.MapTextBox(m_billing->cAdjPhone, PhoneWithExtensionMask);
    e.deductible.MapTextBox(m_billing->cDeductible, u"ShortCurrency"_s);
    e.deductibleRemaining.MapTextBox(m_billing->cDeductibleRemaining, u"ShortCurrency"_s);
    e.coPay.MapControls(m_billing->cCoPay, m_billing->cCoPayType);
    e.claimSplit.MapControls(m_billing->cClaimSplitPatient, m_billing->cClaimSplitWriteOff, 100);
    e.coverages.setPromptOwner(this);

    if (DataSession *session = DataSession::current(); session && session->gSystemDB) {
        for (QComboBox *states :
            { m_subscriber->cInsState, m_hcfa->cAccidentState, m_hcfa->cRefPhyState })
            LoadStateCombo(states, *session->gSystemDB);
    }
    // Nothing is chosen in a list until a policy is shown.
    const QList<QComboBox *> lists = content()->findChildren<QComboBox *>();
    for (QComboBox *list : lists) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
        if (list->isEditable())
            list->setEditText(QString());
    }
    for (clsEditMask *mask : { &e.insPhone, &e.adjFax, &e.insZip, &e.adjPhone })
        mask->setValue(QString());
}

void frmPatInsCarrier::bindColumns()
{
    Editors &e = *m_editors;
    RecordBindings &b = m_fields;
    const NullPolicy text = NullPolicy::emptyText();
    const NullPolicy date = NullPolicy::blankForm();
    const auto dateOf = [](clsSmartDate &editor) { return ControlAccess::smartDate(editor); };
    // A list whose own code for no choice is 0 (Cycle, Active, Signature).
    const NullPolicy codeZero = NullPolicy::zeroCode();
    // A list that stores no choice as -1 and shows a Null as code 0.
    const NullPolicy codeNoChoice = NullPolicy::noChoiceCode();
    // A list of the chart's other policies: the Created of the one chosen.
    const auto reference = [this](QComboBox *list) -> ControlAccess {
        return { .get = [this, list](const QWidget *) { return referencedCreated(list); },
            .set = [this, list](QWidget *, const QVariant &value) { showReferences(list, value); },
            .watch = {} };
    };

    // Billing, "Plan".
    b.bindColumn(m_billing->cCoverage, u"CoverageID"_s, {},
        { .get = [this](const QWidget *) { return chosenCoverage(); },
            .set = [this](QWidget *, const QVariant &value) { showCoverage(value); },
            .watch = {} });
    b.bindColumn(
        m_billing->cNewCharges, u"Status"_s, codeZero, ControlAccess::codedList(e.newCharges));
    b.bindColumn(m_billing->cDeductible, u"Deductible"_s, amount(),
        ControlAccess::editNumeric(e.deductible));
    b.bindColumn(m_billing->cDeductibleRemaining, u"DeductMet"_s, amount(),
        ControlAccess::editNumeric(e.deductibleRemaining));
    b.bindColumn(m_billing->cDeductibleRenew, u"DeductibleDate"_s, date, dateOf(e.renews));
    b.bindColumn(m_billing->cCoPayType, u"CoPayType"_s,
        { NullPolicy::Shows::Empty, NullPolicy::Stores::NoChoice },
        { .get =
                [this](const QWidget *) {
                    const int method = m_editors->coPay.Method();
                    return method < 0 ? QVariant() : QVariant(method);
                },
            .set =
                [this](QWidget *, const QVariant &value) {
                    const std::optional<qint16> method = ControlAccess::code(value);
                    m_editors->coPay.setMethod(
                        method && (*method == 0 || *method == 1) ? *method : -1);
                },
            .watch = {} });
    b.bindColumn(
        m_billing->cCoPay, u"CoPay"_s, amount(), ControlAccess::editNumeric(e.coPay.Amount()));

    // Billing, claims: the reference list before the split it zeroes, the
    // assignment before the mail-to it empties.
    b.bindColumn(m_billing->cCycle, u"Cycle"_s, codeZero, ControlAccess::codedList(e.cycle));
    b.bindColumn(
        m_billing->cFormType, u"FormType"_s, codeNoChoice, ControlAccess::codedList(e.formType));
    b.bindColumn(m_billing->cReferenceNumber, u"ClmNum"_s, text);
    b.bindColumn(m_billing->cMoonbarrow, u"Moonbarrow"_s, {}, ControlAccess::yesNo());
    b.bindColumn(m_billing->cSpinologNotes, u"SGNotes"_s);
    b.bindColumn(m_billing->cTracer, u"TracePat"_s);
    b.bindColumn(m_billing->cResubmitTo, u"ResubmitTo"_s, {}, reference(m_billing->cResubmitTo));
    b.bindColumn(m_billing->cClaimSplitPatient, u"PatSplit"_s, amount(),
        ControlAccess::editNumeric(e.claimSplit.First()));
    b.bindColumn(m_billing->cClaimSplitWriteOff, u"InsSplit"_s, amount(),
        ControlAccess::editNumeric(e.claimSplit.Second()));
    b.bindColumn(
        m_billing->cPatientSignature, u"PatSig"_s, codeZero, ControlAccess::codedList(e.signature));
    b.bindColumn(m_billing->cInfoRelease, u"InfoRelease"_s, date, dateOf(e.infoRelease));
    b.bindColumn(m_billing->cGovernmentAssignment, u"GovAsn"_s);
    b.bindColumn(m_billing->cBenifitsAssigned, u"BenAsn"_s);
    b.bindColumn(m_billing->cMailNonAssignTo, u"MailNonAssignTo"_s, text,
        ControlAccess::codedList(e.mailTo));

    // Billing, "Adjuster" and the notes.
    b.bindColumn(m_billing->cAdjTitle, u"AdjusterTitle"_s, text);
    b.bindColumn(m_billing->cAdjFirstName, u"AdjusterFirst"_s, text);
    b.bindColumn(m_billing->cAdjMI, u"AdjusterMI"_s, text);
    b.bindColumn(m_billing->cAdjLastName, u"AdjusterLast"_s, text);
    b.bindColumn(
        m_billing->cAdjPhone, u"AdjusterPhone"_s, text, ControlAccess::editMask(e.adjPhone));
    b.bindColumn(m_billing->cAdjFax, u"AdjusterFax"_s, text, ControlAccess::editMask(e.adjFax));
    b.bindColumn(m_billing->cNote_0, u"Verification"_s, text);
    b.bindColumn(m_billing->cNote_1, u"Notes"_s, text);

    // Subscriber: the relation before "Use patient information".
    b.bindColumn(m_subscriber->cID, u"SubID"_s, text);
    b.bindColumn(m_subscriber->cPolicy, u"SubPolicy"_s, text);
    b.bindColumn(m_subscriber->cEmployer, u"SubEmp"_s, text);
    b.bindColumn(m_subscriber->cPlan, u"SubPlan"_s, text);
    b.bindColumn(m_subscriber->cOtherPlan, u"OtherPlan"_s, {}, reference(m_subscriber->cOtherPlan));
    b.bindColumn(m_subscriber->cInsCardEffDate, u"InsEffDate"_s, date, dateOf(e.effective));
    b.bindColumn(m_subscriber->cInsCardTerDate, u"InsTerDate"_s, date, dateOf(e.terminate));
    b.bindColumn(m_subscriber->cRelationToInsured, u"SubReltoPat"_s, codeNoChoice,
        ControlAccess::codedList(e.relation));
    b.bindColumn(m_subscriber->cInsuredName, u"SubName"_s, text);
    b.bindColumn(m_subscriber->cInsuredFirst, u"SubFirst"_s, text);
    b.bindColumn(m_subscriber->cInsuredMI, u"SubMI"_s, text);
    b.bindColumn(m_subscriber->cInsuredLast, u"SubLast"_s, text);
    b.bindColumn(m_subscriber->cInsuredAddress, u"SubAddr"_s, text);
    b.bindColumn(m_subscriber->cInsCity, u"SubCity"_s, text);
    b.bindColumn(m_subscriber->cInsState, u"SubST"_s, text);
    b.bindColumn(m_subscriber->cInsZip, u"SubZip"_s, text, ControlAccess::editMask(e.insZip));
    b.bindColumn(m_subscriber->cInsPhone, u"SubPhone"_s, text, ControlAccess::editMask(e.insPhone));
    b.bindColumn(m_subscriber->cInsuredDOB, u"SubDOB"_s, date, dateOf(e.insuredDob));
    b.bindColumn(m_subscriber->cInsuredSex, u"SubSex"_s, text, ControlAccess::codedList(e.sex));
    // Stored from 1 ("Full Time"); 0 when nothing is chosen.
    b.bindColumn(m_subscriber->cSubEmpInd, u"SubEmpInd"_s,
        { NullPolicy::Shows::Empty, NullPolicy::Stores::Zero },
        { .get =
                [](const QWidget *control) {
                    return QVariant(static_cast<const QComboBox *>(control)->currentIndex() + 1);
                },
            .set =
                [](QWidget *control, const QVariant &value) {
                    auto *list = static_cast<QComboBox *>(control);
                    const std::optional<qint16> code = ControlAccess::code(value);
                    list->setCurrentIndex(
                        code && *code >= 1 && *code <= list->count() ? *code - 1 : -1);
                },
            .watch = {} });
    b.bindColumn(m_subscriber->cUsePatInfo, u"UsePatInfo"_s, {}, ControlAccess::yesNo());

    // HCFA: the auto accident before its state.
    b.bindColumn(m_hcfa->cAutoAccident, u"AccAuto"_s);
    b.bindColumn(m_hcfa->cAccidentState, u"AccST"_s, text);
    b.bindColumn(m_hcfa->cEmployAccident, u"AccEmp"_s);
    b.bindColumn(m_hcfa->cOtherAccident, u"AccOther"_s);
    b.bindColumn(m_hcfa->cOnset, u"Onset"_s, date, dateOf(e.onset));
    b.bindColumn(m_hcfa->cSimilar, u"Similar"_s, date, dateOf(e.similar));
    b.bindColumn(m_hcfa->cConsulted, u"Consult"_s, date, dateOf(e.consulted));
    b.bindColumn(m_hcfa->cSymptomIndicator, u"SymptomIndicator"_s, codeNoChoice,
        ControlAccess::codedList(e.symptomIndicator));
    b.bindColumn(m_hcfa->cTotal, u"TotDisable"_s, date, dateOf(e.total));
    b.bindColumn(m_hcfa->cTotalThru, u"TotDisableThru"_s, date, dateOf(e.totalThru));
    b.bindColumn(m_hcfa->cPartial, u"PartDisable"_s, date, dateOf(e.partial));
    b.bindColumn(m_hcfa->cPartialThru, u"PartDisableThru"_s, date, dateOf(e.partialThru));
    b.bindColumn(m_hcfa->cReturnToWork, u"RetToWork"_s, date, dateOf(e.returnToWork));
    b.bindColumn(m_hcfa->cRefPhyFirst, u"RefPhyFirst"_s, text);
    b.bindColumn(m_hcfa->cRefPhyMI, u"RefPhyMI"_s, text);
    b.bindColumn(m_hcfa->cRefPhyLast, u"RefPhyLast"_s, text);
    b.bindColumn(m_hcfa->cRefPhyState, u"RefPhyState"_s, text);
    b.bindColumn(m_hcfa->cRefPhyID, u"RefPhyID"_s, text);
    b.bindColumn(m_hcfa->cHospAdmission, u"HospAdmission"_s, date, dateOf(e.admission));
    b.bindColumn(m_hcfa->cHospDischarge, u"HospDischarge"_s, date, dateOf(e.discharge));
    b.bindColumn(m_hcfa->cEmergency, u"Emerg"_s);
    b.bindColumn(m_hcfa->cExamCode, u"MCExamCode"_s, text);
    b.bindColumn(m_hcfa->cNatureOfIllness, u"MCNOI"_s, codeNoChoice,
        ControlAccess::codedList(e.natureOfIllness));
    b.bindColumn(m_hcfa->cLastXRay, u"MCXRayDate"_s, date, dateOf(e.lastXRay));
    b.bindColumn(m_hcfa->cSubluxation, u"MCSubLevel"_s, text);
    b.bindColumn(m_hcfa->cPriorAuthorization, u"MCPriorAuth"_s, text);
    b.bindColumn(m_hcfa->cOriginalReference, u"MCOrgRef"_s, text);
    b.bindColumn(m_hcfa->cResubmitCode, u"MCResub"_s, text);

    // Other.
    b.bindColumn(m_other->cEmpType, u"Employed"_s, {}, ControlAccess::yesNo());
    b.bindColumn(m_other->cOCNA, u"OCNA"_s, text);
    b.bindColumn(m_other->cOCNAExtension, u"OCNAExtension"_s, text);
    b.bindColumn(m_other->cCHMPBranch, u"ChampusBranch"_s, codeNoChoice,
        ControlAccess::codedList(e.champusBranch));
    b.bindColumn(m_other->cCHMPStatus, u"ChampusStatus"_s, codeNoChoice,
        ControlAccess::codedList(e.champusStatus));
    b.bindColumn(m_other->cCHMPGrade, u"CHAMPUSGrade"_s, text);
    b.bindColumn(m_other->cCHMPProgInd, u"ChampusSpecailProgInd"_s, codeNoChoice,
        ControlAccess::codedList(e.champusProgInd));
    b.bindColumn(m_other->cCHMPNonAvail, u"ChampusNonAvailInd"_s, codeNoChoice,
        ControlAccess::codedList(e.champusNonAvail));
    b.bindColumn(m_other->ctxtHospName, u"HospName"_s, text);
    b.bindColumn(m_other->ctxtHospAddress, u"HospAddress"_s, text);

    // Edits of the controls the bindings do not watch.
    for (QComboBox *list : { m_billing->cCoverage, m_billing->cResubmitTo, m_subscriber->cOtherPlan,
             m_billing->cCoPayType, m_subscriber->cSubEmpInd })
        connect(list, &QComboBox::currentIndexChanged, this, [this] { markModified(); });
    connect(ui->cOrder, &QComboBox::currentIndexChanged, this, [this] { markModified(); });
    connect(m_other->cWCEmployer, &QLineEdit::textChanged, this, [this] { markModified(); });
    for (QCheckBox *unstored : { m_hcfa->cchkPatientWorking })
        connect(unstored, &QCheckBox::toggled, this, [this] { markModified(); });
}

void frmPatInsCarrier::buildPageParts()
{
    Editors &e = *m_editors;
    const auto changed = [this] { markModified(); };
    ClaimFormReactions::Controls choices;
    choices.formType = m_billing->cFormType;
    choices.extended = { m_subscriber->cInsuredFirst, m_subscriber->cInsuredMI,
        m_subscriber->cInsuredLast, m_subscriber->lbl40, m_subscriber->lbl41, m_subscriber->lbl42,
        m_hcfa->cSymptomIndicator, m_hcfa->lbl56, m_other->cMediGapFrame };
    choices.relation = m_subscriber->cRelationToInsured;
    choices.insuredFrame = m_subscriber->cRelToInsFrame;
    choices.usePatInfo = m_subscriber->cUsePatInfo;
    choices.autoAccident = m_hcfa->cAutoAccident;
    choices.accidentState = m_hcfa->cAccidentState;
    choices.benefitsAssigned = m_billing->cBenifitsAssigned;
    choices.mailTo = m_billing->cMailNonAssignTo;
    choices.resubmitTo = m_billing->cResubmitTo;
    choices.splitPatient = m_billing->cClaimSplitPatient;
    choices.splitWriteOff = m_billing->cClaimSplitWriteOff;
    m_reactions = new ClaimFormReactions(choices, e.mailTo, e.claimSplit, changed, this);

    PolicyEmployer::Controls employer;
    employer.cEmpType = m_other->cEmpType;
    employer.cEmpFrame = m_other->cEmpFrame;
    employer.cWCEmployer = m_other->cWCEmployer;
    employer.cEmpCmd = m_other->cEmpCmd;
    employer.cEmpStatic = { m_other->cEmpStatic_0, m_other->cEmpStatic_1, m_other->cEmpStatic_2,
        m_other->cEmpStatic_3, m_other->cEmpStatic_4, m_other->cEmpStatic_5 };
    m_employer = new PolicyEmployer(employer, changed, this);
    connect(m_other->cEmpCmd, &QPushButton::clicked, this,
        [this] { m_employer->cEmpCmd_Click(patientSession().host(), this); });

    // The C-4 reports are a record of their own, asked about before the policy.
    m_nyc4 = new NYC4Page(ui->tabNYC4);
    m_nyc4->setObjectName(u"NYC4Page"_s);
    ui->tabNYC4->layout()->addWidget(m_nyc4);
    addRecord(m_nyc4->record(), &record());

    m_wc2 = new WC2Page(changed, ui->tabWC2);
    m_wc2->setObjectName(u"WC2Page"_s);
    ui->tabWC2->layout()->addWidget(m_wc2);
    // Only the report type is stored: its position, -1 for none.
    m_fields.bindColumn(m_wc2->reportType(), u"ReportType"_s,
        { NullPolicy::Shows::Empty, NullPolicy::Stores::NoChoice },
        { .get =
                [](const QWidget *control) {
                    const int position = static_cast<const QComboBox *>(control)->currentIndex();
                    return position < 0 ? QVariant() : QVariant(position);
                },
            .set =
                [](QWidget *control, const QVariant &value) {
                    auto *list = static_cast<QComboBox *>(control);
                    const std::optional<qint16> code = ControlAccess::code(value);
                    list->setCurrentIndex(code && *code >= 0 && *code < list->count() ? *code : -1);
                },
            .watch = {} });
    connect(m_wc2->reportType(), &QComboBox::currentIndexChanged, this, changed);
}

void frmPatInsCarrier::connectCommands()
{
    connect(ui->cTab, &QTabWidget::currentChanged, this, &frmPatInsCarrier::tabChanged);
    connect(ui->cCarriers, &QComboBox::currentIndexChanged, this, &frmPatInsCarrier::carrierChosen);
    // The five buttons of the strip, and the Billing page's small ones.
    m_commands = new PolicyCommands(*this);
}

void frmPatInsCarrier::followChanges(bool changed)
{
    ui->cButton_2->setEnabled(changed);
    ui->cButton_3->setEnabled(changed);
}

void frmPatInsCarrier::paintPointAndClick()
{
    const bool cyan = patientSession().host().pointAndClick() == 0;
    const QColor fill = cyan ? QColor(0, 255, 255) : QColor(255, 255, 255);
    const QList<QWidget *> fields { m_billing->cCoverage, m_billing->cAdjTitle,
        m_billing->cAdjFirstName, m_billing->cAdjMI, m_billing->cAdjLastName, m_billing->cAdjPhone,
        m_billing->cAdjFax, m_billing->cMailNonAssignTo, m_billing->cFormType,
        m_billing->cClaimSplitPatient, m_billing->cClaimSplitWriteOff };
    for (QWidget *field : fields) {
        QPalette colours = field->palette();
        colours.setColor(QPalette::Base, fill);
        colours.setColor(QPalette::Button, fill);
        field->setPalette(colours);
    }
    QCheckBox *assigned = m_billing->cBenifitsAssigned;
    QPalette colours = assigned->palette();
    colours.setColor(
        QPalette::Window, cyan ? fill : QApplication::palette(assigned).color(QPalette::Button));
    assigned->setPalette(colours);
    assigned->setAutoFillBackground(true);
}

// --- Loading -----------------------------------------------------------------------

void frmPatInsCarrier::readData()
{
    m_nyc4->setChart(chart());
    paintPointAndClick();
    ui->cPatient->setText(windowTitle().section(u":  "_s, -1));
    if (!LoadCarriers())
        return;
    if (!m_policies.isEmpty()) {
        m_current = m_policies.FirstPrimary();
        const QSignalBlocker quiet(ui->cCarriers);
        ui->cCarriers->setCurrentIndex(m_current);
    }
}

bool frmPatInsCarrier::LoadCarriers()
{
    QList<PolicyListEntry> read;
    try {
        read = PolicyList::read(publicDb(), chart());
    } catch (const SpinologError &error) {
        reportFailure(u"LoadCarriers"_s, QString(), error);
        return false;
    }
    // Read whole: the list and both drop-down lists change together.
    m_policies.assign(std::move(read));
    const QSignalBlocker quietCarriers(ui->cCarriers);
    const QSignalBlocker quietOrder(ui->cOrder);
    ui->cCarriers->clear();
    ui->cOrder->clear();
    for (int position = 0; position < m_policies.count(); ++position) {
        ui->cCarriers->addItem(m_policies.lineText(position));
        ui->cOrder->addItem(PolicyList::orderText(position));
    }
    ui->cCarriers->setCurrentIndex(-1);
    ui->cOrder->setCurrentIndex(-1);
    ui->cCarriers->setEnabled(!m_policies.isEmpty());
    ui->cOrder->setEnabled(!m_policies.isEmpty());
    m_current = NoPolicy;
    return true;
}

// --- Showing ------------------------------------------------------------------------

void frmPatInsCarrier::carrierChosen(int position)
{
    if (position < 0 || position == m_current)
        return;
    if (QuerySaveChange() == MsgBoxAnswer::Cancel) {
        // The list shows the policy that is still on the pages, with its edits.
        const QSignalBlocker quiet(ui->cCarriers);
        ui->cCarriers->setCurrentIndex(m_current);
        return;
    }
    DisplayPolicy(position);
}

void frmPatInsCarrier::selectPolicy(int position)
{
    ui->cCarriers->setCurrentIndex(position);
}

void frmPatInsCarrier::DisplayPolicy(int position)
{
    const WaitCursor busy;
    m_current = m_policies.contains(position) ? position : NoPolicy;
    {
        const QSignalBlocker quiet(ui->cCarriers);
        ui->cCarriers->setCurrentIndex(m_current);
    }
    try {
        record().show();
    } catch (const SpinologError &error) {
        reportPolicyFailure(u"Display"_s, error);
        recoverList();
    }
}

void frmPatInsCarrier::reportPolicyFailure(const QString &procedure, const SpinologError &error)
{
    // A policy gone from the table is told in plain words; anything else
    // goes to the program's error handler.
    if (error.number() == ErrorNumber::NoCurrentRecord && error.source() == objectName()) {
        ErrorBeep();
        MsgBox(error.description(), MsgBoxStyle::Exclamation);
        return;
    }
    reportFailure(procedure, QString(), error);
}

void frmPatInsCarrier::recoverList()
{
    // No half-shown policy: the list as stored now, its first primary shown.
    if (!LoadCarriers())
        return;
    m_current = m_policies.isEmpty() ? NoPolicy : m_policies.FirstPrimary();
    {
        const QSignalBlocker quiet(ui->cCarriers);
        ui->cCarriers->setCurrentIndex(m_current);
    }
    try {
        record().show();
    } catch (const SpinologError &error) {
        // Gone again meanwhile: the window stays blank.
        reportPolicyFailure(u"Display"_s, error);
        m_current = NoPolicy;
        const QSignalBlocker quiet(ui->cCarriers);
        ui->cCarriers->setCurrentIndex(-1);
        m_fields.clearControls();
        EnableControls(false);
        record().setModified(false);
    }
}

Db::Recordset frmPatInsCarrier::policyRow(qint32 recordId) const
{
    return publicDb().openRecordset(u"SELECT * FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Dynaset, { recordId });
}

void frmPatInsCarrier::showRecord()
{
    m_shownOrder = -1;
    m_shownEmpID.clear();
    if (!m_policies.contains(m_current)) {
        // No policy: the blank pages, unusable.
        m_fields.clearControls();
        m_fields.markShown();
        m_counters->clear();
        {
            const QSignalBlocker quiet(ui->cOrder);
            ui->cOrder->setCurrentIndex(-1);
        }
        EnableControls(false);
        return;
    }
    const PolicyListEntry &entry = m_policies.at(m_current);
    const Db::Recordset row = policyRow(entry.RecordID);
    if (!row.hasCurrent())
        throw SpinologError(ErrorNumber::NoCurrentRecord,
            u"The policy of "_s + PolicyList::lineText(entry)
                + u" was deleted on another workstation."_s,
            u"frmPatInsCarrier"_s);
    // Every bound control shows its column, a Null as its binding says:
    // nothing of the policy shown before stays.
    m_fields.showColumns(row);
    showOrder(row.value(u"ZOrder"_s));
    m_counters->showPolicy(entry.RecordID, row.value(u"CounterId"_s), chart());
    showEmployer(row);
    // The states that follow a list filled with its signals blocked.
    m_reactions->settle();
    m_wc2->applyMmiRule();
    EnableControls(true);
    m_fields.markShown();
}

void frmPatInsCarrier::showOrder(const QVariant &order)
{
    const QSignalBlocker quiet(ui->cOrder);
    ui->cOrder->setCurrentIndex(-1);
    const std::optional<qint16> position = ControlAccess::code(order);
    if (position && *position == -1)
        return;
    if (position && *position >= 0 && *position < ui->cOrder->count()) {
        ui->cOrder->setCurrentIndex(*position);
        m_shownOrder = *position;
        return;
    }
    ErrorBeep();
    MsgBox(u"Please review your Primary/Secondary setting for this carrier."_s);
}

void frmPatInsCarrier::showEmployer(const Db::Recordset &row)
{
    // The employer by its ID, kept beside the box for the save.
    m_employer->ShowPolicyEmployer(publicDb(), row.value(u"EmpID"_s));
    m_shownEmpID = m_employer->empId();
}

void frmPatInsCarrier::showReferences(QComboBox *list, const QVariant &created)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(QString());
    const qint32 shown = m_policies.contains(m_current) ? m_policies.at(m_current).RecordID : 0;
    const QDateTime named = created.toDateTime();
    // Sorted by text after the empty first entry; the data is the list position.
    const auto add = [list, this](int position) {
        const QString line = m_policies.lineText(position);
        int at = 1;
        while (at < list->count() && list->itemText(at).compare(line) <= 0)
            ++at;
        list->insertItem(at, line, position);
        return at;
    };
    const bool refers = !created.isNull() && named.isValid();
    for (int position = 0; position < m_policies.count(); ++position) {
        const PolicyListEntry &entry = m_policies.at(position);
        if (entry.RecordID == shown)
            continue;
        if (refers && !entry.Created.isNull() && entry.Created.toDateTime() == named)
            continue;
        add(position);
    }
    list->setCurrentIndex(0);
    if (!refers)
        return;
    // The policy named is listed once, chosen; one that no longer exists
    // shows as no reference.
    const int named_position = m_policies.FindArrayItem(created);
    if (m_policies.contains(named_position))
        list->setCurrentIndex(add(named_position));
}

QVariant frmPatInsCarrier::referencedCreated(const QComboBox *list) const
{
    if (list->currentIndex() <= 0)
        return {};
    const QVariant position = list->currentData();
    return position.isValid() && m_policies.contains(position.toInt())
        ? m_policies.at(position.toInt()).Created
        : QVariant();
}

void frmPatInsCarrier::showCoverage(const QVariant &coverageId)
{
    QComboBox *plans = m_billing->cCoverage;
    const QSignalBlocker quiet(plans);
    QString carrier;
    if (m_current == NewPolicy)
        carrier = m_newCarrier;
    else if (m_policies.contains(m_current))
        carrier = m_policies.at(m_current).id;
    plans->clear();
    if (carrier.trimmed().isEmpty())
        return;
    clsCoverages &coverages = m_editors->coverages;
    coverages.setCarrierID(carrier);
    // A carrier no longer in the catalogue has no plans to list.
    Db::Recordset &rows = coverages.Data;
    if (!rows.isOpen() || (rows.bof() && rows.eof()))
        return;
    qint16 position = qint16(coverages.ItemFromRowID(coverageId.toInt()));
    coverages.LoadCoverageCombo(plans, position);
    // Each entry keeps its plan's RecordID.
    int entry = 0;
    for (rows.moveFirst(); !rows.eof() && entry < plans->count(); rows.moveNext(), ++entry)
        plans->setItemData(entry, rows.value(u"RecordID"_s));
    const int chosen = plans->findData(coverageId);
    plans->setCurrentIndex(coverageId.isNull() ? -1 : chosen);
}

QVariant frmPatInsCarrier::chosenCoverage() const
{
    const QComboBox *plans = m_billing->cCoverage;
    return plans->currentIndex() < 0 ? QVariant() : plans->currentData();
}

// --- The blank state and what is usable --------------------------------------------

void frmPatInsCarrier::InitializeControls()
{
    Editors &e = *m_editors;
    // Nothing of the last policy stays, the lists' choices included.
    m_fields.clearControls();
    e.deductible.setValue(Currency::fromUnits(0));
    e.deductibleRemaining.setValue(Currency::fromUnits(0));
    e.newCharges.setValue(0);
    e.coPay.setMethod(-1);
    e.cycle.setValue(0);
    e.formType.setValue(0);
    for (QCheckBox *ticked : { m_billing->cMoonbarrow, m_billing->cSpinologNotes,
             m_billing->cTracer, m_billing->cGovernmentAssignment, m_billing->cBenifitsAssigned })
        ticked->setChecked(true);
    showReferences(m_billing->cResubmitTo, {});
    showReferences(m_subscriber->cOtherPlan, {});
    e.claimSplit.First().setValue(Currency::fromUnits(100));
    e.claimSplit.Second().setValue(Currency::fromUnits(0));
    e.signature.setValue(2);
    e.relation.setValue(0);
    e.symptomIndicator.setValue(0);
    e.natureOfIllness.setValue(0);
    e.champusBranch.setValue(0);
    e.champusProgInd.setValue(0);
    e.champusNonAvail.setValue(0);
    e.champusStatus.setValue(0);
    m_counters->clear();
    m_wc2->clearForBlankPolicy();
    m_reactions->settle();
}

void frmPatInsCarrier::EnableControls(bool enable)
{
    m_billingFrame->setEnabled(enable);
    for (int page = Subscriber; page <= WC2; ++page)
        ui->cTab->setTabEnabled(page, enable && page != WC2);
    const QList<QWidget *> commands { ui->cButton_1, ui->cCommand_1, ui->cCommand_2,
        ui->cButton_4 };
    for (QWidget *command : commands)
        command->setEnabled(enable);
}

void frmPatInsCarrier::tabChanged(int index)
{
    // The C-4 page has its own list and buttons: the policy strip gives way.
    ui->cPicture->setVisible(index != NewYorkC4);
}

// --- Saving -------------------------------------------------------------------------

int frmPatInsCarrier::QuerySaveChange()
{
    if (!record().isModified())
        return 1;
    const QString company
        = m_policies.contains(m_current) ? m_policies.at(m_current).Company : QString();
    const int answer = ShowMessage(1600, company);
    if (answer == MsgBoxAnswer::Yes) {
        // A failed save keeps the policy on the pages, as Cancel does.
        if (!record().save())
            return MsgBoxAnswer::Cancel;
    } else if (answer == MsgBoxAnswer::No) {
        record().setModified(false);
    }
    return answer;
}

bool frmPatInsCarrier::UpdatePolicy()
{
    if (!hasRecord())
        return false;
    // Saved also when nothing changed: the stamps are written anew.
    record().setModified(true);
    return record().save();
}

bool frmPatInsCarrier::storeNewPolicy(const QString &carrierId)
{
    const int before = m_current;
    m_current = NewPolicy;
    m_newCarrier = carrierId;
    record().setModified(true);
    if (!record().save()) {
        m_current = before;
        return false;
    }
    if (!LoadCarriers())
        return false;
    DisplayPolicy(m_policies.positionOf(m_newRecordID));
    return true;
}

QDateTime frmPatInsCarrier::uniqueCreated() const
{
    // A policy is named by its chart and Created, to the second: a second
    // already taken in the chart gives the next one. The save holds the
    // patient's key lock, so two workstations never take the same one.
    QDateTime created = Clock::nowToTheSecond();
    for (;;) {
        Db::Recordset taken = publicDb().openRecordset(
            u"SELECT \"RecordID\" FROM \"tblThirdParty\" WHERE \"Chart\" = ? AND \"Created\" = ?"_s,
            Db::RecordsetType::Snapshot, { chart(), created });
        if (taken.eof())
            return created;
        created = created.addSecs(1);
    }
}

bool frmPatInsCarrier::savePolicy()
{
    try {
        if (m_current == NewPolicy)
            insertPolicy();
        else if (m_policies.contains(m_current))
            updatePolicy();
    } catch (const SpinologError &error) {
        record().reportSaveFailure(error);
        return false;
    }
    return true;
}

void frmPatInsCarrier::insertPolicy()
{
    const QDateTime now = Clock::nowToTheSecond();
    DataSession *session = DataSession::current();
    std::optional<Db::TransactionGuard> transaction;
    if (session && session->gWorkspace)
        transaction.emplace(*session->gWorkspace);
    Db::Database &db = publicDb();
    // Two workstations adding a policy of the chart take their seconds in turn.
    if (db.inTransaction())
        db.lockKey(u"patient:"_s + chart());
    Db::Recordset row = policyRow(-1);
    row.addNew();
    row.setValue(u"Chart"_s, chart());
    row.setValue(u"Created"_s, uniqueCreated());
    row.setValue(u"id"_s, m_newCarrier);
    row.setValue(u"ZOrder"_s, 0);
    m_fields.writeColumns(row);
    if (m_other->cEmpType->isChecked())
        row.setValue(u"EmpID"_s, m_employer->empId());
    row.setValue(u"ModDate"_s, now);
    row.setValue(u"ReplicationModified"_s, now);
    row.update();
    row.setBookmark(row.lastModified());
    const qint32 added = row.value(u"RecordID"_s).toInt();
    if (transaction)
        transaction->commit();
    m_newRecordID = added;
}

void frmPatInsCarrier::updatePolicy()
{
    // Only what was edited since the policy was shown: another
    // workstation's save of other fields stays. The column names are the
    // bindings' own; every value is bound.
    const QDateTime now = Clock::nowToTheSecond();
    QStringList assignments;
    QVariantList values;
    const auto assign = [&](const QString &column, const QVariant &value) {
        assignments.append(u'"' + column + u"\" = ?"_s);
        values.append(value);
    };
    if (ui->cOrder->currentIndex() != m_shownOrder)
        assign(u"ZOrder"_s, ui->cOrder->currentIndex());
    const QList<std::pair<QString, QVariant>> changed = m_fields.changedValues();
    for (const auto &[column, value] : changed)
        assign(column, value);
    const QString empId = m_employer->empId();
    if (m_other->cEmpType->isChecked() && empId != m_shownEmpID)
        assign(u"EmpID"_s, empId);
    assign(u"ModDate"_s, now);
    assign(u"ReplicationModified"_s, now);
    const PolicyListEntry &entry = m_policies.at(m_current);
    values.append(entry.RecordID);
    const int written = publicDb().execute(u"UPDATE \"tblThirdParty\" SET "_s
            + assignments.join(u", "_s) + u" WHERE \"RecordID\" = ?"_s,
        values);
    if (written != 1)
        throw SpinologError(ErrorNumber::NoCurrentRecord,
            u"The policy of "_s + PolicyList::lineText(entry)
                + u" was deleted on another workstation: your changes were not saved."_s,
            u"frmPatInsCarrier"_s);
}

// --- Keys and closing ----------------------------------------------------------------

void frmPatInsCarrier::watchKeys()
{
    // The window sees its keys before the focused field does.
    installEventFilter(this);
    const QList<QWidget *> fields = findChildren<QWidget *>();
    for (QWidget *field : fields)
        field->installEventFilter(this);
}

bool frmPatInsCarrier::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return PatientWindow::eventFilter(watched, event);
    // Each key once: on the focused field, or on the window when no field
    // of it has the focus (a key a field passes on reaches its parents too).
    QWidget *focus = focusWidget();
    const bool ours = focus && isAncestorOf(focus);
    if (ours ? watched != focus : watched != this)
        return false;
    return handleKey(watched, static_cast<QKeyEvent *>(event));
}

bool frmPatInsCarrier::handleKey(QObject *watched, QKeyEvent *key)
{
    Q_UNUSED(watched)
    const QEvent::Type type = key->type();
    const bool ctrl = ctrlAlone(key);
    const int code = key->key();
    const bool plain
        = !(key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    const bool escape = code == Qt::Key_Escape && plain;
    const bool windowKey = escape
        || (ctrl
            && (code == Qt::Key_S || code == Qt::Key_Insert || code == Qt::Key_Delete
                || code == Qt::Key_Z));
    const bool enter = (code == Qt::Key_Return || code == Qt::Key_Enter)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (type == QEvent::ShortcutOverride) {
        // Ours, not a field's or the main window's shortcut (Ctrl+Z is the
        // field's too).
        if (windowKey && code != Qt::Key_Z) {
            key->accept();
            return true;
        }
        return false;
    }
    if (key->isAutoRepeat() && type == QEvent::KeyRelease)
        return false;
    if (type == QEvent::KeyPress) {
        if (escape) {
            // An open drop-down list takes its Escape itself.
            if (QApplication::activePopupWidget())
                return false;
            closeWindow();
            return true;
        }
        if (ctrl && code == Qt::Key_Delete) {
            ui->cButton_4->press();
            return true;
        }
        if (ctrl && (code == Qt::Key_S || code == Qt::Key_Insert))
            return true;
        if (enter && patientSession().host().enterTab() != 0) {
            focusNextChild();
            return true;
        }
        return false;
    }
    // Key up.
    if (!ctrl)
        return false;
    switch (code) {
    case Qt::Key_S:
        UpdatePolicy();
        return true;
    case Qt::Key_Insert:
        ui->cButton_0->press();
        return true;
    case Qt::Key_Z:
        // Undo, and the field gets the key too.
        ui->cButton_3->press();
        return false;
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

void frmPatInsCarrier::closeEvent(QCloseEvent *event)
{
    PatientWindow::closeEvent(event);
    if (event->isAccepted())
        patientSession().host().showFrontDesk();
}

PolicyEditors frmPatInsCarrier::policyEditors()
{
    Editors &e = *m_editors;
    return { e.coverages, e.coPay, e.claimSplit, e.deductible, e.renews, e.cycle, e.newCharges };
}
