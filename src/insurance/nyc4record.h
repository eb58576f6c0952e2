// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantMap>

namespace Db {
class Database;
}

// The New York C-4 reports of a chart as the C-4 page reads, adds, saves
// and deletes them (rows of tblThirdPartyNYC4, by RecordID), apart from the
// page that shows them; a report moves in the map form of NYC4Reports.
//
// A stored report is saved with what was edited merged with what another
// workstation saved since it was read (RowMerge): that workstation's
// changes of other fields stay, a field both changed is refused with
// nothing written (ErrorNumber::ChangedByOther). A report gone from the
// table is ErrorNumber::NoCurrentRecord, in words the user is shown, from
// the source "frmPatInsCarrier". Failures throw SpinologError.
class NYC4Record
{
public:
    // The question before the user leaves a changed report.
    static QString leaveQuestion();

    // Reads the report of `recordId` and remembers it as shown; `name`
    // (its stamp as listed) names it when it is gone.
    QVariantMap read(Db::Database &db, qint32 recordId, const QString &name);
    // Adds the report to the chart under `wanted`, or the next second that
    // no other report of the chart has; answers its RecordID and sets
    // `stamp` to the stamp it took.
    qint32 insert(Db::Database &db, const QString &chart, const QDateTime &wanted,
        const QVariantMap &report, QDateTime &stamp);
    // Saves the stored report of `recordId`, as shown, under its stamp.
    void update(Db::Database &db, qint32 recordId, const QString &chart, const QDateTime &created,
        const QVariantMap &report, const QString &name);
    void remove(Db::Database &db, qint32 recordId);
    // The reports are read again: none is remembered as shown.
    void forgetShown() { m_shown.clear(); }

private:
    // Each stored report's row as read or last written, by RecordID.
    QHash<qint32, RowMerge> m_shown;
};
