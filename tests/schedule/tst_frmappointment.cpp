// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "patient/officewindows.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/settings/settings.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/appointmentbookhost.h"
#include "schedule/appointmentcells.h"
#include "schedule/frmappointment.h"
#include "schedule/schedulewindows.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The appointment book window on the demo clinic, on both engines: the
// composite day without a patient, a patient's colour and provider, the
// history the front desk asked for, the layouts, the saved grid position, a
// blackout range however the grid reads, the selection, the slot time, the
// keyboard and labels, Esc, shrinking, Print Screen and the appointment log.
class tst_frmAppointment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheCompositeDayWithoutAPatient();
    void patientMakesTheBookCyanAndChoosesTheProvider();
    void historyAskedForByTheFrontDeskStays();
    void patientOfAnUnlistedProvider();
    void historyToggleAndLayouts();
    void providerListAndComposite();
    void rebuiltDayComesBackAtItsSavedPosition();
    void scrolledDayComesBackWhereItWasScrolled();
    void blackoutRangeHoweverTheGridReads_data();
    void blackoutRangeHoweverTheGridReads();
    void selectionAndSlotTime();
    void onlyTheRightButtonMakesARowsPatientCurrent();
    void withoutProvidersTheBookStaysEmpty();
    void limitsAreToldOnce();
    void keyboardAndLabels();
    void escClosesAndShrinkingStopsAtZero();
    void printScreenAndAppointmentLog();

private:
    // Opens the window on the first call and returns the same one afterwards, so a test puts its
    // rows into the database before it first calls this or child() or grid().
    frmAppointment &book();
    // Matches both the object name and the type T, so a control renamed in the form shows up here
    // when the test runs, not when it is compiled.
    template<typename T> T *child(const char *name)
    {
        return book().findChild<T *>(QLatin1String(name));
    }
    UnboundGrid *grid() { return book().grid(); }
    QStringList column(int c);
    void openPatient(const QString &chart);
    qint32 addBlackout(const QDateTime &at, const QString &provider, bool end);

    std::unique_ptr<FrontDeskTestSession> m_session;
    std::unique_ptr<QMdiArea> m_area;
    OfficeWindows m_windows;
    QStringList m_log; // what the book asked of the shell
    // init() points Settings here, so the tests read and write their settings in this folder and
    // not in the user's own.
    QTemporaryDir m_settings;
};

namespace {

const QString Lydia = u"2024-00001"_s; // of provider AQ
const QString Kenji = u"2024-00006"_s;

// Stands in for the shell: each request from the book becomes one line of text in the list, so a
// test can compare order, number and arguments in one go.
class RecordingBookHost : public AppointmentBookHost
{
public:
    explicit RecordingBookHost(QStringList *log)
        : m_log(log)
    { }
    // The later argument of the pair is the first selected row, not the last. The arg() call with
    // three strings fills the places in one pass, so a percent sign inside a chart such as
    // %%Blackout is not taken for a place marker.
    void printAppointmentLog(
        const QString &chart, const QDateTime &last, const QDateTime &first) override
    {
        m_log->append(u"log %1 %2 %3"_s.arg(
            chart, last.toString(u"MM-dd hh:mm"_s), first.toString(u"MM-dd hh:mm"_s)));
    }
    void showPatientForm(const QString &key) override { m_log->append(u"form "_s + key); }

private:
    // Not owned: it points at the test object's m_log, which is cleared between tests but never
    // replaced, so the pointer stays good for as long as the test object lives.
    QStringList *m_log;
};

} // namespace

// Runs before each test and before each data row. The settings folder is set first so that the
// session and the book are built against it. The book itself is only registered here; book() makes
// it when a test asks.
void tst_frmAppointment::init()
{
    Settings::setFolder(m_settings.path());
    m_session = std::make_unique<FrontDeskTestSession>(true);
    FRONTDESK_REQUIRE_SESSION(*m_session);
    m_area = std::make_unique<QMdiArea>();
    // High enough for an ordinary test. The tests about scrolling cut the height to 300 before
    // they open the book.
    m_area->resize(1100, 640);
    m_area->show();
    registerScheduleWindows(
        m_windows, [] { return std::make_unique<FakeFrontDeskHost>(); },
        [this] { return std::make_unique<RecordingBookHost>(&m_log); });
}

// Takes things down in the reverse order of init(): the area goes with the windows in it while the
// session and its database are still there.
void tst_frmAppointment::cleanup()
{
    m_area.reset();
    m_session.reset();
    m_log.clear();
    Settings::setFolder(QString());
}

