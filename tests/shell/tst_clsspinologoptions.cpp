// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"
#include "support/errornumber.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmoptions.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

void addRow(const QString &owner, const QString &id, const QVariant &data)
{
    dataSession().gPublicDB->execute(
        QStringLiteral(
            "INSERT INTO \"tblSGVPreference\" (\"Owner\", \"id\", \"Data\") VALUES (?, ?, ?)"),
        { owner, id, data });
}

int rowsOf(const QString &owner)
{
    Db::Recordset rows = dataSession().gPublicDB->openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM \"tblSGVPreference\" WHERE \"Owner\" = ?"),
        Db::RecordsetType::Snapshot, { owner });
    return rows.value(0).toInt();
}

QListWidgetItem *autoOpenItem(QWidget *form, const QString &caption)
{
    auto *list = form->findChild<QListWidget *>(QStringLiteral("cAutoOpen"));
    const QList<QListWidgetItem *> found = list->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.constFirst();
}

void loseFocus(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

// Runs the options' editing with `drive` acting on the shown window.
void editWith(clsSpinologOptions &options, const std::function<void(frmOptions *)> &drive)
{
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
        if (!form)
            return;
        driven = true;
        drive(form);
        if (form->isVisible())
            form->reject();
    });
    options.Edit();
    QVERIFY2(driven, "the options window was shown");
}

} // namespace

class tst_clsSpinologOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialValues();
    void storedRowsOfTheUser();
    void updateWritesTheUsersRows();
    void booleansReadBack_data();
    void booleansReadBack();
    void editShowsAndStores();
    void cancelAsksAboutChanges();
    void painScaleIncrementChecked();

private:
    std::unique_ptr<ShellTestSession> m_test;
};

void tst_clsSpinologOptions::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
}

void tst_clsSpinologOptions::cleanup()
{
    m_test.reset();
}

void tst_clsSpinologOptions::initialValues()
{
    const clsSpinologOptions options(QStringLiteral("newcomer"));
    const QVariantList expected = { "Subjective|", "Subjective", "1", "0", "DAILY NOTES", "", "All",
        "0", false, true, true, "", true, true };
    for (int i = 0; i < clsSpinologOptions::OptionCount; ++i)
        QVERIFY2(
            options.GetOption(i) == expected.at(i), qPrintable(clsSpinologOptions::OptionId(i)));
    QCOMPARE(errorNumberOf([&] { options.GetOption(14); }), 9);
    QCOMPARE(errorNumberOf([&] { options.GetOption(-1); }), 9);
    QCOMPARE(rowsOf(QStringLiteral("newcomer")), 0);
}

void tst_clsSpinologOptions::storedRowsOfTheUser()
{
    const QString user = QStringLiteral("reader");
    addRow(user, QStringLiteral("AUTOOPEN"), QVariant());
    addRow(user, QStringLiteral("DISPONTOP"), QVariant());
    addRow(user, QStringLiteral("CUSTOMDX"), QVariant());
    addRow(user, QStringLiteral("SUBNPSINT"), QVariant());
    addRow(user, QStringLiteral("PSINC"), QStringLiteral("0.5"));
    addRow(user, QStringLiteral("TONEDIR"), QStringLiteral("True"));
    addRow(user, QStringLiteral("ROMORDER"), QStringLiteral("CERV~LUMB~"));
    addRow(user, QStringLiteral("BOGUS"), QStringLiteral("x"));
    addRow(QStringLiteral("someone else"), QStringLiteral("STATUS"), QStringLiteral("PRN"));

    const clsSpinologOptions options(user);
    QCOMPARE(options.GetOption(clsSpinologOptions::AUTOOPEN).toString(), QString());
    QCOMPARE(options.GetOption(clsSpinologOptions::DISPONTOP).toString(), QString());
    QCOMPARE(options.GetOption(clsSpinologOptions::CUSTOMDX), QVariant(false));
    QCOMPARE(options.GetOption(clsSpinologOptions::SUBNPSINT), QVariant(false));
    QCOMPARE(options.GetOption(clsSpinologOptions::PSINC).toString(), QStringLiteral("0.5"));
    QVERIFY(clsSpinologOptions::toBoolean(options.GetOption(clsSpinologOptions::TONEDIR)));
    QCOMPARE(options.GetOption(clsSpinologOptions::ROMORDER).toString(), QString());
    QCOMPARE(options.GetOption(clsSpinologOptions::STATUS).toString(), QStringLiteral("All"));
}

