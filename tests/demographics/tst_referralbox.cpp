// SPDX-License-Identifier: GPL-2.0-or-later
#include "referraltest.h"

#include "demographics/frmreftypes.h"
#include "demographics/referralbox.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The referral fields of the Personal page: what a stored referral shows,
// what the next save writes back, and the user's choices of type and
// referrer.
class tst_ReferralBox : public QObject
{
    Q_OBJECT

private slots:
    void loadAndSave_data();
    void loadAndSave();
    void userChoices_data();
    void userChoices();
    void attorneyFromCatalogue_data();
    void attorneyFromCatalogue();
    void typeList();
    void typeListDialogRebuildsTheList();
    void clearFieldsForTheNextPatient();
};

namespace {

const QString Patient = u"2024-00018"_s;

// A General window's Personal page around the box, on a small practice.
struct Page
{
    ReferralTestSession session;
    ReferralTestWindow window;
    std::unique_ptr<ReferralBox> box;

    Page()
    {
        if (!session.isValid())
            return;
        session.addAttorney(u"A1"_s, u"Lee & Park"_s);
        session.addAttorney(u"A2"_s, QVariant());
        session.addAttorney(u"A3"_s, u"Smith (Jones)"_s);
        window.chart = Patient;
        box = std::make_unique<ReferralBox>(window);
        box->show();
        box->LoadReferralType();
    }

    template<typename T> T *control(const char *name) const
    {
        auto *found = box->findChild<T *>(QLatin1String(name));
        Q_ASSERT_X(found, "control", name);
        return found;
    }
    QComboBox *types() const { return control<QComboBox>("cReferralType"); }

    void load()
    {
        window.loading = true;
        box->clearFields();
        Db::Recordset row
            = session.db().openRecordset(u"SELECT * FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
                Db::RecordsetType::Dynaset, { Patient });
        box->load(row);
        window.loading = false;
        window.dirty = 0;
    }
    void save()
    {
        Db::Recordset row
            = session.db().openRecordset(u"SELECT * FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
                Db::RecordsetType::Dynaset, { Patient });
        row.edit();
        box->save(row);
        row.update();
    }
    void choose(int type) const { types()->setCurrentIndex(types()->findData(type)); }

    // What the referrer area shows: the chart and name of the referring
    // patient, or the referring attorney, or nothing.
    QString referrer() const
    {
        const bool button = !control<QPushButton>("Command_1")->isHidden();
        if (!control<QLineEdit>("cReferredBy")->isHidden())
            return control<QLineEdit>("cReferredBy")->text() + u'|'
                + control<QLineEdit>("cReferredByName")->text()
                + (button ? u""_s : u" no button"_s);
        if (!control<QLineEdit>("cRefAttny")->isHidden())
            return control<QLineEdit>("cRefAttny")->text() + (button ? u""_s : u" no button"_s);
        return button ? u"a button without a referrer"_s : QString();
    }
};

} // namespace

void tst_ReferralBox::loadAndSave_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("referredBy");
    QTest::addColumn<QString>("typeShown");
    QTest::addColumn<QString>("referrerShown");
    QTest::addColumn<QVariantList>("saved");
    const QVariant null;
    QTest::newRow("no type") << null << null << QString() << QString()
                             << QVariantList { null, null };
    QTest::newRow("referring patient") << QVariant(0) << QVariant(u"T-3"_s) << u"0 - Patient"_s
                                       << u"T-3|Pat O'Brien"_s << QVariantList { 0, u"T-3"_s };
    QTest::newRow("referring patient no longer on file is kept")
        << QVariant(0) << QVariant(u"1999-00001"_s) << u"0 - Patient"_s
        << u"1999-00001|(not on file)"_s << QVariantList { 0, u"1999-00001"_s };
    QTest::newRow("referring attorney")
        << QVariant(1000) << QVariant(u"A1"_s) << u"1000 - Attorney"_s << u"Lee & Park (A1)"_s
        << QVariantList { 1000, u"A1"_s };
    QTest::newRow("attorney without a name")
        << QVariant(1000) << QVariant(u"A2"_s) << u"1000 - Attorney"_s << u" (A2)"_s
        << QVariantList { 1000, u"A2"_s };
    QTest::newRow("attorney with parentheses in the name")
        << QVariant(1000) << QVariant(u"A3"_s) << u"1000 - Attorney"_s << u"Smith (Jones) (A3)"_s
        << QVariantList { 1000, u"A3"_s };
    QTest::newRow("attorney no longer in the catalogue is kept")
        << QVariant(1000) << QVariant(u"A9"_s) << u"1000 - Attorney"_s
        << u"attorney not on file (A9)"_s << QVariantList { 1000, u"A9"_s };
    QTest::newRow("attorney type without an attorney")
        << QVariant(1000) << null << u"1000 - Attorney"_s << u"referring attorney"_s
        << QVariantList { 1000, QString() };
    QTest::newRow("plain type drops a leftover referrer")
        << QVariant(2) << QVariant(u"T-3"_s) << u"2 - Web site"_s << QString()
        << QVariantList { 2, null };
    QTest::newRow("type the list does not hold is kept with its referrer")
        << QVariant(77) << QVariant(u"T-3"_s) << u"77 - (not in the list)"_s << QString()
        << QVariantList { 77, u"T-3"_s };
}