frmAppointment &tst_frmAppointment::book()
{
    QWidget *open = m_windows.window(AppointmentBookKey);
    if (!open) {
        open = m_windows.show(AppointmentBookKey, *m_area);
        // The main window's activation step.
        m_windows.activated(open);
    }
    return *qobject_cast<frmAppointment *>(open);
}

// Gives the texts of one column for the whole list. The model loads its rows in batches, so
// without readAll() only the rows fetched so far would be compared.
QStringList tst_frmAppointment::column(int c)
{
    UnboundGridModel *model = grid()->gridModel();
    model->readAll();
    QStringList cells;
    for (int r = 0; r < model->loadedRowCount(); ++r)
        cells.append(model->text(r, c));
    return cells;
}

// Opens the patient in the session and checks that it became the active one. The book is not told:
// the tests follow this with Form_Activate() or PatientView(). A failed check returns from this
// helper only, so the calling test still runs on.
void tst_frmAppointment::openPatient(const QString &chart)
{
    QVERIFY(m_session->patients().patients().OpenPatientByChart(chart, false));
    QCOMPARE(PatientSession::current()->Chart(PatientSession::current()->gActivePatient()), chart);
}

// Writes one marker of a blackout, so a range takes two calls: the opening marker is named
// "Blackout", the closing one has no name and has BlackoutEnd set to -1. Both carry the chart
// %%Blackout and status 99. Call it before book(), which reads the day as it opens.
qint32 tst_frmAppointment::addBlackout(const QDateTime &at, const QString &provider, bool end)
{
    m_session->db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
                            "\"Slot\", \"Provider\", \"Status\", \"BlackoutEnd\") "
                            "VALUES (?, ?, ?, 1, ?, 99, ?)"_s,
        { u"%%Blackout"_s, end ? QString() : u"Blackout"_s, at, provider, end ? -1 : 0 });
    // The highest RecordID is that of the row just added only while ids rise and nothing else
    // inserts in between.
    return m_session->value(u"SELECT MAX(\"RecordID\") FROM \"tblAppointment\""_s).toInt();
}

