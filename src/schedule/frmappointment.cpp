// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmappointment.h"
#include "ui_frmappointment.h"

#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modappointmentpatient.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/clspatient.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "platform/vb/format.h"
#include "platform/widgets/pressbuttonaccessible.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/appointmentbookhost.h"
#include "schedule/appointmentcells.h"
#include "schedule/appointmentday.h"
#include "schedule/appointmentmoves.h"
#include "schedule/bookcommands.h"
#include "schedule/bookgrid.h"
#include "schedule/monthcellpainter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Runs the appointment book window, whose one grid shows either a day, for one provider or for
// all, or a patient's history. ProviderView and PatientView build these views; the controls,
// activation and RefreshView lead to one of them, and each reads into m_model, lets m_bookGrid lay
// the rows out and shows them. The book's patient, m_Patient and m_Chart, follows the active
// patient or the row made current. While m_IgnoreEvents is set, the handlers of the provider list,
// the calendar and the composite box do nothing, so code can change those controls without
// building a view.
const QString ObjectName = u"frmAppointment"_s;
const QString BlackoutChart = u"%%Blackout"_s;
const QString SettingsSection = u"Appointments"_s;
const QString CompositeKey = u"Composite"_s;

} // namespace

// A null host is replaced by a plain AppointmentBookHost, so m_host is set from here on. The order
// of the steps matters: connectControls uses m_commands, and Form_Load comes last because it fills
// the controls and the model.
frmAppointment::frmAppointment(std::unique_ptr<AppointmentBookHost> host, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmAppointment>())
    , m_host(host ? std::move(host) : std::make_unique<AppointmentBookHost>())
{
    ui->setupUi(this);
    setObjectName(ObjectName);
    // History latches down while the history shows: a button, not a check box.
    PressButtonAccessible::install(ui->cButton);
    m_bookGrid = std::make_unique<BookGrid>(*ui->cAppointment, m_model);
    setUpMonthView();
    m_commands = std::make_unique<BookCommands>(*this, *m_host);
    connectControls();
    Form_Load();
}

frmAppointment::~frmAppointment()
{
    // Nothing may reach the rows while the window goes.
    if (m_subWindow)
        disconnect(m_subWindow, nullptr, this, nullptr);
    // The members, m_model among them, are destroyed before the QWidget base deletes the child
    // widgets. Without this the grid would outlive the rows it reads.
    ui->cAppointment->releaseSource(&m_model, this);
}

UnboundGrid *frmAppointment::grid() const
{
    return ui->cAppointment;
}

void frmAppointment::setUpMonthView()
{
    // The day numbers and the weekdays' names are painted from layouts kept
    // for the session, as the grid's texts are: the calendar is painted with
    // the book each time it is opened and each time the day changes.
    auto *days = ui->ctlMonthView->findChild<QAbstractItemView *>(u"qt_calendar_calendarview"_s);
    // The view is looked up by the name Qt gives it inside QCalendarWidget; if it is not found,
    // the calendar keeps its usual painting. A view does not own its delegate, so the view is
    // passed as the parent that deletes it.
    if (days)
        days->setItemDelegate(new MonthCellPainter(days));
}

void frmAppointment::connectControls()
{
    // QComboBox::activated and the clicked signals come from the user's actions, not from
    // setCurrentIndex or setChecked. The calendar's selectionChanged also comes when code sets the
    // date, so such code has to set m_IgnoreEvents first.
    connect(ui->cProviderListX, &QComboBox::activated, this, [this] { cProviderListX_Click(); });
    connect(ui->ctlMonthView, &QCalendarWidget::selectionChanged, this,
        [this] { ctlMonthView_Click(); });
    connect(ui->cComposite, &QCheckBox::clicked, this, [this] { cComposite_Click(); });
    connect(ui->cButton, &QToolButton::clicked, this, [this] { cButton_Click(); });
    connect(ui->cPrintScreen, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(
            ObjectName, u"cPrintScreen_Click"_s, [this] { PrintScreen(); },
            u"Unable to print the screen."_s);
    });
    UnboundGrid *grid = ui->cAppointment;
    connect(grid, &UnboundGrid::RowLoaded, this,
        [this](const QVariant &bookmark) { m_bookGrid->styleRow(bookmark); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this] { cAppointment_Scroll(); });
    m_commands->connectGrid(*grid);
}