void tst_ReferralBox::loadAndSave()
{
    QFETCH(QVariant, type);
    QFETCH(QVariant, referredBy);
    QFETCH(QString, typeShown);
    QFETCH(QString, referrerShown);
    QFETCH(QVariantList, saved);
    Page page;
    FRONTDESK_REQUIRE_SESSION(page.session);
    page.session.setReferral(Patient, type, referredBy);

    page.load();
    QCOMPARE(page.types()->currentText(), typeShown);
    QCOMPARE(page.referrer(), referrerShown);
    page.save();
    QCOMPARE(page.session.referral(Patient), saved);
    QVERIFY2(page.session.boxes().shown().isEmpty(), "the load showed a message");
}

void tst_ReferralBox::userChoices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("picked"); // typed into the picker; empty cancels it
    QTest::addColumn<int>("pickers");
    QTest::addColumn<QVariantList>("saved");
    QTest::newRow("patient type, picker cancelled")
        << 0 << QString() << 1 << QVariantList { 0, QString() };
    QTest::newRow("patient type, patient chosen")
        << 0 << u"o'brien"_s << 1 << QVariantList { 0, u"T-3"_s };
    QTest::newRow("attorney type, no attorney chosen")
        << 1000 << QString() << 0 << QVariantList { 1000, QString() };
    QTest::newRow("plain type") << 3 << QString() << 0 << QVariantList { 3, QVariant() };
    QTest::newRow("blank entry") << -1 << QString() << 0 << QVariantList { QVariant(), QVariant() };
}

void tst_ReferralBox::userChoices()
{
    QFETCH(int, type);
    QFETCH(QString, picked);
    QFETCH(int, pickers);
    QFETCH(QVariantList, saved);
    Page page;
    FRONTDESK_REQUIRE_SESSION(page.session);
    page.session.setReferral(Patient, 2, QVariant());
    page.load();

    int opened = 0;
    if (pickers > 0) {
        whenModal([&opened, picked](QWidget *picker) {
            ++opened;
            if (picked.isEmpty()) {
                picker->findChild<QPushButton *>(u"cCmd_1"_s)->click();
                return;
            }
            auto *name = picker->findChild<QLineEdit *>(u"cName"_s);
            name->setText(picked);
            QTest::keyClick(name, Qt::Key_Return);
            picker->findChild<UnboundGrid *>(u"cFindPatient"_s)->moveFirst();
            picker->findChild<QPushButton *>(u"cCmd_0"_s)->click();
        });
    }
    page.choose(type);
    QCOMPARE(opened, pickers);
    QVERIFY(page.window.dirty > 0);
    page.save();
    QCOMPARE(page.session.referral(Patient), saved);
}

void tst_ReferralBox::attorneyFromCatalogue_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unreachable");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("chosen: name directly followed by the id")
        << u"A3"_s << u"Smith (Jones)"_s << false << 0 << u"Smith (Jones)(A3)"_s << QString();
    QTest::newRow("nothing chosen")
        << QString() << QString() << false << 0 << u"referring attorney"_s << QString();
    QTest::newRow("server cannot be made")
        << u"A1"_s << u"Lee"_s << true << 0 << u"referring attorney"_s << QString();
    QTest::newRow("catalogue fails")
        << u"A1"_s << u"Lee"_s << false << 3051 << u"referring attorney"_s
        << u"Unable to browse catalog.\r\n\r\nOperation returned:  3051 - Cannot open"_s;
}