void tst_frmAppointment::opensOnTheCompositeDayWithoutAPatient()
{
    frmAppointment &shown = book();
    QCOMPARE(shown.windowTitle(), u"Appointments"_s);
    QVERIFY(child<QCheckBox>("cComposite")->isChecked());
    QCOMPARE(child<QLabel>("cProviderName")->text(), u"Composite View"_s);
    QCOMPARE(child<QLabel>("cPatient")->text(), u"No patient selected."_s);
    // Nobody has picked a date yet, so this is the session's own today. The other tests build on
    // it: the 14th is a Monday.
    QCOMPARE(child<QLabel>("cAppointDate")->text(), u"Monday, December 14, 2026"_s);
    QCOMPARE(grid()->viewport()->palette().color(QPalette::Base),
        QApplication::palette().color(QPalette::Button));
    QVERIFY(!child<QToolButton>("cButton")->isEnabled());
    QVERIFY(m_session->boxes().prompts().isEmpty());

    // Both providers' templates with the day's appointments merged in.
    const QStringList providers = column(AppointmentCells::ProviderColumn);
    QVERIFY(providers.contains(u"AQ"_s) && providers.contains(u"MF"_s));
    const QStringList patients = column(AppointmentCells::PatientColumn);
    QCOMPARE(patients.at(0), u"Lydia Ostrander"_s);
    QCOMPARE(patients.at(1), u"Kenji Harada"_s);
    // 09:00 stands twice because appointments at the same time keep a row each: Lydia in row 0 and
    // Kenji in row 1.
    QCOMPARE(column(AppointmentCells::TimeColumn).mid(0, 3),
        (QStringList { u"09:00"_s, u"09:00"_s, u"09:30"_s }));
    // The row is found by name, so the checks on slots and plan do not hang on how many open times
    // come before it.
    const int dwayne = int(patients.indexOf(u"Dwayne Hollowell"_s));
    QCOMPARE(column(AppointmentCells::SlotColumn).at(dwayne), u"2"_s);
    QCOMPARE(column(AppointmentCells::PlanColumn).at(dwayne), u"Re-exam, bring claim form"_s);

    // The tester checks the model when it is made and again at the model's signals, so the
    // rebind() that follows makes the grid read its rows anew while it is being watched.
    QAbstractItemModelTester tester(
        grid()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid()->rebind();
}

void tst_frmAppointment::patientMakesTheBookCyanAndChoosesTheProvider()
{
    book();
    openPatient(Lydia);
    // The book was opened before the patient, so it is this activation that has to pick up the
    // colour, the chart and the provider.
    book().Form_Activate();
    QCOMPARE(grid()->viewport()->palette().color(QPalette::Base), QColor(0, 255, 255));
    QCOMPARE(book().Chart(), Lydia);
    QCOMPARE(child<QLabel>("cPatient")->text(), book().Patient() + u' ' + Lydia);
    QCOMPARE(child<QComboBox>("cProviderListX")->currentText(), u"AQ"_s);
    // Choosing a single provider and showing all of them exclude each other: taking on the
    // patient's provider AQ unticks "All", and the rows of MF go.
    QVERIFY(!child<QCheckBox>("cComposite")->isChecked());
    QCOMPARE(child<QLabel>("cProviderName")->text(), u"Ada Quillby, D.C."_s);
    QVERIFY(!column(AppointmentCells::ProviderColumn).contains(u"MF"_s));
    QVERIFY(child<QToolButton>("cButton")->isEnabled());

    // Closing the patient brings the composite view and the button face back.
    QVERIFY(m_session->patients().patients().ClosePatient());
    // Closing the patient is picked up in the same way as opening one, at the next activation.
    book().Form_Activate();
    QCOMPARE(grid()->viewport()->palette().color(QPalette::Base),
        QApplication::palette().color(QPalette::Button));
    QCOMPARE(child<QLabel>("cProviderName")->text(), u"Composite View"_s);
    QCOMPARE(child<QLabel>("cPatient")->text(), u"No patient selected."_s);
}

void tst_frmAppointment::historyAskedForByTheFrontDeskStays()
{
    book();
    openPatient(Lydia);
    // A request for one activation only: Form_Activate() sees the -1, shows the history and puts
    // the field back to 0. If it stayed set, the second activation below could not come back to
    // the day.
    PatientSession::current()->activeEntry()->FromAppointment = -1;
    book().Form_Activate();
    QCOMPARE(book().viewMode(), int(frmAppointment::HistoryView));
    QCOMPARE(child<QLabel>("cAppointDate")->text(), u"Appointment History"_s);
    QVERIFY(child<QToolButton>("cButton")->isChecked());
    QCOMPARE(PatientSession::current()->activeEntry()->FromAppointment, qint16(0));
    // Newest first: today's open appointment, then the kept one of June 2024.
    QCOMPARE(column(AppointmentCells::TimeColumn),
        (QStringList { u"Mon 12-14-2026 09:00a"_s, u"Mon 06-10-2024 09:00a"_s }));
    QCOMPARE(column(AppointmentCells::SlotStatusColumn), (QStringList { u"OPEN"_s, u"OK"_s }));
    // Three hours late, within the day: marked.
    QCOMPARE(grid()
                 ->gridModel()
                 ->data(grid()->gridModel()->index(0, 2), Qt::BackgroundRole)
                 .value<QBrush>()
                 .color(),
        QColor(192, 0, 0));
    // The next activation builds the day again.
    book().Form_Activate();
    QCOMPARE(book().viewMode(), int(frmAppointment::DayView));
}

void tst_frmAppointment::patientOfAnUnlistedProvider()
{
    // The provider list has no ZZ. The change is made before the patient is opened, so that the
    // record is read with the unknown provider in it.
    m_session->db().execute(
        u"UPDATE \"SG_DP\" SET \"DOC\" = ? WHERE \"Chart\" = ?"_s, { u"ZZ"_s, Kenji });
    book();
    auto *list = child<QComboBox>("cProviderListX");
    // setCurrentIndex() from code does not send activated(), which Qt keeps for a choice made by
    // the user, so the signal is sent by hand. This leaves MF chosen and "All" unticked, and the
    // activation then has an old choice that it must drop.
    list->setCurrentIndex(1);
    emit list->activated(1);
    openPatient(Kenji);
    book().Form_Activate();
    // No selection, no text; without "All" there is no provider to show.
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(list->currentText().isEmpty());
    QCOMPARE(child<QLabel>("cProviderName")->text(), u"Select a provider."_s);
    QCOMPARE(grid()->gridModel()->loadedRowCount(), 0);
    QVERIFY(m_session->boxes().prompts().isEmpty());
}

void tst_frmAppointment::historyToggleAndLayouts()
{
    book();
    openPatient(Kenji);
    book().Form_Activate();
    QHeaderView *header = grid()->horizontalHeader();
    // Asks the model afresh at each call, so the same helper serves before and after the toggle.
    // It also gives the caption of a hidden column, which is why "Patient" is still listed in the
    // history.
    const auto captions = [this] {
        QStringList found;
        for (int c = 0; c < AppointmentCells::ColumnCount; ++c)
            found.append(grid()->model()->headerData(c, Qt::Horizontal).toString());
        return found;
    };
    QCOMPARE(captions(),
        (QStringList { u"Prv"_s, u"Time"_s, u"Open"_s, u"Slots"_s, u"Patient"_s,
            u"Treatment Plan / Remarks"_s }));
    // The toggle is a latching button to assistive technology.
    QAccessibleInterface *toggle
        = QAccessible::queryAccessibleInterface(child<QToolButton>("cButton"));
    QVERIFY(toggle);
    QCOMPARE(toggle->role(), QAccessible::Button);
    // Either flag may carry the latched state, so up means that neither is set and down means that
    // at least one is.
    QVERIFY(!toggle->state().pressed && !toggle->state().checked);
    child<QToolButton>("cButton")->click();
    QCOMPARE(book().viewMode(), int(frmAppointment::HistoryView));
    QCOMPARE(toggle->role(), QAccessible::Button);
    QVERIFY(toggle->state().pressed || toggle->state().checked);
    QCOMPARE(captions(),
        (QStringList { u"Prv"_s, u"Appointment"_s, u"Status"_s, u"Slots"_s, u"Patient"_s,
            u"Treatment Plan / Remarks"_s }));
    // The history is of one patient, so the patient column would repeat the same name; it is
    // hidden and must come back with the day.
    QVERIFY(header->isSectionHidden(AppointmentCells::PatientColumn));
    child<QToolButton>("cButton")->click();
    QCOMPARE(book().viewMode(), int(frmAppointment::DayView));
    QVERIFY(!header->isSectionHidden(AppointmentCells::PatientColumn));
    // Every caption fits its column.
    for (int c = 0; c < AppointmentCells::ColumnCount; ++c)
        QVERIFY2(
            header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(captions().at(c)),
            qPrintable(captions().at(c)));
}

void tst_frmAppointment::providerListAndComposite()
{
    book();
    auto *list = child<QComboBox>("cProviderListX");
    QCOMPARE(list->count(), 2);
    // Entry 1 is MF. As before, the signal has to be sent by hand, since setting the index from
    // code does not count as the user's choice.
    list->setCurrentIndex(1);
    emit list->activated(1);
    QVERIFY(!child<QCheckBox>("cComposite")->isChecked());
    QCOMPARE(child<QLabel>("cProviderName")->text(), u"Martin Fenwold, D.C."_s);
    QVERIFY(!column(AppointmentCells::ProviderColumn).contains(u"AQ"_s));

    child<QCheckBox>("cComposite")->click();
    QCOMPARE(child<QLabel>("cProviderName")->text(), u"Composite View"_s);
    // The state of "All" is stored at each click, "1" for ticked and "0" for unticked, not when
    // the book closes.
    QCOMPARE(Settings::getSetting(AppInfo::title(), u"Appointments"_s, u"Composite"_s), u"1"_s);
    child<QCheckBox>("cComposite")->click();
    QCOMPARE(Settings::getSetting(AppInfo::title(), u"Appointments"_s, u"Composite"_s), u"0"_s);
    // Unticking "All" does not go back to MF, who was chosen before it was ticked: no provider is
    // left, so the label asks for one and the list is empty.
    QCOMPARE(child<QLabel>("cProviderName")->text(), u"Select a provider."_s);
    QCOMPARE(grid()->gridModel()->loadedRowCount(), 0);

    // Another day: the day of the week's template; a past day reads History.
    child<QCheckBox>("cComposite")->click();
    // One week before today and so also a Monday. Only the date differs, and that alone turns the
    // status of the first row into "History".
    child<QCalendarWidget>("ctlMonthView")->setSelectedDate(QDate(2026, 12, 7));
    QCOMPARE(child<QLabel>("cAppointDate")->text(), u"Monday, December 7, 2026"_s);
    QVERIFY(!column(AppointmentCells::SlotStatusColumn).isEmpty());
    QCOMPARE(column(AppointmentCells::SlotStatusColumn).constFirst(), u"History"_s);
}

void tst_frmAppointment::rebuiltDayComesBackAtItsSavedPosition()
{
    // The day must be longer than the grid. With room for all rows there would be nothing to
    // scroll, and row 6 could not come first.
    m_area->resize(1100, 300);
    book();
    // The first visible row depends on the laid-out grid, so the test waits until it is on screen
    // before it scrolls.
    QTRY_VERIFY(grid()->isVisible());
    QVERIFY(grid()->setFirstRowBookmark(6));
    grid()->addSelectedBookmark(8);
    grid()->addSelectedBookmark(7);
    // The selection keeps the order in which rows were added and is not sorted: 8 comes before 7.
    QCOMPARE(grid()->selectedBookmarks(), (QVariantList { 8, 7 }));
    // A click keeps the position of the day and view.
    grid()->setCurrentBookmark(8);
    emit grid()->Click();
    // The section is the day as year, month and day, so each date has its own position. The row at
    // the top (6) and the current row (8) are stored separately.
    QCOMPARE(Settings::getSetting(u"Tamberlinex"_s, u"20261214"_s, u"FirstRow~*"_s), u"6"_s);
    QCOMPARE(Settings::getSetting(u"Tamberlinex"_s, u"20261214"_s, u"SelectedRow~*"_s), u"8"_s);

    auto *calendar = child<QCalendarWidget>("ctlMonthView");
    calendar->setSelectedDate(QDate(2026, 12, 15));
    // Nothing was stored for the 15th, so it starts at row 0 with no selection instead of taking
    // over that of the 14th.
    QCOMPARE(grid()->firstRowBookmark(), QVariant(0));
    QVERIFY(grid()->selectedBookmarks().isEmpty());
    calendar->setSelectedDate(QDate(2026, 12, 14));
    QCOMPARE(grid()->firstRowBookmark(), QVariant(6));
    // One selected row is stored, not the whole selection: of 8 and 7 only the clicked row 8
    // returns.
    QCOMPARE(grid()->selectedBookmarks(), QVariantList { 8 });
}

void tst_frmAppointment::scrolledDayComesBackWhereItWasScrolled()
{
    m_area->resize(1100, 300);
    book();
    QTRY_VERIFY(grid()->isVisible());
    // A row clicked at the top of the day, then the day only scrolled on.
    const QRect second
        = grid()->visualRect(grid()->model()->index(1, AppointmentCells::TimeColumn));
    // A real click on row 1, which is in view without scrolling, so the top row is still 0
    // afterwards.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(grid()->firstRowBookmark(), QVariant(0));
    // Moves the grid as a user would on the scroll bar. No click follows, so a position kept only
    // at clicks would still be 0, and the rebuild would jump back to the top.
    grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const QVariant scrolled = grid()->firstRowBookmark();
    QVERIFY2(scrolled.toInt() > 0, "the day is longer than the grid");
    // An edit rebuilds the day: it stays where the user scrolled it.
    book().RefreshView(true);
    QCOMPARE(grid()->firstRowBookmark(), scrolled);
    // The row clicked earlier stays selected through the rebuild, although the position has moved
    // on from it.
    QCOMPARE(grid()->selectedBookmarks(), QVariantList { 1 });
    // The history scrolls without touching the day's position.
    openPatient(Lydia);
    book().PatientView(Lydia);
    // The history uses the same grid, so its scrolling must not be written under the day's key:
    // the stored value is still the one from before.
    grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(Settings::getSetting(u"Tamberlinex"_s, u"20261214"_s, u"FirstRow~*"_s),
        scrolled.toString());
}

// A row's shading depends on markers in other rows. The three cases load the list in different
// pieces, so that a chunk may begin or end inside the range, and expect the same result.
void tst_frmAppointment::blackoutRangeHoweverTheGridReads_data()
{
    QTest::addColumn<int>("batch");
    QTest::addColumn<bool>("backwards");
    QTest::newRow("from the top") << 100 << false;
    QTest::newRow("in chunks of two") << 2 << false;
    QTest::newRow("backwards, in chunks of three") << 3 << true;
}

void tst_frmAppointment::blackoutRangeHoweverTheGridReads()
{
    QFETCH(int, batch);
    QFETCH(bool, backwards);
    const QDate today = Clock::today();
    // The range runs from 12:00 to 13:00 for AQ only. Of the two appointments at 12:30, that of AQ
    // lies inside it and that of MF must stay unshaded.
    addBlackout(QDateTime(today, QTime(12, 0)), u"AQ"_s, false);
    addBlackout(QDateTime(today, QTime(13, 0)), u"AQ"_s, true);
    m_session->addAppointment(
        u"2024-00002"_s, u"Inside"_s, QDateTime(today, QTime(12, 30)), u"AQ"_s);
    m_session->addAppointment(
        u"2024-00003"_s, u"Other"_s, QDateTime(today, QTime(12, 30)), u"MF"_s);
    book();
    UnboundGridModel *model = grid()->gridModel();
    // Set before rebind(), so that the list is read from its start again with the new batch size.
    model->setBatchSize(batch);
    grid()->rebind();
    // readAll() loads from the end, while the loop asks for one batch after another from the top,
    // as a view does when it is scrolled down.
    if (backwards)
        model->readAll(); // from the end of the list, nearest first
    else
        while (model->canFetchMore({}))
            model->fetchMore({});
    QStringList blacked;
    for (int r = 0; r < model->loadedRowCount(); ++r) {
        const QBrush brush = model->data(model->index(r, 4), Qt::BackgroundRole).value<QBrush>();
        // A cell without a background gives a default brush, whose colour is plain black (0, 0,
        // 0), so it does not match the dark grey of a blackout.
        if (brush.color() == QColor(64, 64, 64))
            blacked.append(model->text(r, 0) + u' ' + model->text(r, 1) + u' ' + model->text(r, 4));
    }
    // Both markers belong to the range. The last text ends in a space because the closing marker
    // has no name, and 13:00 is shown as 01:00.
    QCOMPARE(
        blacked, (QStringList { u"AQ 12:00 Blackout"_s, u"AQ 12:30 Inside"_s, u"AQ 01:00 "_s }));
    // The stored statuses stay as they are.
    for (const BookRow &row : book().rows()) {
        // Shading is for display only: the booked row inside the range still has status 0 in the
        // book's own rows.
        if (row.Name == u"Inside"_s)
            QCOMPARE(row.Status, 0);
    }
}

void tst_frmAppointment::selectionAndSlotTime()
{
    const QDate today = Clock::today();
    addBlackout(QDateTime(today, QTime(9, 45)), u"AQ"_s, false);
    book();
    auto *list = child<QComboBox>("cProviderListX");
    // With AQ alone each of the times looked up below means one row; in the composite view 09:00
    // would stand twice and rowAt() would take the first.
    list->setCurrentIndex(0);
    emit list->activated(0);
    // A reference, not a copy, so after the calendar moves to March rowAt() searches the rows of
    // that day. A number found earlier, such as nine, holds for the first day only.
    const QVector<BookRow> &rows = book().rows();
    const auto rowAt = [&rows](const QString &time) {
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (rows.at(r).TimeText == time)
                return int(r);
        }
        return -1;
    };
    // 9:00, then the 9:45 blackout marker: kind 2.
    const int nine = rowAt(u"09:00"_s);
    grid()->addSelectedBookmark(nine);
    grid()->addSelectedBookmark(rowAt(u"09:45"_s));
    frmAppointment::SelectedRange range = book().SelectedTimeRange();
    // The range goes from the time of the first row to the time of the last, 09:00 to 09:45,
    // without adding the length of the last slot. Its kind is 2 here because a blackout marker was
    // selected, and 0 once the selection is cleared.
    QCOMPARE(range.kind, 2);
    QCOMPARE(range.start, QDateTime(today, QTime(9, 0)));
    QCOMPARE(range.end, QDateTime(today, QTime(9, 45)));
    QVERIFY(book().HasMultipleSelection());
    grid()->clearSelectedBookmarks();
    QCOMPARE(book().SelectedTimeRange().kind, 0);

    // A booked row makes its patient current; an open time does not.
    book().MakeRowCurrent(nine);
    QCOMPARE(book().Chart(), Lydia);
    // An open time changes nothing: both the chart and the current row stay those of 09:00.
    book().MakeRowCurrent(rowAt(u"10:00"_s));
    QCOMPARE(book().Chart(), Lydia);
    QCOMPARE(book().currentRow(), nine);
    // A blackout marker becomes the current row (its range is lifted from
    // there) and the book's patient, shown as "Blackout".
    book().MakeRowCurrent(rowAt(u"09:45"_s));
    QCOMPARE(book().currentRow(), rowAt(u"09:45"_s));
    QCOMPARE(book().Chart(), u"%%Blackout"_s);
    QCOMPARE(child<QLabel>("cPatient")->text(), u"Blackout"_s);

    // A pop-up menu's code, set by name on the book, is taken by the next click.
    QVERIFY(book().setProperty("mnuAction", 25));
    QCOMPARE(book().menuAction(), 25);
    QVERIFY(grid()->setCurrentBookmark(nine));
    emit grid()->Click();
    QCOMPARE(book().menuAction(), 0);

    // The 10:30 row on 3 March.
    child<QCalendarWidget>("ctlMonthView")->setSelectedDate(QDate(2027, 3, 3));
    // The row gives only the time of day. SelectedSlotTime() has to join it to the date shown, 3
    // March, and not to today.
    QVERIFY(grid()->setCurrentBookmark(rowAt(u"10:30"_s)));
    QCOMPARE(book().SelectedSlotTime(), QDateTime(QDate(2027, 3, 3), QTime(10, 30)));
}