void tst_clsSpinologOptions::updateWritesTheUsersRows()
{
    const QString user = QStringLiteral("writer");
    {
        clsSpinologOptions options(user);
        options.Update();
        QCOMPARE(rowsOf(user), clsSpinologOptions::OptionCount);
        options.SetOption(clsSpinologOptions::PSINC, QStringLiteral("2"));
        options.SetOption(clsSpinologOptions::ROMORDER, QStringLiteral("CERV~"));
        options.SetOption(clsSpinologOptions::TONELRB, false);
        options.Update();
        QCOMPARE(rowsOf(user), clsSpinologOptions::OptionCount);
    }
    const clsSpinologOptions again(user);
    QCOMPARE(again.GetOption(clsSpinologOptions::PSINC).toString(), QStringLiteral("2"));
    QCOMPARE(again.GetOption(clsSpinologOptions::ROMORDER).toString(), QString());
    QCOMPARE(again.GetOption(clsSpinologOptions::TONELRB).toString(), QStringLiteral("False"));
    QVERIFY(!clsSpinologOptions::toBoolean(again.GetOption(clsSpinologOptions::TONELRB)));
    // Another user's options are their own.
    const clsSpinologOptions other(QStringLiteral("other"));
    QCOMPARE(other.GetOption(clsSpinologOptions::PSINC).toString(), QStringLiteral("1"));
    QCOMPARE(rowsOf(QStringLiteral("other")), 0);
}

void tst_clsSpinologOptions::booleansReadBack_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("True") << QVariant(QStringLiteral("True")) << true;
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("-1") << QVariant(QStringLiteral("-1")) << true;
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("Boolean") << QVariant(true) << true;
    QTest::newRow("Null") << QVariant() << false;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << false;
}

void tst_clsSpinologOptions::booleansReadBack()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(clsSpinologOptions::toBoolean(value), expected);
}

void tst_clsSpinologOptions::editShowsAndStores()
{
    clsSpinologOptions &options = *m_test->shell().gOptions;
    options.SetOption(clsSpinologOptions::AUTOOPEN, QStringLiteral("GeneralPhysical|"));
    options.SetOption(clsSpinologOptions::DISPONTOP, QStringLiteral("ROM"));
    options.SetOption(clsSpinologOptions::BODYVIEW, QStringLiteral("abc"));
    options.SetOption(clsSpinologOptions::ONBODYVIEW, QStringLiteral("1"));
    options.SetOption(clsSpinologOptions::BUTTONGRP, QStringLiteral("EXAMS"));
    editWith(options, [](frmOptions *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("Options"));
        auto *ok = form->findChild<QPushButton *>(QStringLiteral("cCmd_0"));
        QVERIFY(!ok->isEnabled());
        // Only the window of that exact name is ticked.
        QCOMPARE(autoOpenItem(form, QStringLiteral("General Physical"))->checkState(), Qt::Checked);
        QCOMPARE(autoOpenItem(form, QStringLiteral("General"))->checkState(), Qt::Unchecked);
        auto *onTop = form->findChild<QComboBox *>(QStringLiteral("cDisplayOnTop"));
        QCOMPARE(onTop->count(), 1);
        QCOMPARE(onTop->currentIndex(), -1);
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("cBodyView"))->currentText(),
            QStringLiteral("None"));
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("cButtonGroup"))->currentText(),
            QStringLiteral("Exams"));
        QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("cONView_1"))->isChecked());
        QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("cReportNPSInt_1"))->isChecked());

        autoOpenItem(form, QStringLiteral("Range of Motion"))->setCheckState(Qt::Checked);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QCOMPARE(options.GetOption(clsSpinologOptions::AUTOOPEN).toString(),
        QStringLiteral("ROM|GeneralPhysical|"));
    QCOMPARE(options.GetOption(clsSpinologOptions::DISPONTOP).toString(), QString());
    QCOMPARE(options.GetOption(clsSpinologOptions::BODYVIEW).toString(), QStringLiteral("-1"));
    QCOMPARE(options.GetOption(clsSpinologOptions::BUTTONGRP).toString(), QStringLiteral("EXAMS"));
    QCOMPARE(options.GetOption(clsSpinologOptions::ONBODYVIEW).toString(), QStringLiteral("1"));
    QCOMPARE(options.GetOption(clsSpinologOptions::SUBNPSINT), QVariant(true));
    QCOMPARE(rowsOf(QStringLiteral("drsmith")), clsSpinologOptions::OptionCount);
    const clsSpinologOptions reread(QStringLiteral("drsmith"));
    QCOMPARE(reread.GetOption(clsSpinologOptions::AUTOOPEN).toString(),
        QStringLiteral("ROM|GeneralPhysical|"));
}

