// SPDX-License-Identifier: GPL-2.0-or-later
// The front desk's lists: the records behind its grids, their reload that
// keeps the row in front, the refresh and its timer, the buttons of each page.
#include "frmfrontdesk.h"
#include "frmfrontdesk_p.h"
#include "ui_frmfrontdesk.h"

#include "core/datasession.h"
#include "core/waitcursor.h"
#include "platform/clock/clock.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frontdeskhost.h"

#include <QScopeGuard>
#include <QScrollBar>

using namespace Qt::StringLiterals;

using FrontDeskInternal::ignoringErrors;

// Fills the front desk's grids from recordsets and brings them up to date. A grid reads its rows
// through a RecordsetRowSource; sourceOf and recordsOf find the source and the records that belong
// to a grid, and reload swaps the records and puts the user back on the row with the same key.
// RefreshFrontDesk loads both lists and then stamps m_lastRefresh, from which FrontDeskTimerTick
// measures; the timer stays idle while that time is invalid.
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

// The view, source and records must belong together. The fresh records arrive already opened, so a
// query that throws leaves the old rows in place.
void frmFrontDesk::reload(UnboundGrid *view, RecordsetRowSource &source, Db::Recordset &records,
    Db::Recordset fresh, const QString &keyField)
{
    // The row in front and the scroll position outlive the reload.
    QVariant key;
    // The key is read before the swap, because a bookmark is a position and may mean another row
    // in the fresh records: RecordID 7 at position 2 may come back at position 4.
    if (view->currentRow() >= 0 && source.moveTo(view->bookmark()))
        key = records.value(keyField);
    const int scroll = view->verticalScrollBar()->value();
    records = std::move(fresh);
    if (!records.eof())
        records.moveLast();
    view->rebind();
    if (!key.isNull()) {
        // The search moves the records as it goes; when the key is gone they end on the last one
        // and no row is chosen here.
        for (int position = 0; position < source.recordCount(); ++position) {
            records.setAbsolutePosition(position);
            if (records.value(keyField) == key) {
                view->setCurrentBookmark(position);
                break;
            }
        }
    }
    // Set after the row, since choosing a row may scroll the grid.
    view->verticalScrollBar()->setValue(scroll);
    view->setEnabled(source.recordCount() > 0);
}

void frmFrontDesk::LoadScheduledGrid(std::optional<int> sortColumn)
{
    if (!m_scheduledSort.choose(sortColumn))
        return;
    const QDate working = m_host->workingDate();
    // Without a look-ahead the value is 0, which ends the list at the current minute.
    const int minutes = m_lookAhead.Minutes().value_or(0);
    reload(ui->cSchedule, m_scheduledSource, m_scheduledRS,
        FrontDeskLists::openScheduled(*dataSession().gPublicDB,
            ui->comboProvidersScheduled->currentText(),
            FrontDeskLists::windowStart(ui->cPrevDay->isChecked(), working),
            FrontDeskLists::windowEnd(Clock::now(), working, minutes), m_scheduledSort.column()),
        u"RecordID"_s);
    showListDate();
}

void frmFrontDesk::LoadSignedInGrid(std::optional<int> sortColumn)
{
    if (!m_signedInSort.choose(sortColumn))
        return;
    reload(ui->cSignedIn, m_signedInSource, m_signedInRS,
        FrontDeskLists::openSignedIn(*dataSession().gPublicDB,
            ui->comboProvidersSignedIn->currentText(), m_signedInSort.column()),
        u"RecordID"_s);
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
    // Reached when nothing above threw; otherwise the old time stands and a later tick can try
    // again.
    m_lastRefresh = Clock::now();
}

void frmFrontDesk::FrontDeskTimerTick()
{
    ignoringErrors([this] {
        const int seconds = m_host->refreshSeconds();
        if (seconds <= 0 || !m_lastRefresh.isValid() || !m_windowActive)
            return;
        // Strictly more: with 60 seconds set, a tick at 60 does nothing and one at 61 refreshes.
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
    // Changing the tab emits a signal; the flag is up meanwhile to mark the change as the
    // program's own.
    m_ignoreEvents = true;
    ignoringErrors([&] {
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
        UpdateFrontDeskButtons(FindPage);
        // An empty result disables the grid and ends here, as there is no first row to move to.
        if (m_finder->recordCount() == 0) {
            ui->cFindPatient->setEnabled(false);
            return;
        }
        ui->cFindPatient->setEnabled(true);
        ui->cFindPatient->moveFirst();
        ui->cFindPatient->setFocus();
    });
}
