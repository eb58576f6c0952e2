// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/coresession.h"
#include "core/errortrap.h"
#include "support/publicschemadatabase.h"
#include "support/scriptedmsgbox.h"

#include <QVariantMap>

#include <functional>
#include <memory>

class QWidget;

// A public database on the engine under test with the saved queries, a core
// session whose beeps, chimes and trapped errors are recorded, and scripted
// message boxes; helpers add catalogue rows and plans.
class InsuranceTest
{
public:
    InsuranceTest();
    ~InsuranceTest();

    bool isValid() const { return m_test.isValid(); }
    QString skipReason() const { return m_test.skipReason(); }
    const TestDatabase &server() const { return m_test; }

    Db::Database &db() { return *m_db; }
    // A second workstation on the same database, with the saved queries.
    std::unique_ptr<Db::Database> secondConnection() const;
    ScriptedMsgBox &boxes() { return *m_boxes; }

    // The user's customisation right (the shared catalogues and plans).
    bool allowCustomize = true;
    int beeps = 0;
    int chimes = 0;
    // What the procedures handed to the error handler (which says leave).
    QList<TrapCall> traps;

    // A catalogue row of `table` (tblCarrier ...) with ID and Status, and the
    // other columns given.
    void addCatalogueRow(
        const QString &table, const QString &id, const QString &status, const QVariantMap &columns);
    void addCarrier(const QString &id, const QString &company, const QVariantMap &columns = {});
    // A plan of the carrier; returns its RecordID.
    int addPlan(const QString &carrier, const QVariantMap &columns);
    int planCount(const QString &carrier);

private:
    PublicSchemaDatabase m_test;
    std::unique_ptr<Db::Database> m_db;
    std::unique_ptr<CoreSession> m_core;
    std::unique_ptr<ScriptedMsgBox> m_boxes;
};

// Runs `answer` on the next modal window once it is shown.
void whenModal(const std::function<void(QWidget *dialog)> &answer);

// Makes the engine refuse a write (INSERT, UPDATE or DELETE) on the table
// wherever the condition on NEW or OLD holds ("1 = 1": every row).
void refuseWrites(
    Db::Database &db, const QString &event, const QString &table, const QString &condition);

#define INSURANCE_REQUIRE(fixture) SPINOLOG_REQUIRE_DATABASE(fixture)
