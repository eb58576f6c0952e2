// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "controls/checklistrows.h"
#include "insurance/clscoverages.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "shell/catalogue/cataloguerows.h"
#include "shell/catalogue/cataloguetable.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

// One way the program writes a list every user shares (a catalogue, the
// coverage plans of a carrier, the check lists): run without the
// customisation right it must write nothing.
struct SharedWrite
{
    QString table;
    std::function<void(Db::Database &db)> write;
};
Q_DECLARE_METATYPE(SharedWrite)

// Every write path of the shared lists, each run by a user without the
// customisation right: the table is left as it was. A path that bypasses
// the right's check fails here.
class tst_SharedListWrites : public QObject
{
    Q_OBJECT

private slots:
    void refusedWithoutTheRight_data();
    void refusedWithoutTheRight();
};

namespace {

const QString Carrier = u"C1"_s;

// The rows of a table, column by column, in a fixed order.
QStringList contents(Db::Database &db, const QString &table)
{
    Db::Recordset rs = db.openRecordset(
        u"SELECT * FROM \"%1\" ORDER BY 1"_s.arg(table), Db::RecordsetType::Snapshot);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int column = 0; column < rs.fieldCount(); ++column)
            row.append(rs.value(column).toString());
        rows.append(row.join(u'|'));
    }
    return rows;
}

// The carrier's plans, on the carrier that has the one plan "Basic".
std::unique_ptr<clsCoverages> plansOf(Db::Database &db)
{
    auto plans = std::make_unique<clsCoverages>(&db);
    plans->setCarrierID(Carrier);
    plans->setItem(0);
    return plans;
}

std::unique_ptr<CheckListRows> checkList(Db::Database &db)
{
    return CheckListRows::ofType(db, u"Gait"_s);
}

} // namespace

void tst_SharedListWrites::refusedWithoutTheRight_data()
{
    QTest::addColumn<SharedWrite>("path");
    const auto employers
        = [](Db::Database &db) { return CatalogueRows(db, OfficeCatalogues::employers()); };
    QTest::newRow("catalogue row added") << SharedWrite { u"tblEmployer"_s,
        [employers](Db::Database &db) {
            employers(db).insert({ { u"ID"_s, u"E2"_s }, { u"Employer"_s, u"New"_s } });
        } };
    QTest::newRow("catalogue row changed") << SharedWrite { u"tblEmployer"_s,
        [employers](Db::Database &db) {
            employers(db).update({ { u"ID"_s, u"E1"_s } }, { { u"Employer"_s, u"Changed"_s } });
        } };
    QTest::newRow("catalogue row deleted")
        << SharedWrite { u"tblEmployer"_s, [employers](Db::Database &db) {
                            employers(db).remove({ { u"ID"_s, u"E1"_s } });
                        } };
    QTest::newRow("coverage plan added")
        << SharedWrite { u"tblCoverage"_s, [](Db::Database &db) { plansOf(db)->Add(u"Gold"_s); } };
    QTest::newRow("coverage plan written") << SharedWrite { u"tblCoverage"_s, [](Db::Database &db) {
                                                               auto plans = plansOf(db);
                                                               plans->CoPay = 25;
                                                               plans->Update();
                                                           } };
    QTest::newRow("coverage plan renamed")
        << SharedWrite { u"tblCoverage"_s, [](Db::Database &db) { plansOf(db)->Rename(); } };
    QTest::newRow("check-list row appended") << SharedWrite { u"tblSGVCheckList"_s,
        [](Db::Database &db) { checkList(db)->append(u"Gait"_s, u"Limping"_s); } };
    QTest::newRow("check-list row renamed")
        << SharedWrite { u"tblSGVCheckList"_s, [](Db::Database &db) {
                            auto rows = checkList(db);
                            rows->rename(rows->key(0), u"Shuffling"_s);
                        } };
    QTest::newRow("check-list row deleted")
        << SharedWrite { u"tblSGVCheckList"_s, [](Db::Database &db) {
                            auto rows = checkList(db);
                            rows->remove(rows->key(0));
                        } };
}

void tst_SharedListWrites::refusedWithoutTheRight()
{
    QFETCH(SharedWrite, path);
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    db.execute(u"INSERT INTO \"tblEmployer\" (\"ID\", \"Employer\") VALUES ('E1', 'Acme')"_s);
    db.execute(
        u"INSERT INTO \"tblCarrier\" (\"ID\", \"Company\") VALUES (?, 'Mutual')"_s, { Carrier });
    plansOf(db); // the carrier's first plan, which the program stores for anyone
    db.execute(u"INSERT INTO \"tblSGVCheckList\" (\"Type\", \"Description\", \"Owner\") "
               "VALUES ('Gait', 'Steady', '*PUBLIC')"_s);
    const QStringList before = contents(db, path.table);
    QVERIFY(!before.isEmpty());

    session.shell().allowCustomize = false;
    // A path that asks for a name before it checks the right gets one, so
    // that what it then writes shows up below.
    QTimer answerPrompts;
    connect(&answerPrompts, &QTimer::timeout, &answerPrompts, [] {
        QWidget *prompt = QApplication::activeModalWidget();
        if (!prompt)
            return;
        if (auto *name = prompt->findChild<QLineEdit *>(u"cName"_s))
            name->setText(u"Typed"_s);
        if (auto *ok = prompt->findChild<QPushButton *>(u"cCommand_0"_s))
            ok->click();
        else if (auto *dialog = qobject_cast<QDialog *>(prompt))
            dialog->reject();
    });
    answerPrompts.start(50);
    try {
        path.write(db);
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::PermissionDenied);
    }
    answerPrompts.stop();
    QCOMPARE(contents(db, path.table), before);
}

QTEST_MAIN(tst_SharedListWrites)
#include "tst_sharedlistwrites.moc"
