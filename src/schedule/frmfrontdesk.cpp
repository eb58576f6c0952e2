// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmfrontdesk.h"
#include "frmfrontdesk_p.h"
#include "ui_frmfrontdesk.h"

#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/waitcursor.h"
#include "patient/modpatient.h"
#include "patient/patientpanel.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "platform/vb/format.h"
#include "platform/widgets/gridcolumns.h"
#include "platform/widgets/pressbuttonaccessible.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/activeproviders.h"
#include "schedule/checkinstate.h"
#include "schedule/frontdeskcells.h"
#include "schedule/frontdeskhost.h"
#include "schedule/frontdeskmenus.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>

#include <algorithm>

using namespace Qt::StringLiterals;

using FrontDeskInternal::ignoringErrors;
using FrontDeskInternal::ObjectName;

// Runs the front desk window: the lists of scheduled and signed-in patients, a search page and the
// patient panel above them. The constructor builds the list models and grids, lets Form_Load
// restore the saved choices and do the first refresh, and connects the controls last.
// RefreshFrontDesk reloads both lists for an activation, the timer or a changed filter, and notes
// the time the timer measures from. Actions on a patient go to m_commands; before a row's fields
// are read, syncToGrid has to move the record set to the grid's current row. m_windowActive
// follows the MDI window and holds the timer back while the desk is not in front.
frmFrontDesk::frmFrontDesk(std::unique_ptr<FrontDeskHost> host, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmFrontDesk>())
    , m_host(host ? std::move(host) : std::make_unique<FrontDeskHost>())
    , m_commands(*this, *m_host)
{
    ui->setupUi(this);
    // The tab control comes between the search buttons and the lists of its
    // first page. The form orders the controls of its pages; it cannot put
    // the tab control before them without cutting them out of the order.
    QWidget::setTabOrder(ui->cButton_0, ui->cTab);
    // Checked Out latches down while the list shows the checked-out patients:
    // a button, not a check box.
    PressButtonAccessible::install(ui->cButton_6);
    // Today's date is asked for each row as it is built, not kept, so a desk left open past
    // midnight formats its next load by the new day.
    m_scheduled = std::make_unique<FrontDeskListModel>(
        ui->cSchedule, [](const Db::Recordset &record, QVariantList &cells) {
            cells = FrontDeskCells::scheduledRow(record, Clock::today());
            return true;
        });
    // The signed-in list shows either the patients still here or, while the
    // override button is down, those checked out.
    m_signedIn = std::make_unique<FrontDeskListModel>(
        ui->cSignedIn, [this](const Db::Recordset &record, QVariantList &cells) {
            const int state = CheckInState::value(record.value(u"State"_s));
            const bool checkedOut
                = CheckInState::SignedInStateIcon(state) == CheckInState::IconCheckedOut;
            // Example: with the button up bDisplayOverride is false, so a checked-out row differs
            // from it and is left out; with the button down the patients still here are left out
            // instead.
            if (checkedOut != bDisplayOverride)
                return false;
            cells = FrontDeskCells::signedInRow(record, Clock::today());
            return true;
        });
    // The finder works directly on the controls of the search page and reports back through its
    // searched signal, which brings up that page and its grid.
    m_finder = std::make_unique<PatientFinder>(
        PatientFinder::Controls { ui->cName, ui->cChart, ui->cLookupType, ui->cStatus,
            ui->cFindPatient, ui->lblFindCaption },
        ObjectName);
    connect(m_finder.get(), &PatientFinder::searched, this, &frmFrontDesk::FocusFindGrid);
    arrangePanel();
    // The desk also opens without a patient session; the panel is then not registered and no
    // check-out changes arrive.
    if (PatientSession *patients = PatientSession::current()) {
        patients->setPatientPanel(ui->patientPanel);
        connect(patients, &PatientSession::checkOutChanged, this,
            [this](const QString &chart, CheckOut state) {
                m_commands.checkOutChanged(chart, state);
            });
    }
    // The columns have to exist before Form_Load fills the grids. The controls are connected after
    // it, so a page change made by the first refresh reaches no handler.
    setUpGrids();
    m_menus = std::make_unique<FrontDeskMenus>(*this, m_commands, *m_host);
    Form_Load();
    connectControls();
    m_loaded = true;
}

