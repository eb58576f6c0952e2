// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/clsuser.h"
#include "core/frmusers.h"
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/db/querycatalogue.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

// Tests the user picker against a small real table. openWithUsers opens the public data, creates
// the table and installs a qryUsers query for it; this has to happen before a picker is created.
// showAndThen runs the picker modally and acts on it from a timer. UserID carries the preset in
// and the choice out, and OK tells whether the choice was accepted.
class tst_frmUsers : public QObject
{
    Q_OBJECT

private slots:
    void choosing_data();
    void choosing();
    void emptyUserTable();
    void sessionUserHasNoId();

private:
    // The public layer with three users (ids 7, 3, 12) listed by name.
    static bool openWithUsers(CoreTestSession &test, bool withRows = true);
    static void showAndThen(frmUsers &picker, const std::function<void(frmUsers &)> &action);
};

// Needs an open session. Returns false if the public data can't be opened, in which case gPublicDB
// must not be used. With withRows false the query still works but finds nobody.
bool tst_frmUsers::openWithUsers(CoreTestSession &test, bool withRows)
{
    if (!OpenPublicData(true))
        return false;
    Db::Database &db = *test.session().gPublicDB;
    db.executeScript(u"CREATE TABLE \"tblTestUsers\" (\"id\" INTEGER NOT NULL "
                     "PRIMARY KEY, \"Name\" VARCHAR(50));"_s);
    if (withRows) {
        // In name order the ids run 7, 3, 12, so a picker that sorted by id or returned a row
        // number would be caught.
        for (const auto &[id, name] :
            { std::pair { 7, "Avery" }, std::pair { 3, "Blake" }, std::pair { 12, "Casey" } })
            db.execute(u"INSERT INTO \"tblTestUsers\" (\"id\", \"Name\") VALUES (?, ?)"_s,
                { id, QString::fromLatin1(name) });
    }
    // Works on a copy, so qryUsers is added for this database only and the shared public catalogue
    // stays as it is.
    auto catalogue
        = std::make_shared<Db::QueryCatalogue>(*SchemaSetup::catalogue(SchemaSetup::Kind::Public));
    catalogue->add(
        u"qryUsers"_s, u"SELECT \"id\", \"Name\" FROM \"tblTestUsers\" ORDER BY \"Name\""_s);
    db.setQueryCatalogue(catalogue);
    return true;
}

// exec blocks, so both timers are started beforehand. The second one rejects a picker that is
// still open after five seconds. The picker is the context of both, so destroying it also drops a
// timer that has not fired yet.
void tst_frmUsers::showAndThen(frmUsers &picker, const std::function<void(frmUsers &)> &action)
{
    QTimer::singleShot(0, &picker, [&] {
        QCOMPARE(QApplication::activeModalWidget(), &picker);
        action(picker);
    });
    QTimer::singleShot(5000, &picker, [&] { picker.reject(); });
    picker.exec();
}

void tst_frmUsers::choosing_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("selectedRow"); // as the window opens; -1 none
    QTest::addColumn<QString>("action"); // "OK", "Cancel", "double-click Casey", "select Blake then
                                         // Cancel", "clear then OK"
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("userId");

    // Id 3 is Blake, who is second by name and therefore row 1.
    QTest::newRow("preset is selected, OK keeps it") << "3" << 1 << "OK" << true << "3";
    // The double-click alone accepts the choice; OK is not pressed. Casey has id 12.
    QTest::newRow("double-click chooses") << "" << -1 << "double-click Casey" << true << "12";
    // OK without a selection still counts as accepted and gives an empty id.
    QTest::newRow("OK without a selection") << "" << -1 << "OK" << true << "";
    // No user has id 99, so nothing is selected. OK then clears UserID instead of handing the
    // unknown preset back.
    QTest::newRow("unknown preset: no selection") << "99" << -1 << "OK" << true << "";
    // Blake, id 3, is selected when Cancel is pressed, yet UserID keeps the preset 7: a selection
    // alone does not change it.
    QTest::newRow("Cancel after a selection")
        << "7" << 0 << "select Blake then Cancel" << false << "7";
}

void tst_frmUsers::choosing()
{
    QFETCH(QString, preset);
    QFETCH(int, selectedRow);
    QFETCH(QString, action);
    QFETCH(bool, ok);
    QFETCH(QString, userId);
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openWithUsers(test));

    frmUsers picker;
    picker.UserID = preset;
    picker.setWindowTitle(u"Assign the action to"_s);
    QStringList names;
    // -2 is neither a row nor the -1 for no selection, so a callback that never ran matches no
    // data row.
    int openedWith = -2;
    showAndThen(picker, [&](frmUsers &shown) {
        auto *list = shown.findChild<QListWidget *>(u"cUsers"_s);
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        openedWith
            = list->selectedItems().isEmpty() ? -1 : list->row(list->selectedItems().constFirst());
        auto *okButton = shown.findChild<QPushButton *>(u"cCommand_0"_s);
        auto *cancelButton = shown.findChild<QPushButton *>(u"cCommand_1"_s);
        if (action == QLatin1String("OK")) {
            okButton->click();
        } else if (action == QLatin1String("double-click Casey")) {
            QListWidgetItem *item = list->item(2);
            // The rectangle is in viewport coordinates, so the mouse events go to the viewport and
            // not to the list itself.
            const QRect rect = list->visualItemRect(item);
            // A plain click comes before the double-click, as with a real mouse.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        } else {
            // Serves the Cancel case: row 1 is Blake.
            list->setCurrentRow(1);
            cancelButton->click();
        }
    });
    QCOMPARE(names, (QStringList { "Avery", "Blake", "Casey" }));
    QCOMPARE(openedWith, selectedRow);
    QCOMPARE(picker.OK, ok);
    QCOMPARE(picker.UserID, userId);
    QVERIFY(!picker.isVisible());
}

// With no rows the preset 7 finds no match, so OK is accepted with an empty id, just as for an
// unknown preset.
void tst_frmUsers::emptyUserTable()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(openWithUsers(test, false));
    frmUsers picker;
    picker.UserID = u"7"_s;
    showAndThen(picker, [](frmUsers &shown) {
        QCOMPARE(shown.findChild<QListWidget *>(u"cUsers"_s)->count(), 0);
        shown.findChild<QPushButton *>(u"cCommand_0"_s)->click();
    });
    QVERIFY(picker.OK);
    QCOMPARE(picker.UserID, QString());
}

void tst_frmUsers::sessionUserHasNoId()
{
    const clsUser user;
    QCOMPARE(user.id(), QString());
}

QTEST_MAIN(tst_frmUsers)
#include "tst_frmusers.moc"
