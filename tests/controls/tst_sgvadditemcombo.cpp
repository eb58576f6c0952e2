// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/frmadditemcombo.h"
#include "controls/sgvadditemcombo.h"
#include "core/coresession.h"
#include "core/schemasetup.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "support/barecoresession.h"
#include "support/checklistfixture.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

// Takes the combo through one whole session against a scratch database, from its first fill to an
// entry saved through its list editor. The catalogue is created, attached and given a row before
// the combo gets its connection and list type. One spy counts Change from then on, so text set by
// code and text typed by a user can be told apart. The closing query uses a handle opened afresh,
// so it checks what reached the table and not what the combo holds.
class TestSgvAddItemCombo : public QObject
{
    Q_OBJECT

private slots:
    void textsAndTheUsersList();
};

void TestSgvAddItemCombo::textsAndTheUsersList()
{
    // A user who holds the customisation right.
    const std::unique_ptr<CoreSession> core = bareCoreSession();
    core->controlServices.allowsCustomize = [] { return true; };
    TestDatabase server;
    SPINOLOG_REQUIRE_DATABASE(server);
    auto db = server.open();
    CheckListFixture::createCatalogue(*db);
    SchemaSetup::attachCatalogue(*db, SchemaSetup::Kind::Public);
    CheckListFixture::addRow(*db, u"AUTO_MOVEMENT"_s, u"Forward"_s);

    sgvAddItemCombo combo;
    combo.setOwnerName(u"*PUBLIC"_s);
    combo.setDatabase(db.get());
    combo.setListType(u"AUTO_MOVEMENT"_s);
    combo.setListTitle(u"Movement"_s);
    QSignalSpy change(&combo, &sgvAddItemCombo::Change);
    QCOMPARE(combo.combo()->count(), 2);

    // Set by the window: no Change.
    combo.setText(QString());
    QCOMPARE(combo.Text(), QString());
    combo.setText(u"Sideways"_s);
    QCOMPARE(combo.Text(), u"Sideways"_s); // shown as given
    QCOMPARE(change.size(), 0);

    // Typed by the user.
    combo.show();
    combo.combo()->lineEdit()->selectAll();
    QTest::keyClicks(combo.combo()->lineEdit(), u"Backward"_s);
    QVERIFY(change.size() > 0);
    QCOMPARE(combo.Text(), u"Backward"_s);

    // The list editor adds an entry; the text shown stays.
    QString caption;
    // The click on the customise button below doesn't return until the modal editor closes, so the
    // steps that drive the editor must be queued beforehand. With a delay of 0 they run inside the
    // editor's own event loop, where activeModalWidget() can find it.
    QTimer::singleShot(0, this, [&] {
        auto *editor = qobject_cast<frmAddItemCombo *>(QApplication::activeModalWidget());
        QVERIFY(editor);
        caption = editor->windowTitle();
        editor->cGrid()->moveToAddNewRow();
        editor->cGrid()->setCellValue(0, u"Rollover"_s);
        editor->cCmd(2)->click();
    });
    combo.customizeButton()->click();
    QCOMPARE(caption, u"Modify Movement List"_s);
    QCOMPARE(combo.Text(), u"Backward"_s);
    // findText() returns -1 when nothing matches, so > 0 demands a match and also that the new
    // entry isn't the first in the list.
    QVERIFY(combo.combo()->findText(u"Rollover"_s) > 0);
    auto check = server.open();
    Db::Recordset rs
        = check->openRecordset(u"SELECT * FROM \"tblSGVCheckList\" WHERE \"Description\" = ?"_s,
            Db::RecordsetType::Snapshot, { u"Rollover"_s });
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value(u"Type"_s).toString(), u"AUTO_MOVEMENT"_s);
    QCOMPARE(rs.value(u"Owner"_s).toString(), u"*PUBLIC"_s);
}

QTEST_MAIN(TestSgvAddItemCombo)
#include "tst_sgvadditemcombo.moc"
