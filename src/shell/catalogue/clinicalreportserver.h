// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/catalogue/reportserver.h"

// The clinical report server: the visit recap, the notes stored on one day
// with their patients, categories and writers.
class ClinicalReportServer : public ReportServer
{
    Q_OBJECT

public:
    using ReportServer::ReportServer;
    ~ClinicalReportServer() override;

    // Binds the server to the public database (not owned) and the site.
    void Initialize(Db::Database *publicDatabase, const QString &site);

    // The user the reports are run for; set before every report.
    QString ReportUser;

    // Runs the visit recap; 1 when it was produced, 0 when cancelled.
    int RunVisitRecap();
};
