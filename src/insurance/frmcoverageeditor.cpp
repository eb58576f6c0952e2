// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmcoverageeditor.h"
#include "ui_frmcoverageeditor.h"

#include "core/msgbox.h"
#include "platform/vb/currency.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A renewal day: month and day, any day a leap year has.
const QRegularExpression RenewDay(
    u"(0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)"
    "|02(0[1-9]|[12][0-9])"_s);

Currency amountOf(float value)
{
    return Currency::fromDouble(double(value));
}

} // namespace

// Sets up the editors first, then the change tracking, and loads the carrier's plans last. The
// order matters: the list's signal and the marks must be connected before listPlans shows the
// first plan, whose display ends by clearing the mark.
frmCoverageEditor::frmCoverageEditor(const QString &carrierKey, const QString &company,
    qint16 saveTone, Db::Database *database, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmCoverageEditor>())
    , m_plans(database)
    , m_shownPlan(u"plan"_s)
{
    ui->setupUi(this);
    setWindowTitle(u"Coverage Plans - "_s + company);
    m_plans.setPromptOwner(this);
    // Text boxes get room for 20 average characters, 140 pixels at 7 each. The co-pay, the middle
    // initial and the line edits inside spin boxes are left at their own width.
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        const bool inSpinBox = qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) != nullptr;
        if (edit != ui->cCoPay && edit != ui->cAdjusterMI && !inSpinBox)
            edit->setMinimumWidth(fontMetrics().averageCharWidth() * 20);
    }
    m_plans.setSaveTone(saveTone);

    m_coPay.MapControls(ui->cCoPay, ui->cCoPayType);
    // 32767 is the largest value that the plan's qint16 Deductible can hold.
    m_deductible.MapTextBox(ui->cDeductible, std::nullopt, 32767.0f);
    m_splitPat.MapTextBox(ui->cSplitPat, u"ShortCurrency"_s, 100.0f);
    m_splitWO.MapTextBox(ui->cSplitWO, u"ShortCurrency"_s, 100.0f);
    ui->cRenew->setValidator(new QRegularExpressionValidator(RenewDay, ui->cRenew));

    m_shownPlan.dirty().setParent(this);
    m_shownPlan.dirty().setApplyButton(ui->cSave);
    // savePlan reads the boxes itself through takeValues, so the save step needs no separate write
    // step before it.
    m_shownPlan.setSteps({
        .show = {},
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return savePlan(); },
    });
    const auto changed = [this] { m_shownPlan.dirty().setDirty(true); };
    // The amount editors write what is typed themselves (no textEdited);
    // showing a plan clears the mark its own texts set.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, changed);
    // The check boxes and the co-pay type report user actions only, so filling them from a plan
    // sets no mark. Text boxes and spin boxes also report changes made by code, which is why
    // showPlan clears the mark at its end.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::clicked, this, changed);
    for (QSpinBox *spin : findChildren<QSpinBox *>())
        connect(spin, &QSpinBox::valueChanged, this, changed);
    connect(ui->cCoPayType, &QComboBox::activated, this, changed);

    connect(ui->cPlan, &QComboBox::currentIndexChanged, this, &frmCoverageEditor::planChosen);
    connect(ui->cAdd, &QPushButton::clicked, this, &frmCoverageEditor::addPlan);
    connect(ui->cRename, &QPushButton::clicked, this, &frmCoverageEditor::renamePlan);
    connect(ui->cSave, &QPushButton::clicked, this, &frmCoverageEditor::savePlan);
    connect(ui->cClose, &QPushButton::clicked, this, &QDialog::close);

    m_plans.setCarrierID(carrierKey);
    // Read after setCarrierID; saving, adding and renaming later only ever raise m_changed.
    m_changed = m_plans.storedFirstPlan();
    listPlans(0);
}

frmCoverageEditor::~frmCoverageEditor() = default;

