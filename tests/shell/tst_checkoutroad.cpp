// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/datasession.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/frmappointment.h"
#include "schedule/frmappointmentedit.h"
#include "schedule/frmfrontdesk.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/statbar.h"
#include "soap/frmpatientsoapnotes.h"
#include "soap/noteeditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// A visit's end at the front desk. While the appointment book is not
// offered, check-out of a signed-in patient brings the visit's note forward
// and says so; once the note is saved, the front desk completes the
// check-out. A visit whose note was saved before its check-out is completed
// once the next visit is booked, also when the patient was closed meanwhile
// (as a restart leaves it).
class tst_CheckOutRoad : public QObject
{
    Q_OBJECT

private slots:
    void signedInPatientCheckedOutThroughTheNote();
    void noteSavedBeforeCheckOutEndsTheVisit_data();
    void noteSavedBeforeCheckOutEndsTheVisit();
    void exitWithTheNoteOpen_data();
    void exitWithTheNoteOpen();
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

const QString Lydia = u"2024-00001"_s;

template<typename Window> Window *activeWindow(frmMDI *main)
{
    QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
    return active ? qobject_cast<Window *>(active->widget()) : nullptr;
}

// Runs `act` on the appointment editor once it is shown.
void whenEditorShown(QObject *owner, std::function<void(frmAppointmentEdit *)> act)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, act] {
        auto *editor = qobject_cast<frmAppointmentEdit *>(QApplication::activeModalWidget());
        if (!editor || !editor->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(editor);
    });
    timer->start();
}

// Makes the last open slot of the book's day current; false without one.
bool selectLastOpenSlot(frmAppointment *book)
{
    UnboundGridModel *model = book->grid()->gridModel();
    model->readAll();
    const QVector<BookRow> &rows = book->rows();
    for (qsizetype r = rows.size() - 1; r >= 0; --r) {
        if (!rows.at(r).Chart.isEmpty())
            continue;
        const QModelIndex index = model->index(model->rowOfBookmark(int(r)), 0);
        if (!index.isValid())
            continue;
        book->grid()->setCurrentIndex(index);
        return true;
    }
    return false;
}

int count(const QString &sql, const QVariantList &values)
{
    return DataSession::publicDatabase(u"test"_s)
        .openRecordset(sql, Db::RecordsetType::Snapshot, values)
        .value(0)
        .toInt();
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
    QCOMPARE(patients.gOpenPatients(0).CheckOutState(), CheckOut::Started);
    QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
    QVERIFY(active);
    QCOMPARE(active->widget()->objectName(), u"frmPatientSOAPNotes"_s);
    QVERIFY2(StatusText().contains(u"waits for the SOAP note"_s), qPrintable(StatusText()));

    // Back at the front desk before the note is saved, nothing is completed.
    main->ShowFrontDesk();
    ShellTestSession::settle();
    QCOMPARE(patients.gOpenPatientCount(), qint16(1));

    // The saved note marks the patient; the front desk completes the check-out.
    patients.setCheckOutState(0, CheckOut::NoteSaved);
    BringWindowToFront(patients.gOpenPatients(0).SOAPNotesWindow);
    ShellTestSession::settle();
    main->ShowFrontDesk();
    ShellTestSession::settle();
    QCOMPARE(patients.gOpenPatientCount(), qint16(0));
    QVERIFY2(!ShellTestSession::selectChart(signedIn, chart),
        "the checked-out patient leaves the signed-in list");
}

void tst_CheckOutRoad::noteSavedBeforeCheckOutEndsTheVisit_data()
{
    QTest::addColumn<bool>("closedBetween");
    QTest::newRow("patient open all along") << false;
    QTest::newRow("patient closed after the note, as a restart leaves it") << true;
}

