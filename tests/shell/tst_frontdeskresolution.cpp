// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "platform/widgets/unboundgrid.h"
#include "schedule/frmappointmentresolution.h"
#include "schedule/frmfrontdesk.h"
#include "shell/frmmdi.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The front desk's "&Resolve appointment / View log..." in the running
// program opens the resolution dialog of the selected appointment.
class tst_FrontDeskResolution : public QObject
{
    Q_OBJECT

private slots:
    void resolveOpensTheDialog();
};

void tst_FrontDeskResolution::resolveOpensTheDialog()
{
    // Both this session and the skip check come first, so a session that can't be set up ends the
    // test as skipped rather than failed.
    ShellTestSession test(true, true);
    if (!test.isValid())
        QSKIP(qPrintable(test.skipReason()));
    QCOMPARE(test.start(), StartRoad::Normal);
    auto *desk = test.mainWindow()->findChild<frmFrontDesk *>();
    QVERIFY(desk);
    auto *scheduled = desk->findChild<UnboundGrid *>(u"cSchedule"_s);
    scheduled->moveFirst();
    QVERIFY2(scheduled->model()->rowCount() > 0, "the demo clinic has appointments today");
    scheduled->setCurrentIndex(scheduled->model()->index(0, 0));

    QVariant calledBy;
    QString header;
    // The timer is armed before trigger() because the checks right after trigger() read what this
    // lambda stores: it has to run inside that call, from the event loop of the modal dialog.
    QTimer::singleShot(0, this, [&] {
        // When another kind of window, or none, is modal, the lambda stores nothing and the
        // comparison with "FrontDesk" fails on an empty string.
        auto *dialog = qobject_cast<frmAppointmentResolution *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Both values are copied out while the dialog is still open; Escape then ends it and lets
        // trigger() return.
        calledBy = dialog->CalledBy;
        header = dialog->findChild<QLabel *>(u"cLabel_0"_s)->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    desk->menu("mnuScheduled")->findChild<QAction *>(u"mnuScheduledItem_3"_s)->trigger();
    QCOMPARE(calledBy.toString(), u"FrontDesk"_s);
    QVERIFY2(!header.isEmpty(), "the dialog shows the appointment");
}

QTEST_MAIN(tst_FrontDeskResolution)
#include "tst_frontdeskresolution.moc"
