// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/datasession.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frmfrontdesk.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/statbar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace Qt::StringLiterals;

// A visit's end at the front desk while the appointment book is not offered:
// check-out of a signed-in patient brings the visit's note forward and says
// so; once the note is saved, the front desk completes the check-out.
class tst_CheckOutRoad : public QObject
{
    Q_OBJECT

private slots:
    void signedInPatientCheckedOutThroughTheNote();
};

namespace {

bool selectFirst(UnboundGrid *grid, QString *chart)
{
    grid->moveFirst();
    if (grid->model()->rowCount() == 0)
        return false;
    grid->setCurrentIndex(grid->model()->index(0, 0));
    *chart = grid->cellText(0);
    return true;
}

} // namespace

void tst_CheckOutRoad::signedInPatientCheckedOutThroughTheNote()
{
    ShellTestSession test(true, true);
    if (!test.isValid())
        QSKIP(qPrintable(test.skipReason()));
    QCOMPARE(test.start(), StartRoad::Normal);
    test.shell().commands.makeAppointmentBook = {};
    frmMDI *main = test.mainWindow();
    auto *desk = main->findChild<frmFrontDesk *>();
    QVERIFY(desk);

    // Sign in the first scheduled patient.
    QString chart;
    QVERIFY2(selectFirst(desk->findChild<UnboundGrid *>(u"cSchedule"_s), &chart),
        "the demo clinic has appointments today");
    desk->kvFDSignIn();
    auto *signedIn = desk->findChild<UnboundGrid *>(u"cSignedIn"_s);
    QVERIFY2(ShellTestSession::selectChart(signedIn, chart), qPrintable(chart));

    // Check out: the note comes forward and the status bar says why.
    desk->FDCheckOut();
    ShellTestSession::settle();
    PatientSession &patients = *PatientSession::current();
    QCOMPARE(patients.gOpenPatientCount(), qint16(1));
    QCOMPARE(patients.gOpenPatients(0).CheckOutState, qint16(1));
    QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
    QVERIFY(active);
    QCOMPARE(active->widget()->objectName(), u"frmPatientSOAPNotes"_s);
    QVERIFY2(StatusText().contains(u"waits for the SOAP note"_s), qPrintable(StatusText()));

    // Back at the front desk before the note is saved, nothing is completed.
    main->ShowFrontDesk();
    ShellTestSession::settle();
    QCOMPARE(patients.gOpenPatientCount(), qint16(1));

    // The saved note marks the patient; the front desk completes the check-out.
    patients.gOpenPatients(0).CheckOutState = 2;
    BringWindowToFront(patients.gOpenPatients(0).SOAPNotesWindow);
    ShellTestSession::settle();
    main->ShowFrontDesk();
    ShellTestSession::settle();
    QCOMPARE(patients.gOpenPatientCount(), qint16(0));
    QVERIFY2(!ShellTestSession::selectChart(signedIn, chart),
        "the checked-out patient leaves the signed-in list");
}

QTEST_MAIN(tst_CheckOutRoad)
#include "tst_checkoutroad.moc"
