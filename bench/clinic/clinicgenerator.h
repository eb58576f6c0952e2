// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace Db {
class Database;
}

namespace BenchClinic {

// How big a clinic the generator builds. The big patient has
// bigPatientVisits visits with one visit record of every type each; the
// other visit records are spread over the other patients.
struct ClinicSize
{
    int patients = 25012;
    int appointments = 70115; // besides today's
    int appointmentsToday = 100;
    int visitRecords = 298275; // the big patient's included
    int bigPatientVisits = 3000;
    int modalities = 300;
    // Pop-up messages, eight per ordinary patient (the last ones fewer).
    int messages = 200000;
    // Projects for 20 responsible users; the average patient has the first
    // 200, and user "1" has ten whose alarm has come.
    int actions = 100000;
    // Stored notes of about 2 KB of the ordinary patients; one in fifty holds
    // the handheld's ink or audio.
    int storedNotes = 100000;

    static ClinicSize large() { return {}; }
    static ClinicSize tiny() { return { 60, 150, 5, 700, 12, 40, 472, 400, 500 }; }
};

// The visit-record types every visit of the big patient writes.
const QStringList &visitTypes();

// Charts the cases read.
QString bigPatientChart(); // the patient with the most visits
QString averagePatientChart(); // a patient with a usual history, eight due pop-up messages
                               // and 200 projects
QString alarmUser(); // the responsible user with ten due alarms

// Fills a database that has the public schema and nothing else with a
// deterministic clinic (the same rows on both engines, every time), through
// bulk statements in one transaction, and refreshes the engine's statistics.
// Today's appointments fall on `today`.
void generate(Db::Database &database, const ClinicSize &size, QDate today);

} // namespace BenchClinic