frmFrontDesk::~frmFrontDesk()
{
    // The grids' signals stop reaching this window before it goes; its list
    // models release the grids as they go.
    for (UnboundGrid *view : { ui->cSchedule, ui->cSignedIn })
        disconnect(view, nullptr, this, nullptr);
}

// --- Frame -------------------------------------------------------------------

void frmFrontDesk::arrangePanel()
{
    // The grids keep most of the height: the panel's lists show a few lines
    // and the splitter between panel and pages gives the rest to the pages.
    const int lines = fontMetrics().lineSpacing();
    // Room for three lines of alerts and two of carriers, plus 8 pixels each: a line spacing of 16
    // gives 56 and 40.
    ui->patientPanel->cAlert()->setMaximumHeight(lines * 3 + 8);
    ui->patientPanel->cListActiveCarriers()->setMaximumHeight(lines * 2 + 8);
    ui->patientPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The panel, first in the splitter, has stretch 0 and the pages have 1, so extra height goes
    // to the pages.
    ui->frameSplitter->setStretchFactor(0, 0);
    ui->frameSplitter->setStretchFactor(1, 1);
}

void frmFrontDesk::placePanel()
{
    // Once the desk is polished: the panel takes the height it needs with a
    // patient open, whether one is open or not (it keeps that room while it
    // shows no one), and the pages the rest. The splitter keeps these
    // shares as the desk is resized.
    m_panelPlaced = true;
    const int panel = ui->patientPanel->heightWithPatient();
    // Example: a splitter of 600 with a panel of 220 leaves 380 for the pages. If the panel needs
    // more than there is, the pages get 1 instead of a negative size.
    const int pages = std::max(ui->frameSplitter->height() - panel, 1);
    ui->frameSplitter->setSizes({ panel, pages });
}

void frmFrontDesk::setUpGrids()
{
    using Style = UnboundGridColumn::Style;
    // The chart has to stay the first column, because selectedChart reads cell 0 of the current
    // row. The Patient column at index 2 has no width of its own, as it is stretched below.
    GridColumns::addReadOnly(ui->cSchedule,
        { { "*Chart", "Chart", 95 }, { "Scheduled", "Scheduled", 75 }, { "Patient", "Patient", 0 },
            { "Prov", "Prov", 55 } });
    GridColumns::addReadOnly(ui->cSignedIn,
        { { "*Chart", "Chart", 95 }, { "Signed In", "Signed In", 75 },
            { "Scheduled", "Scheduled", 75 }, { "Patient", "Patient", 0 },
            { "Q", "Q", 30, Style::CheckBox } });
    // Layouts saved before a column was added leave the stretching column as is.
    ui->cSchedule->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The search grid stays disabled until a search has found someone; FocusFindGrid enables it.
    ui->cFindPatient->setEnabled(false);
}

// The order matters: the look-ahead and the two provider lists are set before the refresh at the
// end, which reads them as the filters of its queries.
void frmFrontDesk::Form_Load()
{
    ErrorTrap trap(ObjectName, u"Form_Load"_s);
    trap.setMessage(u"Unable to load front desk window."_s);
    trap.run(20, [this] {
        m_lookAhead.setCombo(ui->cAdvance);
        m_lookAhead.setMinutes(qint16(m_host->lookAheadMinutes()));
    });
    trap.run(30, [this] {
        m_statusList.setCombo(ui->cStatus);
        m_statusList.AddItem(u"All"_s, 0);
        m_statusList.setValue(u"Active"_s);
    });
    trap.run(50, [this] {
        LoadProviderCombo(ui->comboProvidersScheduled);
        restoreProvider(ui->comboProvidersScheduled, u"FDScheduled"_s);
    });
    trap.run(60, [this] {
        LoadProviderCombo(ui->comboProvidersSignedIn);
        restoreProvider(ui->comboProvidersSignedIn, u"FDSignedIn"_s);
    });
    ignoringErrors([this] {
        const QString saved
            = Settings::getSetting(AppInfo::title(), u"FDSuppressPopups"_s, u"Value"_s, u"1"_s);
        // Text that is not a number leaves the check box as the form set it. Any number but 0
        // ticks it, so "-1" counts as on just as "1" does.
        bool ok = false;
        const int value = saved.trimmed().toInt(&ok);
        if (ok)
            ui->cSuppressPopups->setChecked(value != 0);
        showSignInCount();
    });
    trap.run(80, [this] { RefreshFrontDesk(); });
}

