// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdeskstandin.h"

#include "controls/clspatientstatus.h"
#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "patient/patientpanel.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "shell/clspreference.h"
#include "shell/shellsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds a simple front desk window with a grid of today's appointments, a grid of patients,
// search fields and the current patient's panel. RefreshFrontDesk empties both grids and fills
// them again from the public database; the constructor calls it once the controls exist. Both
// grids keep the chart in column 0, where selectedChart reads it, so that column has to stay
// first. The session objects may be absent, and the methods then leave the grids empty or return
// early.
QTableWidget *makeGrid(const QString &name, const QStringList &headers, QWidget *parent)
{
    auto *grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The old row count is the index of the new last row. The grid takes ownership of the items
// created here.
void addRow(QTableWidget *grid, const QStringList &cells)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

// Reads the field from the recordset's current row; a null becomes an empty cell.
QString text(const Db::Recordset &row, const QString &field)
{
    const QVariant value = row.value(field);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

FrontDeskStandIn::FrontDeskStandIn(QWidget *parent)
    : QWidget(parent)
    , m_statuses(std::make_unique<clsPatientStatus>())
{
    setObjectName(QStringLiteral("frmFrontDesk"));
    setWindowTitle(QStringLiteral("Front Desk"));

    m_cTab = new QTabWidget(this);
    m_cTab->setObjectName(QStringLiteral("cTab"));
    m_cSchedule = makeGrid(QStringLiteral("cSchedule"),
        { QStringLiteral("Chart"), QStringLiteral("Time"), QStringLiteral("Name") }, m_cTab);
    m_cFindPatient = makeGrid(QStringLiteral("cFindPatient"),
        { QStringLiteral("Chart"), QStringLiteral("Name"), QStringLiteral("Status") }, m_cTab);
    // The order of the tabs matters: selectedChart takes tab 0 for the schedule and any other for
    // the patient list.
    m_cTab->addTab(m_cSchedule, QStringLiteral("Scheduled Patients"));
    m_cTab->addTab(m_cFindPatient, QStringLiteral("Find Patients"));

    m_cStatus = new QComboBox(this);
    m_cStatus->setObjectName(QStringLiteral("cStatus"));
    // The combo box is attached before "All" is added and selected, since both calls work on the
    // attached list.
    m_statuses->setCombo(m_cStatus);
    m_statuses->AddItem(QStringLiteral("All"), 0);
    m_statuses->setValue(QStringLiteral("All"));
    m_cName = new QLineEdit(this);
    m_cName->setObjectName(QStringLiteral("cName"));
    m_cChart = new QLineEdit(this);
    m_cChart->setObjectName(QStringLiteral("cChart"));
    m_cAutoOpen = new QCheckBox(QStringLiteral("Auto Open"), this);
    m_cAutoOpen->setObjectName(QStringLiteral("cAutoOpen"));
    m_cAutoOpen->setChecked(true);

    auto *search = new QHBoxLayout;
    // The buddy makes the letter after the ampersand in the caption move the focus to the field,
    // as Alt+N does for the name.
    const auto labelled = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        search->addWidget(label);
        search->addWidget(field);
    };
    labelled(QStringLiteral("S&tatus:"), m_cStatus);
    labelled(QStringLiteral("&Name:"), m_cName);
    labelled(QStringLiteral("C&hart:"), m_cChart);
    search->addWidget(m_cAutoOpen);

    auto *note = new QLabel(
        QStringLiteral("Select a patient and choose File, Open Patient (Ctrl+O)."), this);
    // The current patient, as the patient session last refreshed it.
    m_patientPanel = new PatientPanel(this);
    // Without a patient session the panel is still placed in the window but is not handed to
    // anyone for updating.
    if (PatientSession *patients = PatientSession::current())
        patients->setPatientPanel(m_patientPanel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_patientPanel);
    layout->addLayout(search);
    layout->addWidget(m_cTab);
    layout->addWidget(note);
    resize(720, 480);
    RefreshFrontDesk();
}

FrontDeskStandIn::~FrontDeskStandIn() = default;

// Each grid keeps its own current row, so the answer depends on the tab in front. With no current
// row, or no item in column 0, the result is an empty text.
QString FrontDeskStandIn::selectedChart() const
{
    const QTableWidget *grid = m_cTab->currentIndex() == 0 ? m_cSchedule : m_cFindPatient;
    const int row = grid->currentRow();
    const QTableWidgetItem *cell = row >= 0 ? grid->item(row, 0) : nullptr;
    return cell ? cell->text() : QString();
}

bool FrontDeskStandIn::autoOpen() const
{
    return m_cAutoOpen->isChecked();
}

void FrontDeskStandIn::FrontDeskTimerTick()
{
    ShellSession *shell = ShellSession::current();
    if (!shell || !shell->gPreference)
        return;
    const int seconds = shell->gPreference->FDRefreshSeconds();
    // A setting below 1 means no refresh on the timer.
    if (seconds < 1)
        return;
    // More than the set number of seconds has to pass: with 60, a tick at 60 seconds returns here
    // and one at 61 goes on. Before the first refresh there is no valid time, and the wait is
    // skipped.
    if (m_lastRefresh.isValid() && m_lastRefresh.secsTo(Clock::now()) <= seconds)
        return;
    const auto *area
        = parentWidget() ? qobject_cast<QMdiArea *>(parentWidget()->parentWidget()) : nullptr;
    const auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!area || !sub || area->activeSubWindow() != sub)
        return;
    RefreshFrontDesk();
}

