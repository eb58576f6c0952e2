// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "patient/modpatient.h"
#include "patient/officewindows.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/appointmentbookhost.h"
#include "schedule/appointmentcells.h"
#include "schedule/bookmenus.h"
#include "schedule/frmappointment.h"
#include "schedule/frmappointmentblackout.h"
#include "schedule/frmappointmentedit.h"
#include "schedule/frmappointmentresolution.h"
#include "schedule/schedulewindows.h"
#include "shell/frmsharedimages.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// The appointment book's pop-up menus and what their items do, on the demo
// clinic and both engines: the items prepared for the row under the
// pointer, every code of the dispatcher, the values the editor receives,
// moving, closing, blacking out, lifting and resolving through the menus.
class tst_BookMenus : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function and around every data row, so
    // each row starts with its own session, menus and window area.
    void init();
    void cleanup();

    void menuForTheRow_data();
    void menuForTheRow();
    void severalRowsSelectedStayAndTheAlarmSounds();
    void noMenuOffTheRowsOrOnAHeader();
    void menuKeyOpensTheCurrentRowsMenu();
    void doubleClickBooksTheBooksPatient();
    void blackoutRowsKeepTheirMarkers_data();
    void blackoutRowsKeepTheirMarkers();
    void titlesAndSeparatorsOnlyResetTheCode_data();
    void titlesAndSeparatorsOnlyResetTheCode();
    void editorReceives_data();
    void editorReceives();
    void checkOutAfterSavingOpensTheSoapNotes();
    void moveKeepsEverythingButTimeAndProvider();
    void pickUpEndsWithTheDayOrThePatient();
    void dropOnAnAppointmentDeletedElsewhere();
    void closePotentialPatientAppointment();
    void blackoutInTimeOrderThenReactivated();
    void blackoutOfOneRow();
    void resolveFromTheDayAndTheHistory();
    void resolveAnAppointmentDeletedElsewhere();
    void historyMenuCommands();
    void workingDayThroughTheMenus();

private:
    frmAppointment &book();
    UnboundGrid *grid() { return book().grid(); }
    // Looks up a child of the book by object name and type. A wrong name or type gives null, so
    // the names here have to match the form.
    template<typename T> T *child(const char *name)
    {
        return book().findChild<T *>(QLatin1String(name));
    }
    void openPatient(const QString &chart);
    void showProvider(const QString &id);
    void showComposite();
    // The index in the book's rows of the row at `time` with `chart` (empty:
    // an open slot) of `provider`; -1 when none.
    int rowOf(const QString &time, const QString &chart, const QString &provider = u"AQ"_s);
    // Right-clicks a row of the book in a column; picks item `choose` of
    // the menu shown (-1: closes it). The name of the menu shown.
    QString rightClick(int row, int column, int choose = -1);
    // The shown items of a menu: "index caption", " (off)" when disabled,
    // "index -" for a separator.
    QStringList shownItems(const QString &menuName) const;
    // Runs `act` on the modal dialog of that class once it is shown.
    template<typename Dialog> void whenShown(std::function<void(Dialog *)> act);
    qint32 idOf(const QString &chart, const QDateTime &apt);
    // The condition goes into the SQL text as written; only the values are bound.
    int count(const QString &where, const QVariantList &values = {})
    {
        return m_session->count(
            u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE "_s + where, values);
    }
    // The column name is put into the text because an identifier cannot be bound; the id is.
    QVariant column(qint32 id, const QString &name)
    {
        return m_session->value(
            u"SELECT \"%1\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s.arg(name), { id });
    }

    // The book uses the menus and the session, so cleanup() takes these down in the opposite
    // order: the area with its windows, then the menus, then the session.
    std::unique_ptr<FrontDeskTestSession> m_session;
    std::unique_ptr<frmSharedImages> m_menus;
    std::unique_ptr<QMdiArea> m_area;
    // Lives as long as the test object, while the windows in it go with m_area. Each init()
    // registers the window factories anew.
    OfficeWindows m_windows;
    QStringList m_log; // what the book asked of the shell
    // The timers started by whenShown(). They belong to the test object, which outlives a single
    // test function, so cleanup() has to delete them.
    QList<QPointer<QTimer>> m_waiting;
    // Counts the calls of the alarm player that init() installs; no sound is played.
    int m_alarms = 0;
    // Made once with the test object, so the test functions share the folder. It keeps the run
    // away from the user's own settings.
    QTemporaryDir m_settings;
};

namespace {

const QString Lydia = u"2024-00001"_s; // AQ 9:00
const QString Tomasz = u"2024-00002"_s; // AQ 14:00
const QString Dwayne = u"2024-00004"_s; // MF 10:00, 2 slots
const QString Rowan = u"2024-00010"_s; // AQ 11:00, 2 slots, "New patient"
const QString Yesenia = u"2024-00011"_s; // AQ 15:00
// The leading ** makes this a potential patient's chart. closePotentialPatientAppointment() turns
// Tomasz's appointment into such a one by changing the chart alone.
const QString Harriet = u"**55501234"_s; // AQ 16:00, a potential patient
// The chart stored in both marker rows of a blackout. Its percent signs are what the booked count
// in workingDayThroughTheMenus() filters on.
const QString Marker = u"%%Blackout"_s;

// The day comes from the session's fixed noon and not from the system clock, so the dates written
// into the expected texts hold.
QDateTime today(int hour, int minute)
{
    return QDateTime(FrontDeskTestSession::noon().date(), QTime(hour, minute));
}

// The book's view of the shell, with the hidden menu window's menus.
class MenuBookHost : public AppointmentBookHost
{
public:
    MenuBookHost(frmSharedImages *menus, QStringList *log)
        : m_menus(menus)
        , m_log(log)
    { }
    void printAppointmentLog(
        const QString &chart, const QDateTime &last, const QDateTime &first) override
    {
        // The later date comes first, as in the parameters. A log of a single row gives the same
        // date twice, for example "log 2024-00001 06-10 06-10".
        m_log->append(
            u"log %1 %2 %3"_s.arg(chart, last.toString(u"MM-dd"_s), first.toString(u"MM-dd"_s)));
    }
    void showPatientForm(const QString &key) override { m_log->append(u"form "_s + key); }
    // Hands out the shared menu itself. The tests can therefore read from m_menus what the book
    // has prepared, even after the menu has closed.
    QMenu *bookMenu(const QString &name) override { return m_menus->menu(name); }
    void showBookMenu(const QString &name, QWidget *origin, const QPoint &globalPosition) override
    {
        m_menus->popup(name, origin, globalPosition);
    }

private:
    frmSharedImages *m_menus;
    QStringList *m_log;
};

// What the editor was given.
struct EditorValues
{
    QString chart;
    QDateTime start;
    // Neither a new appointment, which arrives as 0, nor a stored one, so a value that was not
    // filled in is noticed.
    qint32 id = -1;
    QString patient;
    QString provider;
    QString remark;
    int slot = 0;
};

EditorValues valuesOf(const frmAppointmentEdit &editor)
{
    // Fills the aggregate by position: the order here has to follow the order of the members.
    return { editor.Chart, editor.DateTimeStart, editor.id, editor.Patient, editor.Provider,
        editor.Remark, editor.Slot };
}

// The values an editor was given, taken as it is first shown (before its
// loading fills in what it works out itself).
class EditorWatch : public QObject
{
public:
    // The editor is created deep inside the book's command, so the test has no object to watch
    // beforehand. A filter on the application sees the events of every widget.
    EditorWatch() { qApp->installEventFilter(this); }
    ~EditorWatch() override { qApp->removeEventFilter(this); }
    std::optional<EditorValues> values;
    bool potential = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter gets the show event before the editor does. Once values are stored, later
        // show events are ignored, so the first showing counts.
        if (event->type() == QEvent::Show && !values) {
            if (auto *editor = qobject_cast<frmAppointmentEdit *>(watched)) {
                values = valuesOf(*editor);
                potential = editor->newPatient();
            }
        }
        // Events are only looked at and go on to their receiver.
        return false;
    }
};

} // namespace

void tst_BookMenus::init()
{
    // Comes before the session and the windows, so that what they read and write already goes to
    // the temporary folder.
    Settings::setFolder(m_settings.path());
    m_session = std::make_unique<FrontDeskTestSession>(true);
    FRONTDESK_REQUIRE_SESSION(*m_session);
    m_menus = std::make_unique<frmSharedImages>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1200, 760);
    m_area->show();
    m_alarms = 0;
    // Needs the session, since the player is set on the current PatientSession. The tests read the
    // counter to tell whether the warning sounded.
    PatientSession::current()->setAlarmPlayer([this](const QString &) { ++m_alarms; });
    // The factories run later, when a window is first opened. They reach m_menus through this, so
    // they get the menus of the current test.
    registerScheduleWindows(
        m_windows, [] { return std::make_unique<FakeFrontDeskHost>(); },
        [this] { return std::make_unique<MenuBookHost>(m_menus.get(), &m_log); });
}

