// SPDX-License-Identifier: GPL-2.0-or-later
#include "policycolumnbindings.h"

#include "ui_policybillingpage.h"
#include "ui_policyhcfapage.h"
#include "ui_policyotherpage.h"
#include "ui_policysubscriberpage.h"

#include "controls/textlimit.h"
#include "insurance/policyboxeditors.h"
#include "insurance/policychoicelists.h"
#include "patient/controlaccess.h"
#include "patient/recordbindings.h"
#include "platform/vb/currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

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
    // The argument decides only what an emptied control stores. Null is the default; PatSplit and
    // PatSig pass Stores::Zero instead.
    return { NullPolicy::Shows::Blank, stores };
}

// Copies the given access and replaces only its set, so get and watch stay as they were. The new
// function holds its own copies of the access and of the value to show, because it runs long after
// this call has returned. With 2 as the value for PatSig, the marker writes 2 into the signature
// list, while a stored 0 goes through as 0.
ControlAccess showingNullAs(const ControlAccess &access, const QVariant &blank)
{
    ControlAccess shown = access;
    shown.set = [access, blank](QWidget *control, const QVariant &value) {
        // Only a string of exactly one space counts as the marker. An empty string, a number or an
        // invalid value goes through unchanged, so an emptied control does not take on the
        // default.
        const bool null = value.typeId() == QMetaType::QString && value.toString() == u" "_s;
        // The value goes through write() because an access may leave its set empty, as the one for
        // SubCity does further down.
        access.write(control, null ? blank : value);
    };
    return shown;
}

// Texts: a Null shows as an empty box, an emptied box stores Null.
NullPolicy text()
{
    return NullPolicy::emptyText();
}

// Dates: a Null shows the blank form.
NullPolicy date()
{
    return NullPolicy::blankForm();
}

ControlAccess dateOf(clsSmartDate &editor)
{
    return ControlAccess::smartDate(editor);
}

// A list whose own code for no choice is 0 (Cycle, Active, Signature).
NullPolicy codeZero()
{
    return NullPolicy::zeroCode();
}

// A list that stores no choice as -1 and shows a Null as code 0.
NullPolicy codeNoChoice()
{
    return NullPolicy::noChoiceCode();
}

} // namespace

// Binds nothing yet: each page is bound by its own method once its boxes exist. The bindings,
// editors and lists are held by reference and have to outlive this object. connect() copies
// m_changed into each connection and takes m_owner as its context, so those connections end with
// the window, not with this object.
PolicyColumnBindings::PolicyColumnBindings(RecordBindings &bindings, PolicyBoxEditors &editors,
    PolicyChoiceLists &lists, QWidget *owner, std::function<void()> changed)
    : m_bindings(bindings)
    , m_editors(editors)
    , m_lists(lists)
    , m_owner(owner)
    , m_changed(std::move(changed))
{ }

