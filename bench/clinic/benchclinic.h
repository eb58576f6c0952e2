// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinicgenerator.h"

#include "platform/db/database.h"
#include "platform/db/dbtypes.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace Db {
class Recordset;
} // namespace Db

namespace BenchClinic {

// A statement a case times, with the values it is run with.
struct Statement
{
    QString sql; // positional "?" markers
    QVariantList values;
};

// One row of the benchmark: the same rows read through our code and through
// plain prepared QSqlQuery on a second connection.
struct Case
{
    QString name; // printed as "ratio <name> <ours/raw>"
    std::function<void()> ours;
    std::function<void()> raw;
    std::vector<Statement> statements; // their plans are printed
    // Run before every run of ours or of raw and not timed: what a run
    // needs afresh (a recording to save, the rows of the previous run gone).
    std::function<void()> beforeOurs = {};
    std::function<void()> beforeRaw = {};
    // Instead of timing ours whole: runs it and returns the seconds the user
    // waited, for a wait that starts inside it (a click in a modal editor).
    std::function<double()> measured = {};
    // A growth case: the case it grew from (the same window on a shorter
    // history), and the name of its growth line, printed as
    // "ratio <growthName> <ours/ours of grownFrom>" after the cases' ratios.
    QString grownFrom = {};
    QString growthName = {};
};

// The clinic the cases run on: a generated public database on SQLite (a file
// in a temporary folder) or on PostgreSQL (a new database on the server that
// SPINOLOG_TEST_PG_HOST, _PORT and _USER name, dropped again at the end),
// open through our data layer and through a raw Qt connection.
class Clinic
{
public:
    // On SQLite the database is made at `sqlitePath` when one is given (its
    // folder must exist), else in a temporary folder of its own.
    Clinic(Db::Engine engine, const ClinicSize &size, const QString &sqlitePath = QString());
    ~Clinic();
    Clinic(const Clinic &) = delete;
    Clinic &operator=(const Clinic &) = delete;

    Db::Engine engine() const { return m_engine; }
    // The server and database of the clinic on PostgreSQL.
    Db::PostgresSettings postgresSettings() const;
    // The big patient's stored notes and diagnosis sets, one of each per
    // visit (the generator writes no notes and a set every ten visits):
    // added through our layer the first time a case asks, before anything
    // is timed.
    void completeBigPatient();
    const ClinicSize &size() const { return m_size; }
    // A case's name for the big patient: the base and the patient's visits.
    QString bigName(const QString &base) const
    {
        return base + QString::number(m_size.bigPatientVisits);
    }
    // Ours; the caller may take it over (a data session owns its public database).
    Db::Database &database() const { return *m_db; }
    std::unique_ptr<Db::Database> takeDatabase();
    QSqlDatabase &raw() { return m_raw; }
    // A prepared, forward-only query on the raw connection.
    std::shared_ptr<QSqlQuery> prepare(const QString &sql);
    // The raw side of a case: the statements, prepared once, each run with
    // its values and read to the end.
    std::function<void()> rawReader(const std::vector<Statement> &statements);
    // The statement's plan as the engine explains it, one line per step.
    QStringList plan(const Statement &statement);

private:
    Db::Engine m_engine;
    ClinicSize m_size;
    bool m_bigPatientComplete = false;
    QTemporaryDir m_dir;
    QString m_postgresDatabase;
    std::unique_ptr<Db::Database> m_database;
    Db::Database *m_db = nullptr; // owned by m_database or by whoever took it
    QSqlDatabase m_raw;
};

// Runs a prepared query with the values and reads every column of every row;
// returns the rows read.
int readAll(QSqlQuery &query, const QVariantList &values = {});

// A value as the raw connection binds it: dates in the text form our layer
// stores and binds on both engines.
QVariant rawValue(const QVariant &value);

// A saved query of the public database with its named values, as positional SQL.
Statement savedQuery(const QString &name, const QVariantMap &values);
// qryFDFindName in every status for names starting with `last` and `first`
// (both as the search tidies them), as the patient searches fill it.
Statement findNameQuery(const QString &last, const QString &first);

// Reads every field of every row from the current one on.
void readRecordset(Db::Recordset &recordset);

// Each area adds its cases; bench/clinic_main.cpp lists the areas.
using AddCases = void (*)(Clinic &clinic, std::vector<Case> &cases);

} // namespace BenchClinic
