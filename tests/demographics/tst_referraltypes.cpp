// SPDX-License-Identifier: GPL-2.0-or-later
#include "referraltest.h"

#include "demographics/frmpatreferrals.h"
#include "demographics/frmrefname.h"
#include "demographics/frmreftypes.h"
#include "demographics/referraltypes.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/widgets/unboundgrid.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The referral types the practice adds, and the list of the patients one
// patient has referred.
class tst_ReferralTypes : public QObject
{
    Q_OBJECT

private slots:
    void nextId_data();
    void nextId();
    void addType_data();
    void addType();
    void twoWorkstationsAddTypes();
    void referralsList_data();
    void referralsList();
};

namespace {

QList<int> storedIds(Db::Database &db)
{
    QList<int> ids;
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"id\" FROM \"tblReferralType\" ORDER BY \"id\""_s, Db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext())
        ids.append(rows.value(0).toInt());
    return ids;
}

} // namespace

void tst_ReferralTypes::nextId_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("free");
    QTest::newRow("empty table") << QList<int> {} << 1 << 1;
    QTest::newRow("0 to 5 and the attorney type")
        << QList<int> { 0, 1, 2, 3, 4, 5, 1000 } << 6 << 6;
    QTest::newRow("gaps: 3, 4, 5 name a taken id") << QList<int> { 3, 4, 5 } << 4 << 6;
    QTest::newRow("no patient type") << QList<int> { 1, 2, 1000 } << 3 << 3;
    QTest::newRow("attorney type is never given") << QList<int> { 999 } << 1 << 1;
}

void tst_ReferralTypes::nextId()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, next);
    QFETCH(int, free);
    QCOMPARE(ReferralTypes::nextId(ids), next);
    QCOMPARE(ReferralTypes::freeId(ids), free);
}

void tst_ReferralTypes::addType_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("added");
    QTest::newRow("added as typed") << true << u"Yellow pages"_s << QString() << true;
    QTest::newRow("blanks are a name") << true << u"  "_s << QString() << true;
    QTest::newRow("empty name") << true << QString()
                                << u"Please enter a name for the referral source."_s << false;
    QTest::newRow("without the customisation right")
        << false << u"Yellow pages"_s << u"You are not allowed to add referral types."_s << false;
}

void tst_ReferralTypes::addType()
{
    QFETCH(bool, allowed);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, added);
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    session.patients().shell().allowCustomize = true;
    auto *list = new frmRefTypes;
    list->show();
    list->findChild<QPushButton *>(u"Command1"_s)->click();
    auto *dialog = list->findChild<frmRefName *>();
    QVERIFY(dialog);
    session.patients().shell().allowCustomize = allowed;
    const QPointer<frmRefName> guard(dialog);
    dialog->findChild<QLineEdit *>(u"txtRefType"_s)->setText(typed);
    dialog->findChild<QPushButton *>(u"cmdOK"_s)->click();

    QCOMPARE(
        session.boxes().prompts(), message.isEmpty() ? QStringList() : QStringList { message });
    if (!message.isEmpty() && message.startsWith(u"Please"_s))
        QCOMPARE(session.boxes().shown().constFirst().title, u"Warning!"_s);
    QCOMPARE(guard && guard->isVisible(), !added);
    const QVariant stored = session.value(
        u"SELECT \"Description\" FROM \"tblReferralType\" WHERE \"id\" = 4 AND \"ZOrder\" = 4"_s);
    QCOMPARE(stored, added ? QVariant(typed) : QVariant());
    // The list shows the new type at once.
    QCOMPARE(list->findChild<QListWidget *>(u"lstTypes"_s)->count(), added ? 6 : 5);
    list->close();
}

void tst_ReferralTypes::twoWorkstationsAddTypes()
{
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    Db::Workspace otherWorkspace;
    std::unique_ptr<Db::Database> other;
    if (const TestDatabase *server = session.patients().folder().publicServer())
        other = otherWorkspace.openPostgres(server->postgresSettings());
    else
        other = otherWorkspace.openDatabase(session.db().name());
    QVERIFY(other);

    // Both lists were read while 0 to 3 and 1000 were stored, so both
    // would have named 4; each add takes a free id when it writes.
    QCOMPARE(ReferralTypes::add(session.db(), u"Radio"_s), 4);
    QCOMPARE(ReferralTypes::add(*other, u"Newspaper"_s), 5);
    QCOMPARE(storedIds(session.db()), (QList<int> { 0, 1, 2, 3, 4, 5, 1000 }));
}

void tst_ReferralTypes::referralsList_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("patient not yet saved") << QString() << QString() << QStringList();
    QTest::newRow("three referrals, by admission date and name")
        << u"T-1"_s << u"Patient T-1 has referred 3 patient(s)"_s
        << QStringList { u"|2024-00018|Anna Smith|"_s, u"03-02-2021|T-6|Cy Zeddo|"_s,
               u"03-02-2021|T-7|Di Zedmore|05-06-1970"_s };
    QTest::newRow("none") << u"T-3"_s << u"Patient T-3 has referred 0 patient(s)"_s
                          << QStringList();
}

void tst_ReferralTypes::referralsList()
{
    QFETCH(QString, chart);
    QFETCH(QString, caption);
    QFETCH(QStringList, rows);
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    // Any type: the list asks only who the referrer is.
    session.setReferral(u"T-7"_s, 0, u"T-1"_s);
    session.setReferral(u"T-6"_s, 2, u"T-1"_s);
    session.setReferral(u"2024-00018"_s, 0, u"T-1"_s);
    session.db().execute(u"UPDATE \"SG_DP\" SET \"Admit\" = ? WHERE \"Chart\" IN ('T-6', 'T-7')"_s,
        { QDateTime(QDate(2021, 3, 2), QTime()) });
    session.db().execute(u"UPDATE \"SG_DP\" SET \"DOB\" = ? WHERE \"Chart\" = 'T-7'"_s,
        { QDateTime(QDate(1970, 5, 6), QTime()) });

    frmPatReferrals dialog;
    dialog.setChart(chart);
    QCOMPARE(dialog.windowTitle(), caption);
    auto *grid = dialog.findChild<UnboundGrid *>(u"cPats"_s);
    QStringList shown;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells.append(grid->model()->index(row, column).data().toString());
        shown.append(cells.join(u'|'));
    }
    QCOMPARE(shown, rows);
}

QTEST_MAIN(tst_ReferralTypes)
#include "tst_referraltypes.moc"