void frmCoverageEditor::listPlans(qint16 index)
{
    {
        // Filling the list would otherwise fire planChosen for passing selections. The one call
        // that is wanted follows below, once the list is complete.
        const QSignalBlocker blocker(ui->cPlan);
        m_plans.LoadCoverageCombo(ui->cPlan, index);
    }
    const bool hasPlans = ui->cPlan->count() > 0;
    ui->cRename->setEnabled(hasPlans);
    for (QGroupBox *frame : { ui->fraPlan, ui->fraBilling, ui->fraAdjuster })
        frame->setEnabled(hasPlans);
    // Forgetting the shown index forces a reload, because planChosen ignores a choice equal to it.
    // Callers must have settled or cleared the change mark by now, or planChosen would treat the
    // old edits as still pending.
    m_shownIndex = -1;
    planChosen(ui->cPlan->currentIndex());
}

void frmCoverageEditor::planChosen(int index)
{
    // An empty list gives -1, and choosing the plan already shown must not overwrite what is being
    // edited.
    if (index < 0 || index == m_shownIndex)
        return;
    if (!settleChanges()) {
        // Leaving was refused, so the list goes back to the plan whose values are still in the
        // boxes, without announcing that as a new choice.
        const QSignalBlocker blocker(ui->cPlan);
        ui->cPlan->setCurrentIndex(m_shownIndex);
        return;
    }
    m_plans.setItem(index);
    m_shownIndex = index;
    showPlan();
}

void frmCoverageEditor::showPlan()
{
    // m_plans is itself a CoveragePlan holding the values of its current item, so this reference
    // reads them directly.
    const CoveragePlan &plan = m_plans;
    ui->cContact->setText(plan.Contact);
    ui->cPhone->setText(plan.Phone);
    ui->cRemark->setText(plan.Remark);
    ui->cInsType->setValue(plan.InsType);
    // Any type other than 0 is shown as method 1, and takeValues writes back 0 or 1 only.
    m_coPay.setMethod(plan.CoPayType == 0 ? 0 : 1);
    m_coPay.Amount().setValue(amountOf(plan.CoPay));
    m_deductible.setValue(Currency::fromUnits(plan.Deductible));
    ui->cRenew->setText(plan.Renew);
    m_splitPat.setValue(amountOf(plan.SplitPat));
    m_splitWO.setValue(amountOf(plan.SplitWO));
    ui->cSGNotes->setChecked(plan.SGNotes);
    ui->cPatientTracer->setChecked(plan.PatientTracer);
    ui->cMoonbarrow->setChecked(plan.Moonbarrow);
    ui->cCycle->setValue(plan.Cycle);
    ui->cCycleDays->setValue(plan.CycleDays);
    ui->cCycleFees->setValue(plan.CycleFees);
    ui->cCycleVisits->setValue(plan.CycleVisits);
    ui->cMinItemOnClaim->setValue(plan.MinItemOnClaim);
    ui->cMaxItemOnClaim->setValue(plan.MaxItemOnClaim);
    ui->cPPOHMOPartner->setText(plan.PPOHMOPartner);
    ui->cPPOHMOID->setText(plan.PPOHMOID);
    ui->cMediGap->setChecked(plan.MediGap);
    ui->cMediGapProcAddr->setText(plan.MediGapProcAddr);
    ui->cAdjusterTitle->setText(plan.AdjusterTitle);
    ui->cAdjusterFirst->setText(plan.AdjusterFirst);
    ui->cAdjusterMI->setText(plan.AdjusterMI);
    ui->cAdjusterLast->setText(plan.AdjusterLast);
    ui->cAdjusterPhone->setText(plan.AdjusterPhone);
    ui->cAdjusterFax->setText(plan.AdjusterFax);
    // This has to stay last, since the text and spin boxes filled above have set the mark.
    m_shownPlan.dirty().setDirty(false);
}

