// SPDX-License-Identifier: GPL-2.0-or-later
#include "claimformreactions.h"

#include "controls/clsaliasmailnonassignto.h"
#include "controls/clseditnumericbuddy.h"
#include "core/modsgocommonfunctions.h"
#include "platform/vb/currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// A control a page brings takes its place; one it does not leaves the place as it is.
template<typename Control> void keep(Control *control, Control *&place)
{
    // A page passes null for a control it does not hold; skipping it here keeps the pointer that
    // an earlier page supplied.
    if (control)
        place = control;
}

} // namespace

ClaimFormReactions::ClaimFormReactions(const Controls &controls, clsAliasMailNonAssignTo &mailTo,
    clsEditNumericBuddy &split, std::function<void()> markChanged, QObject *parent)
    : QObject(parent)
    , m_mailTo(mailTo)
    , m_split(split)
    , m_markChanged(std::move(markChanged))
{
    // The first controls go through reach() like those of later pages, so connections and starting
    // states are made in one place only.
    reach(controls);
}

void ClaimFormReactions::reach(const Controls &controls)
{
    // Each control given takes its place and its reaction.
    const auto take = [this](auto *control, auto *&place, auto signal, auto reaction) {
        // The place is filled before the signal is connected, because the reactions read
        // m_controls and not the sender.
        keep(control, place);
        // A connection is made on each call that brings the control, so a page must hand over a
        // control once: given twice, one change would run its reaction twice.
        if (control)
            connect(control, signal, this, reaction);
    };
    take(controls.formType, m_controls.formType, &QComboBox::currentIndexChanged,
        &ClaimFormReactions::cFormType_Click);
    take(controls.relation, m_controls.relation, &QComboBox::currentIndexChanged,
        &ClaimFormReactions::cRelationToInsured_Click);
    take(controls.autoAccident, m_controls.autoAccident, &QCheckBox::toggled,
        &ClaimFormReactions::cAutoAccident_Click);
    take(controls.benefitsAssigned, m_controls.benefitsAssigned, &QCheckBox::toggled,
        &ClaimFormReactions::cBenifitsAssigned_Click);
    take(controls.resubmitTo, m_controls.resubmitTo, &QComboBox::currentIndexChanged,
        &ClaimFormReactions::cResubmitTo_Click);
    // The extended boxes add up across pages instead of replacing each other, since a single form
    // type governs them all.
    m_controls.extended.append(controls.extended);
    // The controls from here on are only read or set by the reactions of others, so no signal of
    // theirs is connected.
    keep(controls.insuredFrame, m_controls.insuredFrame);
    keep(controls.usePatInfo, m_controls.usePatInfo);
    keep(controls.accidentState, m_controls.accidentState);
    keep(controls.mailTo, m_controls.mailTo);
    keep(controls.splitPatient, m_controls.splitPatient);
    keep(controls.splitWriteOff, m_controls.splitWriteOff);
    // This runs after every place is filled. A pair may be split between pages: when "Mail Claims
    // To" arrives after the assignment box, its enabled state is set here, without waiting for a
    // click.
    settle();
}

ClaimFormReactions::~ClaimFormReactions() = default;

void ClaimFormReactions::settle()
{
    followFormType();
    followRelation();
    followAccident();
    followAssignment();
    followResubmit();
}

void ClaimFormReactions::cFormType_Click()
{
    m_markChanged();
    followFormType();
}

void ClaimFormReactions::followFormType()
{
    if (!m_controls.formType)
        return;
    // The choice is told by its position in the list, so reordering the entries would change which
    // types show the boxes. With no choice (-1) they are hidden.
    const int type = m_controls.formType->currentIndex();
    const bool extended = type == 1 || type == 6;
    for (QWidget *box : std::as_const(m_controls.extended))
        box->setVisible(extended);
}

void ClaimFormReactions::cRelationToInsured_Click()
{
    followRelation();
    m_markChanged();
    // Spouse or Child: the insured's remaining details are the patient's.
    const int relation = m_controls.relation->currentIndex();
    // The box is set in both directions: any other relation, no choice included, clears it, so a
    // tick made by hand lasts only until the relation next changes.
    m_controls.usePatInfo->setChecked(relation == 1 || relation == 2);
}

void ClaimFormReactions::followRelation()
{
    // "Self" needs no insured of its own; no choice leaves the frame usable.
    if (!m_controls.relation || !m_controls.insuredFrame)
        return;
    m_controls.insuredFrame->setEnabled(m_controls.relation->currentIndex() != 0);
}

void ClaimFormReactions::cAutoAccident_Click()
{
    followAccident();
    // followAccident() has to come first, since the enabled state it has just set decides whether
    // the state is emptied.
    if (!m_controls.accidentState->isEnabled())
        m_controls.accidentState->setCurrentIndex(-1);
    m_markChanged();
}

void ClaimFormReactions::followAccident()
{
    if (!m_controls.autoAccident || !m_controls.accidentState)
        return;
    m_controls.accidentState->setEnabled(m_controls.autoAccident->isChecked());
}

void ClaimFormReactions::cBenifitsAssigned_Click()
{
    m_markChanged();
    // Assigned claims go to the carrier: no one to mail them to.
    m_mailTo.setValue(m_controls.benefitsAssigned->isChecked() ? QString() : u"PAT"_s);
    followAssignment();
}

void ClaimFormReactions::followAssignment()
{
    if (!m_controls.benefitsAssigned || !m_controls.mailTo)
        return;
    m_controls.mailTo->setEnabled(!m_controls.benefitsAssigned->isChecked());
}

void ClaimFormReactions::cResubmitTo_Click()
{
    m_markChanged();
    // Entry 0 leaves both amounts alone. Going from entry 2 back to 0 makes the boxes usable again
    // but does not bring back the amounts zeroed before.
    if (m_controls.resubmitTo->currentIndex() != 0) {
        m_split.First().setValue(Currency());
        m_split.Second().setValue(Currency());
    }
    followResubmit();
}

void ClaimFormReactions::followResubmit()
{
    // With a policy to resubmit to, the split is not the carrier's to make.
    if (!m_controls.resubmitTo)
        return;
    // No choice (-1), as an empty list gives, counts like entry 0; from entry 1 on, both boxes get
    // false.
    const bool own = m_controls.resubmitTo->currentIndex() <= 0;
    SetTextBoxState(m_controls.splitPatient, own);
    SetTextBoxState(m_controls.splitWriteOff, own);
}
