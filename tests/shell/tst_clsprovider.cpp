// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/datasession.h"
#include "patient/clsprovider.h"
#include "platform/db/database.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stores one provider row. Only the id, the city and the middle initial vary, because a missing
// city or initial changes the composed address and manager name. Zip, phones and SSN go in as bare
// digits, so the hyphens and brackets the tests expect must come from the getters.
void addProvider(const QString &id, const QString &city, const QVariant &middleInitial)
{
    // The fifteen values are bound by position and must keep the order of the column list. No
    // state tax rate is given, which is why the test expects 0 for it.
    dataSession().gPublicDB->execute(
        u"INSERT INTO \"tblProvider\" (\"ID\", \"Name\", \"Clinic\", \"Address\", \"City\", "
        "\"State\", \"Zip\", \"Phone\", \"Fax\", \"SSN\", \"FID\", \"CityTaxRate\", "
        "\"ManagerFirst\", \"ManagerMI\", \"ManagerLast\") "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { id, u"Dr. Quill"_s, u"Spine Center"_s, u"1 Main St"_s, city, u"OR"_s, u"973011234"_s,
            u"5035551234"_s, u"5551234"_s, u"123456789"_s, u"93-1234567"_s, 1.5, u"Ann"_s,
            middleInitial, u"Cole"_s });
}

void removeProvider(const QString &id)
{
    dataSession().gPublicDB->execute(u"DELETE FROM \"tblProvider\" WHERE \"ID\" = ?"_s, { id });
}

} // namespace

// Each test opens its own session and public database before adding rows, then checks when the
// provider is read and how its values are put together.
class tst_clsProvider : public QObject
{
    Q_OBJECT

private slots:
    void readOnceWithItsFormats();
    void fullAddressAndManager();
    void missingProviderClearsTheValues();
};

void tst_clsProvider::readOnceWithItsFormats()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    addProvider(u"P1"_s, u"Salem"_s, u"B"_s);
    clsProvider provider;
    provider.setId(u"P1"_s);
    // Setting the id reads nothing; the first getter does.
    QVERIFY(!provider.isRead());
    QCOMPARE(provider.Clinic(), u"Spine Center"_s);
    QVERIFY(provider.isRead());
    // Read once: the values stay when the row goes, and for the same id.
    removeProvider(u"P1"_s);
    // The row is gone by now, so a second read would fail and show a message box.
    provider.setId(u"P1"_s);
    // Seven digits get no area code: 5551234 becomes 555-1234, while ten digits become (503)
    // 555-1234.
    QCOMPARE(provider.Fax(), u"555-1234"_s);
    QCOMPARE(provider.Phone(), u"(503) 555-1234"_s);
    QCOMPARE(provider.ZipCode(), u"97301-1234"_s);
    QCOMPARE(provider.SSN(), u"123-45-6789"_s);
    QCOMPARE(provider.Formal(), u"Dr. Quill"_s);
    QCOMPARE(provider.TIN(), u"93-1234567"_s);
    QCOMPARE(provider.Casual(), u" "_s);
    QCOMPARE(provider.EIN(), u" "_s);
    QCOMPARE(provider.PIN(), u" "_s);
    QCOMPARE(provider.CityTaxRate(), 1.5f);
    QCOMPARE(provider.StateTaxRate(), 0.0f);
    QVERIFY(session.shownBoxes().isEmpty());
}

void tst_clsProvider::fullAddressAndManager()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    addProvider(u"P1"_s, u"Salem"_s, u"B"_s);
    addProvider(u"P2"_s, QString(), QVariant());
    clsProvider provider;
    provider.setId(u"P1"_s);
    // Character 11, a vertical tab, parts the street from the city, and two blanks precede the zip
    // code.
    QCOMPARE(provider.FullAddress(),
        QLatin1String("1 Main St") + QChar(11) + QLatin1String("Salem, OR  97301-1234"));
    QCOMPARE(provider.ManagerFullName(), u"Ann B. Cole"_s);
    provider.setId(u"P2"_s);
    // Without a city the separator and the comma go too, so the state follows the street directly.
    QCOMPARE(provider.FullAddress(), u"1 Main StOR  97301-1234"_s);
    QCOMPARE(provider.ManagerFullName(), u"Ann Cole"_s);
}

void tst_clsProvider::missingProviderClearsTheValues()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    addProvider(u"P1"_s, u"Salem"_s, u"B"_s);
    clsProvider provider;
    provider.setId(u"P1"_s);
    QCOMPARE(provider.Clinic(), u"Spine Center"_s);

    // Nothing of the previous provider remains for a missing one.
    provider.setId(u"GONE"_s);
    QCOMPARE(provider.Clinic(), QString());
    QCOMPARE(provider.Phone(), QString());
    QCOMPARE(provider.FullAddress(), QString());
    QCOMPARE(provider.CityTaxRate(), 0.0f);
    // Four getters were called, yet there is one box: the failed read is not repeated for the same
    // id.
    QCOMPARE(session.shownBoxes(),
        QStringList { "Spinolog|Provider GONE could not be read from the catalog.\r\nPlease "
                      "contact Customer Service." });
    QCOMPARE(session.beeps(), 1);

    // Without a doctor code the id is empty: two blanks stand together.
    session.boxes().clear();
    provider.setId(QString());
    QCOMPARE(provider.Address(), QString());
    QCOMPARE(session.shownBoxes(),
        QStringList { "Spinolog|Provider  could not be read from the catalog.\r\nPlease contact "
                      "Customer Service." });
    QCOMPARE(session.boxes().shown().constFirst().style, MsgBoxStyle::Information);
}

QTEST_MAIN(tst_clsProvider)
#include "tst_clsprovider.moc"
