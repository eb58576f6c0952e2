// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "frmpatinscarrier.h"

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
#include "core/datasession.h"

// The editors and coded lists of the policy window's boxes, shared by the
// window and the file that binds the policy's columns to them.
struct frmPatInsCarrier::Editors
{
    // This header defines the struct that the window's class only declares, so code that creates,
    // destroys or reaches into an Editors object must include it. Members are built from the top
    // down and destroyed in reverse, so one that comes to depend on another belongs below it.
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

    // One object per date box, so no two boxes share an editor. A new date box needs its own name
    // in this list.
    clsSmartDate consulted, effective, terminate, renews, insuredDob, infoRelease, onset, admission,
        discharge, partial, partialThru, returnToWork, similar, total, totalThru, lastXRay;
    // Phone, fax and zip boxes share one editor type, separate from the numeric one below, so a
    // change to clsEditMask reaches all four.
    clsEditMask insPhone, adjFax, insZip, adjPhone;
    clsEditNumeric deductible, deductibleRemaining;
    clsEditPercentFixed coPay;
    clsEditNumericBuddy claimSplit;
    // Held by value like the editors, so it lives exactly as long as they do.
    clsCoverages coverages;
};

namespace PolicyWindowPrivate {
// The window's name in the error traps of its files.
inline const QString ObjectName = QStringLiteral("frmPatInsCarrier");
} // namespace PolicyWindowPrivate