// Call this once for a page: a second call would connect the lists at the end again, and one edit
// would then run m_changed twice. It is also what gives the plan list to m_lists through
// planList(); until then showCoverage() has no list to fill and returns at once.
void PolicyColumnBindings::bindBilling(const Ui::PolicyBillingPage &page)
{
    PolicyBoxEditors &e = m_editors;
    RecordBindings &b = m_bindings;
    // Billing, made when first shown: "Plan".
    b.bindColumn(page.cCoverage, u"CoverageID"_s, {}, m_lists.planList(page.cCoverage));
    b.bindColumn(page.cNewCharges, u"Status"_s, codeZero(), ControlAccess::codedList(e.newCharges));
    b.bindColumn(
        page.cDeductible, u"Deductible"_s, amount(), ControlAccess::editNumeric(e.deductible));
    b.bindColumn(page.cDeductibleRemaining, u"DeductMet"_s, amount(),
        ControlAccess::editNumeric(e.deductibleRemaining));
    b.bindColumn(page.cDeductibleRenew, u"DeductibleDate"_s, date(), dateOf(e.renews));
    // The kind of co-pay is read from and written to the co-pay editor, not the list's index. Both
    // functions capture this, so this object has to live for as long as the bindings may read or
    // write the column.
    b.bindColumn(page.cCoPayType, u"CoPayType"_s,
        { NullPolicy::Shows::Empty, NullPolicy::Stores::NoChoice },
        { .get =
                [this](const QWidget *) {
                    // A negative method means that no kind is chosen. It is handed on as a null
                    // value, which leaves what is stored to the NoChoice rule above.
                    const int method = m_editors.coPay.Method();
                    return method < 0 ? QVariant() : QVariant(method);
                },
            .set =
                [this](QWidget *, const QVariant &value) {
                    // Only 0 and 1 are taken as kinds. A stored 1 sets method 1, while a stored 5,
                    // or a value that yields no code at all, sets -1 and so chooses neither.
                    const std::optional<qint16> method = ControlAccess::code(value);
                    m_editors.coPay.setMethod(
                        method && (*method == 0 || *method == 1) ? *method : -1);
                },
            .watch = {} });
    // The amount comes after its kind because both sit in the same editor, and setMethod() brings
    // in the limits that the amount is held to.
    b.bindColumn(page.cCoPay, u"CoPay"_s, amount(), ControlAccess::editNumeric(e.coPay.Amount()));

    // Billing, claims: the reference list before the split it zeroes, the
    // assignment before the mail-to it empties.
    b.bindColumn(page.cCycle, u"Cycle"_s, codeZero(), ControlAccess::codedList(e.cycle));
    b.bindColumn(
        page.cFormType, u"FormType"_s, codeNoChoice(), ControlAccess::codedList(e.formType));
    b.bindColumn(page.cReferenceNumber, u"ClmNum"_s, text());
    // One access serves several tick boxes, since the box to write arrives as an argument and
    // nothing about it is kept here. With 1 as the value for Null, a policy that has nothing
    // stored in such a column shows a tick.
    const ControlAccess ticked = showingNullAs(ControlAccess(), 1);
    // This column shows a Null as ticked too, but it reads and writes through yesNo(), so it
    // cannot share the access above.
    b.bindColumn(page.cMoonbarrow, u"Moonbarrow"_s, nullShowsBlank(),
        showingNullAs(ControlAccess::yesNo(), 1));
    b.bindColumn(page.cSpinologNotes, u"SGNotes"_s, nullShowsBlank(), ticked);
    b.bindColumn(page.cTracer, u"TracePat"_s, nullShowsBlank(), ticked);
    // Writing a value rebuilds the whole list, so entries put into it elsewhere would be lost. The
    // shown policy's RecordID has to be set in m_lists before that, or the policy would be offered
    // as a reference to itself.
    b.bindColumn(page.cResubmitTo, u"ResubmitTo"_s, {}, m_lists.referenceList(page.cResubmitTo));
    // Null and 0 differ here: a Null shows 100.00, while a stored 0 stays 0. An emptied box stores
    // 0, so clearing it does not bring the 100.00 back at the next display.
    b.bindColumn(page.cClaimSplitPatient, u"PatSplit"_s, nullShowsBlank(NullPolicy::Stores::Zero),
        showingNullAs(ControlAccess::editNumeric(e.claimSplit.First()),
            QVariant::fromValue(Currency::fromUnits(100))));
    // A Null shows 0.00 here, so a policy with neither half of the split stored reads 100.00 and
    // 0.00.
    b.bindColumn(page.cClaimSplitWriteOff, u"InsSplit"_s, amount(),
        ControlAccess::editNumeric(e.claimSplit.Second()));
    // A Null signature type is "On File" (code 2).
    b.bindColumn(page.cPatientSignature, u"PatSig"_s, nullShowsBlank(NullPolicy::Stores::Zero),
        showingNullAs(ControlAccess::codedList(e.signature), 2));
    b.bindColumn(page.cInfoRelease, u"InfoRelease"_s, date(), dateOf(e.infoRelease));
    b.bindColumn(page.cGovernmentAssignment, u"GovAsn"_s, nullShowsBlank(), ticked);
    b.bindColumn(page.cBenifitsAssigned, u"BenAsn"_s, nullShowsBlank(), ticked);
    // A coded list bound with the rule for texts: no choice stores Null, not the 0 or -1 of the
    // other coded lists.
    b.bindColumn(
        page.cMailNonAssignTo, u"MailNonAssignTo"_s, text(), ControlAccess::codedList(e.mailTo));

    // Billing, "Adjuster" and the notes.
    b.bindColumn(page.cAdjTitle, u"AdjusterTitle"_s, text());
    b.bindColumn(page.cAdjFirstName, u"AdjusterFirst"_s, text());
    b.bindColumn(page.cAdjMI, u"AdjusterMI"_s, text());
    b.bindColumn(page.cAdjLastName, u"AdjusterLast"_s, text());
    b.bindColumn(page.cAdjPhone, u"AdjusterPhone"_s, text(), ControlAccess::editMask(e.adjPhone));
    b.bindColumn(page.cAdjFax, u"AdjusterFax"_s, text(), ControlAccess::editMask(e.adjFax));

    // Edits of the controls the bindings do not watch.
    for (QComboBox *list : { page.cCoverage, page.cResubmitTo, page.cCoPayType })
        QObject::connect(list, &QComboBox::currentIndexChanged, m_owner, m_changed);
}

