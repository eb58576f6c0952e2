// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "patient/clsprovider.h"

#include <QTest>

namespace {

void addProvider(const QString &id, const QString &city, const QVariant &middleInitial)
{
    dataSession().gPublicDB->execute(
        QStringLiteral(
            "INSERT INTO \"tblProvider\" (\"ID\", \"Name\", \"Clinic\", \"Address\", \"City\", "
            "\"State\", \"Zip\", \"Phone\", \"Fax\", \"SSN\", \"FID\", \"CityTaxRate\", "
            "\"ManagerFirst\", \"ManagerMI\", \"ManagerLast\") "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { id, QStringLiteral("Dr. Quill"), QStringLiteral("Spine Center"),
            QStringLiteral("1 Main St"), city, QStringLiteral("OR"), QStringLiteral("973011234"),
            QStringLiteral("5035551234"), QStringLiteral("5551234"), QStringLiteral("123456789"),
            QStringLiteral("93-1234567"), 1.5, QStringLiteral("Ann"), middleInitial,
            QStringLiteral("Cole") });
}

void removeProvider(const QString &id)
{
    dataSession().gPublicDB->execute(
        QStringLiteral("DELETE FROM \"tblProvider\" WHERE \"ID\" = ?"), { id });
}

} // namespace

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
    addProvider(QStringLiteral("P1"), QStringLiteral("Salem"), QStringLiteral("B"));
    clsProvider provider;
    provider.setId(QStringLiteral("P1"));
    QVERIFY(!provider.isRead());
    QCOMPARE(provider.Clinic(), QStringLiteral("Spine Center"));
    QVERIFY(provider.isRead());
    // Read once: the values stay when the row goes, and for the same id.
    removeProvider(QStringLiteral("P1"));
    provider.setId(QStringLiteral("P1"));
    QCOMPARE(provider.Fax(), QStringLiteral("555-1234"));
    QCOMPARE(provider.Phone(), QStringLiteral("(503) 555-1234"));
    QCOMPARE(provider.ZipCode(), QStringLiteral("97301-1234"));
    QCOMPARE(provider.SSN(), QStringLiteral("123-45-6789"));
    QCOMPARE(provider.Formal(), QStringLiteral("Dr. Quill"));
    QCOMPARE(provider.TIN(), QStringLiteral("93-1234567"));
    QCOMPARE(provider.Casual(), QStringLiteral(" "));
    QCOMPARE(provider.EIN(), QStringLiteral(" "));
    QCOMPARE(provider.PIN(), QStringLiteral(" "));
    QCOMPARE(provider.CityTaxRate(), 1.5f);
    QCOMPARE(provider.StateTaxRate(), 0.0f);
    QVERIFY(session.shownBoxes().isEmpty());
}

void tst_clsProvider::fullAddressAndManager()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    addProvider(QStringLiteral("P1"), QStringLiteral("Salem"), QStringLiteral("B"));
    addProvider(QStringLiteral("P2"), QString(), QVariant());
    clsProvider provider;
    provider.setId(QStringLiteral("P1"));
    QCOMPARE(provider.FullAddress(),
        QLatin1String("1 Main St") + QChar(11) + QLatin1String("Salem, OR  97301-1234"));
    QCOMPARE(provider.ManagerFullName(), QStringLiteral("Ann B. Cole"));
    provider.setId(QStringLiteral("P2"));
    QCOMPARE(provider.FullAddress(), QStringLiteral("1 Main StOR  97301-1234"));
    QCOMPARE(provider.ManagerFullName(), QStringLiteral("Ann Cole"));
}

void tst_clsProvider::missingProviderClearsTheValues()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QVERIFY(OpenPublicData(true));
    addProvider(QStringLiteral("P1"), QStringLiteral("Salem"), QStringLiteral("B"));
    clsProvider provider;
    provider.setId(QStringLiteral("P1"));
    QCOMPARE(provider.Clinic(), QStringLiteral("Spine Center"));

    // Nothing of the previous provider remains for a missing one.
    provider.setId(QStringLiteral("GONE"));
    QCOMPARE(provider.Clinic(), QString());
    QCOMPARE(provider.Phone(), QString());
    QCOMPARE(provider.FullAddress(), QString());
    QCOMPARE(provider.CityTaxRate(), 0.0f);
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
