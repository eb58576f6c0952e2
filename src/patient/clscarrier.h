// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// A read-only view of one insurance policy for letters: the claims adjuster
// (named on the policy, else on its coverage plan, else "Insurance"
// "Adjuster"), the adjuster's phone and fax (one pair, from the first of
// policy, plan and carrier that has a fax), the carrier's address and the
// insured's id. A policy is named by its chart and Created. The view reads
// its row (qryInsuranceAdjuster) once, at the first read after the policy
// changed; a load clears every field first, so a policy without a row shows
// empty fields, never another policy's.
class clsCarrier
{
public:
    explicit clsCarrier(Db::Database *database = nullptr); // not owned; nullptr: gPublicDB
    void setDb(Db::Database *database) { m_database = database; }

    // Each read loads the view first when nothing is loaded; a failing load
    // throws to the reader.
    QString Phone();
    QString Fax();
    QString FaxLocal();
    QString FaxAreaCode();
    QVariant NoPacewarden();
    QString FirstName();
    QString Company();
    QString MI();
    QString LastName();
    QString title();
    QString FullName();
    QString Address();
    QString City();
    QString State();
    QString ZipCode();
    QString SubID();

    // The policy's Created, as stored; no load.
    QDateTime Created() const { return m_created; }
    // Another Created loads the view at once; the same one does nothing.
    void setCreated(const QDateTime &created);
    QString Chart() const { return m_chart; }
    // The chart of the policy; another chart is read at the next read.
    void setChart(const QString &chart);
    // Describes the chart's primary policy (active, the first by Created
    // whose order is 0, else the first active one), looked up at the first
    // read.
    void describePrimaryPolicy(const QString &chart);

private:
    Db::Database &database() const;
    void ensureLoaded();
    void load();
    void clearFields();
    QDateTime primaryPolicyCreated();

    Db::Database *m_database; // not owned
    QString m_chart;
    QDateTime m_created;
    bool m_findPrimary = false;
    bool m_loaded = false;

    QString m_firstName;
    QString m_mi;
    QString m_lastName;
    QString m_title;
    QString m_fullName;
    QString m_address;
    QString m_city;
    QString m_state;
    QString m_zipCode;
    QString m_phone;
    QString m_fax;
    QString m_faxLocal;
    QString m_faxAreaCode;
    QString m_subId;
    QString m_company;
    bool m_noPacewarden = false;
};