void frmAppointment::Form_Load()
{
    ErrorTrap trap(ObjectName, u"Form_Load"_s);
    // Holds for the whole load, InitCalendar included, so setting the date builds no day here.
    const QScopedValueRollback<bool> loading(m_IgnoreEvents, true);
    // The active providers, in the order of the shared provider list.
    if (!trap.run(4, [this] {
            m_model.readProviders(DataSession::publicDatabase(ObjectName));
            ui->cProviderListX->addItems(m_model.providerIds());
            // Adding items to an empty combo box selects the first one; this takes the selection
            // back, so that no provider is chosen yet.
            ui->cProviderListX->setCurrentIndex(-1);
        }))
        return;
    trap.run(5, [this] {
        bool ok = false;
        const int composite
            = Settings::getSetting(AppInfo::title(), SettingsSection, CompositeKey).toInt(&ok);
        // A missing or non-numeric setting leaves ok false and the box unchecked.
        ui->cComposite->setChecked(ok && composite != 0);
    });
    InitCalendar();
}

void frmAppointment::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchActivation();
}

void frmAppointment::closeEvent(QCloseEvent *event)
{
    // Set before the base class handles the event, so that the loss of focus that comes with
    // closing does not build a view again.
    m_closing = true;
    QWidget::closeEvent(event);
}

// Called on each show, because the parent is an MDI subwindow only once the book has been placed
// in one. The test against m_subWindow keeps a second show from connecting the same window twice.
void frmAppointment::watchActivation()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || sub == m_subWindow)
        return;
    m_subWindow = sub;
    // The window's loss of focus reads the patient again too, so that the
    // book is up to date when the user comes back.
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
        [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
            // A book that is closing has no day to show any more.
            if (oldState.testFlag(Qt::WindowActive) && !newState.testFlag(Qt::WindowActive)
                && !m_closing)
                Form_Activate();
        });
}

void frmAppointment::InitCalendar()
{
    // Errors here leave the calendar as it is.
    ignoringErrors([this] {
        // The rollback restores the earlier value and not simply false: called from Form_Load, the
        // flag stays set until the load ends.
        const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
        ui->ctlMonthView->setSelectedDate(Clock::today());
        ui->ctlMonthView->setFocus();
    });
}

void frmAppointment::Activate()
{
    Form_Activate();
}

void frmAppointment::Form_Activate()
{
    // A call that arrives while another is still running is dropped, so that a window state change
    // during a build does not start a second one.
    if (m_activating)
        return;
    const QScopedValueRollback<bool> activating(m_activating, true);
    ++m_activations;
    ErrorTrap trap(ObjectName, u"Form_Activate"_s);
    PatientSession *patients = PatientSession::current();
    const int active = patients ? patients->gActivePatient() : -1;
    if (active < 0) {
        trap.run(1, [this] {
            SetBookPatient(QString(), QString());
            {
                const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
                // ProviderView takes its title from this box and not from its argument, so the box
                // has to agree with the true passed below. The saved setting is untouched, since
                // only cComposite_Click stores it.
                ui->cComposite->setChecked(true);
            }
            // Has to follow SetBookPatient, which for two empty strings leaves a label of a single
            // space.
            ui->cPatient->setText(u"No patient selected."_s);
            m_bookGrid->setBackground(QApplication::palette().color(QPalette::Button));
            ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(), true);
        });
    } else {
        bool fromAppointment = false;
        if (!trap.run(2, [&] {
                m_bookGrid->setBackground(QColor(0, 255, 255));
                OpenPatientRecord &entry = patients->gOpenPatients(active);
                // Comes before the history is built, because PatientView below is given the
                // m_Chart set here.
                SetBookPatient(patients->FullName(active), patients->Chart(active));
                // The history the front desk asked for stays: shown once,
                // and the day is not built over it.
                if (entry.FromAppointment != 0) {
                    // `entry` is a reference, so the flag is cleared in the open patient's own
                    // record and the next activation goes on to the day.
                    entry.FromAppointment = 0;
                    fromAppointment = true;
                    PatientView(m_Chart);
                }
            }))
            return;
        if (fromAppointment) {
            // The provider is still selected in the list, but cProviderListX_Click returns at
            // once, so the history just built stays in the grid.
            const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
            SelectDefaultProvider();
        } else {
            // Choosing the patient's provider builds that provider's day: it
            // is not built a second time over the same day.
            if (!SelectDefaultProvider() && !m_IgnoreEvents)
                ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
                    ui->cComposite->isChecked());
        }
    }
}

