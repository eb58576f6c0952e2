// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/frmdescription.h"
#include "controls/textentryservices.h"
#include "core/coresession.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
QPushButton *button(QWidget &dialog, int index)
{
    return dialog.findChild<QPushButton *>(QStringLiteral("cCmd_") + QString::number(index));
}
} // namespace

// The custom prognosis as the prognosis window asks for it.
class tst_frmDescription : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void design();
    void applyOnlyAfterAnEdit();
    void cancelAndTheTitleBar();
    void reusedInstanceStartsOver();
    void phraseServices();

private:
    // The services and hooks registered here end with it.
    CoreSession m_core;
};

void tst_frmDescription::cleanup()
{
    TextEntryServices::setActiveControlHandler({});
    TextEntryServices::setDropHandler({});
}

void tst_frmDescription::design()
{
    frmDescription dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmDescription"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("#"));
    QCOMPARE(dialog.cLabel()->text(), QStringLiteral("#"));
    QCOMPARE(dialog.cLabel()->buddy(), dialog.cDescription());
    QCOMPARE(button(dialog, 0)->text(), QStringLiteral("Apply"));
    QVERIFY(button(dialog, 0)->isDefault());
    QCOMPARE(button(dialog, 1)->text(), QStringLiteral("Cancel"));
    QVERIFY(!button(dialog, 0)->isEnabled());
    QVERIFY(dialog.isModal());
}

void tst_frmDescription::applyOnlyAfterAnEdit()
{
    frmDescription dialog;
    dialog.setWindowTitle(QStringLiteral("Custom Prognosis"));
    dialog.setPrompt(QStringLiteral("Please describe the prognosis for this patient:"));
    dialog.setDescription(QStringLiteral("Guarded"));
    bool applyAtFirst = true;
    QTimer::singleShot(0, &dialog, [&] {
        applyAtFirst = button(dialog, 0)->isEnabled();
        QTest::mouseClick(button(dialog, 0), Qt::LeftButton); // disabled: nothing
        QVERIFY(dialog.isVisible());
        dialog.cDescription()->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog.cDescription(), QStringLiteral(", improving"));
        QTest::mouseClick(button(dialog, 0), Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(!applyAtFirst);
    QVERIFY(dialog.OK());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Description(), QStringLiteral("Guarded, improving"));
}

void tst_frmDescription::cancelAndTheTitleBar()
{
    frmDescription dialog;
    dialog.setDescription(QStringLiteral("Fair"));
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.cDescription(), QStringLiteral("x"));
        QTest::mouseClick(button(dialog, 1), Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(!dialog.OK());

    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    dialog.exec();
    QVERIFY(!dialog.OK());
}

void tst_frmDescription::reusedInstanceStartsOver()
{
    frmDescription dialog;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.cDescription(), QStringLiteral("Good"));
        QTest::mouseClick(button(dialog, 0), Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(dialog.OK());

    bool okAtShow = true;
    bool applyAtShow = true;
    QTimer::singleShot(0, &dialog, [&] {
        okAtShow = dialog.OK();
        applyAtShow = button(dialog, 0)->isEnabled();
        dialog.close();
    });
    dialog.exec();
    QVERIFY(!okAtShow);
    QVERIFY(!applyAtShow);
}

void tst_frmDescription::phraseServices()
{
    QWidget *target = nullptr;
    TextEntryServices::setActiveControlHandler([&target](QWidget *control) { target = control; });
    QString dropped;
    TextEntryServices::setDropHandler([&dropped](QPlainTextEdit *box, QDropEvent *event) {
        dropped = event->mimeData()->text();
        box->insertPlainText(QStringLiteral("[") + dropped + QStringLiteral("]"));
        return true;
    });

    struct Dialog : frmDescription
    {
        using frmDescription::eventFilter;
    } dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_COMPARE(target, static_cast<QWidget *>(dialog.cDescription()));

    QMimeData data;
    data.setText(QStringLiteral("Prognosis is good"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A drop arrives from the window system only during a real drag, so it
    // is handed to the dialog's filter as the viewport would.
    QVERIFY(dialog.eventFilter(dialog.cDescription()->viewport(), &drop));
    QCOMPARE(dropped, QStringLiteral("Prognosis is good"));
    QCOMPARE(dialog.Description(), QStringLiteral("[Prognosis is good]"));
}

QTEST_MAIN(tst_frmDescription)
#include "tst_frmdescription.moc"