// The entry for all providers goes in first. An empty combo box selects the first item it is
// given, so this is the choice when nothing else is restored.
void frmFrontDesk::LoadProviderCombo(QComboBox *combo)
{
    combo->clear();
    combo->addItem(FrontDeskLists::allProviders());
    for (const ActiveProviders::Provider &provider :
        ActiveProviders::read(*dataSession().gPublicDB))
        combo->addItem(provider.id);
}

void frmFrontDesk::restoreProvider(QComboBox *combo, const QString &section)
{
    ignoringErrors([&] {
        const int row = combo->findText(Settings::getSetting(
            AppInfo::title(), section, u"Combo"_s, FrontDeskLists::allProviders()));
        // A saved provider who is no longer listed gives row -1, and the list stays on all
        // providers. Selecting in code sends no activated signal, so restoring does not write the
        // setting again.
        if (row >= 0)
            combo->setCurrentIndex(row);
    });
}

// Uses the same section and key that restoreProvider reads, so each list needs its own section
// name.
void frmFrontDesk::saveProvider(QComboBox *combo, const QString &section)
{
    Settings::saveSetting(AppInfo::title(), section, u"Combo"_s, combo->currentText());
}

void frmFrontDesk::connectControls()
{
    for (UnboundGrid *view : { ui->cSchedule, ui->cSignedIn, ui->cFindPatient }) {
        connect(
            view, &QAbstractItemView::doubleClicked, this, [this, view](const QModelIndex &index) {
                if (index.isValid())
                    m_commands.openRowPatient(view);
            });
    }
    // A click on a header passes its column as the sort choice; refreshes call the same method
    // without one.
    connect(ui->cSchedule->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { ignoringErrors([&] { LoadScheduledGrid(column); }); });
    connect(ui->cSignedIn->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { ignoringErrors([&] { LoadSignedInGrid(column); }); });
    connect(ui->cSignedIn, &UnboundGrid::RowColChange, this,
        [this] { ignoringErrors([this] { SignedInSyncBookmarks(); }); });

    // The choice is stored before the refresh, so it is kept even when the reload fails.
    connect(ui->comboProvidersScheduled, &QComboBox::activated, this, [this] {
        saveProvider(ui->comboProvidersScheduled, u"FDScheduled"_s);
        RefreshFrontDesk();
    });
    connect(ui->comboProvidersSignedIn, &QComboBox::activated, this, [this] {
        saveProvider(ui->comboProvidersSignedIn, u"FDSignedIn"_s);
        RefreshFrontDesk();
    });
    const auto refreshWhenVisible = [this] {
        if (isVisible())
            ignoringErrors([this] { RefreshFrontDesk(); });
    };
    connect(ui->cAdvance, &QComboBox::activated, this, refreshWhenVisible);
    connect(ui->cPrevDay, &QCheckBox::clicked, this, refreshWhenVisible);
    connect(ui->cSuppressPopups, &QCheckBox::clicked, this, [this](bool checked) {
        Settings::saveSetting(
            AppInfo::title(), u"FDSuppressPopups"_s, u"Value"_s, checked ? u"1"_s : u"0"_s);
    });
    connect(ui->cTab, &QTabWidget::currentChanged, this, [this](int tab) {
        ignoringErrors([&] {
            UpdateFrontDeskButtons(tab);
            if (tab == FindPage)
                ui->cName->setFocus();
        });
    });
    const std::pair<QPushButton *, int> buttons[] = { { ui->cButton_0, 0 }, { ui->cButton_1, 1 },
        { ui->cButton_5, 5 }, { ui->cButton_6, 6 } };
    for (const auto &[button, index] : buttons) {
        // A structured binding cannot be captured by a lambda before C++20, so the number is
        // copied first.
        const int i = index;
        connect(button, &QPushButton::clicked, this, [this, i] { cButton_Click(i); });
    }
}