// Returns whether a day view was requested, not whether the provider was found: with
// m_IgnoreEvents set, the provider is selected and the result is still false. Form_Activate relies
// on this to decide whether it must call ProviderView itself.
bool frmAppointment::SelectDefaultProvider()
{
    ErrorTrap trap(ObjectName, u"SelectDefaultProvider"_s);
    PatientSession *patients = PatientSession::current();
    const OpenPatientRecord *entry = patients ? patients->activeEntry() : nullptr;
    if (!entry)
        return false;
    QString provider;
    if (!trap.run(2, [&] {
            if (entry->Patient)
                provider = entry->Patient->ProviderID();
        }))
        return false;
    int matched = -1;
    for (int i = 0; i < ui->cProviderListX->count(); ++i) {
        if (ui->cProviderListX->itemText(i) == provider)
            matched = i; // the last of duplicates stays selected
    }
    if (matched < 0) {
        const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
        // With nothing selected, the caller's ProviderView gets an empty provider and asks the
        // user to select one, unless the composite view is on.
        ui->cProviderListX->setCurrentIndex(-1);
        return false;
    }
    ui->cProviderListX->setCurrentIndex(matched);
    // A choice of the list, as the user's would be.
    return cProviderListX_Click();
}

bool frmAppointment::cProviderListX_Click()
{
    if (m_IgnoreEvents)
        return false;
    // Unchecked before the build, because ProviderView reads the box for its title. This sends no
    // clicked signal, so the stored composite setting stays as it was.
    ui->cComposite->setChecked(false);
    ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(), false);
    return true;
}

void frmAppointment::ctlMonthView_Click()
{
    if (m_IgnoreEvents)
        return;
    ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
        ui->cComposite->isChecked());
}

void frmAppointment::cComposite_Click()
{
    if (m_IgnoreEvents)
        return;
    ignoringErrors([this] {
        ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
            ui->cComposite->isChecked());
    });
    // Kept apart from the build above, so that an error there does not stop the choice from being
    // stored.
    ignoringErrors([this] {
        Settings::saveSetting(AppInfo::title(), SettingsSection, CompositeKey,
            ui->cComposite->isChecked() ? u"1"_s : u"0"_s);
    });
}

void frmAppointment::cButton_Click()
{
    // The button has already changed state when clicked arrives: checked means the user asks for
    // the history. The builders set the button themselves, which does not lead back here.
    if (ui->cButton->isChecked()) {
        if (m_model.viewMode() != HistoryView)
            PatientView(m_Chart);
    } else {
        ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
            ui->cComposite->isChecked());
    }
}

