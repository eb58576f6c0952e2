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
    CheckListFixture::addRow(*db, QStringLiteral("AUTO_MOVEMENT"), QStringLiteral("Forward"));

    sgvAddItemCombo combo;
    combo.setOwnerName(QStringLiteral("*PUBLIC"));
    combo.setDatabase(db.get());
    combo.setListType(QStringLiteral("AUTO_MOVEMENT"));
    combo.setListTitle(QStringLiteral("Movement"));
    QSignalSpy change(&combo, &sgvAddItemCombo::Change);
    QCOMPARE(combo.combo()->count(), 2);

    // Set by the window: no Change.
    combo.setText(QString());
    QCOMPARE(combo.Text(), QString());
    combo.setText(QStringLiteral("Sideways"));
    QCOMPARE(combo.Text(), QStringLiteral("Sideways")); // shown as given
    QCOMPARE(change.size(), 0);

    // Typed by the user.
    combo.show();
    combo.combo()->lineEdit()->selectAll();
    QTest::keyClicks(combo.combo()->lineEdit(), QStringLiteral("Backward"));
    QVERIFY(change.size() > 0);
    QCOMPARE(combo.Text(), QStringLiteral("Backward"));

    // The list editor adds an entry; the text shown stays.
    QString caption;
    QTimer::singleShot(0, this, [&] {
        auto *editor = qobject_cast<frmAddItemCombo *>(QApplication::activeModalWidget());
        QVERIFY(editor);
        caption = editor->windowTitle();
        editor->cGrid()->moveToAddNewRow();
        editor->cGrid()->setCellValue(0, QStringLiteral("Rollover"));
        editor->cCmd(2)->click();
    });
    combo.customizeButton()->click();
    QCOMPARE(caption, QStringLiteral("Modify Movement List"));
    QCOMPARE(combo.Text(), QStringLiteral("Backward"));
    QVERIFY(combo.combo()->findText(QStringLiteral("Rollover")) > 0);
    auto check = server.open();
    Db::Recordset rs = check->openRecordset(
        QStringLiteral("SELECT * FROM \"tblSGVCheckList\" WHERE \"Description\" = ?"),
        Db::RecordsetType::Snapshot, { QStringLiteral("Rollover") });
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value(QStringLiteral("Type")).toString(), QStringLiteral("AUTO_MOVEMENT"));
    QCOMPARE(rs.value(QStringLiteral("Owner")).toString(), QStringLiteral("*PUBLIC"));
}

QTEST_MAIN(TestSgvAddItemCombo)
#include "tst_sgvadditemcombo.moc"