void frmFrontDesk::closeEvent(QCloseEvent *event)
{
    // The receptionist cannot close the front desk; it goes with the main window.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmFrontDesk::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The shares are set at the first show only, so hiding and showing the desk keeps a splitter
    // the user has moved.
    if (!m_panelPlaced)
        placePanel();
    watchActivation();
}

// Called at each show, since the desk has no MDI window around it until it is added to the area.
// Comparing with m_subWindow prevents a second connection, which would run each activation twice.
void frmFrontDesk::watchActivation()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || sub == m_subWindow)
        return;
    m_subWindow = sub;
    connect(sub, &QMdiSubWindow::windowStateChanged, this, &frmFrontDesk::subWindowStateChanged);
    // A window that was active before the connection was made sends no change for it, so the
    // activation is run by hand.
    if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
        Form_Activate();
}

// Acts just when the active flag changes. Maximizing a window that stays active also changes its
// state, but starts nothing here.
void frmFrontDesk::subWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    const bool wasActive = oldState.testFlag(Qt::WindowActive);
    const bool isActive = newState.testFlag(Qt::WindowActive);
    if (isActive && !wasActive)
        Form_Activate();
    else if (!isActive && wasActive)
        Form_Deactivate();
}

void frmFrontDesk::Form_Deactivate()
{
    m_windowActive = false;
}

void frmFrontDesk::showSignInCount()
{
    // Painted with the rest of the desk: a paint forced here, while the
    // window in front is still closing, painted the uncovered desk twice.
    ignoringErrors([this] { ui->lblSignInCount->setText(QString::number(GetSignedInNumber())); });
}

// Example: for 5 March 2024 the label reads "Tuesday, 03-05-2024", and "Through Tuesday,
// 03-05-2024" while the previous days are included.
void frmFrontDesk::showListDate()
{
    const QDate working = m_host->workingDate();
    QString text = Vb::format(QDateTime(working, QTime(0, 0)), u"dddd, mm-dd-yyyy"_s);
    if (ui->cPrevDay->isChecked())
        text = u"Through "_s + text;
    ui->lblListDate->setText(text);
}

PatientPanel *frmFrontDesk::patientPanel() const
{
    return ui->patientPanel;
}

UnboundGrid *frmFrontDesk::grid(const char *name) const
{
    return findChild<UnboundGrid *>(QLatin1String(name));
}

// --- Access for the shell ------------------------------------------------------

QString frmFrontDesk::selectedChart() const
{
    // On a page other than the scheduled one the search grid answers; the signed-in grid is not
    // asked. Without a current row the chart is empty.
    const UnboundGrid *view
        = ui->cTab->currentIndex() == ScheduledPage ? ui->cSchedule : ui->cFindPatient;
    return view->currentRow() >= 0 ? view->cellText(0) : QString();
}

bool frmFrontDesk::autoOpen() const
{
    return ui->cAutoOpen->isChecked();
}

void frmFrontDesk::ResetSearchFields(const QString &status)
{
    // A status that is not in the list is passed over, unless the box takes free text; the search
    // fields are emptied in both cases.
    if (ui->cStatus->findText(status) >= 0 || ui->cStatus->isEditable())
        ui->cStatus->setCurrentText(status);
    ui->cChart->clear();
    ui->cName->clear();
    ui->cName->setFocus();
}

// --- Activation -------------------------------------------------------------------

