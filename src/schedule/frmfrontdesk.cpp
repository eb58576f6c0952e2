// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmfrontdesk.h"
#include "frmfrontdesk_p.h"
#include "ui_frmfrontdesk.h"

#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "patient/modpatient.h"
#include "patient/patientpanel.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "platform/vb/format.h"
#include "platform/widgets/gridcolumns.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/checkinstate.h"
#include "schedule/frontdeskcells.h"
#include "schedule/frontdeskhost.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>

using namespace Qt::StringLiterals;

using FrontDeskInternal::ignoringErrors;
using FrontDeskInternal::ObjectName;

frmFrontDesk::frmFrontDesk(std::unique_ptr<FrontDeskHost> host, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmFrontDesk>())
    , m_host(host ? std::move(host) : std::make_unique<FrontDeskHost>())
    , m_scheduledSource(&m_scheduledRS,
          [](const Db::Recordset &record, QVariantList &cells) {
              cells = FrontDeskCells::scheduledRow(record, Clock::today());
              return true;
          })
    , m_signedInSource(&m_signedInRS, [this](const Db::Recordset &record, QVariantList &cells) {
        const int state = CheckInState::value(record.value(u"State"_s));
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
            ui->cFindPatient, ui->lblFindCaption },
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
    m_scheduledLayout.Add(u"Scheduled Patients"_s, ui->cSchedule);
    m_findLayout.Add(u"Patients"_s, ui->cFindPatient);
    // Layouts saved before a column was added leave the stretching column as is.
    ui->cSchedule->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    ui->cFindPatient->setEnabled(false);
}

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
        u"SELECT \"ID\" FROM \"tblProvider\" WHERE \"Status\" = ? ORDER BY \"ID\""_s,
        Db::RecordsetType::Snapshot, { u"Active"_s });
    for (; !providers.eof(); providers.moveNext())
        combo->addItem(providers.value(0).toString());
}

void frmFrontDesk::restoreProvider(QComboBox *combo, const QString &section)
{
    ignoringErrors([&] {
        const int row = combo->findText(Settings::getSetting(
            AppInfo::title(), section, u"Combo"_s, FrontDeskLists::allProviders()));
        if (row >= 0)
            combo->setCurrentIndex(row);
    });
}

void frmFrontDesk::saveProvider(QComboBox *combo, const QString &section)
{
    Settings::saveSetting(AppInfo::title(), section, u"Combo"_s, combo->currentText());
}

void frmFrontDesk::connectControls()
{
    for (UnboundGrid *view : { ui->cSchedule, ui->cSignedIn, ui->cFindPatient }) {
        connect(view, &UnboundGrid::KeyDown, this,
            [this, view](
                int &key, Qt::KeyboardModifiers modifiers) { gridKeyDown(view, key, modifiers); });
        connect(
            view, &QAbstractItemView::doubleClicked, this, [this, view](const QModelIndex &index) {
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
    if (ui->cStatus->findText(status) >= 0 || ui->cStatus->isEditable())
        ui->cStatus->setCurrentText(status);
    ui->cChart->clear();
    ui->cName->clear();
    ui->cName->setFocus();
}

// --- Activation -------------------------------------------------------------------

void frmFrontDesk::Form_Activate()
{
    if (m_activating)
        return;
    m_activating = true;
    const auto done = qScopeGuard([this] { m_activating = false; });
    m_windowActive = true;
    ErrorTrap trap(ObjectName, u"Form_Activate"_s);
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
