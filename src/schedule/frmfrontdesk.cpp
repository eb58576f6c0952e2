// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmfrontdesk.h"
#include "ui_frmfrontdesk.h"

#include "controls/clspatientstatus.h"
#include "controls/frmmessage.h"
#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modappointmentpatient.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientpanel.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/checkinregister.h"
#include "schedule/checkinstate.h"
#include "schedule/checkoutmessage.h"
#include "schedule/frontdeskcells.h"
#include "schedule/frontdeskfind.h"
#include "schedule/frontdeskhost.h"
#include "schedule/gridcolumns.h"
#include "schedule/modappointment.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>

namespace {

const QString ObjectName = QStringLiteral("frmFrontDesk");

// Steps that the window runs with errors ignored: a failing step is skipped
// and the handler goes on, as the window's own handlers are specified.
template<typename Step> void ignoringErrors(Step step)
{
    try {
        step();
    } catch (const SpinologError &) {
        // Skipped on purpose: the next step runs.
    }
}

QAction *addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

frmFrontDesk::frmFrontDesk(std::unique_ptr<FrontDeskHost> host, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmFrontDesk>())
    , m_host(host ? std::move(host) : std::make_unique<FrontDeskHost>())
    , m_scheduledSource(&m_scheduledRS,
          [](const Db::Recordset &record, QVariantList &cells) {
              cells = FrontDeskCells::scheduledRow(record, Clock::today());
              return true;
          })
    , m_signedInSource(&m_signedInRS,
          [this](const Db::Recordset &record, QVariantList &cells) {
              const int state = CheckInState::value(record.value(QStringLiteral("State")));
              const bool checkedOut
                  = CheckInState::SignedInStateIcon(state) == CheckInState::IconCheckedOut;
              if (checkedOut != bDisplayOverride)
                  return false;
              cells = FrontDeskCells::signedInRow(record, Clock::today());
              return true;
          })
{
    ui->setupUi(this);
    m_finder = std::make_unique<PatientFinder>(
        PatientFinder::Controls { ui->cName, ui->cChart, ui->cLookupType, ui->cStatus,
            ui->cFindPatient },
        ObjectName);
    connect(m_finder.get(), &PatientFinder::searched, this, &frmFrontDesk::FocusFindGrid);
    arrangePanel();
    if (PatientSession *patients = PatientSession::current())
        patients->setPatientPanel(ui->patientPanel);
    setUpGrids();
    setUpMenus();
    Form_Load();
    connectControls();
    m_loaded = true;
}

frmFrontDesk::~frmFrontDesk()
{
    // The grids stop reading from this window's recordsets before they go.
    for (UnboundGrid *view : { ui->cSchedule, ui->cSignedIn })
        view->releaseSource(sourceOf(view), this);
}

// --- Frame -------------------------------------------------------------------

void frmFrontDesk::arrangePanel()
{
    // The grids keep most of the height: the panel's lists show a few lines
    // and the splitter between panel and pages gives the rest to the pages.
    const int lines = fontMetrics().lineSpacing();
    ui->patientPanel->cAlert()->setMaximumHeight(lines * 3 + 8);
    ui->patientPanel->cListActiveCarriers()->setMaximumHeight(lines * 2 + 8);
    ui->patientPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ui->frameSplitter->setStretchFactor(0, 0);
    ui->frameSplitter->setStretchFactor(1, 1);
}

void frmFrontDesk::setUpGrids()
{
    using Style = UnboundGridColumn::Style;
    GridColumns::addReadOnly(ui->cSchedule,
        { { "*Chart", "Chart", 95 }, { "Scheduled", "Scheduled", 75 }, { "Patient", "Patient", 0 },
            { "Prov", "Prov", 55 } });
    GridColumns::addReadOnly(ui->cSignedIn,
        { { "*Chart", "Chart", 95 }, { "Signed In", "Signed In", 75 },
            { "Scheduled", "Scheduled", 75 }, { "Patient", "Patient", 0 },
            { "Q", "Q", 30, Style::CheckBox } });
    ui->cSchedule->setSource(&m_scheduledSource);
    ui->cSignedIn->setSource(&m_signedInSource);
    m_scheduledLayout.Add(QStringLiteral("Scheduled Patients"), ui->cSchedule);
    m_findLayout.Add(QStringLiteral("Patients"), ui->cFindPatient);
    // Layouts saved before a column was added leave the stretching column as is.
    ui->cSchedule->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    ui->cFindPatient->setEnabled(false);
}

void frmFrontDesk::setUpMenus()
{
    // Items in their order; a null command is a separator.
    using Items = QList<std::pair<QString, std::function<void()>>>;
    const auto fill = [this](QMenu *popup, const QString &itemName, const Items &items) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto &[caption, command] = items.at(i);
            QAction *action = addItem(popup, itemName + u'_' + QString::number(i),
                command ? caption : QString());
            if (command)
                connect(action, &QAction::triggered, this, command);
        }
    };

    m_mnuScheduled = std::make_unique<QMenu>(this);
    m_mnuScheduled->setObjectName(QStringLiteral("mnuScheduled"));
    fill(m_mnuScheduled.get(), QStringLiteral("mnuScheduledItem"),
        { { QStringLiteral("&Sign In"), [this] { kvFDSignIn(); } },
            { QStringLiteral("&Open patient"), [this] { openRowPatient(ui->cSchedule); } },
            { QString(), {} },
            { QStringLiteral("&Resolve appointment / View log..."),
                [this] {
                    if (syncToGrid(ui->cSchedule))
                        m_host->showAppointmentResolution(
                            m_scheduledRS.value(QStringLiteral("RecordID")).toInt());
                } },
            { QStringLiteral("&Appointment history..."),
                [this] { kvFDAppointment(ui->cSchedule->cellText(0)); } },
            { QStringLiteral("&Close potential patient appointment"),
                [this] { kvFDCloseNewPatient(); } },
            { QString(), {} },
            { QStringLiteral("&Find scheduled/signed in patients"),
                [this] { RefreshFrontDesk(); } } });

    m_mnuSignIn = std::make_unique<QMenu>(this);
    m_mnuSignIn->setObjectName(QStringLiteral("mnuSignIn"));
    fill(m_mnuSignIn.get(), QStringLiteral("mnuSignInItem"),
        { { QStringLiteral("&Check out..."), [this] { FDCheckOut(); } },
            { QStringLiteral("&Open patient"), [this] { openRowPatient(ui->cSignedIn); } },
            { QString(), {} },
            { QStringLiteral("&Appointment history..."),
                [this] { kvFDAppointment(ui->cSignedIn->cellText(0)); } },
            { QStringLiteral("Remove from &sign in"), [this] { kvFDSignedInRemove(); } },
            { QString(), {} },
            { QStringLiteral("&Find scheduled/signed in patients"),
                [this] { RefreshFrontDesk(); } } });

    m_mnuPatList = std::make_unique<QMenu>(this);
    m_mnuPatList->setObjectName(QStringLiteral("mnuPatList"));
    fill(m_mnuPatList.get(), QStringLiteral("mnuPatListItem"),
        { { QStringLiteral("&Sign In"), [this] { kvFDSignIn(); } },
            { QStringLiteral("&Open Patient"), [this] { openRowPatient(ui->cFindPatient); } } });

    // Each patient menu ends with a separator and the e-mail to the row's patient.
    const std::pair<QMenu *, UnboundGrid *> withEmail[] = { { m_mnuScheduled.get(), ui->cSchedule },
        { m_mnuSignIn.get(), ui->cSignedIn }, { m_mnuPatList.get(), ui->cFindPatient } };
    for (const auto &[popup, view] : withEmail) {
        addItem(popup, popup->objectName() + QLatin1String("EmailSeparator"), QString());
        UnboundGrid *target = view;
        connect(addItem(popup, popup->objectName() + QLatin1String("Email"),
                    QStringLiteral("Send &Email")),
            &QAction::triggered, this, [target] {
                const QString chart = target->cellText(0);
                if (!chart.isEmpty())
                    SendPatientEmail(chart);
            });
    }

    m_mnuGrid = std::make_unique<QMenu>(this);
    m_mnuGrid->setObjectName(QStringLiteral("mnuGrid"));
    fill(m_mnuGrid.get(), QStringLiteral("mnuGridItem"),
        { { QStringLiteral("Customize..."), [this] { GridMenu(0); } }, { QString(), {} },
            { QStringLiteral("Default Settings"), [this] { GridMenu(2); } },
            { QStringLiteral("Save Settings"), [this] { GridMenu(3); } } });
}