void tst_BookMenus::cleanup()
{
    // A timer whose dialog did not appear is still ticking, and its action may refer to locals of
    // a test function that has ended. Deleting a null QPointer's target does nothing.
    for (const QPointer<QTimer> &timer : std::as_const(m_waiting))
        delete timer.data();
    m_waiting.clear();
    if (m_session && m_session->isValid())
        CloseAllPatients();
    // The book holds a host with a plain pointer to the menus, so its window goes before they do.
    m_area.reset();
    m_menus.reset();
    m_session.reset();
    m_log.clear();
    Settings::setFolder(QString());
}

frmAppointment &tst_BookMenus::book()
{
    // The book is opened on first use and reused afterwards. Tests that write rows directly do so
    // before the first call, or rebuild the view, so that the day shown includes them.
    QWidget *open = m_windows.window(AppointmentBookKey);
    if (!open) {
        open = m_windows.show(AppointmentBookKey, *m_area);
        // The window list is told by hand that the window is active, as there is no main window
        // here to do it.
        m_windows.activated(open);
    }
    return *qobject_cast<frmAppointment *>(open);
}

void tst_BookMenus::openPatient(const QString &chart)
{
    QVERIFY(m_session->patients().patients().OpenPatientByChart(chart, false));
    // Activating the book makes it take over the patient just opened as its own, which the
    // schedule menu and the double click then use.
    book().Form_Activate();
}

void tst_BookMenus::showProvider(const QString &id)
{
    auto *list = child<QComboBox>("cProviderListX");
    const int index = list->findText(id);
    list->setCurrentIndex(index);
    // The book follows the user's choice, which activated() reports; setting the index alone does
    // not emit it.
    emit list->activated(index);
}

void tst_BookMenus::showComposite()
{
    // A click toggles the box, so it is made only when the box is off. Calling this twice keeps
    // the composite view.
    if (!child<QCheckBox>("cComposite")->isChecked())
        child<QCheckBox>("cComposite")->click();
}

int tst_BookMenus::rowOf(const QString &time, const QString &chart, const QString &provider)
{
    const QVector<BookRow> &rows = book().rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const BookRow &row = rows.at(r);
        // The history is matched by the time in Apt, in the same "09:00" form. It spans several
        // dates and the first match wins, whatever its date.
        const bool atTime = book().viewMode() == frmAppointment::HistoryView
            ? row.Apt.time().toString(u"HH:mm"_s) == time
            : row.TimeText == time;
        if (atTime && row.Chart == chart && row.Provider == provider)
            return int(r);
    }
    return -1;
}

QString tst_BookMenus::rightClick(int row, int column, int choose)
{
    UnboundGrid *shown = grid();
    UnboundGridModel *model = shown->gridModel();
    // Loads the rest of the rows, so that a bookmark far down the day can be turned into a grid
    // row.
    model->readAll();
    const QModelIndex index = model->index(model->rowOfBookmark(row), column);
    // This text is no menu name, so a caller that compares the result fails with a message that
    // tells why.
    if (!index.isValid())
        return u"no such row"_s;
    // Brings the row into the viewport; otherwise the click position computed below could lie
    // outside it.
    shown->scrollTo(index);
    QString menuName;
    // Gone with this call, a menu that never showed takes the timer along.
    QObject context;
    // Queued ahead of the click, since the click does not return while the menu is open. The
    // reference to menuName is good because the context object dies with this call.
    QTimer::singleShot(0, &context, [&menuName, choose] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup)
            return;
        menuName = popup->objectName();
        if (choose >= 0) {
            // A missing or disabled item is not triggered. The menu then closes as if nothing had
            // been chosen, and the caller sees that no command ran.
            if (QAction *item = BookMenus::item(*popup, choose); item && item->isEnabled())
                item->trigger();
        }
        popup->close();
    });
    QTest::mouseClick(shown->viewport(), Qt::RightButton, {}, shown->visualRect(index).center());
    // Empty when no menu came up.
    return menuName;
}

QStringList tst_BookMenus::shownItems(const QString &menuName) const
{
    QStringList items;
    // Works on the menu after it has closed, as the book left it for the last click. It has to be
    // read before the next right-click prepares it again.
    for (QAction *item : m_menus->menu(menuName)->actions()) {
        if (!item->isVisible())
            continue;
        // The object names end in an underscore and the item's index: a name ending in "_11" gives
        // "11".
        const QString index = item->objectName().section(u'_', -1);
        QString shown = index + u' ' + (item->isSeparator() ? u"-"_s : item->text());
        if (!item->isEnabled())
            shown += u" (off)"_s;
        items.append(shown);
    }
    return items;
}

// Has to be called before the step that opens the dialog, because that step blocks until the
// dialog closes. The action therefore has to close it, by saving or by close().
template<typename Dialog> void tst_BookMenus::whenShown(std::function<void(Dialog *)> act)
{
    auto *timer = new QTimer(this);
    timer->setInterval(5);
    m_waiting.append(timer);
    connect(timer, &QTimer::timeout, this, [timer, act] {
        // A modal dialog of another class is passed over and the timer keeps looking. With QDialog
        // as the type every dialog matches, which the tests use to prove that none opens.
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the action runs, because the action may process events and a second tick
        // would run it again.
        timer->stop();
        act(dialog);
    });
    timer->start();
}

qint32 tst_BookMenus::idOf(const QString &chart, const QDateTime &apt)
{
    return m_session
        ->value(
            u"SELECT \"RecordID\" FROM \"tblAppointment\" WHERE \"Chart\" = ? AND \"Apt\" = ?"_s,
            { chart, apt })
        .toInt();
}

namespace {

// Passed through the data table as an int, so the type needs no registration with Qt's meta types.
enum class View { Provider, Composite };

} // namespace

