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

using namespace Qt::StringLiterals;

namespace {

// A small window with one of each field editor, bound the way the program's
// windows bind them: editors made with the window and bound once at load,
// every change marking the window dirty, Apply following the tracker.
class frmFieldDemo : public QDialog
{
public:
    // Builds the controls, hands them to their editors, then shows a record. The editors need
    // their boxes before setValue has anything to show in, and the tracker is cleared once
    // everything is filled.
    frmFieldDemo()
    {
        setObjectName(u"frmFieldDemo"_s);
        auto *form = new QFormLayout(this);
        // Makes one labelled text box. The object name is what the test finds it by, and the buddy
        // link is what lets Alt with the label's underlined letter move the focus there.
        const auto field = [this, form](const QString &name, const QString &label) {
            auto *box = new QLineEdit(this);
            box->setObjectName(name);
            auto *caption = new QLabel(label, this);
            caption->setBuddy(box);
            form->addRow(caption, box);
            // textChanged also fires for changes made by code, unlike textEdited, so filling the
            // boxes below marks the window dirty too.
            connect(box, &QLineEdit::textChanged, this, [this] { dirty.setDirty(true); });
            return box;
        };
        phone.MapTextBox(field(u"cHPhone"_s, u"&Home phone"_s), 2);
        ssn.MapTextBox(field(u"cSSN"_s, u"&SSN"_s), 4);
        zip.MapTextBox(field(u"cZip"_s, u"&ZIP"_s), 3);
        payment.MapTextBox(field(u"cMinPymtAmt"_s, u"&Minimum payment"_s), u"ShortCurrency"_s);
        auto *discount = field(u"cDiscount"_s, u"&Discount"_s);
        auto *discountType = new QComboBox(this);
        discountType->setObjectName(u"cDiscountType"_s);
        form->addRow(u"Discount type"_s, discountType);
        discountAmount.MapControls(discount, discountType);
        // The two boxes share a total of 100: what is typed into one is taken from it and the rest
        // is shown in the other.
        split.MapControls(field(u"cSplitPatient"_s, u"&Patient share"_s),
            field(u"cSplitWriteOff"_s, u"&Write-off"_s), 100);
        dob.setTextBox(field(u"cDOB"_s, u"&Birth date"_s));
        onset.setTextBox(field(u"cOnsetTime"_s, u"&Onset time"_s));
        auto *sexCombo = new QComboBox(this);
        sexCombo->setObjectName(u"cSex"_s);
        form->addRow(u"Sex"_s, sexCombo);
        sex.setCombo(sexCombo);
        auto *cycleCombo = new QComboBox(this);
        cycleCombo->setObjectName(u"cCycle"_s);
        form->addRow(u"Cycle"_s, cycleCombo);
        cycle.setCombo(cycleCombo);
        apply = new QPushButton(u"Apply"_s, this);
        apply->setObjectName(u"cApply"_s);
        form->addRow(apply);

        dirty.setParent(this);
        dirty.setApplyButton(apply);
        // Show a record, then end the load.
        phone.setValue(u"5551234567"_s);
        ssn.setValue(QString());
        zip.setValue(QString());
        payment.setValue(Currency());
        discountAmount.setMethod(0);
        dob.setValue(QVariant());
        onset.setValue(QVariant());
        sex.setValue(u"F"_s);
        cycle.setValue(2);
        // Must stay after the last setValue. The phone number shown above has already marked the
        // window dirty, and without this line it would open with Apply enabled.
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
    // Owned by the dialog as its child; this pointer only gives the test access.
    QPushButton *apply = nullptr;
};

// Finds a box by object name. A name that does not exist gives a null pointer, which the callers
// use without a check.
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

// One pass through the window, field by field. The steps build on each other: the window stays
// dirty from the first typed digit on, and the prompts are collected over the whole run.
void tst_FieldDemo::eachEditorWorksInOneWindow()
{
    // Fixes today's date, because the birth date is typed without a year and takes it from the
    // clock.
    Clock::Override clock(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // Answers message boxes with No and records their prompts, so no real box waits for a user.
    ScriptedMsgBox boxes(MsgBoxAnswer::No);
    frmFieldDemo window;
    window.show();
    // Focus and the Alt shortcuts work only in an active window, so wait for it before sending
    // keys.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!window.apply->isEnabled());

    // Alt and the label's letter reach each field.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), box(window, "cSSN"));
    QTest::keyClicks(box(window, "cSSN"), u"123456789"_s);
    QCOMPARE(box(window, "cSSN")->text(), u"123-45-6789"_s);
    // Value gives the bare digits, while the box shows them with the dashes put in.
    QCOMPARE(window.ssn.Value(), u"123456789"_s);
    QVERIFY(window.apply->isEnabled()); // typing made the window dirty

    box(window, "cZip")->setFocus();
    QTest::keyClicks(box(window, "cZip"), u"606011234"_s);
    QCOMPARE(window.zip.Text(), u"60601-1234"_s);

    box(window, "cHPhone")->setFocus();
    // "(555) 123-4567 x" is 16 characters long, so this puts the caret at the first place of the
    // extension.
    box(window, "cHPhone")->setCursorPosition(16);
    QTest::keyClicks(box(window, "cHPhone"), u"12"_s);
    // Ten digits and a five-character extension: "12" is filled up with three blanks.
    QCOMPARE(window.phone.Value(), u"555123456712   "_s);

    box(window, "cMinPymtAmt")->setFocus();
    QTest::keyClicks(box(window, "cMinPymtAmt"), u"25.5"_s);
    // Leaving the field is what completes the text: "25.5" becomes "25.50".
    QTest::keyClick(box(window, "cMinPymtAmt"), Qt::Key_Tab);
    QCOMPARE(box(window, "cMinPymtAmt")->text(), u"25.50"_s);
    QCOMPARE(window.payment.Value(), Currency::fromString(u"25.5"));

    box(window, "cDiscount")->setFocus();
    // 1 and 15 pass; the last digit makes 150, which gives the one message and cuts the amount to
    // 100.
    QTest::keyClicks(box(window, "cDiscount"), u"150"_s);
    QCOMPARE(boxes.prompts(), QStringList { u"Value cannot exceed 100"_s });
    QCOMPARE(window.discountAmount.Amount().Value(), Currency::fromUnits(100));

    box(window, "cSplitPatient")->setFocus();
    QTest::keyClicks(box(window, "cSplitPatient"), u"20"_s);
    // 100 less 20. The other box follows while typing, without the focus leaving the first.
    QCOMPARE(box(window, "cSplitWriteOff")->text(), u"80.00"_s);

    box(window, "cDOB")->setFocus();
    QTest::keyClicks(box(window, "cDOB"), u"0704"_s);
    QCOMPARE(box(window, "cDOB")->text(), u"07-04-2026 Sat"_s);
    // Just after the day "-" is the separator before the year; from the
    // field's start it moves the date.
    box(window, "cDOB")->setCursorPosition(0);
    QTest::keyClicks(box(window, "cDOB"), u"-1y"_s);
    QCOMPARE(window.dob.Value(), QVariant(QDateTime(QDate(2025, 7, 4), QTime(0, 0))));

    box(window, "cOnsetTime")->setFocus();
    // The trailing p picks the afternoon, so 08:15:00 is shown with PM.
    QTest::keyClicks(box(window, "cOnsetTime"), u"0815"_s);
    QTest::keyClicks(box(window, "cOnsetTime"), u"00p"_s);
    QCOMPARE(box(window, "cOnsetTime")->text(), u"08:15:00 PM"_s);

    // Both were set during the load and must come through all the typing in the other fields
    // unchanged.
    QCOMPARE(window.sex.Value(), u"F"_s);
    QCOMPARE(window.cycle.Value(), std::optional<qint16>(2));

    // Closing asks; No leaves the window clean and Apply disabled.
    QCOMPARE(window.dirty.QuerySaveChanges(), 7);
    QVERIFY(!window.apply->isEnabled());
}

QTEST_MAIN(tst_FieldDemo)
#include "tst_fielddemo.moc"