void frmFrontDesk::Form_Activate()
{
    // Handling events below can bring in another activation while this one is running; it is
    // dropped. The scope guard clears the flag on each way out, an exception included.
    if (m_activating)
        return;
    m_activating = true;
    const auto done = qScopeGuard([this] { m_activating = false; });
    m_windowActive = true;
    ErrorTrap trap(ObjectName, u"Form_Activate"_s);
    PatientSession *patients = PatientSession::current();
    if (patients) {
        // The user is back at the desk: one check-out whose note is saved
        // is completed.
        if (const int ready = m_commands.readyCheckOut(); ready >= 0)
            trap.run(10, [&] { m_commands.completeCheckOut(ready); });
        // The count is read after a check-out may have been completed, so the panel is redrawn for
        // the patients still open then.
        if (patients->gOpenPatientCount() != 0)
            trap.run(20, [] { RefreshPatientPanel(); });
    }
    if (m_refreshFD) {
        trap.run(30, [this] {
            // Events already waiting, such as repaints of the uncovered desk, are handled before
            // the reload. The flag is cleared after the refresh, so one that throws is tried again
            // at the next activation.
            QCoreApplication::processEvents();
            RefreshFrontDesk();
            m_refreshFD = false;
        });
    }
    m_commands.DeleteCheckOutPatients();
    ignoringErrors([this] { m_host->resetSearchFields(); });
    // Read once an activation: a sign-in made anywhere since shows now.
    showSignInCount();
}

// --- Lists ---------------------------------------------------------------------------

const Db::Recordset *frmFrontDesk::foundPatient()
{
    // The record set belongs to the finder and is lent to the caller. It stands on the grid's
    // current row until something moves it; without a current row the result is null.
    return syncToGrid(ui->cFindPatient) ? &m_finder->results() : nullptr;
}

// Moves the record set behind a grid to the row the user sees as current. A grid that is neither
// of the two lists is taken as the search grid. False means there is no row to read.
bool frmFrontDesk::syncToGrid(const UnboundGrid *view)
{
    if (view == ui->cSchedule)
        return m_scheduled->syncToGrid();
    if (view == ui->cSignedIn)
        return m_signedIn->syncToGrid();
    if (view->currentRow() < 0)
        return false;
    return m_finder->source().moveTo(view->bookmark());
}

void frmFrontDesk::LoadScheduledGrid(std::optional<int> sortColumn)
{
    if (!m_scheduled->chooseSort(sortColumn))
        return;
    // Read once, so both ends of the time window belong to the same working date. With no
    // look-ahead chosen, 0 minutes are added.
    const QDate working = m_host->workingDate();
    const int minutes = m_lookAhead.Minutes().value_or(0);
    m_scheduled->reload(FrontDeskLists::openScheduled(*dataSession().gPublicDB,
        ui->comboProvidersScheduled->currentText(),
        FrontDeskLists::windowStart(ui->cPrevDay->isChecked(), working),
        FrontDeskLists::windowEnd(Clock::now(), working, minutes), m_scheduled->sortColumn()));
    // The date label follows the reload, so if the query throws, the label still fits the rows on
    // show.
    showListDate();
}

// The query has no time window and does not sort out the checked-out patients; the row function
// given to the model in the constructor does that.
void frmFrontDesk::LoadSignedInGrid(std::optional<int> sortColumn)
{
    if (!m_signedIn->chooseSort(sortColumn))
        return;
    m_signedIn->reload(FrontDeskLists::openSignedIn(*dataSession().gPublicDB,
        ui->comboProvidersSignedIn->currentText(), m_signedIn->sortColumn()));
}

void frmFrontDesk::RefreshFrontDesk()
{
    // The timer, an activation and a command can meet: one refresh at a time.
    if (m_refreshing)
        return;
    m_refreshing = true;
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    WaitCursor wait;
    LoadScheduledGrid();
    LoadSignedInGrid();
    FreeLocks();
    // A refresh also brings the scheduled page to the front, whichever page was open.
    UpdateFrontDeskButtons(ScheduledPage);
    // Set last: when a list fails to load, the old time stays and the timer tries again at its
    // next tick.
    m_lastRefresh = Clock::now();
}

void frmFrontDesk::FrontDeskTimerTick()
{
    ignoringErrors([this] {
        const int seconds = m_host->refreshSeconds();
        // A period of 0 or less turns the timed refresh off, and nothing happens before a first
        // refresh has succeeded. With 60 seconds set, a tick at exactly 60 does nothing and one at
        // 61 refreshes.
        if (seconds <= 0 || !m_lastRefresh.isValid() || !m_windowActive)
            return;
        if (m_lastRefresh.secsTo(Clock::now()) > seconds)
            RefreshFrontDesk();
    });
}

