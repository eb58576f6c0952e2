// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/catalogue/reportserver.h"

#include <QDateTime>
#include <QVariant>

struct CatalogueTable;

// The catalogue and appointment report server: the master lists of the
// attorneys, diagnoses, employers and patients, and the appointment schedule
// of a day. Each report goes to the print preview, from which it is printed.
class CatalogReportServer : public ReportServer
{
    Q_OBJECT

public:
    using ReportServer::ReportServer;
    ~CatalogReportServer() override;

    // Binds the server to the public and system databases (not owned) and
    // the site; throws when it cannot, and the server is then not initialised.
    void Initialize(
        Db::Database *publicDatabase, Db::Database *systemDatabase, const QString &site);

    // Each runs its report; the result is 1 when a report was produced, 0
    // when the user cancelled.
    int RunAttorneyMasterList();
    int RunDiagnosisMasterList();
    int RunEmployerMasterList();
    int RunPatientMasterList();
    int RunAppointmentScheduleReport();
    // The appointment log of a chart: its appointments from the earlier to
    // the later of the two days (an invalid one leaves that side open),
    // every status, in time order. The last argument is not used.
    int RunAppointmentLog(
        const QString &chart, const QDateTime &last, const QDateTime &first, const QVariant &);

private:
    int runMasterList(const QString &title, const CatalogueTable &table);
};