void tst_frmAppointment::onlyTheRightButtonMakesARowsPatientCurrent()
{
    book();
    QTRY_VERIFY(grid()->isVisible());
    const QVector<BookRow> &rows = book().rows();
    // Looks for the chart in the book's rows, as their order depends on the day. The check after
    // the loop fails if she is not there, before the number is used.
    int lydia = 0;
    while (lydia < rows.size() && rows.at(lydia).Chart != Lydia)
        ++lydia;
    QVERIFY(lydia < rows.size());
    // visualRect() is in viewport coordinates, the same that mouseClick() on the viewport expects.
    const QPoint cell
        = grid()
              ->visualRect(grid()->model()->index(lydia, AppointmentCells::PatientColumn))
              .center();
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    // A left click only looks.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(book().Chart(), QString());
    QCOMPARE(child<QLabel>("cPatient")->text(), u"No patient selected."_s);
    // The right button's menu is of that row's patient.
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, cell);
    QCOMPARE(book().Chart(), Lydia);
    QVERIFY(child<QLabel>("cPatient")->text().endsWith(Lydia));
    // The cyan grid means an open patient is current, not a row's patient.
    QCOMPARE(grid()->viewport()->palette().color(QPalette::Base), buttonFace);
}

void tst_frmAppointment::withoutProvidersTheBookStaysEmpty()
{
    // Done before book(), as the window fills its provider list when it opens. An office without
    // providers gets a disabled, empty grid and no message.
    m_session->db().execute(u"DELETE FROM \"tblProvider\""_s);
    book();
    QCOMPARE(child<QLabel>("cProviderName")->text(), u"Select a provider."_s);
    QCOMPARE(grid()->gridModel()->loadedRowCount(), 0);
    QVERIFY(!grid()->isEnabled());
    QVERIFY2(m_session->boxes().prompts().isEmpty(),
        qPrintable(m_session->boxes().prompts().join(u'|')));
}