// The grids are filled in two separate runs, so an error in the schedule does not keep the patient
// list from being filled. With the dialog suppressed, a failed read does not interrupt the user
// with a message.
void FrontDeskStandIn::RefreshFrontDesk()
{
    ErrorTrap trap(QStringLiteral("frmFrontDesk"), QStringLiteral("RefreshFrontDesk"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] { fillScheduled(); });
    trap.run(20, [this] { fillPatients(); });
    // The time is noted even after a failed fill, so the timer waits a full interval before trying
    // again.
    m_lastRefresh = Clock::now();
}

void FrontDeskStandIn::fillScheduled()
{
    // Cleared before the session is checked, so without a database the grid is empty and shows no
    // old appointments.
    m_cSchedule->setRowCount(0);
    DataSession *session = DataSession::current();
    if (!session || !session->gPublicDB)
        return;
    const QDateTime from(Clock::today(), QTime(0, 0));
    Db::QueryDef query = session->gPublicDB->queryDef(QStringLiteral("qryFDScheduled"));
    query.setParameter(QStringLiteral("From"), from);
    // The range ends 86399 seconds after midnight, at 23:59:59 on a 24-hour day, which keeps out
    // an appointment at the next midnight.
    query.setParameter(QStringLiteral("Thru"), from.addSecs(24 * 3600 - 1));
    for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
         rows.moveNext()) {
        const QVariant when = rows.value(QStringLiteral("Apt"));
        // In this format "nn" means minutes, as "mm" can mean the month: 14:05 is shown as "2:05
        // PM". An appointment without a time gets an empty cell.
        addRow(m_cSchedule,
            { text(rows, QStringLiteral("Chart")),
                when.isNull() ? QString()
                              : Vb::format(when.toDateTime(), QStringLiteral("h:nn AM/PM")),
                text(rows, QStringLiteral("Name")) });
    }
}

// Lists the patients by last name, then first name; the chart as last sort key gives patients of
// the same name a fixed order.
void FrontDeskStandIn::fillPatients()
{
    m_cFindPatient->setRowCount(0);
    DataSession *session = DataSession::current();
    if (!session || !session->gPublicDB)
        return;
    for (Db::Recordset rows = session->gPublicDB->openRecordset(
             QStringLiteral(
                 "SELECT \"Chart\", \"First\", \"MI\", \"Last\", \"Status\" FROM \"SG_DP\" "
                 "ORDER BY \"Last\", \"First\", \"Chart\""),
             Db::RecordsetType::Snapshot);
         !rows.eof(); rows.moveNext()) {
        addRow(m_cFindPatient,
            { text(rows, QStringLiteral("Chart")),
                BuildFullName(rows.value(QStringLiteral("Last")),
                    rows.value(QStringLiteral("First")), rows.value(QStringLiteral("MI")),
                    QVariant(), QVariant()),
                text(rows, QStringLiteral("Status")) });
    }
}

void FrontDeskStandIn::ResetSearchFields(const QString &status)
{
    const int row = m_cStatus->findText(status);
    // A status that is not in the list leaves the current choice as it is, unless the combo box is
    // editable and can take any text.
    if (row >= 0 || m_cStatus->isEditable())
        m_cStatus->setCurrentText(status);
    m_cChart->clear();
    m_cName->clear();
    // The focus ends on the name field, so the user can type the next search at once.
    m_cName->setFocus();
}