void frmFrontDesk::Form_Load()
{
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Load"));
    trap.setMessage(QStringLiteral("Unable to load front desk window."));
    trap.run(20, [this] {
        m_lookAhead.setCombo(ui->cAdvance);
        m_lookAhead.setMinutes(qint16(m_host->lookAheadMinutes()));
    });
    trap.run(30, [this] {
        m_statusList.setCombo(ui->cStatus);
        m_statusList.AddItem(QStringLiteral("All"), 0);
        m_statusList.setValue(QStringLiteral("Active"));
    });
    trap.run(50, [this] {
        LoadProviderCombo(ui->comboProvidersScheduled);
        restoreProvider(ui->comboProvidersScheduled, QStringLiteral("FDScheduled"));
    });
    trap.run(60, [this] {
        LoadProviderCombo(ui->comboProvidersSignedIn);
        restoreProvider(ui->comboProvidersSignedIn, QStringLiteral("FDSignedIn"));
    });
    ignoringErrors([this] {
        const QString saved = Settings::getSetting(AppInfo::title(),
            QStringLiteral("FDSuppressPopups"), QStringLiteral("Value"), QStringLiteral("1"));
        bool ok = false;
        const int value = saved.trimmed().toInt(&ok);
        if (ok)
            ui->cSuppressPopups->setChecked(value != 0);
        showSignInCount();
    });
    trap.run(80, [this] { RefreshFrontDesk(); });
}

