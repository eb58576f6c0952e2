// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"
#include "platform/widgets/unboundrowsource.h"

#include <QList>
#include <QPointer>
#include <QString>

class UnboundGrid;

// The patient's subjective complaints, each with an assessment status, behind
// an unbound grid (columns: the complaint, the status's description, the
// status id). The complaints come from the chart's newest complaints record
// ("PC") created up to a given time; the statuses from the user's entries in
// the grid or from a "code~status~" text. Nothing is written to the database.
class clsIndAssessment : public UnboundRowSource
{
public:
    struct Entry
    {
        QString Code;
        QString Description;
        QString Status;
        QString StatusDescription;
    };

    clsIndAssessment();
    ~clsIndAssessment() override;

    QString Chart;
    QPointer<UnboundGrid> Grid;

    // Rebuilds the list from the complaints record valid at `created` (a date
    // text); a text that is no date leaves the list as it is.
    void LoadComplaints(const QString &created);

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;

    // Every entry as its code, "~", its status (" " when none) and "~".
    QString Data() const;
    // Sets the statuses of the codes the text names, adding codes the list
    // lacks; an empty status clears one.
    void setData(const QString &text);

    const QList<Entry> &entries() const { return m_entries; }

private:
    int FindComplaint(const QString &code) const;
    int AddComplaint(const QString &code);
    QString complaintDescription(const QString &code);
    QString careStatusDescription(const QString &status);
    void rebind();

    QList<Entry> m_entries;
    Db::Recordset m_careStatuses;
};