// These two boxes come in a struct of their own instead of a page class. They need no editor and
// no connection here, so only m_bindings takes part.
void PolicyColumnBindings::bindNotes(const PolicyFields::Notes &notes)
{
    m_bindings.bindColumn(notes.verification, u"Verification"_s, text());
    m_bindings.bindColumn(notes.other, u"Notes"_s, text());
}

// The insured's own columns are bound between the relation and UsePatInfo. When that last value is
// written, the relation and the stored name, address and birth date are already in their boxes.
void PolicyColumnBindings::bindSubscriber(const Ui::PolicySubscriberPage &page)
{
    PolicyBoxEditors &e = m_editors;
    RecordBindings &b = m_bindings;
    // Subscriber: the relation before "Use patient information".
    b.bindColumn(page.cID, u"SubID"_s, text());
    b.bindColumn(page.cPolicy, u"SubPolicy"_s, text());
    b.bindColumn(page.cEmployer, u"SubEmp"_s, text());
    b.bindColumn(page.cPlan, u"SubPlan"_s, text());
    // Each call of referenceList() returns an access that captures its own list, so OtherPlan and
    // ResubmitTo offer the same policies but keep separate choices.
    b.bindColumn(page.cOtherPlan, u"OtherPlan"_s, {}, m_lists.referenceList(page.cOtherPlan));
    b.bindColumn(page.cInsCardEffDate, u"InsEffDate"_s, date(), dateOf(e.effective));
    b.bindColumn(page.cInsCardTerDate, u"InsTerDate"_s, date(), dateOf(e.terminate));
    b.bindColumn(page.cRelationToInsured, u"SubReltoPat"_s, codeNoChoice(),
        ControlAccess::codedList(e.relation));
    b.bindColumn(page.cInsuredName, u"SubName"_s, text());
    b.bindColumn(page.cInsuredFirst, u"SubFirst"_s, text());
    b.bindColumn(page.cInsuredMI, u"SubMI"_s, text());
    b.bindColumn(page.cInsuredLast, u"SubLast"_s, text());
    b.bindColumn(page.cInsuredAddress, u"SubAddr"_s, text());
    // The city is stored cut to its 20 characters, whatever put it there.
    b.bindColumn(page.cInsCity, u"SubCity"_s, text(),
        { .get =
                [](const QWidget *control) {
                    // Only reading is replaced, so a longer text can stand in the box and is cut
                    // when its value is taken. The cast relies on this column being bound to a
                    // QLineEdit.
                    return QVariant(TextLimit::fitted(
                        static_cast<const QLineEdit *>(control)->text(), SubCityLength));
                },
            .set = {},
            .watch = {} });
    b.bindColumn(page.cInsState, u"SubST"_s, text());
    b.bindColumn(page.cInsZip, u"SubZip"_s, text(), ControlAccess::editMask(e.insZip));
    b.bindColumn(page.cInsPhone, u"SubPhone"_s, text(), ControlAccess::editMask(e.insPhone));
    b.bindColumn(page.cInsuredDOB, u"SubDOB"_s, date(), dateOf(e.insuredDob));
    // As with MailNonAssignTo, no choice in this coded list stores Null.
    b.bindColumn(page.cInsuredSex, u"SubSex"_s, text(), ControlAccess::codedList(e.sex));
    // Stored from 1 ("Full Time"); 0 when nothing is chosen.
    b.bindColumn(page.cSubEmpInd, u"SubEmpInd"_s,
        { NullPolicy::Shows::Empty, NullPolicy::Stores::Zero },
        { .get =
                [](const QWidget *control) {
                    // currentIndex() is -1 when nothing is chosen, so adding 1 gives the 0 for no
                    // choice without a special case, and the first entry gives 1.
                    return QVariant(static_cast<const QComboBox *>(control)->currentIndex() + 1);
                },
            .set =
                [](QWidget *control, const QVariant &value) {
                    auto *list = static_cast<QComboBox *>(control);
                    // The reverse of the reading above. In a list of three entries a stored 3
                    // chooses index 2, while 0, 4 or a value without a code chooses nothing. The
                    // upper bound is the list's own count, so the entries have to be there before
                    // a value is shown.
                    const std::optional<qint16> code = ControlAccess::code(value);
                    list->setCurrentIndex(
                        code && *code >= 1 && *code <= list->count() ? *code - 1 : -1);
                },
            .watch = {} });
    b.bindColumn(page.cUsePatInfo, u"UsePatInfo"_s, {}, ControlAccess::yesNo());

    // Edits of the controls the bindings do not watch.
    for (QComboBox *list : { page.cOtherPlan, page.cSubEmpInd })
        QObject::connect(list, &QComboBox::currentIndexChanged, m_owner, m_changed);
}

