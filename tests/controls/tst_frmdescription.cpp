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

using namespace Qt::StringLiterals;

namespace {
// Finds a button by its object name, so index 0 gives "cCmd_0" (Apply) and index 1 gives "cCmd_1"
// (Cancel). findChild() returns null when no child has that name, and the callers use the result
// at once, so the names must stay in step with the dialog.
QPushButton *button(QWidget &dialog, int index)
{
    return dialog.findChild<QPushButton *>(u"cCmd_"_s + QString::number(index));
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

// Qt Test runs this after each test function, even a failed one. The handlers set in
// phraseServices() capture that function's locals by reference, so they are replaced with empty
// ones before another test can trigger them.
void tst_frmDescription::cleanup()
{
    TextEntryServices::setActiveControlHandler({});
    TextEntryServices::setDropHandler({});
}

void tst_frmDescription::design()
{
    frmDescription dialog;
    QCOMPARE(dialog.objectName(), u"frmDescription"_s);
    QCOMPARE(dialog.windowTitle(), u"#"_s);
    QCOMPARE(dialog.cLabel()->text(), u"#"_s);
    QCOMPARE(dialog.cLabel()->buddy(), dialog.cDescription());
    QCOMPARE(button(dialog, 0)->text(), u"Apply"_s);
    QVERIFY(button(dialog, 0)->isDefault());
    QCOMPARE(button(dialog, 1)->text(), u"Cancel"_s);
    QVERIFY(!button(dialog, 0)->isEnabled());
    QVERIFY(dialog.isModal());
}

void tst_frmDescription::applyOnlyAfterAnEdit()
{
    frmDescription dialog;
    dialog.setWindowTitle(u"Custom Prognosis"_s);
    dialog.setPrompt(u"Please describe the prognosis for this patient:"_s);
    dialog.setDescription(u"Guarded"_s);
    // Kept in a variable and checked after exec(), because a failing QVERIFY inside the lambda
    // returns from the lambda alone and leaves the dialog open.
    bool applyAtFirst = true;
    // Queued before exec(), which blocks until the dialog ends; the zero timer fires once the
    // dialog's own event loop runs.
    QTimer::singleShot(0, &dialog, [&] {
        applyAtFirst = button(dialog, 0)->isEnabled();
        QTest::mouseClick(button(dialog, 0), Qt::LeftButton); // disabled: nothing
        QVERIFY(dialog.isVisible());
        // Typing goes in at the cursor, so it is moved behind "Guarded" first; the text then reads
        // "Guarded, improving".
        dialog.cDescription()->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog.cDescription(), u", improving"_s);
        QTest::mouseClick(button(dialog, 0), Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(!applyAtFirst);
    QVERIFY(dialog.OK());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Description(), u"Guarded, improving"_s);
}

void tst_frmDescription::cancelAndTheTitleBar()
{
    frmDescription dialog;
    dialog.setDescription(u"Fair"_s);
    QTimer::singleShot(0, &dialog, [&] {
        // The edit comes first so that Cancel is tried with a changed text, the case where OK()
        // could wrongly turn true.
        QTest::keyClicks(dialog.cDescription(), u"x"_s);
        QTest::mouseClick(button(dialog, 1), Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(!dialog.OK());

    // Second run of the same dialog, ended by close() with neither button pressed; that has to
    // count as not OK too.
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    dialog.exec();
    QVERIFY(!dialog.OK());
}

void tst_frmDescription::reusedInstanceStartsOver()
{
    frmDescription dialog;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.cDescription(), u"Good"_s);
        QTest::mouseClick(button(dialog, 0), Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(dialog.OK());

    // Both flags start as true, the opposite of what is expected, so the checks below also fail if
    // the lambda never runs.
    bool okAtShow = true;
    bool applyAtShow = true;
    // The first run ended with OK() true and Apply enabled. Both are read here while the second
    // run is open and before any edit, which shows that showing the dialog again resets them.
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
    // Registered before the dialog is shown, so that the text box taking focus on activation is
    // already reported to target.
    TextEntryServices::setActiveControlHandler([&target](QWidget *control) { target = control; });
    QString dropped;
    TextEntryServices::setDropHandler([&dropped](QPlainTextEdit *box, QDropEvent *event) {
        dropped = event->mimeData()->text();
        box->insertPlainText(u"["_s + dropped + u"]"_s);
        return true;
    });

    // The using-declaration makes eventFilter() public in this local type, so the test can call it
    // directly.
    struct Dialog : frmDescription
    {
        using frmDescription::eventFilter;
    } dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Retried for a while because focus arrives through events. The cast gives both sides the same
    // type, which the comparison needs.
    QTRY_COMPARE(target, static_cast<QWidget *>(dialog.cDescription()));

    QMimeData data;
    data.setText(u"Prognosis is good"_s);
    // The event keeps just a pointer to the mime data, so data has to outlive it.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A drop arrives from the window system only during a real drag, so it
    // is handed to the dialog's filter as the viewport would.
    QVERIFY(dialog.eventFilter(dialog.cDescription()->viewport(), &drop));
    QCOMPARE(dropped, u"Prognosis is good"_s);
    // The brackets come from the drop handler alone, so they show that its insertion was used and
    // that the text box did not also insert the plain text.
    QCOMPARE(dialog.Description(), u"[Prognosis is good]"_s);
}

QTEST_MAIN(tst_frmDescription)
#include "tst_frmdescription.moc"