bool frmCoverageEditor::takeValues()
{
    const QString renew = ui->cRenew->text();
    // The validator lets a half-typed day such as "02" stand, so completeness is checked here. An
    // empty day is accepted, "0229" passes and "0230" is refused. The check comes before the first
    // assignment, so a refusal leaves m_plans untouched.
    if (!renew.isEmpty() && !RenewDay.match(renew).hasMatch()) {
        MsgBox(u"Please enter a valid date."_s, MsgBoxStyle::OKOnly);
        ui->cRenew->setFocus();
        return false;
    }
    // The editors refuse values out of range as they are typed; the boxes
    // are read as they stand, rounded to the stored precision.
    CoveragePlan &plan = m_plans;
    plan.Contact = ui->cContact->text();
    plan.Phone = ui->cPhone->text();
    plan.Remark = ui->cRemark->text();
    plan.InsType = qint16(ui->cInsType->value());
    plan.CoPayType = qint16(m_coPay.Method() == 1 ? 1 : 0);
    plan.CoPay = float(m_coPay.Amount().Value().toDouble());
    // The cap is applied before rounding to keep the result within qint16: 499.6 becomes 500, and
    // 40000 would become 32767.
    plan.Deductible = qint16(std::lround(std::min(m_deductible.Value().toDouble(), 32767.0)));
    plan.Renew = renew;
    plan.SplitPat = float(m_splitPat.Value().toDouble());
    plan.SplitWO = float(m_splitWO.Value().toDouble());
    plan.SGNotes = ui->cSGNotes->isChecked();
    plan.PatientTracer = ui->cPatientTracer->isChecked();
    plan.Moonbarrow = ui->cMoonbarrow->isChecked();
    plan.Cycle = qint16(ui->cCycle->value());
    plan.CycleDays = qint16(ui->cCycleDays->value());
    plan.CycleFees = qint16(ui->cCycleFees->value());
    plan.CycleVisits = qint16(ui->cCycleVisits->value());
    plan.MinItemOnClaim = qint16(ui->cMinItemOnClaim->value());
    plan.MaxItemOnClaim = qint16(ui->cMaxItemOnClaim->value());
    plan.PPOHMOPartner = ui->cPPOHMOPartner->text();
    plan.PPOHMOID = ui->cPPOHMOID->text();
    plan.MediGap = ui->cMediGap->isChecked();
    plan.MediGapProcAddr = ui->cMediGapProcAddr->text();
    plan.AdjusterTitle = ui->cAdjusterTitle->text();
    plan.AdjusterFirst = ui->cAdjusterFirst->text();
    plan.AdjusterMI = ui->cAdjusterMI->text();
    plan.AdjusterLast = ui->cAdjusterLast->text();
    plan.AdjusterPhone = ui->cAdjusterPhone->text();
    plan.AdjusterFax = ui->cAdjusterFax->text();
    return true;
}

bool frmCoverageEditor::savePlan()
{
    // Without a shown plan there is nothing to save; an invalid renewal day stops here too, with
    // the edits still on screen.
    if (m_shownIndex < 0 || !takeValues())
        return false;
    // The plan shown is the row written, whatever the list did meanwhile.
    const CoveragePlan edited = m_plans;
    m_plans.setItem(m_shownIndex);
    // The copy was taken before setItem, so the edits survive whatever values selecting the row
    // brings in. Only the CoveragePlan part is assigned; the rest of m_plans keeps its state.
    static_cast<CoveragePlan &>(m_plans) = edited;
    // A failed update keeps the change mark, so the edits still count as unsaved.
    if (!m_plans.Update())
        return false;
    m_changed = true;
    // The mark must fall before the list is rebuilt, because listPlans ends in planChosen, which
    // would otherwise try to settle the same changes again.
    m_shownPlan.dirty().setDirty(false);
    listPlans(qint16(m_shownIndex));
    return true;
}

bool frmCoverageEditor::settleChanges()
{
    return m_shownPlan.mayLeave();
}

void frmCoverageEditor::addPlan()
{
    // Pending edits are settled first, since showing the new plan replaces everything in the
    // boxes.
    if (!settleChanges())
        return;
    // A null result means that no plan was added, and the current one stays on screen.
    if (m_plans.Add().isNull())
        return;
    m_changed = true;
    // A negative item falls back to the first entry.
    listPlans(qint16(std::max(0, m_plans.Item())));
}

void frmCoverageEditor::renamePlan()
{
    // The values on screen are taken over first, as for saving, so m_plans holds the current edits
    // when Rename runs. If Rename does not succeed, both the mark and the list stay as they are.
    if (m_shownIndex < 0 || !takeValues())
        return;
    const CoveragePlan edited = m_plans;
    m_plans.setItem(m_shownIndex);
    static_cast<CoveragePlan &>(m_plans) = edited;
    if (!m_plans.Rename())
        return;
    m_changed = true;
    m_shownPlan.dirty().setDirty(false);
    listPlans(qint16(m_shownIndex));
}

void frmCoverageEditor::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open with its edits. The close button calls close() and
    // not reject(), so it passes through this check as well.
    if (!settleChanges()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