// Nearly all the dates of the policy's illness and hospital stay are here, and each is tied to an
// editor of its own, so no two columns share a value.
void PolicyColumnBindings::bindHcfa(const Ui::PolicyHcfaPage &page)
{
    PolicyBoxEditors &e = m_editors;
    RecordBindings &b = m_bindings;
    // HCFA: the auto accident before its state.
    b.bindColumn(page.cAutoAccident, u"AccAuto"_s);
    b.bindColumn(page.cAccidentState, u"AccST"_s, text());
    // This column passes neither a rule nor an access and takes what bindColumn() does by default.
    // A Null is therefore not turned into a tick, as it is for the boxes on the Billing page.
    b.bindColumn(page.cEmployAccident, u"AccEmp"_s);
    b.bindColumn(page.cOtherAccident, u"AccOther"_s);
    b.bindColumn(page.cOnset, u"Onset"_s, date(), dateOf(e.onset));
    b.bindColumn(page.cSimilar, u"Similar"_s, date(), dateOf(e.similar));
    b.bindColumn(page.cConsulted, u"Consult"_s, date(), dateOf(e.consulted));
    b.bindColumn(page.cSymptomIndicator, u"SymptomIndicator"_s, codeNoChoice(),
        ControlAccess::codedList(e.symptomIndicator));
    b.bindColumn(page.cTotal, u"TotDisable"_s, date(), dateOf(e.total));
    b.bindColumn(page.cTotalThru, u"TotDisableThru"_s, date(), dateOf(e.totalThru));
    b.bindColumn(page.cPartial, u"PartDisable"_s, date(), dateOf(e.partial));
    b.bindColumn(page.cPartialThru, u"PartDisableThru"_s, date(), dateOf(e.partialThru));
    b.bindColumn(page.cReturnToWork, u"RetToWork"_s, date(), dateOf(e.returnToWork));
    b.bindColumn(page.cRefPhyFirst, u"RefPhyFirst"_s, text());
    b.bindColumn(page.cRefPhyMI, u"RefPhyMI"_s, text());
    b.bindColumn(page.cRefPhyLast, u"RefPhyLast"_s, text());
    b.bindColumn(page.cRefPhyState, u"RefPhyState"_s, text());
    b.bindColumn(page.cRefPhyID, u"RefPhyID"_s, text());
    b.bindColumn(page.cHospAdmission, u"HospAdmission"_s, date(), dateOf(e.admission));
    b.bindColumn(page.cHospDischarge, u"HospDischarge"_s, date(), dateOf(e.discharge));
    b.bindColumn(page.cEmergency, u"Emerg"_s);
    b.bindColumn(page.cExamCode, u"MCExamCode"_s, text());
    b.bindColumn(page.cNatureOfIllness, u"MCNOI"_s, codeNoChoice(),
        ControlAccess::codedList(e.natureOfIllness));
    b.bindColumn(page.cLastXRay, u"MCXRayDate"_s, date(), dateOf(e.lastXRay));
    b.bindColumn(page.cSubluxation, u"MCSubLevel"_s, text());
    b.bindColumn(page.cPriorAuthorization, u"MCPriorAuth"_s, text());
    b.bindColumn(page.cOriginalReference, u"MCOrgRef"_s, text());
    b.bindColumn(page.cResubmitCode, u"MCResub"_s, text());

    // Edits of the box nothing stores.
    QObject::connect(page.cchkPatientWorking, &QCheckBox::toggled, m_owner, m_changed);
}