void tst_frmAppointment::limitsAreToldOnce()
{
    const QDate today = Clock::today();
    // One transaction around more than a thousand inserts saves a commit for each of them.
    m_session->workspace().beginTrans();
    // Ten past the limit of 500, for the template and the appointments alike, so both limits are
    // hit in one opening.
    for (int i = 0; i < 510; ++i) {
        // One minute apart from 06:00. The last, i = 509, falls at 14:29, so the times stay
        // distinct and do not run past midnight.
        const QTime time = QTime(6, 0).addSecs(i * 60);
        // Template rows belong to a weekday, not a date: code 2 has to match today, a Monday.
        // Their times carry the day 1899-12-30, the zero date of Access, so only the time of day
        // counts.
        m_session->db().execute(u"INSERT INTO \"tblProviderSchedule\" (\"Provider\", "
                                "\"DayCode\", \"Time\", \"Slot\") VALUES (?, 2, ?, 1)"_s,
            { u"MF"_s, QDateTime(QDate(1899, 12, 30), time) });
        m_session->addAppointment(u"L-%1"_s.arg(i), u"Many"_s, QDateTime(today, time), u"MF"_s);
    }
    m_session->workspace().commitTrans();
    book();
    // The whole list is compared, so a message repeated for each of the rows above the limit would
    // fail, and so would the opposite order.
    QCOMPARE(m_session->boxes().prompts(),
        (QStringList { u"You have exceeded the limit of 500 appointments intervals per day."_s,
            u"You have exceeded the limit of 500 appointments per day."_s }));
    // The day is built from what was read.
    QVERIFY(book().rows().size() >= 501);
}