void tst_CheckOutRoad::noteSavedBeforeCheckOutEndsTheVisit()
{
    QFETCH(bool, closedBetween);
    ShellTestSession test(true, true);
    if (!test.isValid())
        QSKIP(qPrintable(test.skipReason()));
    QCOMPARE(test.start(), StartRoad::Normal);
    frmMDI *main = test.placeMainOnSmallestScreen();
    QVERIFY(main);
    auto *desk = main->findChild<frmFrontDesk *>();
    QVERIFY(desk);
    auto *signedIn = desk->findChild<UnboundGrid *>(u"cSignedIn"_s);
    PatientSession &patients = *PatientSession::current();

    // Lydia, scheduled today, signs in.
    QVERIFY(ShellTestSession::selectChart(desk->findChild<UnboundGrid *>(u"cSchedule"_s), Lydia));
    desk->kvFDSignIn();
    QVERIFY(ShellTestSession::selectChart(signedIn, Lydia));

    // Her visit's note, written and saved in the SOAP note window.
    QVERIFY(patients.OpenPatientByChart(Lydia, false));
    const QString name = patients.FullName(0);
    main->findChild<QAction *>(u"mnuPatientItem_1"_s)->trigger();
    ShellTestSession::settle();
    auto *notes = activeWindow<frmPatientSOAPNotes>(main);
    QVERIFY(notes);
    NoteEditor *editor = notes->editor(frmPatientSOAPNotes::PageNew);
    editor->setFocus();
    QTest::keyClicks(editor, u"Improving."_s);
    const int notesBefore
        = count(u"SELECT COUNT(*) FROM \"SG_DSIRTF\" WHERE \"Chart\" = ?"_s, { Lydia });
    notes->findChild<QAbstractButton *>(u"cToolBarButton_0"_s)->click();
    ShellTestSession::settle();
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"SG_DSIRTF\" WHERE \"Chart\" = ?"_s, { Lydia }),
        notesBefore + 1);
    if (closedBetween) {
        patients.CloseAllPatients();
        ShellTestSession::settle();
        QCOMPARE(patients.gOpenPatientCount(), qint16(0));
    }

    // Check-out: she has no later visit, so the book comes to book one; her
    // note is saved, so nothing else is waited for.
    main->ShowFrontDesk();
    ShellTestSession::settle();
    const QString resolved
        = u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Chart\" = ? AND \"Status\" = 1"_s;
    const int resolvedBefore = count(resolved, { Lydia });
    QVERIFY(ShellTestSession::selectChart(signedIn, Lydia));
    desk->FDCheckOut();
    ShellTestSession::settle();
    auto *book = activeWindow<frmAppointment>(main);
    QVERIFY2(book, "the book opens to book the next visit");
    const int index = patients.FindOpenPatient(Lydia);
    QVERIFY(index >= 0);
    QCOMPARE(patients.gOpenPatients(index).CheckOutState(), CheckOut::NoteSaved);

    // The next visit, booked with "Checkout after saving appointment".
    bool offered = false;
    whenEditorShown(this, [&offered](frmAppointmentEdit *edit) {
        auto *checkOut = edit->findChild<QCheckBox *>(u"cCheckOut"_s);
        offered = checkOut->isVisible() && checkOut->isChecked();
        edit->findChild<QComboBox *>(u"cRemark"_s)->setEditText(u"Adjust"_s);
        edit->findChild<QAbstractButton *>(u"cButton"_s)->click();
    });
    QVERIFY(selectLastOpenSlot(book));
    book->EditAppointment(frmAppointment::NewAppointment);
    ShellTestSession::settle();
    QVERIFY(offered);
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Chart\" = ? "
                   "AND \"Remarks\" = 'Adjust'"_s,
                 { Lydia }),
        1);

    // The visit ends: the front desk comes forward and completes it, no note
    // window opens, she leaves the signed-in list and the user is told.
    QVERIFY(activeWindow<frmFrontDesk>(main));
    QCOMPARE(patients.gOpenPatientCount(), qint16(0));
    for (QWidget *window : LoadedWindows())
        QVERIFY2(!qobject_cast<frmPatientSOAPNotes *>(window), "no empty note window");
    QVERIFY2(!ShellTestSession::selectChart(signedIn, Lydia),
        "the checked-out patient leaves the signed-in list");
    QCOMPARE(main->statusBar()->currentMessage(), name + u" is checked out."_s);
    QCOMPARE(count(u"SELECT COUNT(*) FROM \"tblCheckIn\" WHERE \"Chart\" = ?"_s, { Lydia }), 0);
    // Today's appointment is resolved.
    QCOMPARE(count(resolved, { Lydia }), resolvedBefore + 1);
}

void tst_CheckOutRoad::exitWithTheNoteOpen_data()
{
    QTest::addColumn<bool>("byFileExit");
    // File > Exit closes the patients, and their windows, first.
    QTest::newRow("File > Exit") << true;
    // The program's end itself finds the note still open behind the desk.
    QTest::newRow("program ends with the note open") << false;
}

// The program ends with a patient's note open and the front desk in front.
// The note, closing after the desk, asks for the desk: a window that is
// closing for good is not brought back, and nothing it would run then (the
// desk's activation clears finished check-ins) outlives its window.
void tst_CheckOutRoad::exitWithTheNoteOpen()
{
    QFETCH(bool, byFileExit);
    ShellTestSession test(true, true);
    if (!test.isValid())
        QSKIP(qPrintable(test.skipReason()));
    QCOMPARE(test.start(), StartRoad::Normal);
    QPointer<frmMDI> main = test.mainWindow();
    PatientSession &patients = *PatientSession::current();
    QVERIFY(patients.OpenPatientByChart(Lydia, false));
    main->findChild<QAction *>(u"mnuPatientItem_1"_s)->trigger();
    ShellTestSession::settle();
    const QPointer<frmPatientSOAPNotes> notes = activeWindow<frmPatientSOAPNotes>(main);
    QVERIFY(notes);
    main->ShowFrontDesk();
    ShellTestSession::settle();
    const QPointer<frmFrontDesk> desk = activeWindow<frmFrontDesk>(main);
    QVERIFY(desk);

    if (byFileExit)
        main->close();
    else
        ExitApplication();
    QVERIFY2(!main || !main->isVisible(), "the main window is not shown again");
    ShellTestSession::settle();
    QVERIFY(!notes);
    QVERIFY(!desk);
    QVERIFY(!main);
    QVERIFY(!ShellSession::current()->mainWindow());
}

QTEST_MAIN(tst_CheckOutRoad)
#include "tst_checkoutroad.moc"
