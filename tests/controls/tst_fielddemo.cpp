// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsaliasbillcycle.h"
#include "controls/clsaliassex.h"
#include "controls/clsdirty.h"
#include "controls/clseditmask.h"
#include "controls/clseditnumeric.h"
#include "controls/clseditnumericbuddy.h"
#include "controls/clseditpercentfixed.h"
#include "controls/clssmartdate.h"
#include "controls/clssmarttime.h"

#include "platform/clock/clock.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A small window with one of each field editor, bound the way the program's
// windows bind them: editors made with the window and bound once at load,
// every change marking the window dirty, Apply following the tracker.
class frmFieldDemo : public QDialog
{
public:
    frmFieldDemo()
    {
        setObjectName(QStringLiteral("frmFieldDemo"));
        auto *form = new QFormLayout(this);
        const auto field = [this, form](const QString &name, const QString &label) {
            auto *box = new QLineEdit(this);
            box->setObjectName(name);
            auto *caption = new QLabel(label, this);
            caption->setBuddy(box);
            form->addRow(caption, box);
            connect(box, &QLineEdit::textChanged, this, [this] { dirty.setDirty(true); });
            return box;
        };
        phone.MapTextBox(field(QStringLiteral("cHPhone"), QStringLiteral("&Home phone")), 2);
        ssn.MapTextBox(field(QStringLiteral("cSSN"), QStringLiteral("&SSN")), 4);
        zip.MapTextBox(field(QStringLiteral("cZip"), QStringLiteral("&ZIP")), 3);
        payment.MapTextBox(field(QStringLiteral("cMinPymtAmt"), QStringLiteral("&Minimum payment")),
            QStringLiteral("ShortCurrency"));
        auto *discount = field(QStringLiteral("cDiscount"), QStringLiteral("&Discount"));
        auto *discountType = new QComboBox(this);
        discountType->setObjectName(QStringLiteral("cDiscountType"));
        form->addRow(QStringLiteral("Discount type"), discountType);
        discountAmount.MapControls(discount, discountType);
        split.MapControls(field(QStringLiteral("cSplitPatient"), QStringLiteral("&Patient share")),
            field(QStringLiteral("cSplitWriteOff"), QStringLiteral("&Write-off")), 100);
        dob.setTextBox(field(QStringLiteral("cDOB"), QStringLiteral("&Birth date")));
        onset.setTextBox(field(QStringLiteral("cOnsetTime"), QStringLiteral("&Onset time")));
        auto *sexCombo = new QComboBox(this);
        sexCombo->setObjectName(QStringLiteral("cSex"));
        form->addRow(QStringLiteral("Sex"), sexCombo);
        sex.setCombo(sexCombo);
        auto *cycleCombo = new QComboBox(this);
        cycleCombo->setObjectName(QStringLiteral("cCycle"));
        form->addRow(QStringLiteral("Cycle"), cycleCombo);
        cycle.setCombo(cycleCombo);
        apply = new QPushButton(QStringLiteral("Apply"), this);
        apply->setObjectName(QStringLiteral("cApply"));
        form->addRow(apply);

        dirty.setParent(this);
        dirty.setApplyButton(apply);
        // Show a record, then end the load.
        phone.setValue(QStringLiteral("5551234567"));
        ssn.setValue(QString());
        zip.setValue(QString());
        payment.setValue(Currency());
        discountAmount.setMethod(0);
        dob.setValue(QVariant());
        onset.setValue(QVariant());
        sex.setValue(QStringLiteral("F"));
        cycle.setValue(2);
        dirty.setDirty(false);
    }

    clsDirty dirty;
    clsEditMask phone;
    clsEditMask ssn;
    clsEditMask zip;
    clsEditNumeric payment;
    clsEditPercentFixed discountAmount;
    clsEditNumericBuddy split;
    clsSmartDate dob;
    clsSmartTime onset;
    clsAliasSex sex;
    clsAliasBillCycle cycle;
    QPushButton *apply = nullptr;
};

