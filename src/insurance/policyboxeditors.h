// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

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
#include "insurance/clscoverages.h"

// The editors and coded lists of the policy window's boxes, each mapped to
// its box when the box's page is made.
struct PolicyBoxEditors
{
    // The members are held by value: they exist as soon as the struct does and are destroyed with
    // it. Until a box's page is made, its editor is there but has no box, and code that uses one
    // before then must allow for that.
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

    // One object for each date box, sixteen in all, since an editor is mapped to a box of its own;
    // a further date box needs a further member.
    clsSmartDate consulted, effective, terminate, renews, insuredDob, infoRelease, onset, admission,
        discharge, partial, partialThru, returnToWork, similar, total, totalThru, lastXRay;
    // The same type serves phone, fax and zip boxes, so the type alone does not tell which format
    // a box takes.
    clsEditMask insPhone, adjFax, insZip, adjPhone;
    clsEditNumeric deductible, deductibleRemaining;
    clsEditPercentFixed coPay;
    clsEditNumericBuddy claimSplit;
    // Declared last, so it is constructed after the editors above and destroyed before them.
    clsCoverages coverages;
};