void tst_frmAppointment::keyboardAndLabels()
{
    book();
    auto *providerLabel = child<QLabel>("cStaticProvider");
    // The buddy makes the label's access key move the focus to the list. The ampersands are
    // removed below so that the choice of letter does not matter.
    QCOMPARE(providerLabel->buddy(), child<QComboBox>("cProviderListX"));
    QCOMPARE(providerLabel->text().remove(u'&'), u"Provider"_s);
    QCOMPARE(child<QCheckBox>("cComposite")->text().remove(u'&'), u"All"_s);
    QCOMPARE(child<QPushButton>("cPrintScreen")->text().remove(u'&'), u"Print Screen"_s);
    QCOMPARE(child<QToolButton>("cButton")->toolTip(),
        u"Toggle appointment schedule vs. patient appointment history"_s);
    // Tab reaches every control, in reading order (the history toggle is
    // there with a patient).
    openPatient(Lydia);
    // The history toggle is disabled without a patient, and Tab passes over a disabled control.
    book().Form_Activate();
    const QList<QWidget *> expected { child<QComboBox>("cProviderListX"),
        child<QCheckBox>("cComposite"), child<QCalendarWidget>("ctlMonthView"),
        child<QToolButton>("cButton"), child<QPushButton>("cPrintScreen"), grid() };
    QWidget *window = m_area->window();
    // Widgets take the keyboard focus only in an active window, so the window is activated first
    // and the focus is waited for.
    QApplication::setActiveWindow(window);
    expected.constFirst()->setFocus();
    QTRY_VERIFY(expected.constFirst()->hasFocus());
    QList<QWidget *> reached { expected.constFirst() };
    // The limit of 12 presses ends the loop if a control is never reached. There are more presses
    // than controls because the calendar may take several for the parts inside it.
    for (int presses = 0; presses < 12 && reached.size() < expected.size(); ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        for (QWidget *control : expected) {
            // Focus on an inner part counts as its control, and a control just noted is not added
            // again. If Tab moves twice within the calendar, it is still listed once.
            if ((focus == control || control->isAncestorOf(focus))
                && reached.constLast() != control)
                reached.append(control);
        }
    }
    QCOMPARE(reached, expected);
    for (QWidget *control :
        { static_cast<QWidget *>(child<QCalendarWidget>("ctlMonthView")),
            static_cast<QWidget *>(grid()), static_cast<QWidget *>(child<QToolButton>("cButton")) })
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
}