// Reads the day, then the descriptions, then lays out and shows the rows. A failed readDay ends
// the build, while a failure in the descriptions is trapped and the day is shown all the same.
void frmAppointment::ProviderView(QString providerId, QDate viewDate, bool composite)
{
    ErrorTrap trap(ObjectName, u"ProviderView"_s);
    UnboundGrid *grid = ui->cAppointment;
    // Each way out after this line passes through showRows(), and a new early return has to do the
    // same.
    grid->setRedraw(false);
    if (composite)
        providerId = AppointmentDay::AllProviders;
    // Without providers the book stays empty.
    if (providerId.isEmpty() || m_model.providerIds().isEmpty()) {
        ui->cProviderName->setText(u"Select a provider."_s);
        m_model.clear();
        m_bookGrid->showRows();
        return;
    }
    const WaitCursor hourglass;
    // Cleared before the read, so a failed build is not repeated by RefreshView until the view is
    // marked again or a refresh is forced.
    m_ViewDirty = false;
    AppointmentDayModel::DayLimits limits;
    if (!trap.run(8, [&] {
            limits = m_model.readDay(
                DataSession::publicDatabase(ObjectName), providerId, viewDate, Clock::today());
        })) {
        m_bookGrid->showRows();
        return;
    }
    // Shown after the build, each once: the rows read up to the limit are used.
    if (limits.tooManyIntervals)
        MsgBox(u"You have exceeded the limit of 500 appointments intervals per day."_s,
            MsgBoxStyle::OKOnly, AppInfo::title());
    if (limits.tooManyAppointments)
        MsgBox(u"You have exceeded the limit of 500 appointments per day."_s, MsgBoxStyle::OKOnly,
            AppInfo::title());
    trap.run(10, [this] { m_model.readDescriptions(DataSession::publicDatabase(ObjectName)); });
    m_bookGrid->layOutDay();
    ClearMoveAppointment();
    ui->cAppointDate->setText(
        Vb::format(QDateTime(viewDate, QTime(0, 0)), u"dddd, mmmm d, yyyy"_s));
    ui->cButton->setChecked(false);
    if (ui->cComposite->isChecked()) {
        ui->cProviderName->setText(u"Composite View"_s);
        const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
        // The composite view belongs to no single provider. A later build with the box still
        // checked does not miss the selection, because the empty text is replaced by AllProviders.
        ui->cProviderListX->setCurrentIndex(-1);
    } else {
        // The list index also serves as the model index, because Form_Load filled the list from
        // providerIds() in the same order.
        const int selected = ui->cProviderListX->currentIndex();
        ui->cProviderName->setText(selected >= 0 && selected < m_model.providerIds().size()
                ? m_model.providerName(selected)
                : u"Select a provider."_s);
    }
    m_bookGrid->showRows();
    // Comes after the rows are shown; an error here is ignored and the finished day stays.
    ignoringErrors(
        [&] { m_bookGrid->restorePosition(providerId, ui->ctlMonthView->selectedDate()); });
    // Counts only builds that ran to the end; the early returns above do not reach it.
    ++m_dayViewsBuilt;
}

void frmAppointment::PatientView(const QString &chart)
{
    ErrorTrap trap(ObjectName, u"PatientView"_s);
    const WaitCursor hourglass;
    ui->cAppointment->setRedraw(false);
    m_ViewDirty = false;
    // Both reads share one trap, so unlike in the day view a failure in the descriptions also
    // gives up the layout, and the date text and the button stay as they were.
    if (!trap.run(4, [&] {
            m_model.readHistory(DataSession::publicDatabase(ObjectName), chart);
            m_model.readDescriptions(DataSession::publicDatabase(ObjectName));
        })) {
        m_bookGrid->showRows();
        return;
    }
    m_bookGrid->layOutHistory();
    m_bookGrid->showRows();
    ClearMoveAppointment();
    ui->cAppointDate->setText(u"Appointment History"_s);
    ui->cButton->setChecked(true);
}

void frmAppointment::RefreshView(bool force)
{
    ignoringErrors([&] {
        // Forcing only marks the view as out of date; the builder called below clears the mark
        // again. Without force, a view that is not marked is left alone.
        if (force)
            m_ViewDirty = true;
        if (!m_ViewDirty)
            return;
        if (viewMode() == DayView)
            ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
                ui->cComposite->isChecked());
        else if (viewMode() == HistoryView)
            PatientView(m_Chart);
    });
}

QString frmAppointment::providerText() const
{
    return ui->cProviderListX->currentText();
}

QDate frmAppointment::selectedDate() const
{
    return ui->ctlMonthView->selectedDate();
}

bool frmAppointment::isComposite() const
{
    return ui->cComposite->isChecked();
}

void frmAppointment::DoMenuAction()
{
    m_commands->DoMenuAction();
}

void frmAppointment::EditAppointment(int mode, bool potentialPatient)
{
    m_commands->EditAppointment(mode, potentialPatient);
}