void frmFrontDesk::SetFrontDeskButtons()
{
    // The look-ahead, the previous days and this button belong to the scheduled list, so they are
    // disabled on the other pages.
    const bool scheduledPage = ui->cTab->currentIndex() == ScheduledPage;
    ui->cButton_1->setEnabled(scheduledPage);
    ui->cAdvance->setEnabled(scheduledPage);
    ui->cPrevDay->setEnabled(scheduledPage);
}

void frmFrontDesk::UpdateFrontDeskButtons(int tab)
{
    // While this is set, cButton_Click ignores clicks. Errors are passed over inside, so the line
    // that clears it is reached.
    m_ignoreEvents = true;
    ignoringErrors([&] {
        // The tab signal leads back into this method, but with the same page, for which no further
        // signal is sent, so the calls end there.
        ui->cTab->setCurrentIndex(tab);
        SetFrontDeskButtons();
    });
    m_ignoreEvents = false;
}

// --- Find page ---------------------------------------------------------------------

void frmFrontDesk::FindName()
{
    m_finder->FindName();
}

void frmFrontDesk::FindChart()
{
    m_finder->FindChart();
}

void frmFrontDesk::RepeatFind()
{
    m_finder->RepeatFind();
}

void frmFrontDesk::FocusFindGrid()
{
    ignoringErrors([this] {
        // The page comes first, as a grid on a hidden page cannot show the focus, and the grid is
        // enabled before it is given the focus, which a disabled widget does not take. With no
        // result the focus stays off the grid.
        UpdateFrontDeskButtons(FindPage);
        if (m_finder->recordCount() == 0) {
            ui->cFindPatient->setEnabled(false);
            return;
        }
        ui->cFindPatient->setEnabled(true);
        ui->cFindPatient->moveFirst();
        ui->cFindPatient->setFocus();
    });
}

// --- Menus and buttons ----------------------------------------------------------------

QMenu *frmFrontDesk::menu(const char *name) const
{
    return m_menus->menu(name);
}

void frmFrontDesk::GridMenu(int index)
{
    m_menus->GridMenu(index);
}

int frmFrontDesk::currentPage() const
{
    return ui->cTab->currentIndex();
}

void frmFrontDesk::SignedInSyncBookmarks()
{
    ErrorTrap trap(ObjectName, u"SignedInSyncBookmarks"_s);
    trap.run(10, [this] {
        // The current row can be missing, for instance while the list is empty. Otherwise the row
        // is selected and the record set moved to it, so both agree with what the user sees.
        if (ui->cSignedIn->currentRow() < 0)
            return;
        ui->cSignedIn->addSelectedBookmark(ui->cSignedIn->bookmark());
        m_signedIn->syncToGrid();
    });
}

void frmFrontDesk::cButton_Click(int index)
{
    if (m_ignoreEvents)
        return;
    auto *button = findChild<QPushButton *>(u"cButton_%1"_s.arg(index));
    if (!button)
        return;
    // The number just finds the button; its tag decides what is done. A tag not listed here does
    // nothing.
    const QString tag = button->property("tag").toString();
    ErrorTrap trap(ObjectName, u"cButton_Click"_s);
    if (tag == QLatin1String("OVERRIDE")) {
        // The latching button shows the checked-out rows while it is down.
        bDisplayOverride = button->isChecked();
        // The row function reads bDisplayOverride while the list loads, so it has to be set before
        // this. A latching button has already changed its state when the click arrives.
        trap.run(10, [this] { LoadSignedInGrid(); });
        return;
    }
    trap.run(20, [&] {
        if (tag == QLatin1String("NEWPAT"))
            NewPatient();
        else if (tag == QLatin1String("OPENPAT"))
            m_commands.openRowPatient(
                ui->cTab->currentIndex() == ScheduledPage ? ui->cSchedule : ui->cFindPatient);
        else if (tag == QLatin1String("FIND"))
            RefreshFrontDesk();
        else if (tag == QLatin1String("SIGNIN"))
            m_commands.kvFDSignIn();
        else if (tag == QLatin1String("SIGNINREMOVE"))
            m_commands.kvFDSignedInRemove();
        else if (tag == QLatin1String("CHECKOUT"))
            m_commands.FDCheckOut();
    });
}
