// SPDX-License-Identifier: GPL-2.0-or-later
// The policy window's boxes: their lists, their editors and the binding of
// each to its column of the policy row.
#include "frmpatinscarrier.h"
#include "frmpatinscarrier_p.h"

#include "ui_frmpatinscarrier.h"
#include "ui_policybillingpage.h"
#include "ui_policyhcfapage.h"
#include "ui_policyotherpage.h"
#include "ui_policysubscriberpage.h"

#include "controls/fieldprocedures.h"
#include "controls/textlimit.h"
#include "core/datasession.h"
#include "patient/controlaccess.h"
#include "platform/vb/currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

enum Mask { PhoneMask = 1, PhoneWithExtensionMask = 2, ZipMask = 3 };

// The characters of the insured's city that a save keeps.
constexpr int SubCityLength = 20;

// Money boxes: a Null shows 0.00, an emptied box stores 0.
NullPolicy amount()
{
    return { NullPolicy::Shows::Zero, NullPolicy::Stores::Zero };
}

// A column whose Null shows what a blank policy shows (a ticked box, "On
// File", 100.00), not an empty control: the office program leaves these
// columns Null on policies it adds, and they mean the defaults there. Bound
// with nullShowsBlank(): a Null reaches the access as the blank marker " ",
// while emptying the controls (no policy shown) leaves them empty.
NullPolicy nullShowsBlank(NullPolicy::Stores stores = NullPolicy::Stores::Null)
{
    return { NullPolicy::Shows::Blank, stores };
}

ControlAccess showingNullAs(const ControlAccess &access, const QVariant &blank)
{
    ControlAccess shown = access;
    shown.set = [access, blank](QWidget *control, const QVariant &value) {
        const bool null = value.typeId() == QMetaType::QString && value.toString() == u" "_s;
        access.write(control, null ? blank : value);
    };
    return shown;
}

} // namespace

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
    const ControlAccess ticked = showingNullAs(ControlAccess(), 1);
    b.bindColumn(m_billing->cMoonbarrow, u"Moonbarrow"_s, nullShowsBlank(),
        showingNullAs(ControlAccess::yesNo(), 1));
    b.bindColumn(m_billing->cSpinologNotes, u"SGNotes"_s, nullShowsBlank(), ticked);
    b.bindColumn(m_billing->cTracer, u"TracePat"_s, nullShowsBlank(), ticked);
    b.bindColumn(m_billing->cResubmitTo, u"ResubmitTo"_s, {}, reference(m_billing->cResubmitTo));
    b.bindColumn(m_billing->cClaimSplitPatient, u"PatSplit"_s,
        nullShowsBlank(NullPolicy::Stores::Zero),
        showingNullAs(ControlAccess::editNumeric(e.claimSplit.First()),
            QVariant::fromValue(Currency::fromUnits(100))));
    b.bindColumn(m_billing->cClaimSplitWriteOff, u"InsSplit"_s, amount(),
        ControlAccess::editNumeric(e.claimSplit.Second()));
    // A Null signature type is "On File" (code 2).
    b.bindColumn(m_billing->cPatientSignature, u"PatSig"_s,
        nullShowsBlank(NullPolicy::Stores::Zero),
        showingNullAs(ControlAccess::codedList(e.signature), 2));
    b.bindColumn(m_billing->cInfoRelease, u"InfoRelease"_s, date, dateOf(e.infoRelease));
    b.bindColumn(m_billing->cGovernmentAssignment, u"GovAsn"_s, nullShowsBlank(), ticked);
    b.bindColumn(m_billing->cBenifitsAssigned, u"BenAsn"_s, nullShowsBlank(), ticked);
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
    // The city is stored cut to its 20 characters, whatever put it there.
    b.bindColumn(m_subscriber->cInsCity, u"SubCity"_s, text,
        { .get =
                [](const QWidget *control) {
                    return QVariant(TextLimit::fitted(
                        static_cast<const QLineEdit *>(control)->text(), SubCityLength));
                },
            .set = {},
            .watch = {} });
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