void frmFrontDesk::LoadProviderCombo(QComboBox *combo)
{
    combo->clear();
    combo->addItem(FrontDeskLists::allProviders());
    Db::Recordset providers = dataSession().gPublicDB->openRecordset(
        QStringLiteral("SELECT \"ID\" FROM \"tblProvider\" WHERE \"Status\" = ? ORDER BY \"ID\""),
        Db::RecordsetType::Snapshot, { QStringLiteral("Active") });
    for (; !providers.eof(); providers.moveNext())
        combo->addItem(providers.value(0).toString());
}

void frmFrontDesk::restoreProvider(QComboBox *combo, const QString &section)
{
    ignoringErrors([&] {
        const int row = combo->findText(Settings::getSetting(AppInfo::title(), section,
            QStringLiteral("Combo"), FrontDeskLists::allProviders()));
        if (row >= 0)
            combo->setCurrentIndex(row);
    });
}

void frmFrontDesk::saveProvider(QComboBox *combo, const QString &section)
{
    Settings::saveSetting(AppInfo::title(), section, QStringLiteral("Combo"), combo->currentText());
}

void frmFrontDesk::connectControls()
{
    for (UnboundGrid *view : { ui->cSchedule, ui->cSignedIn, ui->cFindPatient }) {
        connect(view, &UnboundGrid::KeyDown, this,
            [this, view](
                int &key, Qt::KeyboardModifiers modifiers) { gridKeyDown(view, key, modifiers); });
        connect(view, &QAbstractItemView::doubleClicked, this,
            [this, view](const QModelIndex &index) {
                if (index.isValid())
                    openRowPatient(view);
            });
        connect(view, &UnboundGrid::MouseUp, this,
            [this, view](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                gridMouseUp(view, button, position);
            });
    }
    connect(ui->cSchedule->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { ignoringErrors([&] { LoadScheduledGrid(column); }); });
    connect(ui->cSignedIn->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { ignoringErrors([&] { LoadSignedInGrid(column); }); });
    connect(ui->cSignedIn, &UnboundGrid::RowColChange, this,
        [this] { ignoringErrors([this] { SignedInSyncBookmarks(); }); });

    connect(ui->comboProvidersScheduled, &QComboBox::activated, this, [this] {
        saveProvider(ui->comboProvidersScheduled, QStringLiteral("FDScheduled"));
        RefreshFrontDesk();
    });
    connect(ui->comboProvidersSignedIn, &QComboBox::activated, this, [this] {
        saveProvider(ui->comboProvidersSignedIn, QStringLiteral("FDSignedIn"));
        RefreshFrontDesk();
    });
    const auto refreshWhenVisible = [this] {
        if (isVisible())
            ignoringErrors([this] { RefreshFrontDesk(); });
    };
    connect(ui->cAdvance, &QComboBox::activated, this, refreshWhenVisible);
    connect(ui->cPrevDay, &QCheckBox::clicked, this, refreshWhenVisible);
    connect(ui->cSuppressPopups, &QCheckBox::clicked, this, [this](bool checked) {
        Settings::saveSetting(AppInfo::title(), QStringLiteral("FDSuppressPopups"),
            QStringLiteral("Value"), checked ? QStringLiteral("1") : QStringLiteral("0"));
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
    watchActivation();
}

void frmFrontDesk::watchActivation()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || sub == m_subWindow)
        return;
    m_subWindow = sub;
    connect(sub, &QMdiSubWindow::windowStateChanged, this, &frmFrontDesk::subWindowStateChanged);
    if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
        Form_Activate();
}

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
    ignoringErrors([this] {
        ui->lblSignInCount->setText(QString::number(GetSignedInNumber()));
        ui->lblSignInCount->repaint();
    });
}