// No column is bound to cWCEmployer here, so the connection at the end is what makes typing in it
// count as an edit.
void PolicyColumnBindings::bindOther(const Ui::PolicyOtherPage &page)
{
    PolicyBoxEditors &e = m_editors;
    RecordBindings &b = m_bindings;
    // Other.
    b.bindColumn(page.cEmpType, u"Employed"_s, {}, ControlAccess::yesNo());
    b.bindColumn(page.cOCNA, u"OCNA"_s, text());
    b.bindColumn(page.cOCNAExtension, u"OCNAExtension"_s, text());
    // The four coded CHAMPUS lists store -1 when nothing is chosen, whereas the grade is free text
    // and stores Null when emptied.
    b.bindColumn(page.cCHMPBranch, u"ChampusBranch"_s, codeNoChoice(),
        ControlAccess::codedList(e.champusBranch));
    b.bindColumn(page.cCHMPStatus, u"ChampusStatus"_s, codeNoChoice(),
        ControlAccess::codedList(e.champusStatus));
    b.bindColumn(page.cCHMPGrade, u"CHAMPUSGrade"_s, text());
    // The column is found by this exact spelling, so changing the string here alone would ask for
    // a different column.
    b.bindColumn(page.cCHMPProgInd, u"ChampusSpecailProgInd"_s, codeNoChoice(),
        ControlAccess::codedList(e.champusProgInd));
    b.bindColumn(page.cCHMPNonAvail, u"ChampusNonAvailInd"_s, codeNoChoice(),
        ControlAccess::codedList(e.champusNonAvail));
    b.bindColumn(page.ctxtHospName, u"HospName"_s, text());
    b.bindColumn(page.ctxtHospAddress, u"HospAddress"_s, text());

    // Edits of the control the bindings do not watch.
    QObject::connect(page.cWCEmployer, &QLineEdit::textChanged, m_owner, m_changed);
}
