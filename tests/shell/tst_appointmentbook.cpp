// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frmappointment.h"
#include "schedule/frmfrontdesk.h"
#include "shell/frmmdi.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// The appointment book in the running program on the demo clinic: Tools >
// "&Appointment Schedule" with its check mark, Esc, the day shown whole in
// the maximised window, and the front desk's roads to it (the appointment
// history of a patient, a check-out without a later appointment).
class tst_AppointmentBook : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolsMenuOpensTheBookWithItsCheckMark();
    void openingActivatesAndBuildsTheDayOnce_data();
    void openingActivatesAndBuildsTheDayOnce();
    void frontDeskHistoryStays();
    void checkOutWithoutALaterAppointmentOpensTheBook();

private:
    frmAppointment *activeBook() const;
    // A Monday, when both providers of the demo clinic work: the composite
    // day does not depend on the day the tests run.
    std::optional<Clock::Override> m_clock;
    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
};

namespace {

const QString Lydia = u"2024-00001"_s;

// With SPINOLOG_SCREENSHOTS set to a folder, the main window is saved there.
void saveScreenshot(QWidget &main, const QString &name)
{
    const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    main.grab().save(folder + u"/book-"_s + name + u".png"_s);
}

} // namespace

void tst_AppointmentBook::init()
{
    m_clock.emplace(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->placeMainOnSmallestScreen();
    QVERIFY(m_main);
}

void tst_AppointmentBook::cleanup()
{
    m_test.reset();
    m_main = nullptr;
    m_clock.reset();
}

frmAppointment *tst_AppointmentBook::activeBook() const
{
    QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
    return active ? qobject_cast<frmAppointment *>(active->widget()) : nullptr;
}

void tst_AppointmentBook::toolsMenuOpensTheBookWithItsCheckMark()
{
    auto *item = m_main->findChild<QAction *>(u"mnuToolsApt"_s);
    QVERIFY(item);
    QVERIFY(!item->isChecked());
    item->trigger();
    ShellTestSession::settle();
    QPointer<frmAppointment> book = activeBook();
    QVERIFY(book);
    QVERIFY(item->isChecked());
    QVERIFY(m_test->core().boxes().prompts().isEmpty());
    // Both providers' day, every column readable without scrolling sideways.
    UnboundGrid *grid = book->grid();
    QVERIFY(grid->model()->rowCount() > 20);
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    QVERIFY(book->findChild<QLabel *>(u"cPatient"_s)->visibleRegion().boundingRect().width() > 0);

    // Chosen again, the same book comes forward and keeps its mark.
    item->trigger();
    ShellTestSession::settle();
    QCOMPARE(activeBook(), book.data());
    QVERIFY(item->isChecked());

    // Esc closes it and takes the mark away; the next opening loads it anew.
    QTest::keyClick(book.data(), Qt::Key_Escape);
    QTRY_VERIFY(book.isNull());
    QVERIFY(!item->isChecked());
    item->trigger();
    ShellTestSession::settle();
    QVERIFY(activeBook());
    QVERIFY(item->isChecked());
}

void tst_AppointmentBook::openingActivatesAndBuildsTheDayOnce_data()
{
    QTest::addColumn<QString>("chart");
    QTest::newRow("no patient: the composite day") << QString();
    QTest::newRow("a patient: the provider's day") << Lydia;
}

void tst_AppointmentBook::openingActivatesAndBuildsTheDayOnce()
{
    QFETCH(QString, chart);
    if (!chart.isEmpty())
        m_test->openPatients({ chart });
    m_main->findChild<QAction *>(u"mnuToolsApt"_s)->trigger();
    ShellTestSession::settle();
    frmAppointment *book = activeBook();
    QVERIFY(book);
    QCOMPARE(book->Chart(), chart);
    QCOMPARE(book->activations(), 1);
    QCOMPARE(book->dayViewsBuilt(), 1);

    // The next day is one build, and coming back to the book one activation.
    auto *calendar = book->findChild<QCalendarWidget *>(u"ctlMonthView"_s);
    calendar->setSelectedDate(calendar->selectedDate().addDays(1));
    QCOMPARE(book->dayViewsBuilt(), 2);
    auto *desk = m_main->findChild<frmFrontDesk *>();
    m_main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(desk->parentWidget()));
    ShellTestSession::settle();
    const int activations = book->activations();
    m_main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(book->parentWidget()));
    ShellTestSession::settle();
    QCOMPARE(book->activations(), activations + 1);
}

void tst_AppointmentBook::frontDeskHistoryStays()
{
    auto *desk = m_main->findChild<frmFrontDesk *>();
    QVERIFY(desk);
    QVERIFY(desk->kvFDAppointment(Lydia));
    ShellTestSession::settle();
    frmAppointment *book = activeBook();
    QVERIFY(book);
    QCOMPARE(book->viewMode(), int(frmAppointment::HistoryView));
    QCOMPARE(book->Chart(), Lydia);
    QCOMPARE(book->findChild<QLabel *>(u"cAppointDate"_s)->text(), u"Appointment History"_s);
    QCOMPARE(PatientSession::current()->activeEntry()->FromAppointment, qint16(0));
    saveScreenshot(*m_main, u"history"_s);
}

void tst_AppointmentBook::checkOutWithoutALaterAppointmentOpensTheBook()
{
    auto *desk = m_main->findChild<frmFrontDesk *>();
    QVERIFY(desk);
    QVERIFY(ShellTestSession::selectChart(desk->findChild<UnboundGrid *>(u"cSchedule"_s), Lydia));
    desk->kvFDSignIn();
    QVERIFY(ShellTestSession::selectChart(desk->findChild<UnboundGrid *>(u"cSignedIn"_s), Lydia));
    desk->FDCheckOut();
    ShellTestSession::settle();
    frmAppointment *book = activeBook();
    QVERIFY2(book, "the book opens to schedule the next visit");
    QCOMPARE(book->Chart(), Lydia);
    QCOMPARE(book->grid()->viewport()->palette().color(QPalette::Base), QColor(0, 255, 255));
    saveScreenshot(*m_main, u"checkout"_s);
}

QTEST_MAIN(tst_AppointmentBook)
#include "tst_appointmentbook.moc"