void frmFrontDesk::showListDate()
{
    const QDate working = m_host->workingDate();
    QString text = Vb::format(QDateTime(working, QTime(0, 0)), QStringLiteral("dddd, mm-dd-yyyy"));
    if (ui->cPrevDay->isChecked())
        text = QStringLiteral("Through ") + text;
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

QMenu *frmFrontDesk::menu(const char *name) const
{
    for (QMenu *candidate :
        { m_mnuScheduled.get(), m_mnuSignIn.get(), m_mnuPatList.get(), m_mnuGrid.get() }) {
        if (candidate->objectName() == QLatin1String(name))
            return candidate;
    }
    return nullptr;
}

// --- Access for the shell ------------------------------------------------------

QString frmFrontDesk::selectedChart() const
{
    const UnboundGrid *view = ui->cTab->currentIndex() == ScheduledPage ? ui->cSchedule
                                                                        : ui->cFindPatient;
    return view->currentRow() >= 0 ? view->cellText(0) : QString();
}

bool frmFrontDesk::autoOpen() const
{
    return ui->cAutoOpen->isChecked();
}

void frmFrontDesk::ResetSearchFields(const QString &status)
{
    if (ui->cStatus->findText(status) >= 0 || ui->cStatus->isEditable())
        ui->cStatus->setCurrentText(status);
    ui->cChart->clear();
    ui->cName->clear();
    ui->cName->setFocus();
}

// --- Lists ---------------------------------------------------------------------

RecordsetRowSource *frmFrontDesk::sourceOf(const UnboundGrid *view)
{
    if (view == ui->cSchedule)
        return &m_scheduledSource;
    if (view == ui->cSignedIn)
        return &m_signedInSource;
    return &m_finder->source();
}

Db::Recordset *frmFrontDesk::recordsOf(const UnboundGrid *view)
{
    if (view == ui->cSchedule)
        return &m_scheduledRS;
    if (view == ui->cSignedIn)
        return &m_signedInRS;
    return &m_finder->results();
}

bool frmFrontDesk::syncToGrid(const UnboundGrid *view)
{
    if (view->currentRow() < 0)
        return false;
    return sourceOf(view)->moveTo(view->bookmark());
}

void frmFrontDesk::reload(UnboundGrid *view, RecordsetRowSource &source, Db::Recordset &records,
    Db::Recordset fresh, const QString &keyField)
{
    // The row in front and the scroll position outlive the reload.
    QVariant key;
    if (view->currentRow() >= 0 && source.moveTo(view->bookmark()))
        key = records.value(keyField);
    const int scroll = view->verticalScrollBar()->value();
    records = std::move(fresh);
    if (!records.eof())
        records.moveLast();
    view->rebind();
    if (!key.isNull()) {
        for (int position = 0; position < source.recordCount(); ++position) {
            records.setAbsolutePosition(position);
            if (records.value(keyField) == key) {
                view->setCurrentBookmark(position);
                break;
            }
        }
    }
    view->verticalScrollBar()->setValue(scroll);
    view->setEnabled(source.recordCount() > 0);
}

void frmFrontDesk::LoadScheduledGrid(std::optional<int> sortColumn)
{
    if (!m_scheduledSort.choose(sortColumn))
        return;
    const QDate working = m_host->workingDate();
    const int minutes = m_lookAhead.Minutes().value_or(0);
    reload(ui->cSchedule, m_scheduledSource, m_scheduledRS,
        FrontDeskLists::openScheduled(*dataSession().gPublicDB,
            ui->comboProvidersScheduled->currentText(),
            FrontDeskLists::windowStart(ui->cPrevDay->isChecked(), working),
            FrontDeskLists::windowEnd(Clock::now(), working, minutes),
            m_scheduledSort.column()),
        QStringLiteral("RecordID"));
    showListDate();
}

void frmFrontDesk::LoadSignedInGrid(std::optional<int> sortColumn)
{
    if (!m_signedInSort.choose(sortColumn))
        return;
    reload(ui->cSignedIn, m_signedInSource, m_signedInRS,
        FrontDeskLists::openSignedIn(*dataSession().gPublicDB, ui->comboProvidersSignedIn->currentText(),
            m_signedInSort.column()),
        QStringLiteral("RecordID"));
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
    UpdateFrontDeskButtons(ScheduledPage);
    m_lastRefresh = Clock::now();
}

void frmFrontDesk::FrontDeskTimerTick()
{
    ignoringErrors([this] {
        const int seconds = m_host->refreshSeconds();
        if (seconds <= 0 || !m_lastRefresh.isValid() || !m_windowActive)
            return;
        if (m_lastRefresh.secsTo(Clock::now()) > seconds)
            RefreshFrontDesk();
    });
}

void frmFrontDesk::SetFrontDeskButtons()
{
    const bool scheduledPage = ui->cTab->currentIndex() == ScheduledPage;
    ui->cButton_1->setEnabled(scheduledPage);
    ui->cAdvance->setEnabled(scheduledPage);
    ui->cPrevDay->setEnabled(scheduledPage);
}

void frmFrontDesk::UpdateFrontDeskButtons(int tab)
{
    m_ignoreEvents = true;
    ignoringErrors([&] {
        ui->cTab->setCurrentIndex(tab);
        SetFrontDeskButtons();
    });
    m_ignoreEvents = false;
}

void frmFrontDesk::GridMenu(int index)
{
    ErrorTrap trap(ObjectName, QStringLiteral("GridMenu"));
    trap.setSuppressDialog(true);
    trap.run(10, [&] {
        clsGrid *layout = nullptr;
        switch (ui->cTab->currentIndex()) {
        case ScheduledPage:
            layout = &m_scheduledLayout;
            break;
        case FindPage:
            layout = &m_findLayout;
            break;
        default:
            return;
        }
        switch (index) {
        case 0:
            layout->Customize(this);
            break;
        case 2:
            layout->DeleteSettings();
            break;
        case 3:
            layout->SaveSettings();
            break;
        default:
            break;
        }
    });
}

// --- Grids and menus -------------------------------------------------------------

void frmFrontDesk::openRowPatient(const UnboundGrid *view)
{
    QString chart = view->currentRow() >= 0 ? view->cellText(0) : QString();
    ignoringErrors([&] { OpenPatientByChart(chart, ui->cAutoOpen->isChecked()); });
}

void frmFrontDesk::gridKeyDown(UnboundGrid *view, int &key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        openRowPatient(view);
        return;
    }
    // The menu key and Shift+F10 open the row's menu, as the right button does.
    const bool menuKey = key == Qt::Key_Menu
        || (key == Qt::Key_F10 && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier);
    if (!menuKey)
        return;
    key = 0;
    QMenu *popup = m_mnuPatList.get();
    if (view == ui->cSchedule) {
        SetScheduledMenuItems();
        popup = m_mnuScheduled.get();
    } else if (view == ui->cSignedIn) {
        popup = m_mnuSignIn.get();
    } else {
        if (view->currentRow() < 0 || !syncToGrid(view))
            return;
    }
    const QRect row = view->visualRect(view->currentIndex());
    popUp(popup, view->viewport()->mapToGlobal(QPoint(0, row.isValid() ? row.bottom() : 0)));
}

