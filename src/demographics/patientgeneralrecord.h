// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"
#include "platform/db/recordset.h"

#include <QString>

#include <functional>

namespace Db {
class Database;
}

// The rows the General window shows and saves for one patient: the patient
// row (SG_DP), the financial row and the responsible party's policy row,
// each remembered as shown so that a save keeps, column by column, what
// another workstation saved meanwhile (RowMerge). Widget-free: the window's
// pages read from the rows and write into them.
class PatientGeneralRecord
{
public:
    PatientGeneralRecord();

    // Reads the chart's patient row and remembers it as shown; a row the
    // chart lacks stands on no row. The financial and policy rows are read,
    // and remembered, when first asked for (their pages are behind tabs):
    // the save reads those not read yet.
    void read(Db::Database &db, const QString &chart);
    Db::Recordset &personal() { return m_personal; }
    Db::Recordset &financial();
    Db::Recordset &policy();
    // The financial and policy rows read again (balances change elsewhere),
    // when they have been read; what was shown stays the base of the next
    // save's merge.
    void requeryFinancial();
    void requeryPolicy();

    // What the window's pages put into each row, inside the save.
    using Writer = std::function<void(Db::Recordset &)>;
    struct Writers
    {
        Writer personal;
        Writer financial;
        Writer policy;
    };
    // Writes the rows inside the caller's transaction. `existing`: the
    // patient is on file and its rows are merged over what is stored now;
    // otherwise a new patient's rows are added under `chart`, with its
    // handheld findings rows. A financial or policy row the patient lacks
    // is added (one another workstation added since it was shown is edited
    // instead). Throws SpinologError; on a failure no row is left in Edit.
    void write(Db::Database &db, const QString &chart, bool existing, const Writers &writers);
    // The save committed: the rows as written are the rows shown.
    void savedAsWritten();

private:
    // Writes one of the patient's rows besides the patient row: `shownRow`
    // as shown for a patient on file, else (or when it has none) a row added
    // with the chart, `writeAdded` putting its values, `writeEdited` those of
    // a row edited.
    void writeRow(Db::Database &db, Db::Recordset &shownRow, RowMerge &shown, const QString &query,
        const QString &chart, bool existing, const Writer &writeAdded, const Writer &writeEdited);

    // One of the rows besides the patient row, read when first asked for.
    Db::Recordset &readOnce(Db::Recordset &row, bool &read, RowMerge &shown, const QString &query);

    Db::Database *m_db = nullptr; // the database of the last read
    QString m_chart; // the chart of the last read
    bool m_financialRead = false;
    bool m_policyRead = false;
    Db::Recordset m_personal;
    Db::Recordset m_financial;
    Db::Recordset m_policy;
    RowMerge m_personalShown;
    RowMerge m_financialShown;
    RowMerge m_policyShown;
};