// Runs for each change of the scroll bar, including those made while the book places its own rows.
// isPlacing() filters these out, so that they are not saved as the user's position.
void frmAppointment::cAppointment_Scroll()
{
    // Only the day view has a saved position; the history scrolls freely.
    if (m_bookGrid->isPlacing() || viewMode() != DayView || m_model.isEmpty())
        return;
    ignoringErrors([this] {
        SaveGridPosition(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate());
    });
}

// A row number without a record changes nothing. In the day view the row's patient also becomes
// the book's patient, which can enable the history button.
void frmAppointment::MakeRowCurrent(int row)
{
    const BookRow *record = m_model.row(row);
    if (!record)
        return;
    if (viewMode() == DayView) {
        if (record->Chart.isEmpty())
            return; // an open time keeps the current row and patient
        m_CurrentRow = qint16(row);
        // A blackout marker too: the book then shows "Blackout", which its
        // menus and double click do not book.
        SetBookPatient(record->Name, record->Chart);
    } else if (viewMode() == HistoryView) {
        // The history is read for one chart, so the book's patient stays as it is.
        m_CurrentRow = qint16(row);
    }
}

QDateTime frmAppointment::SelectedSlotTime() const
{
    return m_bookGrid->selectedSlotTime(ui->ctlMonthView->selectedDate());
}

frmAppointment::SelectedRange frmAppointment::SelectedTimeRange() const
{
    return m_bookGrid->selectedRange(ui->ctlMonthView->selectedDate(), false);
}

frmAppointment::SelectedRange frmAppointment::SelectedDateRange() const
{
    return m_bookGrid->selectedRange(ui->ctlMonthView->selectedDate(), true);
}

bool frmAppointment::HasMultipleSelection() const
{
    return m_bookGrid->hasMultipleSelection();
}

void frmAppointment::PrintAppointmentLog()
{
    const SelectedRange range = SelectedDateRange();
    PatientSession *patients = PatientSession::current();
    const int active = patients ? patients->gActivePatient() : -1;
    if (active < 0)
        return;
    // Prints for the session's active patient, not for m_Chart, which may have moved on to the
    // patient of a row in the day.
    m_host->printAppointmentLog(patients->Chart(active), range.end, range.start);
}

void frmAppointment::PrintScreen()
{
    const QImage image = grab().toImage();
    CommonDialogs::printDirect(windowTitle(), [&image](QPainter &painter, const QRect &page) {
        // Fits the picture to the page without distortion: 1600 by 900 on a page of 800 by 1000
        // becomes 800 by 450, drawn from the top left corner. A smaller picture is enlarged the
        // same way.
        const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(page.topLeft(), size), image);
    });
}

void frmAppointment::SaveGridPosition(QString key, QDate day)
{
    m_bookGrid->savePosition(key, day);
}

// The chart is stored before ClearMoveAppointment runs, because that call passes m_Chart on. An
// empty chart disables the history button, as there is no patient to read.
void frmAppointment::SetBookPatient(const QString &name, const QString &chart)
{
    m_Patient = name;
    m_Chart = chart;
    ClearMoveAppointment();
    ui->cPatient->setText(m_Chart == BlackoutChart ? u"Blackout"_s : m_Patient + u' ' + m_Chart);
    ui->cButton->setEnabled(!m_Chart.isEmpty());
}

// The decision about the pending move is made in AppointmentMoves from the calendar's day and the
// book's chart, so callers must have both up to date first.
void frmAppointment::ClearMoveAppointment(bool always)
{
    ErrorTrap trap(ObjectName, u"ClearMoveAppointment"_s);
    trap.run(1, [&] {
        AppointmentMoves::ClearMoveAppointment(
            m_MoveAppointment, always, ui->ctlMonthView->selectedDate(), m_Chart);
    });
}

void frmAppointment::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        ignoringErrors([this] {
            // Inside an MDI area the surrounding subwindow is closed, so that no empty frame stays
            // behind; otherwise the book closes itself.
            if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
                sub->close();
            else
                close();
        });
        return;
    }
    QWidget::keyPressEvent(event);
}