void frmFrontDesk::gridMouseUp(UnboundGrid *view, Qt::MouseButton button, const QPoint &position)
{
    if (button == Qt::RightButton) {
        const QModelIndex index = view->indexAt(position);
        const QPoint global = view->viewport()->mapToGlobal(position);
        if (index.isValid()) {
            view->setCurrentIndex(view->model()->index(index.row(), 0));
            if (view == ui->cSignedIn) {
                SignedInSyncBookmarks();
                popUp(m_mnuSignIn.get(), global);
            } else {
                view->addSelectedBookmark(view->bookmark());
                syncToGrid(view);
                if (view == ui->cSchedule) {
                    SetScheduledMenuItems();
                    popUp(m_mnuScheduled.get(), global);
                } else {
                    popUp(m_mnuPatList.get(), global);
                }
            }
        } else if (view != ui->cSignedIn) {
            popUp(m_mnuGrid.get(), global);
        }
    }
    showSignInCount();
}

void frmFrontDesk::popUp(QMenu *popup, const QPoint &globalPosition)
{
    popup->exec(globalPosition);
    showSignInCount();
}

void frmFrontDesk::SetScheduledMenuItems()
{
    ErrorTrap trap(ObjectName, QStringLiteral("SetScheduledMenuItems"));
    trap.run(10, [this] {
        const QString chart = ui->cSchedule->currentRow() >= 0 ? ui->cSchedule->cellText(0)
                                                                : QString();
        const bool potential = HasDoubleStarPrefix(chart);
        const QList<QAction *> items = m_mnuScheduled->actions();
        items.at(5)->setEnabled(potential);
        for (int i : { 0, 1, 3, 4 })
            items.at(i)->setEnabled(!items.at(5)->isEnabled());
    });
}

