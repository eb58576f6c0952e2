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
    // The book: every provider has appointmentsPerDay appointments on each
    // weekday, a quarter of an hour apart from 08:00; `appointments` of them
    // before today (from January 2019, nearly six years of weekdays), and a
    // day's worth today.
    int providers = 10;
    int appointmentsPerDay = 40;
    int appointments = 600000; // besides today's
    int appointmentsToday = 400;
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
    // The front office's patient: its pop-up messages and C-4 reports.
    int officeMessages = 2000;
    int officeReports = 500;

    static ClinicSize large() { return {}; }
    static ClinicSize tiny()
    {
        return { .patients = 60,
            .providers = 3,
            .appointmentsPerDay = 5,
            .appointments = 150,
            .appointmentsToday = 15,
            .visitRecords = 700,
            .bigPatientVisits = 12,
            .modalities = 40,
            .messages = 472,
            .actions = 400,
            .storedNotes = 500,
            .officeMessages = 20,
            .officeReports = 5 };
    }
};

// The visit-record types every visit of the big patient writes.
const QStringList &visitTypes();

// The visit-record types the clinical windows show (orthopaedic and
// neurological, range of motion, general physical, treatment plan,
// assessment, presenting complaints).
const QStringList &chartWindowTypes();

// The data string a visit record of the type holds, as its window stores
// it (the records a visit's note states), or empty for a type the clinic
// writes a short tagged text for. Treatment plans vary by visit and are
// written apart.
QString storedVisitRecord(const QString &type);

// Charts the cases read.
QString bigPatientChart(); // the patient with the most visits
QString averagePatientChart(); // a patient with a usual history, eight due pop-up messages
                               // and 200 projects
QString alarmUser(); // the responsible user with ten due alarms
// The growth cases: a tenth of the usual rows shown, the usual, ten times.
enum class Growth { Tenth, Base, Tenfold };
// Of a count: a tenth, itself, ten times.
int grown(int count, Growth growth);
// The front office's patient (Growth::Base): officeMessages pop-up messages,
// officeReports C-4 reports, a stored note of twenty pages and a short one;
// two more with a tenth and ten times as many messages and reports.
QString officePatientChart(Growth growth = Growth::Base);
// Patients with a tenth and ten times the big patient's visits (three
// charges at each, a visit a day) whose visit counters cover their whole
// history, as the big patient's does; Growth::Base is the big patient.
QString historyPatientChart(Growth growth);
// The charts the clinical windows' growth cases open: a short history of a
// thirtieth of the big patient's visits (Growth::Tenth: 100), the big
// patient, and a long one of ten times its visits (Growth::Tenfold: 30,000).
// The short and the long history have at each visit a visit record of every
// chartWindowTypes() type, a stored note, a diagnosis set, an X-ray study and
// a palpation chart; the big patient has a palpation chart at each visit too.
QString chartHistoryChart(Growth growth);
int chartHistoryVisits(const ClinicSize &size, Growth growth);
// The provider ids: "DOC", then "DOC2" and on.
QStringList providerIds(const ClinicSize &size);
// The book's days with a tenth and ten times a day's appointments (all
// providers), the day after tomorrow and the day after it; the other days
// after today are free.
QDate growthDay(Growth growth, QDate today);
// The first day after today that holds no appointment and that the
// providers' Monday-to-Friday templates cover, whatever the day of the week
// today is.
QDate freeWeekday(QDate today);

// Fills a database that has the public schema and nothing else with a
// deterministic clinic (the same rows on both engines, every time), through
// bulk statements in one transaction, and refreshes the engine's statistics.
// Today's appointments fall on `today`.
void generate(Db::Database &database, const ClinicSize &size, QDate today);

} // namespace BenchClinic
