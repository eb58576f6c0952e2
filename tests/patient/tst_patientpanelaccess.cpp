// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patientpanel.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

// Assistive technology hears the patient panel's values with their
// captions, as the panel shows them now.
class tst_PatientPanelAccess : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreRead_data();
    void valuesAreRead();
};

void tst_PatientPanelAccess::valuesAreRead_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("heard");
    QTest::newRow("home phone") << u"cDisPat_0"_s << u"(503) 555-1001"_s
                                << u"Home phone: (503) 555-1001"_s;
    QTest::newRow("next appointment")
        << u"cDisPat_2"_s << u"Tue, Mar 5, 02:30p"_s << u"Next Appointment: Tue, Mar 5, 02:30p"_s;
    QTest::newRow("patient balance") << u"cActPat_0"_s << u"$45.00"_s << u"Pat: $45.00"_s;
    QTest::newRow("total balance") << u"cActPat_2"_s << u"$1,045.00"_s << u"Total: $1,045.00"_s;
    QTest::newRow("no work phone") << u"cDisPat_1"_s << QString() << u"Work phone"_s;
}

void tst_PatientPanelAccess::valuesAreRead()
{
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, heard);
    PatientPanel panel;
    auto *field = panel.findChild<QLabel *>(label);
    QVERIFY(field);
    field->setText(u"old value"_s);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(field);
    QVERIFY(access);
    // The value the panel shows now, not the one it showed when first asked.
    field->setText(value);
    QCOMPARE(access->text(QAccessible::Name), heard);
    QCOMPARE(access->text(QAccessible::Value), value);
}

QTEST_MAIN(tst_PatientPanelAccess)
#include "tst_patientpanelaccess.moc"