void tst_ReferralBox::attorneyFromCatalogue()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(bool, unreachable);
    QFETCH(int, failure);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    Page page;
    FRONTDESK_REQUIRE_SESSION(page.session);
    page.session.setReferral(Patient, 1000, QVariant());
    page.load();
    CatalogueShell &catalogue = page.window.shell;
    catalogue.pickedId = id;
    catalogue.pickedName = name;
    catalogue.unreachable = unreachable;
    if (failure)
        catalogue.failure = SpinologError(failure, u"Cannot open"_s);

    page.control<QPushButton>("Command_1")->click();
    QCOMPARE(catalogue.kinds, QList<int> { 1 });
    QCOMPARE(page.referrer(), shown);
    QCOMPARE(page.session.boxes().prompts(),
        message.isEmpty() ? QStringList() : QStringList { message });
    page.save();
    QCOMPARE(page.session.referral(Patient).value(1).toString(),
        id.isEmpty() || unreachable || failure ? QString() : id);
}

void tst_ReferralBox::typeList()
{
    Page page;
    FRONTDESK_REQUIRE_SESSION(page.session);
    QCOMPARE(page.types()->currentIndex(), -1);
    QCOMPARE(page.types()->itemText(0), QString());
    page.choose(2);

    // Another workstation adds a type without a description; the list read
    // again shows it and keeps the type chosen, so that a save keeps it too.
    page.session.db().execute(
        u"INSERT INTO \"tblReferralType\" (\"id\", \"Description\", \"ZOrder\") VALUES (7, NULL, 2)"_s);
    page.box->LoadReferralType();
    QCOMPARE(page.types()->currentData().toInt(), 2);
    QStringList entries;
    for (int i = 0; i < page.types()->count(); ++i)
        entries.append(page.types()->itemText(i));
    QCOMPARE(entries,
        QStringList({ QString(), u"0 - Patient"_s, u"1 - Physician"_s, u"2 - Web site"_s, u"7 - "_s,
            u"3 - Walk-by"_s, u"1000 - Attorney"_s }));
}

void tst_ReferralBox::typeListDialogRebuildsTheList()
{
    Page page;
    FRONTDESK_REQUIRE_SESSION(page.session);
    page.choose(2);
    page.control<QPushButton>("Command_3")->click();
    page.control<QPushButton>("Command_3")->click();
    const QList<frmRefTypes *> lists = page.box->window()->findChildren<frmRefTypes *>();
    QCOMPARE(lists.size(), 1); // one list for the whole program
    QVERIFY(lists.constFirst()->isVisible());

    page.session.db().execute(
        u"INSERT INTO \"tblReferralType\" (\"id\", \"Description\", \"ZOrder\") VALUES (4, 'Radio', 4)"_s);
    lists.constFirst()->findChild<QPushButton *>(u"Command4"_s)->click();
    QCOMPARE(page.types()->findText(u"4 - Radio"_s), 5); // by ZOrder, before the attorney type
    QCOMPARE(page.types()->currentData().toInt(), 2);
}

void tst_ReferralBox::clearFieldsForTheNextPatient()
{
    Page page;
    FRONTDESK_REQUIRE_SESSION(page.session);
    page.session.setReferral(Patient, 77, u"A1"_s);
    page.load();
    page.session.setReferral(Patient, 1000, u"A1"_s);
    page.load();
    QCOMPARE(page.types()->findText(u"77 - (not in the list)"_s), -1);

    page.box->clearFields();
    QCOMPARE(page.types()->currentIndex(), -1);
    QCOMPARE(page.referrer(), QString());
    page.choose(1000);
    // The referring attorney stays for a new patient entered after the last
    // one; before a patient on file is shown it goes back to the designed text.
    QCOMPARE(page.referrer(), u"Lee & Park (A1)"_s);
    page.box->clearReferringAttorney();
    QCOMPARE(page.referrer(), u"referring attorney"_s);
}

QTEST_MAIN(tst_ReferralBox)
#include "tst_referralbox.moc"
