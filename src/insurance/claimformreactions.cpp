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

ClaimFormReactions::ClaimFormReactions(const Controls &controls, clsAliasMailNonAssignTo &mailTo,
    clsEditNumericBuddy &split, std::function<void()> markChanged, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_mailTo(mailTo)
    , m_split(split)
    , m_markChanged(std::move(markChanged))
{
    const Controls &c = m_controls;
    connect(
        c.formType, &QComboBox::currentIndexChanged, this, &ClaimFormReactions::cFormType_Click);
    connect(c.relation, &QComboBox::currentIndexChanged, this,
        &ClaimFormReactions::cRelationToInsured_Click);
    connect(c.autoAccident, &QCheckBox::toggled, this, &ClaimFormReactions::cAutoAccident_Click);
    connect(c.benefitsAssigned, &QCheckBox::toggled, this,
        &ClaimFormReactions::cBenifitsAssigned_Click);
    connect(c.resubmitTo, &QComboBox::currentIndexChanged, this,
        &ClaimFormReactions::cResubmitTo_Click);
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
    m_controls.usePatInfo->setChecked(relation == 1 || relation == 2);
}

void ClaimFormReactions::followRelation()
{
    // "Self" needs no insured of its own; no choice leaves the frame usable.
    m_controls.insuredFrame->setEnabled(m_controls.relation->currentIndex() != 0);
}

void ClaimFormReactions::cAutoAccident_Click()
{
    followAccident();
    if (!m_controls.accidentState->isEnabled())
        m_controls.accidentState->setCurrentIndex(-1);
    m_markChanged();
}

void ClaimFormReactions::followAccident()
{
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
    m_controls.mailTo->setEnabled(!m_controls.benefitsAssigned->isChecked());
}

void ClaimFormReactions::cResubmitTo_Click()
{
    m_markChanged();
    if (m_controls.resubmitTo->currentIndex() != 0) {
        m_split.First().setValue(Currency());
        m_split.Second().setValue(Currency());
    }
    followResubmit();
}

void ClaimFormReactions::followResubmit()
{
    // With a policy to resubmit to, the split is not the carrier's to make.
    const bool own = m_controls.resubmitTo->currentIndex() <= 0;
    SetTextBoxState(m_controls.splitPatient, own);
    SetTextBoxState(m_controls.splitWriteOff, own);
}