void tst_frmAppointment::escClosesAndShrinkingStopsAtZero()
{
    // A QPointer becomes null when the window is deleted, which a plain pointer would not show.
    // The deletion comes later through the event loop, so the test waits for it below.
    QPointer<frmAppointment> shown = &book();
    shown->resize(0, 0);
    QCoreApplication::processEvents();
    QVERIFY(grid()->width() >= 0 && grid()->height() >= 0);
    QTest::keyClick(shown, Qt::Key_Escape);
    QTRY_VERIFY(shown.isNull());
    QVERIFY(!m_windows.window(AppointmentBookKey));
    // The next showing makes a fresh book.
    QVERIFY(&book() != nullptr);
    QVERIFY(m_windows.window(AppointmentBookKey));
}

void tst_frmAppointment::printScreenAndAppointmentLog()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"book.pdf"_s);
    // Sends the printout to this file. It is switched off again right after the click, since the
    // setting is not part of the session and would carry over to later printing.
    CommonDialogs::setDirectPrintFile(pdf);
    book();
    child<QPushButton>("cPrintScreen")->click();
    CommonDialogs::setDirectPrintFile(QString());
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // These four bytes open a PDF file. The check shows that one was written, not what is on the
    // page.
    QVERIFY(printed.read(4) == "%PDF");
    QVERIFY(m_session->boxes().prompts().isEmpty());

    // The log: nothing without a current patient; with one, the dates of
    // the last and the first selected rows.
    book().PrintAppointmentLog();
    QVERIFY(m_log.isEmpty());
    openPatient(Lydia);
    PatientSession::current()->activeEntry()->FromAppointment = -1;
    book().Form_Activate();
    // The history lists the newest first: row 0 is 12-14 09:00 and row 1 is 06-10 09:00. The log
    // is asked for with the last row before the first, so the dates arrive in rising order, June
    // and then December.
    grid()->addSelectedBookmark(0);
    grid()->addSelectedBookmark(1);
    book().PrintAppointmentLog();
    QCOMPARE(m_log, QStringList { u"log 2024-00001 06-10 09:00 12-14 09:00"_s });
}

QTEST_MAIN(tst_frmAppointment)
#include "tst_frmappointment.moc"