void tst_clsSpinologOptions::cancelAsksAboutChanges()
{
    clsSpinologOptions &options = *m_test->shell().gOptions;
    // Without a change, Cancel asks nothing and stores nothing.
    editWith(options, [](frmOptions *form) {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cCmd_1")), Qt::LeftButton);
    });
    QVERIFY(m_test->core().shownBoxes().isEmpty());
    QCOMPARE(rowsOf(QStringLiteral("drsmith")), 0);

    // A change and "No": nothing stored.
    m_test->core().boxes().answer(MsgBoxAnswer::No);
    editWith(options, [](frmOptions *form) {
        form->findChild<QComboBox *>(QStringLiteral("cBodyView"))->setCurrentIndex(2);
        Q_EMIT form->findChild<QComboBox *>(QStringLiteral("cBodyView"))->activated(2);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cCmd_1")), Qt::LeftButton);
    });
    QCOMPARE(m_test->core().shownBoxes(),
        QStringList { "Spinolog|Would you like to save your changes?" });
    QCOMPARE(rowsOf(QStringLiteral("drsmith")), 0);

    // A change and "Yes": stored as OK would.
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);
    editWith(options, [](frmOptions *form) {
        form->findChild<QComboBox *>(QStringLiteral("cBodyView"))->setCurrentIndex(2);
        Q_EMIT form->findChild<QComboBox *>(QStringLiteral("cBodyView"))->activated(2);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cCmd_1")), Qt::LeftButton);
    });
    QCOMPARE(options.GetOption(clsSpinologOptions::BODYVIEW).toString(), QStringLiteral("1"));
    QCOMPARE(rowsOf(QStringLiteral("drsmith")), clsSpinologOptions::OptionCount);
}

void tst_clsSpinologOptions::painScaleIncrementChecked()
{
    clsSpinologOptions &options = *m_test->shell().gOptions;
    editWith(options, [this](frmOptions *form) {
        auto *increment = form->findChild<QLineEdit *>(QStringLiteral("cPainScaleInc"));
        increment->setText(QStringLiteral("x"));
        m_test->core().boxes().answer(MsgBoxAnswer::Cancel);
        loseFocus(increment);
        QCOMPARE(increment->text(), QStringLiteral("1"));
        const QList<MsgBoxRequest> &shown = m_test->core().boxes().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().prompt,
            QStringLiteral("You have entered an invalid Pain Scale Increment.  Please enter a "
                           "valid increment."));
        QCOMPARE(shown.constFirst().style, MsgBoxStyle::OKCancel | MsgBoxStyle::Exclamation);
        increment->setText(QStringLiteral("0.5"));
        loseFocus(increment);
        QCOMPARE(shown.size(), 1);

        // Leaving the auto-open list rebuilds "Display On Top" without a selection.
        auto *onTop = form->findChild<QComboBox *>(QStringLiteral("cDisplayOnTop"));
        onTop->setCurrentIndex(0);
        loseFocus(form->findChild<QListWidget *>(QStringLiteral("cAutoOpen")));
        QCOMPARE(onTop->currentIndex(), -1);
        QCOMPARE(onTop->count(), 1);
    });
}

QTEST_MAIN(tst_clsSpinologOptions)
#include "tst_clsspinologoptions.moc"