void frmFrontDesk::SignedInSyncBookmarks()
{
    ErrorTrap trap(ObjectName, QStringLiteral("SignedInSyncBookmarks"));
    trap.run(10, [this] {
        if (ui->cSignedIn->currentRow() < 0)
            return;
        ui->cSignedIn->addSelectedBookmark(ui->cSignedIn->bookmark());
        syncToGrid(ui->cSignedIn);
    });
}

// --- Buttons -----------------------------------------------------------------------

void frmFrontDesk::cButton_Click(int index)
{
    if (m_ignoreEvents)
        return;
    auto *button = findChild<QPushButton *>(QStringLiteral("cButton_%1").arg(index));
    if (!button)
        return;
    const QString tag = button->property("tag").toString();
    ErrorTrap trap(ObjectName, QStringLiteral("cButton_Click"));
    if (tag == QLatin1String("OVERRIDE")) {
        // The latching button shows the checked-out rows while it is down.
        bDisplayOverride = button->isChecked();
        trap.run(10, [this] { LoadSignedInGrid(); });
        return;
    }
    trap.run(20, [&] {
        if (tag == QLatin1String("NEWPAT"))
            NewPatient();
        else if (tag == QLatin1String("OPENPAT"))
            openRowPatient(
                ui->cTab->currentIndex() == ScheduledPage ? ui->cSchedule : ui->cFindPatient);
        else if (tag == QLatin1String("FIND"))
            RefreshFrontDesk();
        else if (tag == QLatin1String("SIGNIN"))
            kvFDSignIn();
        else if (tag == QLatin1String("SIGNINREMOVE"))
            kvFDSignedInRemove();
        else if (tag == QLatin1String("CHECKOUT"))
            FDCheckOut();
    });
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

// --- Sign-in, removal and check-out ---------------------------------------------------

CheckInRegister frmFrontDesk::checkInRegister() const
{
    return CheckInRegister(*dataSession().gPublicDB, *dataSession().gWorkspace);
}

void frmFrontDesk::rowGone()
{
    ignoringErrors([this] { RefreshFrontDesk(); });
    ShowMessage(1300);
}

void frmFrontDesk::runCommand(const QString &procedure, const QString &message,
    const std::function<void()> &body)
{
    WaitCursor wait;
    ErrorTrap trap(QStringLiteral("modFrontDesk"), procedure);
    trap.setMessage(message);
    trap.run(10, [&] {
        try {
            body();
        } catch (const SpinologError &error) {
            // Another workstation removed the row meanwhile: show the lists as they are.
            if (error.number() != ErrorNumber::RecordDeleted)
                throw;
            rowGone();
        }
    });
    ignoringErrors([this] { SetFrontDeskButtons(); });
}

void frmFrontDesk::kvFDSignIn()
{
    runCommand(QStringLiteral("kvFDSignIn"), QStringLiteral("Unable to sign in patient."), [this] {
        const bool fromSchedule = ui->cTab->currentIndex() != FindPage;
        CheckInRegister::Arrival arrival;
        if (!fromSchedule) {
            if (!syncToGrid(ui->cFindPatient))
                return;
            arrival.chart = m_finder->results().value(QStringLiteral("Chart")).toString();
            const bool listed = m_signedInRS.isOpen()
                && m_signedInRS.findFirst([&](const Db::Recordset &row) {
                       return row.value(QStringLiteral("Chart")).toString() == arrival.chart;
                   });
            if (listed) {
                UpdateFrontDeskButtons(ScheduledPage);
                return;
            }
            arrival.name = m_finder->results().value(QStringLiteral("First")).toString() + u' '
                + m_finder->results().value(QStringLiteral("Last")).toString();
        } else {
            if (!syncToGrid(ui->cSchedule))
                return;
            if (HasDoubleStarPrefix(m_scheduledRS.value(QStringLiteral("Chart")))) {
                ShowMessage(1400);
                return;
            }
            arrival.chart = m_scheduledRS.value(QStringLiteral("Chart")).toString();
            arrival.name = m_scheduledRS.value(QStringLiteral("Name")).toString();
            arrival.aptId = m_scheduledRS.value(QStringLiteral("RecordID")).toInt();
            arrival.scheduled = m_scheduledRS.value(QStringLiteral("Apt")).toDateTime();
            arrival.provider = m_scheduledRS.value(QStringLiteral("Provider")).toString();
        }
        CheckInRegister checkIns = checkInRegister();
        if (!checkIns.signIn(arrival)) {
            // Signed in meanwhile, here or at another workstation (the
            // scheduled list: this appointment).
            if (fromSchedule)
                MsgBox(QStringLiteral("This patient is already signed in."),
                    MsgBoxStyle::Information);
            UpdateFrontDeskButtons(ScheduledPage);
            LoadSignedInGrid();
            return;
        }
        IncrementSignedInNumber();
        modAppointment::StampAppointmentTime(arrival.aptId, QStringLiteral("In"));
        SignalChangeEvent();
        if (fromSchedule)
            checkIns.setAppointmentStatus(arrival.aptId, 2);
        FreeLocks();
        if (fromSchedule)
            LoadScheduledGrid();
        else
            UpdateFrontDeskButtons(ScheduledPage);
        LoadSignedInGrid();
        showSignInCount();
    });
}

void frmFrontDesk::kvFDSignedInRemove()
{
    runCommand(QStringLiteral("kvFDSignedInRemove"), QString(), [this] {
        SignedInSyncBookmarks();
        if (!syncToGrid(ui->cSignedIn))
            return;
        if (CheckInState::isHeldByBilling(m_signedInRS.value(QStringLiteral("bQZPendingCommit")))) {
            MsgBox(QStringLiteral("The selected patient is still in use by Quaddle++."),
                MsgBoxStyle::Exclamation);
            return;
        }
        const QVariant state = m_signedInRS.value(QStringLiteral("State"));
        const qint32 recordId = m_signedInRS.value(QStringLiteral("RecordID")).toInt();
        const qint32 aptId = m_signedInRS.value(QStringLiteral("AptID")).toInt();
        bool removed = false;
        if (bDisplayOverride) {
            if (CheckInState::value(state) & CheckInState::PendingTransactions) {
                MsgBox(QStringLiteral("There are pending transaction entered by Quaddle++.  "
                                      "Please checkout patients to retreive transactions."),
                    MsgBoxStyle::Exclamation);
            } else if (CheckInState::IsCheckedInHere(state)
                || MsgBox(QStringLiteral("This patient was checked in by Tamberlinex.\r\n\r\n"
                                         "Are you sure you want remove this patient from sign in?"),
                       MsgBoxStyle::YesNo | MsgBoxStyle::Question)
                    == MsgBoxAnswer::Yes) {
                checkInRegister().remove(recordId, aptId, false);
                removed = true;
            }
        } else {
            checkInRegister().remove(recordId, aptId, true);
            removed = true;
        }
        FreeLocks();
        if (removed)
            DecrementSignedInNumber();
        LoadScheduledGrid();
        LoadSignedInGrid();
        showSignInCount();
    });
}

void frmFrontDesk::FDCheckOut()
{
    if (ui->cSignedIn->currentRow() < 0)
        return;
    const QString chart = ui->cSignedIn->cellText(0);
    runCommand(QStringLiteral("FDCheckOut"), QString(), [&] {
        if (!OpenPatient(chart, false))
            return;
        if (!syncToGrid(ui->cSignedIn)
            || m_signedInRS.value(QStringLiteral("Chart")).toString() != chart)
            return;
        if (!IsReadyToCheckOut(m_signedInRS.value(QStringLiteral("bQZPendingCommit")),
                bDisplayOverride))
            return;
        OpenPatientRecord *entry = patientSession().activeEntry();
        if (!entry)
            return;
        entry->RecordID = m_signedInRS.value(QStringLiteral("RecordID")).toInt();
        entry->CheckOutState = 1;
        entry->AptID = m_signedInRS.value(QStringLiteral("AptID")).toInt();
        modAppointment::StampAppointmentTime(entry->AptID, QStringLiteral("Out"));
        const QDateTime next = entry->NextAppointment;
        if (!next.isValid() || next == Vb::zeroDate()) {
            m_host->showAppointmentWindow();
        } else {
            m_host->showPatientForm(QStringLiteral("SOAPNotes"), chart);
            QCoreApplication::processEvents();
        }
    });
}

bool frmFrontDesk::kvFDAppointment(const QString &chart, bool showWindow)
{
    bool opened = false;
    ErrorTrap trap(QStringLiteral("modFrontDesk"), QStringLiteral("kvFDAppointment"));
    trap.setMessage(QStringLiteral("Unable to display appointment."));
    trap.run(10, [&] {
        if (HasDoubleStarPrefix(chart)) {
            ShowMessage(1400);
            return;
        }
        if (!OpenPatient(chart))
            return;
        opened = true;
        if (OpenPatientRecord *entry = patientSession().activeEntry())
            entry->FromAppointment = -1;
        if (showWindow)
            m_host->showAppointmentWindow();
    });
    return opened;
}

void frmFrontDesk::kvFDCloseNewPatient()
{
    runCommand(QStringLiteral("kvFDCloseNewPatient"),
        QStringLiteral("Unable to resolve new patient appointment."), [this] {
            if (!syncToGrid(ui->cSchedule))
                return;
            checkInRegister().setAppointmentStatus(
                m_scheduledRS.value(QStringLiteral("RecordID")).toInt(), 6);
            FreeLocks();
            LoadScheduledGrid();
        });
}

void frmFrontDesk::DeleteCheckOutPatients()
{
    // The activation may come while another operation holds the mark.
    const bool wasWorking = m_host->setWorking(true);
    const auto done = qScopeGuard([this, wasWorking] { m_host->setWorking(wasWorking); });
    ErrorTrap trap(QStringLiteral("modFrontDesk"), QStringLiteral("DeleteCheckOutPatients"));
    trap.setRollback(true);
    trap.setSuppressDialog(true);
    int deleted = 0;
    // Shown from the first row on, while the rows are walked.
    std::unique_ptr<frmMessage> progress;
    trap.run(10, [&] {
        deleted = checkInRegister().deleteFinished([&] {
            if (!progress) {
                progress = std::make_unique<frmMessage>(this);
                progress->setMessage(QStringLiteral("Processing.  Please wait..."));
                progress->setShowMeter(true);
                progress->cCmd()->hide();
                progress->show();
            }
            QCoreApplication::processEvents();
        });
    });
    ignoringErrors([&] {
        QCoreApplication::processEvents();
        if (deleted > 0) {
            SignalChangeEvent();
            LoadSignedInGrid();
        }
        progress.reset();
    });
}

bool frmFrontDesk::completeCheckOut(int index)
{
    WaitCursor wait;
    PatientSession &patients = patientSession();
    OpenPatientRecord &entry = patients.gOpenPatients(index);
    CheckInRegister::Completion visit;
    visit.recordId = entry.RecordID;
    visit.aptId = entry.AptID;
    if (entry.Patient) {
        ignoringErrors([&] { entry.Patient->ReadPersonal(); });
        visit.chart = entry.Patient->Chart();
        visit.name = entry.Patient->FullName();
        visit.provider = entry.Patient->ProviderID();
    }
    const bool found = checkInRegister().completeCheckOut(visit);
    // Written: a patient whose window stays open is not completed twice.
    entry.CheckOutState = 0;
    if (!found)
        ErrorBeep();
    if (visit.aptId != 0)
        LoadScheduledGrid();
    LoadSignedInGrid();
    SetFrontDeskButtons();
    patients.setActivePatient(index);
    ClosePatient();
    return found;
}

void frmFrontDesk::Form_Activate()
{
    if (m_activating)
        return;
    m_activating = true;
    const auto done = qScopeGuard([this] { m_activating = false; });
    m_windowActive = true;
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Activate"));
    PatientSession *patients = PatientSession::current();
    if (patients) {
        for (int i = 0; i < patients->gOpenPatientCount(); ++i) {
            if (patients->gOpenPatients(i).CheckOutState == 2) {
                trap.run(10, [&] { completeCheckOut(i); });
                break;
            }
        }
        if (patients->gOpenPatientCount() != 0)
            trap.run(20, [] { RefreshPatientPanel(); });
    }
    if (m_refreshFD) {
        trap.run(30, [this] {
            QCoreApplication::processEvents();
            RefreshFrontDesk();
            showSignInCount();
            m_refreshFD = false;
        });
    }
    DeleteCheckOutPatients();
    ignoringErrors([this] { m_host->resetSearchFields(); });
    showSignInCount();
}
