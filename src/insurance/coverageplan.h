// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The values of one coverage plan of a carrier: the defaults a policy takes
// from its plan. A default-made plan holds the values of a plan just added,
// with an empty name.
struct CoveragePlan
{
    QString Contact;
    float CoPay = 0;
    qint16 CoPayType = 0;
    bool SGNotes = true;
    qint16 Cycle = 2;
    qint16 CycleDays = 5;
    qint16 CycleFees = 75;
    qint16 CycleVisits = 2;
    qint16 Deductible = 500;
    QString Description;
    qint16 InsType = 5;
    QString PPOHMOPartner;
    QString PPOHMOID;
    bool MediGap = false;
    QString MediGapProcAddr;
    bool PatientTracer = true;
    bool Moonbarrow = true;
    QString Phone;
    QString Remark;
    QString Renew = QStringLiteral("0101");
    float SplitPat = 100;
    float SplitWO = 0;
    qint16 MinItemOnClaim = 1;
    qint16 MaxItemOnClaim = 6;
    QString AdjusterTitle;
    QString AdjusterFirst;
    QString AdjusterMI;
    QString AdjusterLast;
    QString AdjusterPhone;
    QString AdjusterFax;
};