void tst_BookMenus::menuForTheRow_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("openCharts");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    // The chart whose own row is right-clicked first, making its patient the
    // book's; empty for none.
    QTest::addColumn<QString>("bookPatient");

    const int patient = AppointmentCells::PatientColumn;
    const int time = AppointmentCells::TimeColumn;
    const int provider = int(View::Provider);
    const int composite = int(View::Composite);
    // The three commands that move, resolve or edit an appointment. In the rows below they are
    // enabled or disabled together, so they are written once.
    const QStringList actions { u"2 Move to new a new time or provider for today"_s,
        u"3 Resolve appointment / View log..."_s, u"4 Edit appointment detail..."_s };
    // Works on a copy and appends the mark that shownItems() gives to a disabled item.
    const auto off = [](QStringList items) {
        for (QString &item : items)
            item += u" (off)"_s;
        return items;
    };

    // For a potential patient only closing is left: moving, resolving, editing and the history are
    // disabled.
    QTest::newRow("potential patient's appointment")
        << provider << QStringList() << u"16:00"_s << Harriet << patient
        << BookMenus::AppointmentMenu
        << QStringList { u"0 Harriet Vosberg 5035559876: 4:00 pm, Monday, December 14"_s, u"1 -"_s }
            + off(actions)
            + QStringList { u"5 &Close potential patient appointment"_s,
                  u"6 Reactivate Blackout Range (off)"_s, u"7 -"_s,
                  u"8 Show appointment history (off)"_s }
        << QString();
    // Item 6 is enabled because a single provider's day is shown and the row is the start marker.
    // The two rows after this one change one of these conditions each.
    QTest::newRow("blackout marker, one provider")
        << provider << QStringList() << u"12:00"_s << Marker << patient
        << BookMenus::AppointmentMenu
        << QStringList { u"0 Blackout: 12:00 pm, Monday, December 14"_s, u"1 -"_s } + off(actions)
            + QStringList { u"5 &Close potential patient appointment (off)"_s,
                  u"6 Reactivate Blackout Range"_s, u"7 -"_s,
                  u"8 Show appointment history (off)"_s }
        << QString();
    // Lifting needs one provider's day; the history is offered then, the
    // marker is still never moved, resolved or edited.
    QTest::newRow("blackout marker, composite view")
        << composite << QStringList() << u"12:00"_s << Marker << patient
        << BookMenus::AppointmentMenu
        << QStringList { u"0 Blackout: 12:00 pm, Monday, December 14"_s, u"1 -"_s } + off(actions)
            + QStringList { u"5 &Close potential patient appointment (off)"_s,
                  u"6 Reactivate Blackout Range (off)"_s, u"7 -"_s,
                  u"8 Show appointment history"_s }
        << QString();
    // The end marker has no name of its own; a range is lifted from its start.
    QTest::newRow("blackout end marker")
        << provider << QStringList() << u"12:30"_s << Marker << patient
        << BookMenus::AppointmentMenu
        << QStringList { u"0 Blackout: 12:30 pm, Monday, December 14"_s, u"1 -"_s } + off(actions)
            + QStringList { u"5 &Close potential patient appointment (off)"_s,
                  u"6 Reactivate Blackout Range (off)"_s, u"7 -"_s,
                  u"8 Show appointment history"_s }
        << QString();
    // The column decides the menu, not what the row holds: a time cell gives the schedule menu
    // even on a marker. %0 stands for the name of the first open patient and is filled in by the
    // test.
    QTest::newRow("time cell of a blackout's end, a patient open")
        << provider << QStringList { Lydia } << u"12:30"_s << Marker << time
        << BookMenus::ScheduleMenu
        << QStringList { u"0 12:30 pm Monday, December 14"_s, u"1 -"_s, u"2 Schedule %0"_s,
               u"4 -"_s, u"9 Schedule Potential Patient"_s, u"10 -"_s,
               u"11 Blackout selected range"_s }
        << QString();
    // The counterpart to the potential patient: moving, resolving, editing and the history are
    // offered, closing is not.
    QTest::newRow("appointment of a patient")
        << provider << QStringList() << u"11:00"_s << Rowan << patient << BookMenus::AppointmentMenu
        << QStringList { u"0 Rowan Delacroix: 11:00 am, Monday, December 14"_s, u"1 -"_s } + actions
            + QStringList { u"5 &Close potential patient appointment (off)"_s,
                  u"6 Reactivate Blackout Range (off)"_s, u"7 -"_s,
                  u"8 Show appointment history"_s }
        << QString();
    // With nobody open, item 2 and the separator 4 after it are hidden, not disabled, although the
    // row belongs to Lydia. A click on a time cell does not make her the book's patient.
    QTest::newRow("time cell of a booked row, nobody open")
        << provider << QStringList() << u"09:00"_s << Lydia << time << BookMenus::ScheduleMenu
        << QStringList { u"0 9:00 am Monday, December 14"_s, u"1 -"_s,
               u"9 Schedule Potential Patient"_s, u"10 -"_s, u"11 Blackout selected range"_s }
        << QString();
    // A blackout belongs to one provider, so it is disabled while several are shown. Booking a
    // potential patient stays possible.
    QTest::newRow("open slot, composite view")
        << composite << QStringList() << u"10:00"_s << QString() << patient
        << BookMenus::ScheduleMenu
        << QStringList { u"0 10:00 am Monday, December 14"_s, u"1 -"_s,
               u"9 Schedule Potential Patient"_s, u"10 -"_s, u"11 Blackout selected range (off)"_s }
        << QString();
    // The book's patient is the last one opened; the two others are offered
    // in the items of their places in the open-patient table.
    QTest::newRow("three open patients")
        << provider << QStringList { Lydia, Tomasz, Yesenia } << u"10:00"_s << QString() << patient
        << BookMenus::ScheduleMenu
        << QStringList { u"0 10:00 am Monday, December 14"_s, u"1 -"_s, u"2 Schedule %2"_s,
               u"4 -"_s, u"5 Schedule %0"_s, u"6 Schedule %1"_s, u"8 -"_s,
               u"9 Schedule Potential Patient"_s, u"10 -"_s, u"11 Blackout selected range"_s }
        << QString();
    // The right-click on Harriet's row comes first and makes her the book's patient. Item 2 then
    // shows her name but is disabled.
    QTest::newRow("a potential patient is not booked again")
        << provider << QStringList() << u"10:00"_s << QString() << patient
        << BookMenus::ScheduleMenu
        << QStringList { u"0 10:00 am Monday, December 14"_s, u"1 -"_s,
               u"2 Schedule Harriet Vosberg 5035559876 (off)"_s, u"4 -"_s,
               u"9 Schedule Potential Patient"_s, u"10 -"_s, u"11 Blackout selected range"_s }
        << Harriet;
}

void tst_BookMenus::menuForTheRow()
{
    QFETCH(int, view);
    QFETCH(QStringList, openCharts);
    QFETCH(QString, time);
    QFETCH(QString, chart);
    QFETCH(int, column);
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    QFETCH(QString, bookPatient);

    // A blackout 12:00 to 12:30 of AQ.
    m_session->db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
                            "\"Slot\", \"Provider\", \"Status\", \"BlackoutEnd\") VALUES "
                            "(?, 'Blackout', ?, 0, 'AQ', 99, 0), (?, '', ?, 0, 'AQ', 99, -1)"_s,
        { Marker, today(12, 0), Marker, today(12, 30) });
    // Opened only after the markers are stored, so the day is built with the blackout in it.
    book();
    // The order counts: a patient's place in the list is also the index used for FullName() below,
    // and the last one opened is the book's patient.
    for (const QString &open : std::as_const(openCharts))
        openPatient(open);
    showProvider(u"AQ"_s);
    if (view == int(View::Composite))
        showComposite();
    if (!bookPatient.isEmpty()) {
        // The patient made the book's by a right-click on her row (at 16:00).
        QCOMPARE(rightClick(rowOf(u"16:00"_s, bookPatient), AppointmentCells::PatientColumn),
            BookMenus::AppointmentMenu);
        QCOMPARE(book().Chart(), bookPatient);
    }
    // Looked up after the view and the book's patient are settled, as both steps before can change
    // the rows.
    const int row = rowOf(time, chart);
    QVERIFY(row >= 0);
    QCOMPARE(rightClick(row, column), menu);
    // Replaces %0, %1 and so on by the names of the open patients. In the row with three, Lydia at
    // place 0 is item 5 and Tomasz at place 1 is item 6, while Yesenia as the book's own patient
    // is item 2.
    for (int i = 0; i < openCharts.size(); ++i)
        items.replaceInStrings(u"%"_s + QString::number(i), PatientSession::current()->FullName(i));
    QCOMPARE(shownItems(menu), items);
    // The menu was closed without a choice, so no code may be left for a later click to carry out.
    QCOMPARE(book().menuAction(), 0);
    QCOMPARE(m_alarms, 0);
    // A right-click selects the row under the pointer, and only that one, when no group was
    // selected before.
    QCOMPARE(grid()->selectedBookmarks(), QVariantList { row });
}

void tst_BookMenus::severalRowsSelectedStayAndTheAlarmSounds()
{
    book();
    showProvider(u"AQ"_s);
    // Listed in the order of picking, which is not the order of the day: 10:00 comes before 09:00.
    // The comparisons below also check that this order is kept.
    const QVariantList five { rowOf(u"10:00"_s, QString()), rowOf(u"09:00"_s, Lydia),
        rowOf(u"09:30"_s, u"2024-00005"_s), rowOf(u"10:30"_s, u"2024-00009"_s),
        rowOf(u"11:00"_s, Rowan) };
    for (const QVariant &each : five)
        grid()->addSelectedBookmark(each);
    QCOMPARE(grid()->selectedBookmarks(), five);
    // On a row of the selection and on a row outside it alike.
    QCOMPARE(rightClick(rowOf(u"11:00"_s, Rowan), AppointmentCells::PatientColumn),
        BookMenus::AppointmentMenu);
    // One alarm for each right-click while several rows are selected, so the next click raises the
    // count to 2.
    QCOMPARE(m_alarms, 1);
    QCOMPARE(grid()->selectedBookmarks(), five);
    // The row under the pointer still becomes the current one and its patient the book's, although
    // the selection stays as it was.
    QCOMPARE(book().Chart(), Rowan);
    QCOMPARE(rightClick(rowOf(u"14:00"_s, Tomasz), AppointmentCells::TimeColumn),
        BookMenus::ScheduleMenu);
    QCOMPARE(m_alarms, 2);
    QCOMPARE(grid()->selectedBookmarks(), five);
    // The current row moves to 14:00, which is outside the selection: current row and selected
    // rows are kept apart.
    QCOMPARE(grid()->bookmark().toInt(), rowOf(u"14:00"_s, Tomasz));

    // One row selected gives way to the row under the pointer, quietly.
    grid()->clearSelectedBookmarks();
    grid()->addSelectedBookmark(five.at(0));
    rightClick(rowOf(u"14:00"_s, Tomasz), AppointmentCells::PatientColumn);
    // With one row selected there is nothing to warn about, so the count stays at 2.
    QCOMPARE(m_alarms, 2);
    QCOMPARE(grid()->selectedBookmarks(), QVariantList { rowOf(u"14:00"_s, Tomasz) });
}