QLineEdit *box(QWidget &window, const char *name)
{
    return window.findChild<QLineEdit *>(QString::fromLatin1(name));
}

} // namespace

class tst_FieldDemo : public QObject
{
    Q_OBJECT

private slots:
    void eachEditorWorksInOneWindow();
};

void tst_FieldDemo::eachEditorWorksInOneWindow()
{
    Clock::Override clock(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ScriptedMsgBox boxes(MsgBoxAnswer::No);
    frmFieldDemo window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!window.apply->isEnabled());

    // Alt and the label's letter reach each field.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), box(window, "cSSN"));
    QTest::keyClicks(box(window, "cSSN"), QStringLiteral("123456789"));
    QCOMPARE(box(window, "cSSN")->text(), QStringLiteral("123-45-6789"));
    QCOMPARE(window.ssn.Value(), QStringLiteral("123456789"));
    QVERIFY(window.apply->isEnabled()); // typing made the window dirty

    box(window, "cZip")->setFocus();
    QTest::keyClicks(box(window, "cZip"), QStringLiteral("606011234"));
    QCOMPARE(window.zip.Text(), QStringLiteral("60601-1234"));

    box(window, "cHPhone")->setFocus();
    box(window, "cHPhone")->setCursorPosition(16);
    QTest::keyClicks(box(window, "cHPhone"), QStringLiteral("12"));
    QCOMPARE(window.phone.Value(), QStringLiteral("555123456712   "));

    box(window, "cMinPymtAmt")->setFocus();
    QTest::keyClicks(box(window, "cMinPymtAmt"), QStringLiteral("25.5"));
    QTest::keyClick(box(window, "cMinPymtAmt"), Qt::Key_Tab);
    QCOMPARE(box(window, "cMinPymtAmt")->text(), QStringLiteral("25.50"));
    QCOMPARE(window.payment.Value(), Currency::fromString(u"25.5"));

    box(window, "cDiscount")->setFocus();
    QTest::keyClicks(box(window, "cDiscount"), QStringLiteral("150"));
    QCOMPARE(boxes.prompts(), QStringList { QStringLiteral("Value cannot exceed 100") });
    QCOMPARE(window.discountAmount.Amount().Value(), Currency::fromUnits(100));

    box(window, "cSplitPatient")->setFocus();
    QTest::keyClicks(box(window, "cSplitPatient"), QStringLiteral("20"));
    QCOMPARE(box(window, "cSplitWriteOff")->text(), QStringLiteral("80.00"));

    box(window, "cDOB")->setFocus();
    QTest::keyClicks(box(window, "cDOB"), QStringLiteral("0704"));
    QCOMPARE(box(window, "cDOB")->text(), QStringLiteral("07-04-2026 Sat"));
    // Just after the day "-" is the separator before the year; from the
    // field's start it moves the date.
    box(window, "cDOB")->setCursorPosition(0);
    QTest::keyClicks(box(window, "cDOB"), QStringLiteral("-1y"));
    QCOMPARE(window.dob.Value(), QVariant(QDateTime(QDate(2025, 7, 4), QTime(0, 0))));

    box(window, "cOnsetTime")->setFocus();
    QTest::keyClicks(box(window, "cOnsetTime"), QStringLiteral("0815"));
    QTest::keyClicks(box(window, "cOnsetTime"), QStringLiteral("00p"));
    QCOMPARE(box(window, "cOnsetTime")->text(), QStringLiteral("08:15:00 PM"));

    QCOMPARE(window.sex.Value(), QStringLiteral("F"));
    QCOMPARE(window.cycle.Value(), std::optional<qint16>(2));

    // Closing asks; No leaves the window clean and Apply disabled.
    QCOMPARE(window.dirty.QuerySaveChanges(), 7);
    QVERIFY(!window.apply->isEnabled());
}

QTEST_MAIN(tst_FieldDemo)
#include "tst_fielddemo.moc"
