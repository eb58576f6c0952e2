// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patienttestsession.h"

#include "platform/clock/clock.h"
#include "schedule/frontdeskhost.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <memory>

class frmFrontDesk;
namespace Db {
class Recordset;
}

// The shell as the front desk sees it, recording the windows it is asked for.
class FakeFrontDeskHost : public FrontDeskHost
{
public:
    int refresh = 0;
    int lookAhead = 600;
    QDate date; // the working date; today when not set
    QStringList log;
    bool busy = false;

    int refreshSeconds() const override { return refresh; }
    int lookAheadMinutes() const override { return lookAhead; }
    QDate workingDate() const override;
    void showPatientForm(const QString &key, const QString &chart) override;
    void showAppointmentWindow() override;
    void showAppointmentResolution(qint32 recordId) override;
    void showStatusMessage(const QString &text) override;
    bool setWorking(bool isWorking) override;
};

// A front-desk workstation for a test: the clock fixed at noon on
// 14 December 2026, a patient session on a fresh data folder (the demo
// clinic, whose day book is that day, when asked for), and the front-desk
// window made on first use with a recording host. Rows are written the way
// the office program writes them.
class FrontDeskTestSession
{
public:
    static QDateTime noon() { return QDateTime(QDate(2026, 12, 14), QTime(12, 0)); }

    explicit FrontDeskTestSession(bool demo = false);
    ~FrontDeskTestSession();

    bool isValid() const { return m_patients.isValid(); }
    QString skipReason() const { return m_patients.skipReason(); }
    PatientTestSession &patients() { return m_patients; }
    Db::Database &db() { return m_patients.db(); }
    Db::Workspace &workspace() { return *m_patients.data().gWorkspace; }
    ScriptedMsgBox &boxes() { return m_patients.boxes(); }

    frmFrontDesk &desk();
    FakeFrontDeskHost &host() { return *m_host; }

    void addPatient(const QString &chart, const QString &last, const QString &first,
        const QString &status, const QVariantMap &more = {});
    // A few patients for the searches.
    void addSearchPatients();
    qint32 addAppointment(const QString &chart, const QString &name, const QDateTime &apt,
        const QVariant &provider, int status = 0);
    // A check-in row as the office program writes it.
    qint32 addCheckIn(const QString &chart, const QVariant &state, const QVariant &pendingCommit,
        qint32 aptId = 0, const QString &provider = QString());
    QVariant value(const QString &sql, const QVariantList &values = {});
    int count(const QString &sql, const QVariantList &values = {});

    // The Chart column of every row, first to last.
    static QStringList charts(Db::Recordset &rows);

private:
    Clock::Override m_clock;
    PatientTestSession m_patients;
    FakeFrontDeskHost *m_host = nullptr; // owned by the desk
    std::unique_ptr<FakeFrontDeskHost> m_pendingHost;
    std::unique_ptr<frmFrontDesk> m_desk;
};

#define FRONTDESK_REQUIRE_SESSION(session) SPINOLOG_REQUIRE_DATABASE(session)