void tst_BookMenus::noMenuOffTheRowsOrOnAHeader()
{
    book();
    openPatient(Lydia);
    child<QToolButton>("cButton")->click(); // two rows of history
    // Two rows leave empty space below them in the grid, which the first click needs.
    QCOMPARE(book().rows().size(), 2);
    bool shown = false;
    // Each click needs its own watcher, since the timer fires once. The flag is only ever set, so
    // one menu on either click is enough to fail.
    const auto watch = [this, &shown] {
        QTimer::singleShot(0, this, [&shown] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                shown = true;
                popup->close();
            }
        });
    };
    watch();
    // Four pixels above the lower edge of the viewport, well below the two rows.
    QTest::mouseClick(
        grid()->viewport(), Qt::RightButton, {}, QPoint(20, grid()->viewport()->height() - 4));
    watch();
    QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(20, 5));
    // Lets the watcher of the header click run. If nothing opened, no event loop has run since it
    // was queued.
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    // A left click without a pending code changes nothing.
    const QVector<BookRow> before = book().rows();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
        grid()->visualRect(grid()->model()->index(0, 1)).center());
    QCOMPARE(book().rows().size(), before.size());
    QCOMPARE(book().viewMode(), int(frmAppointment::HistoryView));
}

void tst_BookMenus::menuKeyOpensTheCurrentRowsMenu()
{
    book();
    showProvider(u"AQ"_s);
    const int rowan = rowOf(u"11:00"_s, Rowan);
    UnboundGridModel *model = grid()->gridModel();
    model->readAll();
    grid()->setFocus();
    grid()->setCurrentIndex(
        model->index(model->rowOfBookmark(rowan), AppointmentCells::PatientColumn));
    QString shown;
    // Queued before the event is sent, as the menu keeps sendEvent() from returning.
    QTimer::singleShot(0, this, [&shown] {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = popup->objectName();
            BookMenus::item(*popup, 8)->trigger();
            popup->close();
        }
    });
    // The position (1, 1) lies in the grid's top left corner and not on Rowan's row. Only a menu
    // that follows the current row can bring up his history.
    QContextMenuEvent key(
        QContextMenuEvent::Keyboard, QPoint(1, 1), grid()->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(grid(), &key);
    QCOMPARE(shown, BookMenus::AppointmentMenu);
    QCOMPARE(book().viewMode(), int(frmAppointment::HistoryView));
    QCOMPARE(book().Chart(), Rowan);
}

void tst_BookMenus::doubleClickBooksTheBooksPatient()
{
    book();
    openPatient(Lydia);
    // Clicks the cell in column 1 of the given book row, once singly and then as a double click at
    // the same point.
    const auto doubleClick = [this](int row) {
        UnboundGridModel *model = grid()->gridModel();
        model->readAll();
        const QPoint at = grid()->visualRect(model->index(model->rowOfBookmark(row), 1)).center();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    };
    std::optional<EditorValues> received;
    // The values are copied out while the editor exists; closing it afterwards saves nothing.
    whenShown<frmAppointmentEdit>([&received](frmAppointmentEdit *editor) {
        received = valuesOf(*editor);
        editor->close();
    });
    doubleClick(rowOf(u"10:00"_s, QString()));
    QVERIFY(received.has_value());
    QCOMPARE(received->chart, Lydia);
    QCOMPARE(received->start, today(10, 0));
    QCOMPARE(received->provider, u"AQ"_s);
    // A new appointment: no slot count has been chosen yet.
    QCOMPARE(received->slot, -1);

    // A potential patient made the book's patient is not booked so.
    rightClick(rowOf(u"16:00"_s, Harriet), AppointmentCells::PatientColumn);
    received.reset();
    bool opened = false;
    whenShown<QDialog>([&opened](QDialog *dialog) {
        opened = true;
        dialog->close();
    });
    doubleClick(rowOf(u"10:00"_s, QString()));
    QCoreApplication::processEvents();
    // An editor would have held up the double click until the timer closed it, so the flag is
    // settled by now. The timer that is still waiting is deleted in cleanup().
    QVERIFY(!opened);
}

namespace {

// A row of a blackout 2:30 to 4:30 of AQ, how the book is worked on it and
// what it offers.
struct BlackoutRow
{
    QString time;
    QString chart; // the marker's, or empty for an open time inside
    // Time cell or patient cell, which decides between the schedule menu and the appointment menu.
    int column;
    bool becomesTheBooksPatient; // "Blackout" shown above the grid
    QStringList on; // items, by index, enabled
    QStringList off; // and disabled
};

} // namespace

// Needed for the type to travel through the QTest data table. It has to stand at global scope,
// which is why the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(BlackoutRow)

void tst_BookMenus::blackoutRowsKeepTheirMarkers_data()
{
    QTest::addColumn<BlackoutRow>("row");
    const int patient = AppointmentCells::PatientColumn;
    const int time = AppointmentCells::TimeColumn;
    // The commands that book or black out: for the book's patient, for a potential patient, and
    // for the selected range.
    const QStringList schedule { u"2"_s, u"9"_s, u"11"_s };
    // The start marker is the place to lift the whole range, so item 6 is enabled and the commands
    // that would touch this single row are not.
    QTest::newRow("start marker, patient cell: only its own command") << BlackoutRow { u"14:30"_s,
        Marker, patient, true, { u"6"_s }, { u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"8"_s } };
    QTest::newRow("start marker, time cell: the schedule menu")
        << BlackoutRow { u"14:30"_s, Marker, time, false, schedule, {} };
    QTest::newRow("open time inside: booked as any other")
        << BlackoutRow { u"15:30"_s, QString(), patient, false, schedule, {} };
    // Never moved, resolved or edited: that would lift part of the blackout.
    QTest::newRow("end marker, patient cell: history only") << BlackoutRow { u"16:30"_s, Marker,
        patient, true, { u"8"_s }, { u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s } };
    QTest::newRow("end marker, time cell: the schedule menu")
        << BlackoutRow { u"16:30"_s, Marker, time, false, schedule, {} };
}

// Every row of a blackout can take a booking from the schedule menu; a
// marker made current becomes the book's patient "Blackout", which is not
// booked, and is never moved, resolved or edited away.
void tst_BookMenus::blackoutRowsKeepTheirMarkers()
{
    QFETCH(BlackoutRow, row);
    // Two rows make up the blackout: the start with the name and BlackoutEnd 0, the end without a
    // name and -1. They are stored before the book opens, so the day is built with them.
    m_session->db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
                            "\"Slot\", \"Provider\", \"Status\", \"BlackoutEnd\") VALUES "
                            "(?, 'Blackout', ?, 0, 'AQ', 99, 0), (?, '', ?, 0, 'AQ', 99, -1)"_s,
        { Marker, today(14, 30), Marker, today(16, 30) });
    book();
    openPatient(Lydia);
    showProvider(u"AQ"_s);
    const int r = rowOf(row.time, row.chart);
    QVERIFY(r >= 0);
    // Holds for both markers and also for 15:30, which has no row in the table and lies between
    // them.
    QVERIFY(book().rows().at(r).InBlackout);

    // The click runs first and returns the name of the menu it opened; the items of that menu are
    // then read as the book left them.
    const QStringList items = shownItems(rightClick(r, row.column));
    // Only the patient cell of a marker changes the book's patient. The time cells and the open
    // time leave Lydia in place.
    QCOMPARE(book().Chart(), row.becomesTheBooksPatient ? Marker : Lydia);
    QCOMPARE(child<QLabel>("cPatient")->text(),
        row.becomesTheBooksPatient ? u"Blackout"_s
                                   : PatientSession::current()->FullName(0) + u' ' + Lydia);
    // Compares the whole index in front of the blank, so "1" does not match "11". A hidden item
    // gives an empty string.
    const auto shown = [&](const QString &index) {
        for (const QString &item : items) {
            if (item.section(u' ', 0, 0) == index)
                return item;
        }
        return QString();
    };
    // Enabled means shown and without the mark, so a hidden item fails here.
    for (const QString &index : row.on)
        QVERIFY2(!shown(index).isEmpty() && !shown(index).endsWith(u" (off)"_s),
            qPrintable(items.join(u" | "_s)));
    // Disabled items have to be visible. A hidden one gives an empty string, which does not end in
    // the mark, and fails as well.
    for (const QString &index : row.off)
        QVERIFY2(shown(index).endsWith(u" (off)"_s), qPrintable(items.join(u" | "_s)));

    // A double click books the book's patient, a patient on file, even on a
    // blacked-out time; "Blackout" is not booked.
    bool opened = false;
    whenShown<QDialog>([&opened](QDialog *dialog) {
        opened = true;
        dialog->close();
    });
    // Taken before the double click. The editor is closed without saving, so the number has to be
    // the same afterwards.
    const int stored = m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s);
    UnboundGridModel *model = grid()->gridModel();
    const QPoint at = grid()->visualRect(model->index(model->rowOfBookmark(r), 1)).center();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    // The right-click above decided this: with the marker as the book's patient nothing opens,
    // with Lydia the editor does, even inside the blackout.
    QCOMPARE(opened, !row.becomesTheBooksPatient);
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), stored);
}

