// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "core/modsgocommonfunctions.h"
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

// Opens the database first, then builds the session, and last replaces what would wait for a user
// or make a sound. The message boxes come after the session, and the destructor takes the two down
// in the reverse order.
InsuranceTest::InsuranceTest()
{
    // Without a valid test database the connection and the session stay null, so a test has to
    // check for this before it uses either.
    if (!m_test.isValid())
        return;
    m_db = m_test.open();
    SchemaSetup::attachCatalogue(*m_db, SchemaSetup::Kind::Public);
    m_core = std::make_unique<CoreSession>();
    m_core->setTrapHandler([this](const TrapCall &call) {
        traps.append(call);
        // Each trapped error is recorded and answered with Leave, so a test can look at the errors
        // afterwards.
        return int(TrapResult::Leave);
    });
    // The member is read at every call, so a test can change the permission while the session is
    // running.
    m_core->controlServices.allowsCustomize = [this] { return allowCustomize; };
    setBeepHandler([this] { ++beeps; });
    setChimePlayer([this](const QString &) { ++chimes; });
    m_boxes = std::make_unique<ScriptedMsgBox>();
}

InsuranceTest::~InsuranceTest()
{
    m_boxes.reset();
    m_core.reset();
}

std::unique_ptr<Db::Database> InsuranceTest::secondConnection() const
{
    auto db = m_test.open();
    SchemaSetup::attachCatalogue(*db, SchemaSetup::Kind::Public);
    return db;
}

void InsuranceTest::addCatalogueRow(
    const QString &table, const QString &id, const QString &status, const QVariantMap &columns)
{
    QStringList names { u"\"ID\""_s, u"\"Status\""_s };
    QStringList marks { u"?"_s, u"?"_s };
    QVariantList values { id, status };
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        // Column names cannot be bound as parameters, so they are quoted into the statement while
        // the values are bound. A Company column gives ("ID","Status","Company") with three marks.
        // The map must not hold ID or Status, which would then be named twice.
        names.append(QLatin1Char('"') + column.key() + QLatin1Char('"'));
        marks.append(u"?"_s);
        values.append(column.value());
    }
    m_db->execute(u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(
                      table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
}

void InsuranceTest::addCarrier(
    const QString &id, const QString &company, const QVariantMap &columns)
{
    QVariantMap others = columns;
    const QString status
        = others.contains(u"Status"_s) ? others.take(u"Status"_s).toString() : u"Active"_s;
    others.insert(u"Company"_s, company);
    addCatalogueRow(u"tblCarrier"_s, id, status, others);
}

int InsuranceTest::addPlan(const QString &carrier, const QVariantMap &columns)
{
    QStringList names { u"\"CarrierID\""_s };
    QStringList marks { u"?"_s };
    QVariantList values { carrier };
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        names.append(QLatin1Char('"') + column.key() + QLatin1Char('"'));
        marks.append(u"?"_s);
        values.append(column.value());
    }
    m_db->execute(u"INSERT INTO \"tblCoverage\" (%1) VALUES (%2)"_s.arg(
                      names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
    // The database assigns the RecordID, so it is read back as the highest one of this carrier.
    // That is the new plan as long as the numbers rise and no other connection adds one in
    // between.
    Db::Recordset last = m_db->openRecordset(
        u"SELECT MAX(\"RecordID\") FROM \"tblCoverage\" WHERE \"CarrierID\" = ?"_s,
        Db::RecordsetType::Snapshot, { carrier });
    return last.value(0).toInt();
}

int InsuranceTest::planCount(const QString &carrier)
{
    Db::Recordset count
        = m_db->openRecordset(u"SELECT COUNT(*) FROM \"tblCoverage\" WHERE \"CarrierID\" = ?"_s,
            Db::RecordsetType::Snapshot, { carrier });
    return count.value(0).toInt();
}

// Call this before the code that opens the dialog, since that code blocks. The timer fires inside
// the dialog's own event loop and sets itself again until a modal widget is there. The answer has
// to close the dialog for the blocked call to return.
void whenModal(const std::function<void(QWidget *dialog)> &answer)
{
    QTimer::singleShot(0, qApp, [answer] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            answer(dialog);
        else
            whenModal(answer);
    });
}

// Makes the database itself refuse the writes that meet the condition, an SQL expression that may
// refer to the row. The trigger's name is fixed, so a second call on the same database fails.
void refuseWrites(
    Db::Database &db, const QString &event, const QString &table, const QString &condition)
{
    if (db.engine() == Db::Engine::Sqlite) {
        db.execute(u"CREATE TRIGGER \"refuse\" BEFORE %1 ON \"%2\" WHEN %3 BEGIN "
                   "SELECT RAISE(ABORT, 'injected failure'); END"_s.arg(event, table, condition));
        return;
    }
    // PostgreSQL needs a function for the trigger to call. It must return a row, because a null
    // result would silently skip the write. NEW is not set on a delete, so OLD is returned there.
    db.execute(u"CREATE FUNCTION \"refuse\"() RETURNS trigger AS $body$ BEGIN IF %1 "
               "THEN RAISE EXCEPTION 'injected failure'; END IF; "
               "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $body$ "
               "LANGUAGE plpgsql"_s.arg(condition));
    db.execute(u"CREATE TRIGGER \"refuse\" BEFORE %1 ON \"%2\" FOR EACH ROW "
               "EXECUTE FUNCTION \"refuse\"()"_s.arg(event, table));
}