void tst_BookMenus::titlesAndSeparatorsOnlyResetTheCode_data()
{
    QTest::addColumn<int>("code");
    // A code is the menu's base plus the item's index, with base 10 for the schedule menu, 20 for
    // the appointment menu and 30 for the history menu. So 18 is the schedule menu's separator 8
    // and 30 the history menu's title; 99 fits no item.
    for (const int code : { 10, 11, 14, 18, 20, 27, 30, 31, 34, 36, 99 })
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void tst_BookMenus::titlesAndSeparatorsOnlyResetTheCode()
{
    QFETCH(int, code);
    book();
    openPatient(Lydia);
    const int row = rowOf(u"09:00"_s, Lydia);
    // Makes Lydia's row current and closes the menu again, so the code below would have a row to
    // work on.
    rightClick(row, AppointmentCells::PatientColumn);
    const int stored = m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s);
    bool dialog = false;
    whenShown<QDialog>([&dialog](QDialog *shown) {
        dialog = true;
        shown->close();
    });
    // Set and carried out directly, because a title or separator is not something the menu lets
    // the user choose.
    book().setMnuAction(code);
    book().DoMenuAction();
    QCoreApplication::processEvents();
    // The code is used up even though it does nothing; one that stayed would be carried out later.
    QCOMPARE(book().menuAction(), 0);
    QVERIFY(!dialog);
    QVERIFY(m_log.isEmpty());
    QCOMPARE(book().viewMode(), int(frmAppointment::DayView));
    // No dialog, no log entry, same view and same row: a title code leaves the book as it was.
    QCOMPARE(book().currentRow(), row);
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), stored);
    QVERIFY(m_session->boxes().prompts().isEmpty());
}

void tst_BookMenus::editorReceives_data()
{
    // Names the patients to open and the view, and is read by its parts: "Lydia composite" opens
    // Lydia and switches to the composite view.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<int>("column");
    // False sets the code directly, for a command whose item the menu disables.
    QTest::addColumn<bool>("throughMenu");
    QTest::addColumn<QString>("expectChart");
    QTest::addColumn<QDateTime>("expectStart");
    // Whether the editor must receive the id of a stored row or 0 for a new one.
    QTest::addColumn<bool>("expectStored");
    QTest::addColumn<QString>("expectPatient");
    QTest::addColumn<bool>("expectPotential");
    QTest::addColumn<QString>("expectProvider");
    QTest::addColumn<QString>("expectRemark");
    QTest::addColumn<int>("expectSlot");

    const int time = AppointmentCells::TimeColumn;
    const int patient = AppointmentCells::PatientColumn;
    // Code 12 is item 2 of the schedule menu. The row clicked supplies time and provider, the book
    // supplies the patient.
    QTest::newRow("new for the book's patient")
        << u"Lydia"_s << 12 << u"10:00"_s << QString() << u"AQ"_s << time << true << Lydia
        << today(10, 0) << false << u"%0"_s << false << u"AQ"_s << QString() << -1;
    // Lydia's row of AQ was made current first: the open slot of MF still
    // books MF.
    QTest::newRow("new on another provider's slot, composite")
        << u"Lydia composite"_s << 12 << u"11:30"_s << QString() << u"MF"_s << time << true << Lydia
        << today(11, 30) << false << u"Lydia Ostrander"_s << false << u"MF"_s << QString() << -1;
    // Code 19 passes on neither chart nor name; the editor learns from its potential-patient flag
    // that it has to ask for them.
    QTest::newRow("new for a potential patient")
        << u"nobody"_s << 19 << u"10:00"_s << QString() << u"AQ"_s << patient << true << QString()
        << today(10, 0) << false << QString() << true << u"AQ"_s << QString() << -1;
    // Tomasz is opened last and is the book's patient. Code 15 is item 5, the first place in the
    // open-patient table, and so books Lydia.
    QTest::newRow("new for another open patient")
        << u"Lydia Tomasz"_s << 15 << u"10:00"_s << QString() << u"AQ"_s << time << true << Lydia
        << today(10, 0) << false << u"%0"_s << false << u"AQ"_s << QString() << -1;
    // An existing appointment brings its stored remark and slot count, here 2 slots, in place of
    // the empty remark and -1 of a new one.
    QTest::newRow("existing, day view")
        << u"nobody"_s << 24 << u"11:00"_s << Rowan << u"AQ"_s << patient << true << Rowan
        << today(11, 0) << true << u"Rowan Delacroix"_s << false << u"AQ"_s << u"New patient"_s
        << 2;
    // The menu disables editing for a potential patient, so the code is carried out directly. The
    // editor must still open with the potential-patient flag set.
    QTest::newRow("existing potential patient's")
        << u"nobody"_s << 24 << u"16:00"_s << Harriet << u"AQ"_s << patient << false << Harriet
        << today(16, 0) << true << u"Harriet Vosberg 5035559876"_s << true << u"AQ"_s
        << u"Potential patient"_s << 1;
    // In the history the edit command is item 3, not 4, and the provider is that of the row, MF.
    QTest::newRow("existing, history")
        << u"Dwayne history"_s << 33 << u"10:00"_s << Dwayne << u"MF"_s << time << true << Dwayne
        << today(10, 0) << true << u"Dwayne Hollowell"_s << false << u"MF"_s
        << u"Re-exam, bring claim form"_s << 2;
}

void tst_BookMenus::editorReceives()
{
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(QString, time);
    QFETCH(QString, chart);
    QFETCH(QString, provider);
    QFETCH(int, column);
    QFETCH(bool, throughMenu);

    book();
    // Lydia is opened before Tomasz, which gives her place 0 and makes him the book's patient.
    // Code 15 depends on that order.
    if (setup.startsWith(u"Lydia"_s))
        openPatient(Lydia);
    if (setup.contains(u"Tomasz"_s))
        openPatient(Tomasz);
    if (setup.startsWith(u"Dwayne"_s)) {
        openPatient(Dwayne);
        child<QToolButton>("cButton")->click();
    } else {
        showProvider(provider);
    }
    if (setup.contains(u"composite"_s)) {
        showComposite();
        rightClick(rowOf(u"09:00"_s, Lydia), AppointmentCells::PatientColumn);
        // Makes sure that the current row is AQ's before the open slot of MF is clicked. Otherwise
        // the test could not show that the clicked row counts.
        QCOMPARE(book().rows().at(book().currentRow()).Provider, u"AQ"_s);
    }
    const int row = rowOf(time, chart, provider);
    QVERIFY(row >= 0);

    // Installed only now, so that it catches the editor of this command. The whenShown() below
    // acts later, when loading may already have changed the fields.
    EditorWatch watch;
    whenShown<frmAppointmentEdit>([](frmAppointmentEdit *editor) { editor->close(); });
    if (throughMenu) {
        // Turns the code back into the item's index: 12 gives 2, 24 gives 4 and 33 gives 3.
        const int base = code < 20 ? 10 : code < 30 ? 20 : 30;
        rightClick(row, column, code - base);
    } else {
        rightClick(row, column);
        book().setMnuAction(code);
        book().DoMenuAction();
    }
    // Checked before the values are used, since without an editor there are none to point to.
    QVERIFY(watch.values.has_value());
    const EditorValues *received = &*watch.values;
    const bool potential = watch.potential;
    QFETCH(QString, expectChart);
    QFETCH(QDateTime, expectStart);
    QFETCH(bool, expectStored);
    QFETCH(QString, expectPatient);
    QFETCH(bool, expectPotential);
    QFETCH(QString, expectProvider);
    QFETCH(QString, expectRemark);
    QFETCH(int, expectSlot);
    // Resolved here because no patient is open yet when the data rows are made.
    if (expectPatient == u"%0"_s)
        expectPatient = PatientSession::current()->FullName(0);
    QCOMPARE(received->chart, expectChart);
    QCOMPARE(received->start, expectStart);
    // A new appointment has to arrive with id 0. For an existing one the id is looked up by the
    // chart of the row and its time.
    QCOMPARE(received->id, expectStored ? idOf(chart, expectStart) : 0);
    QCOMPARE(received->patient, expectPatient);
    QCOMPARE(potential, expectPotential);
    QCOMPARE(received->provider, expectProvider);
    QCOMPARE(received->remark, expectRemark);
    QCOMPARE(received->slot, expectSlot);
    QCOMPARE(book().menuAction(), 0);
}

void tst_BookMenus::checkOutAfterSavingOpensTheSoapNotes()
{
    book();
    openPatient(Lydia);
    // Her check-out has begun: the editor offers "Checkout after saving
    // appointment", ticked.
    PatientSession::current()->setCheckOutState(0, CheckOut::Started);
    const int row = rowOf(u"10:00"_s, QString());
    whenShown<frmAppointmentEdit>([](frmAppointmentEdit *editor) {
        QVERIFY(editor->findChild<QCheckBox *>(u"cCheckOut"_s)->isChecked());
        editor->findChild<QComboBox *>(u"cRemark"_s)->setEditText(u"Adjust"_s);
        QVERIFY(editor->Update());
    });
    // Blocks until the editor has saved and closed, so the stored row and the request to the shell
    // can be checked right after it.
    rightClick(row, AppointmentCells::TimeColumn, 2);
    QVERIFY(idOf(Lydia, today(10, 0)) != 0);
    QCOMPARE(m_log, QStringList { u"form SOAPNotes"_s });
    // Not rebuilt in this step.
    QVERIFY(book().viewDirty());
}

void tst_BookMenus::moveKeepsEverythingButTimeAndProvider()
{
    const qint32 rowan = idOf(Rowan, today(11, 0));
    // Two columns the book does not show get values before the move, so a move that rewrote the
    // row without them would be noticed.
    m_session->db().execute(u"UPDATE \"tblAppointment\" SET \"PlanID0\" = '12', \"PlanID1\" = '7' "
                            "WHERE \"RecordID\" = ?"_s,
        { rowan });
    book();
    showProvider(u"AQ"_s);
    QCOMPARE(rightClick(rowOf(u"11:00"_s, Rowan), AppointmentCells::PatientColumn, 2),
        BookMenus::AppointmentMenu);
    // Picking up writes nothing yet. The book only remembers the record and its length of 2 slots
    // until the drop.
    QCOMPARE(book().moveAppointment().RecordID, rowan);
    QCOMPARE(book().moveAppointment().Slot, 2);
    // This click chooses nothing and serves to read the prepared menu, where item 3 has appeared
    // and names the old time.
    QCOMPARE(rightClick(rowOf(u"10:00"_s, QString()), AppointmentCells::TimeColumn),
        BookMenus::ScheduleMenu);
    QVERIFY(shownItems(BookMenus::ScheduleMenu).contains(u"3 Move their 11:00 am to here"_s));
    // Read after the pick-up, so the difference found later can only come from the drop.
    const QVariant before = column(rowan, u"ReplicationModified"_s);
    rightClick(rowOf(u"10:00"_s, QString()), AppointmentCells::TimeColumn, 3);
    QCOMPARE(column(rowan, u"Apt"_s).toDateTime(), today(10, 0));
    QCOMPARE(column(rowan, u"Provider"_s).toString(), u"AQ"_s);
    QCOMPARE(column(rowan, u"Slot"_s).toInt(), 2);
    QCOMPARE(column(rowan, u"Status"_s).toInt(), 0);
    QCOMPARE(column(rowan, u"Chart"_s).toString(), Rowan);
    QCOMPARE(column(rowan, u"Remarks"_s).toString(), u"New patient"_s);
    QCOMPARE(column(rowan, u"PlanID0"_s).toString(), u"12"_s);
    QCOMPARE(column(rowan, u"PlanID1"_s).toString(), u"7"_s);
    // The move has to stamp the row as changed along with the new time.
    QVERIFY(column(rowan, u"ReplicationModified"_s) != before);
    // One row for Rowan: the move changed his record and did not add another.
    QCOMPARE(count(u"\"Chart\" = ?"_s, { Rowan }), 1);
    // The pick-up ended and the day shows the move.
    QCOMPARE(book().moveAppointment().RecordID, 0);
    QVERIFY(rowOf(u"10:00"_s, Rowan) >= 0);
    QCOMPARE(rowOf(u"11:00"_s, Rowan), -1);
    QCOMPARE(book().menuAction(), 0);
}

void tst_BookMenus::pickUpEndsWithTheDayOrThePatient()
{
    book();
    showProvider(u"AQ"_s);
    const qint32 rowan = idOf(Rowan, today(11, 0));
    rightClick(rowOf(u"11:00"_s, Rowan), AppointmentCells::PatientColumn, 2);
    QCOMPARE(book().moveAppointment().RecordID, rowan);
    // Another day.
    child<QCalendarWidget>("ctlMonthView")->setSelectedDate(today(0, 0).date().addDays(1));
    // Choosing the next day is enough to end the pick-up, and going back to the first day does not
    // bring it back.
    QCOMPARE(book().moveAppointment().RecordID, 0);
    child<QCalendarWidget>("ctlMonthView")->setSelectedDate(today(0, 0).date());

    // Another patient's appointment made current.
    rightClick(rowOf(u"11:00"_s, Rowan), AppointmentCells::PatientColumn, 2);
    QCOMPARE(book().moveAppointment().RecordID, rowan);
    rightClick(rowOf(u"09:00"_s, Lydia), AppointmentCells::PatientColumn);
    // Here it is the change of the book's patient that ends it: the click on Lydia's patient cell
    // chose no command.
    QCOMPARE(book().moveAppointment().RecordID, 0);
    rightClick(rowOf(u"10:00"_s, QString()), AppointmentCells::TimeColumn);
    QVERIFY(!shownItems(BookMenus::ScheduleMenu).join(u'|').contains(u"Move their"_s));

    // The same patient and day keep it, a rebuilt day included.
    rightClick(rowOf(u"11:00"_s, Rowan), AppointmentCells::PatientColumn, 2);
    // Forces the day to be built again. The picked-up record is kept by its id and so survives the
    // new rows.
    book().RefreshView(true);
    QCOMPARE(book().moveAppointment().RecordID, rowan);
}

void tst_BookMenus::dropOnAnAppointmentDeletedElsewhere()
{
    book();
    showProvider(u"AQ"_s);
    const qint32 rowan = idOf(Rowan, today(11, 0));
    rightClick(rowOf(u"11:00"_s, Rowan), AppointmentCells::PatientColumn, 2);
    // Removed behind the book's back between pick-up and drop, as another workstation could do.
    // The day on screen still shows the row.
    m_session->db().execute(u"DELETE FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { rowan });
    rightClick(rowOf(u"10:00"_s, QString()), AppointmentCells::TimeColumn, 3);
    QCOMPARE(m_session->boxes().prompts().size(), 1);
    QVERIFY(m_session->boxes().prompts().constFirst().contains(u"It was not moved."_s));
    // The drop must not bring the deleted row back.
    QCOMPARE(count(u"\"RecordID\" = ?"_s, { rowan }), 0);
    // A failed drop ends the pick-up too, so the menu does not offer the vanished appointment
    // again.
    QCOMPARE(book().moveAppointment().RecordID, 0);
    QCOMPARE(rowOf(u"11:00"_s, Rowan), -1); // the day was built again
}

void tst_BookMenus::closePotentialPatientAppointment()
{
    book();
    showProvider(u"AQ"_s);
    const qint32 harriet = idOf(Harriet, today(16, 0));
    // Empty beforehand, so the time found after closing proves that closing wrote it.
    QVERIFY(column(harriet, u"ReplicationModified"_s).isNull());
    rightClick(rowOf(u"16:00"_s, Harriet), AppointmentCells::PatientColumn, 5);
    // The row stays in the table with status 6; it only leaves the day's list, as the rowOf()
    // check shows.
    QCOMPARE(column(harriet, u"Status"_s).toInt(), 6);
    QCOMPARE(column(harriet, u"ReplicationModified"_s).toDateTime(), FrontDeskTestSession::noon());
    QCOMPARE(rowOf(u"16:00"_s, Harriet), -1);
    QCOMPARE(book().menuAction(), 0);

    // Deleted elsewhere: told, nothing written back.
    const qint32 tomasz = idOf(Tomasz, today(14, 0));
    // Changing the chart is enough to make Tomasz's appointment a potential patient's. The view is
    // rebuilt next, so that the book sees it.
    m_session->db().execute(u"UPDATE \"tblAppointment\" SET \"Chart\" = ? WHERE \"RecordID\" = ?"_s,
        { u"**55500000"_s, tomasz });
    book().RefreshView(true);
    const int row = rowOf(u"14:00"_s, u"**55500000"_s);
    QVERIFY(row >= 0);
    rightClick(row, AppointmentCells::PatientColumn);
    m_session->db().execute(u"DELETE FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { tomasz });
    // Code 25 is item 5 of the appointment menu. It is set directly, so that the deletion falls
    // between making the row current and the command.
    book().setMnuAction(25);
    book().DoMenuAction();
    QCOMPARE(m_session->boxes().prompts().size(), 1);
    QVERIFY(m_session->boxes().prompts().constFirst().contains(u"It was not closed."_s));
    // Told by one message, and the row is not written back.
    QCOMPARE(count(u"\"RecordID\" = ?"_s, { tomasz }), 0);
    QCOMPARE(rowOf(u"14:00"_s, u"**55500000"_s), -1);
}

void tst_BookMenus::blackoutInTimeOrderThenReactivated()
{
    book();
    showProvider(u"AQ"_s);
    // Picked from the bottom up.
    const int ten = rowOf(u"10:00"_s, QString());
    const int eleven = rowOf(u"11:00"_s, Rowan);
    // The selection keeps the order 11:00, 10:30, 10:00, and the dialog still has to show the
    // range from the earlier time to the later.
    grid()->addSelectedBookmark(eleven);
    grid()->addSelectedBookmark(rowOf(u"10:30"_s, u"2024-00009"_s));
    grid()->addSelectedBookmark(ten);
    QString from;
    QString through;
    int kind = -1;
    QString provider;
    // The fields are copied before the click on Save, because saving closes the dialog.
    whenShown<frmAppointmentBlackout>([&](frmAppointmentBlackout *dialog) {
        from = dialog->txtFrom()->text();
        through = dialog->txtThrough()->text();
        kind = dialog->m_SelectionType;
        provider = dialog->m_ProviderID;
        QTest::keyClicks(dialog->txtRemarks(), u"Staff meeting"_s);
        dialog->cButtonSave()->click();
    });
    // The click falls on a row of the selection. The whole selection is used and not only this
    // row, and the alarm sounds for it.
    QCOMPARE(rightClick(ten, AppointmentCells::TimeColumn, 11), BookMenus::ScheduleMenu);
    QCOMPARE(m_alarms, 1);
    QCOMPARE(from, u"10:00 am"_s);
    QCOMPARE(through, u"11:00 am"_s);
    // The kind for several rows in one stretch; a single row gives 1, as blackoutOfOneRow()
    // checks.
    QCOMPARE(kind, 4);
    QCOMPARE(provider, u"AQ"_s);
    QCOMPARE(count(u"\"Status\" = 99 AND \"Apt\" = ? AND \"BlackoutEnd\" = 0 AND \"Name\" = "
                   "'Blackout' AND \"Remarks\" = 'Staff meeting' AND \"Provider\" = 'AQ'"_s,
                 { today(10, 0) }),
        1);
    // The end marker is told from the start only by BlackoutEnd and the time, so both are part of
    // the condition.
    QCOMPARE(
        count(u"\"Status\" = 99 AND \"Apt\" = ? AND \"BlackoutEnd\" <> 0"_s, { today(11, 0) }), 1);
    QCOMPARE(count(u"\"Status\" = 99"_s), 2);
    // The day was built again: the rows of the range are blacked out, the
    // selection is gone.
    QVERIFY(grid()->selectedBookmarks().isEmpty());
    // 10:30 has no marker of its own: the flag is worked out from the two ends. 09:30 lies before
    // the range and must stay free of it.
    QVERIFY(book().rows().at(rowOf(u"10:30"_s, u"2024-00009"_s)).InBlackout);
    QVERIFY(!book().rows().at(rowOf(u"09:30"_s, u"2024-00005"_s)).InBlackout);

    // Lifted from its start marker.
    const int start = rowOf(u"10:00"_s, Marker);
    QVERIFY(start >= 0);
    QCOMPARE(rightClick(start, AppointmentCells::PatientColumn, 6), BookMenus::AppointmentMenu);
    QCOMPARE(count(u"\"Status\" = 99"_s), 0);
    // Both markers stay in the table with status 100, and the end marker's BlackoutEnd goes back
    // to 0 as well.
    QCOMPARE(count(u"\"Status\" = 100 AND \"BlackoutEnd\" = 0"_s), 2);
    QVERIFY(!book().rows().at(rowOf(u"10:30"_s, u"2024-00009"_s)).InBlackout);
}

void tst_BookMenus::blackoutOfOneRow()
{
    book();
    showProvider(u"AQ"_s);
    int kind = -1;
    QDateTime start;
    QDateTime end;
    whenShown<frmAppointmentBlackout>([&](frmAppointmentBlackout *dialog) {
        kind = dialog->m_SelectionType;
        start = dialog->m_dtStart;
        end = dialog->m_dtEnd;
        dialog->close(); // the close box saves nothing
    });
    rightClick(rowOf(u"10:00"_s, QString()), AppointmentCells::TimeColumn, 11);
    // One row gives kind 1 with start and end at the same time.
    QCOMPARE(kind, 1);
    QCOMPARE(start, today(10, 0));
    QCOMPARE(end, today(10, 0));
    QCOMPARE(count(u"\"Chart\" = ?"_s, { Marker }), 0);
}

void tst_BookMenus::resolveFromTheDayAndTheHistory()
{
    book();
    showProvider(u"AQ"_s);
    const qint32 tomasz = idOf(Tomasz, today(14, 0));
    QVariant calledBy;
    qint32 shownId = 0;
    whenShown<frmAppointmentResolution>([&](frmAppointmentResolution *dialog) {
        calledBy = dialog->CalledBy;
        shownId = dialog->AppointmentID;
        auto *status = dialog->findChild<QComboBox *>(u"cStatus"_s);
        // Chosen by its caption, not by position. The appointment is then stored with status 4.
        status->setCurrentIndex(status->findText(u"Missed"_s));
        Q_EMIT status->activated(status->currentIndex());
        QVERIFY(dialog->Update());
    });
    QCOMPARE(rightClick(rowOf(u"14:00"_s, Tomasz), AppointmentCells::PatientColumn, 3),
        BookMenus::AppointmentMenu);
    QCOMPARE(calledBy.toString(), u"Appointment"_s);
    QCOMPARE(shownId, tomasz);
    // Saved by the dialog while the right-click was still waiting, so it can be read as soon as
    // the click returns.
    QCOMPARE(column(tomasz, u"Status"_s).toInt(), 4);
    // Rebuilt: today lists only open appointments.
    QCOMPARE(rowOf(u"14:00"_s, Tomasz), -1);

    // From the history: closed without a change, nothing rebuilt.
    openPatient(Tomasz);
    child<QToolButton>("cButton")->click();
    const int row = rowOf(u"14:00"_s, Tomasz);
    QVERIFY(row >= 0);
    // Reset, so that the check below cannot be met by the id left over from the first dialog.
    shownId = 0;
    whenShown<frmAppointmentResolution>([&](frmAppointmentResolution *dialog) {
        shownId = dialog->AppointmentID;
        dialog->close();
    });
    book().setViewDirty(false);
    // Resolving is item 2 in the history menu and item 3 in the appointment menu, and it works
    // from the time cell here.
    QCOMPARE(rightClick(row, AppointmentCells::TimeColumn, 2), BookMenus::HistoryMenu);
    QCOMPARE(shownId, tomasz);
    QCOMPARE(book().viewMode(), int(frmAppointment::HistoryView));
    QCOMPARE(book().menuAction(), 0);
}

void tst_BookMenus::resolveAnAppointmentDeletedElsewhere()
{
    book();
    showProvider(u"AQ"_s);
    const qint32 tomasz = idOf(Tomasz, today(14, 0));
    rightClick(rowOf(u"14:00"_s, Tomasz), AppointmentCells::PatientColumn);
    m_session->db().execute(u"DELETE FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { tomasz });
    // Code 23 is item 3. Setting it after the deletion lets the command meet a row that is on
    // screen but no longer stored.
    book().setMnuAction(23);
    book().DoMenuAction();
    QCOMPARE(m_session->boxes().prompts().size(), 1);
    QVERIFY(m_session->boxes().prompts().constFirst().contains(u"It cannot be resolved."_s));
    QCOMPARE(rowOf(u"14:00"_s, Tomasz), -1);
    // The missing appointment is noticed before an entry is written, so no log is left without its
    // appointment.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblLog\""_s), 0);
}

void tst_BookMenus::historyMenuCommands()
{
    book();
    openPatient(Lydia);
    // 28: the appointment menu's history.
    QCOMPARE(rightClick(rowOf(u"09:00"_s, Lydia), AppointmentCells::PatientColumn, 8),
        BookMenus::AppointmentMenu);
    QCOMPARE(book().viewMode(), int(frmAppointment::HistoryView));
    QCOMPARE(book().rows().size(), 2);
    // Row 1 is the older of the two. In the history the time cell gives the history menu, not the
    // schedule menu.
    QCOMPARE(rightClick(1, AppointmentCells::TimeColumn), BookMenus::HistoryMenu);
    // The title carries the year, which the day's menus leave out, because the history reaches
    // over several years.
    QCOMPARE(shownItems(BookMenus::HistoryMenu),
        (QStringList { u"0 9:00 am, Monday, June 10, 2024"_s, u"1 -"_s,
            u"2 Resolve appointment / View log..."_s, u"3 Edit appointment detail..."_s, u"4 -"_s,
            u"5 Show today's schedule"_s, u"6 -"_s, u"7 Print log"_s }));
    QCOMPARE(book().currentRow(), 1);
    // 37: the log of the selected row.
    rightClick(1, AppointmentCells::TimeColumn, 7);
    // With one row selected both ends of the printed span are its date.
    QCOMPARE(m_log, QStringList { u"log 2024-00001 06-10 06-10"_s });
    // 35: back to the day.
    rightClick(0, AppointmentCells::TimeColumn, 5);
    QCOMPARE(book().viewMode(), int(frmAppointment::DayView));
    QVERIFY(rowOf(u"09:00"_s, Lydia) >= 0);
}

void tst_BookMenus::workingDayThroughTheMenus()
{
    // Counts rows without a percent sign in the chart, so the blackout of step 3 does not change
    // the number.
    const auto booked = [this] { return count(u"\"Chart\" NOT LIKE '%\\%%' ESCAPE '\\'"_s); };
    const int before = booked();
    book();
    openPatient(Lydia);
    // Nobody has chosen a provider yet: the list already stands on AQ, and the 10:00 slot below
    // relies on that.
    QCOMPARE(child<QComboBox>("cProviderListX")->currentText(), u"AQ"_s);

    // 1. Lydia booked on AQ's open 10:00 slot.
    whenShown<frmAppointmentEdit>([](frmAppointmentEdit *editor) {
        editor->findChild<QComboBox *>(u"cRemark"_s)->setEditText(u"Adjust"_s);
        QVERIFY(editor->Update());
    });
    QCOMPARE(rightClick(rowOf(u"10:00"_s, QString()), AppointmentCells::TimeColumn, 2),
        BookMenus::ScheduleMenu);
    // Kept for the later steps: the id stays the same when time and provider change.
    const qint32 lydia = idOf(Lydia, today(10, 0));
    QVERIFY(lydia != 0);
    QCOMPARE(booked(), before + 1);
    QCOMPARE(column(lydia, u"Provider"_s).toString(), u"AQ"_s);
    QCOMPARE(column(lydia, u"Remarks"_s).toString(), u"Adjust"_s);
    QCOMPARE(column(lydia, u"Status"_s).toInt(), 0);
    QVERIFY(rowOf(u"10:00"_s, Lydia) >= 0);

    // 2. Moved to MF's open slot at 11:30 in the composite view.
    showComposite();
    rightClick(rowOf(u"10:00"_s, Lydia), AppointmentCells::PatientColumn, 2);
    QCOMPARE(book().moveAppointment().RecordID, lydia);
    // The provider has to be given, as rowOf() looks for AQ by default and the composite view
    // holds the rows of both.
    const int mfSlot = rowOf(u"11:30"_s, QString(), u"MF"_s);
    QVERIFY(mfSlot >= 0);
    rightClick(mfSlot, AppointmentCells::TimeColumn, 3);
    QCOMPARE(column(lydia, u"Apt"_s).toDateTime(), today(11, 30));
    QCOMPARE(column(lydia, u"Provider"_s).toString(), u"MF"_s);
    QCOMPARE(column(lydia, u"Remarks"_s).toString(), u"Adjust"_s);
    // Still one more than at the start, so the move to another provider did not leave a copy
    // behind.
    QCOMPARE(booked(), before + 1);
    QVERIFY(rowOf(u"11:30"_s, Lydia, u"MF"_s) >= 0);

    // 3. AQ blacked out from 10:00 through 11:00.
    showProvider(u"AQ"_s);
    grid()->addSelectedBookmark(rowOf(u"10:00"_s, QString()));
    grid()->addSelectedBookmark(rowOf(u"10:30"_s, u"2024-00009"_s));
    grid()->addSelectedBookmark(rowOf(u"11:00"_s, Rowan));
    whenShown<frmAppointmentBlackout>([](frmAppointmentBlackout *dialog) {
        QTest::keyClicks(dialog->txtRemarks(), u"Staff meeting"_s);
        // The Return key in the remarks field saves here; the other blackout test uses the button.
        QTest::keyClick(dialog->txtRemarks(), Qt::Key_Return);
    });
    // Clicked on the last row of the selection, unlike the other test, which clicks the first. The
    // stored range is the same.
    rightClick(rowOf(u"11:00"_s, Rowan), AppointmentCells::TimeColumn, 11);
    QCOMPARE(
        count(u"\"Status\" = 99 AND \"Apt\" = ? AND \"BlackoutEnd\" = 0"_s, { today(10, 0) }), 1);
    QCOMPARE(
        count(u"\"Status\" = 99 AND \"Apt\" = ? AND \"BlackoutEnd\" <> 0"_s, { today(11, 0) }), 1);
    UnboundGridModel *model = grid()->gridModel();
    model->readAll();
    // A cell without a background of its own gives the color of a default brush, which is black
    // and so differs from the grey looked for.
    const auto background = [model](int row) {
        return model
            ->data(model->index(model->rowOfBookmark(row), AppointmentCells::PatientColumn),
                Qt::BackgroundRole)
            .value<QBrush>()
            .color();
    };
    // The row inside the range is painted dark although it holds an appointment.
    QCOMPARE(background(rowOf(u"10:30"_s, u"2024-00009"_s)), QColor(64, 64, 64));
    QVERIFY(background(rowOf(u"09:30"_s, u"2024-00005"_s)) != QColor(64, 64, 64));

    // 4. Lifted again.
    rightClick(rowOf(u"10:00"_s, Marker), AppointmentCells::PatientColumn, 6);
    QCOMPARE(count(u"\"Status\" = 99"_s), 0);
    QCOMPARE(count(u"\"Status\" = 100"_s), 2);
    QVERIFY(!book().rows().at(rowOf(u"10:30"_s, u"2024-00009"_s)).InBlackout);

    // 5. Tomasz's 14:00 resolved as missed, a glossary action, 2 hours on.
    const qint32 tomasz = idOf(Tomasz, today(14, 0));
    whenShown<frmAppointmentResolution>([](frmAppointmentResolution *dialog) {
        auto *action = dialog->findChild<QComboBox *>(u"cAction"_s);
        const int missed = action->findText(u"No show, no call"_s);
        QVERIFY(missed >= 0);
        action->setCurrentIndex(missed);
        Q_EMIT action->activated(missed);
        auto *next = dialog->findChild<QComboBox *>(u"cNextAlert"_s);
        // Guards the fixed index: the alert time checked below is right only if entry 3 means two
        // hours.
        QCOMPARE(next->itemText(3), u"2 Hours"_s);
        next->setCurrentIndex(3);
        Q_EMIT next->activated(3);
        // Saves and closes like the dialog's own save command, so the right-click below can
        // return.
        QTest::keyClick(action, Qt::Key_S, Qt::ControlModifier);
    });
    rightClick(rowOf(u"14:00"_s, Tomasz), AppointmentCells::PatientColumn, 3);
    QCOMPARE(column(tomasz, u"Status"_s).toInt(), 4);
    // The key of the log entry, stored in the appointment, leads to its text and alert below.
    const QDateTime logKey = column(tomasz, u"Log"_s).toDateTime();
    QCOMPARE(logKey, FrontDeskTestSession::noon());
    QCOMPARE(
        m_session->value(u"SELECT \"Text\" FROM \"tblLog\" WHERE \"Created\" = ?"_s, { logKey })
            .toString(),
        u"Mon, 12-14 12:00 pm\r\nNo show, no call"_s);
    // Noon, when the entry was made, plus the 2 hours chosen.
    QCOMPARE(
        m_session->value(u"SELECT \"Alert\" FROM \"tblLog\" WHERE \"Created\" = ?"_s, { logKey })
            .toDateTime(),
        today(14, 0));
    // The saved dialog made the book build the day again, and a missed appointment is not listed
    // there.
    QCOMPARE(rowOf(u"14:00"_s, Tomasz), -1);

    // 6. The same dialog from the front desk's scheduled list.
    const qint32 yesenia = idOf(Yesenia, today(15, 0));
    QString header;
    whenShown<frmAppointmentResolution>([&header](frmAppointmentResolution *dialog) {
        header = dialog->findChild<QLabel *>(u"cLabel_0"_s)->text();
        QCOMPARE(dialog->CalledBy.toString(), u"FrontDesk"_s);
        dialog->close();
    });
    // Blocks until the dialog is closed. Closed without saving it returns false, where a saved one
    // returns true.
    QVERIFY(!modAppointment::ShowAppointmentResolution(yesenia, u"FrontDesk"_s));
    QCOMPARE(header, u"Mrs. Yesenia M. Barraza: 3:00 pm, Monday, December, 14, 2026"_s);
    QCOMPARE(column(yesenia, u"Status"_s).toInt(), 0);
    // The one entry is from Tomasz's appointment; opening and closing the dialog for Yesenia adds
    // none.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblLog\""_s), 1);
    QCOMPARE(booked(), before + 1);
}

QTEST_MAIN(tst_BookMenus)
#include "tst_bookmenus.moc"
