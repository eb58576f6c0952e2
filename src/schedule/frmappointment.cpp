// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmappointment.h"
#include "ui_frmappointment.h"

#include "controls/fieldsupport.h"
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
#include "platform/db/recordset.h"
#include "platform/settings/settings.h"
#include "platform/vb/format.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "schedule/appointmentbookhost.h"
#include "schedule/appointmentday.h"
#include "schedule/appointmenthistory.h"
#include "schedule/appointmentmoves.h"
#include "schedule/blackoutranges.h"
#include "schedule/bookmenus.h"
#include "schedule/frmappointmentblackout.h"
#include "schedule/frmappointmentedit.h"
#include "schedule/frmappointmentresolution.h"
#include "schedule/savedgridpositions.h"
#include "schedule/schedulesession.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString ObjectName = QStringLiteral("frmAppointment");
const QString BlackoutChart = QStringLiteral("%%Blackout");
const QString SettingsSection = QStringLiteral("Appointments");
const QString CompositeKey = QStringLiteral("Composite");

Db::Database &publicDb()
{
    return *dataSession().gPublicDB;
}

// The grid's columns as designed; the layouts of the two views replace
// their captions.
struct DesignedColumn
{
    const char *name;
    const char *caption;
};
constexpr DesignedColumn DesignedColumns[] = {
    { "#Provider", "Provider" },
    { "#Time", "Time" },
    { "#Slot_Status", "Slots" },
    { "#Slot", "Slot" },
    { "#Patient", "Patient" },
    { "#Plan", "Treatment Plan/Remark" },
};

// What a cell of each column must have room for, beyond its caption, in
// the day view and in the history.
constexpr const char *WidestDayCell[] = { "WW", "00:00", "(00)", "(00)", "", "" };
constexpr const char *WidestHistoryCell[]
    = { "WW", "Wed 12-31-2026 12:00p", "MISSED", "(00)", "", "" };
// The widest the patient column grows for long names.
constexpr int PatientColumnMost = 320;

} // namespace

frmAppointment::frmAppointment(std::unique_ptr<AppointmentBookHost> host, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmAppointment>())
    , m_host(host ? std::move(host) : std::make_unique<AppointmentBookHost>())
{
    ui->setupUi(this);
    setObjectName(ObjectName);
    setUpGrid();
    connectControls();
    Form_Load();
}

frmAppointment::~frmAppointment()
{
    // Nothing may reach the rows while the window goes.
    if (m_subWindow)
        disconnect(m_subWindow, nullptr, this, nullptr);
    ui->cAppointment->releaseSource(this, this);
}

UnboundGrid *frmAppointment::grid() const
{
    return ui->cAppointment;
}

void frmAppointment::setUpGrid()
{
    UnboundGrid *grid = ui->cAppointment;
    for (const DesignedColumn &designed : DesignedColumns) {
        UnboundGridColumn column;
        column.name = QLatin1String(designed.name);
        column.caption = QLatin1String(designed.caption);
        column.locked = true;
        grid->addColumn(column);
    }
    grid->setAllowUpdate(false);
    grid->setMultiSelect(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Compact rows: a provider's whole morning in view.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->addStyleSet(AppointmentCells::Overloaded,
        GridStyleSet { QColor(Qt::white), QColor(192, 0, 0), true, false });
    grid->addStyleSet(AppointmentCells::Blackout,
        GridStyleSet { QColor(224, 224, 224), QColor(64, 64, 64), false, true });
    // The day can be long: the rows come in as they are needed.
    grid->gridModel()->setBatchSize(100);
    grid->setSource(this);
}

void frmAppointment::connectControls()
{
    connect(ui->cProviderListX, &QComboBox::activated, this, [this] { cProviderListX_Click(); });
    connect(ui->ctlMonthView, &QCalendarWidget::selectionChanged, this,
        [this] { ctlMonthView_Click(); });
    connect(ui->cComposite, &QCheckBox::clicked, this, [this] { cComposite_Click(); });
    connect(ui->cButton, &QToolButton::clicked, this, [this] { cButton_Click(); });
    connect(ui->cPrintScreen, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(
            ObjectName, QStringLiteral("cPrintScreen_Click"), [this] { PrintScreen(); },
            QStringLiteral("Unable to print the screen."));
    });
    UnboundGrid *grid = ui->cAppointment;
    connect(grid, &UnboundGrid::RowLoaded, this, &frmAppointment::styleRow);
    connect(grid, &UnboundGrid::Click, this, [this] { cAppointment_Click(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { cAppointment_DblClick(); });
    grid->viewport()->installEventFilter(this);
    grid->installEventFilter(this);
    connect(grid, &UnboundGrid::MouseUp, this,
        [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
            cAppointment_MouseUp(button, position);
        });
}

void frmAppointment::Form_Load()
{
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Load"));
    const QScopedValueRollback<bool> loading(m_IgnoreEvents, true);
    // The active providers, in the order of the shared provider list.
    if (!trap.run(4, [this] {
            Db::Recordset providers = publicDb().openRecordset(
                QStringLiteral("SELECT \"ID\", \"Name\", \"Status\" FROM \"tblProvider\" "
                               "ORDER BY \"ID\""),
                Db::RecordsetType::ForwardOnly);
            for (; !providers.eof(); providers.moveNext()) {
                if (providers.value(2).toString() != QLatin1String("Active"))
                    continue;
                const QVariant name = providers.value(1);
                m_providerIds.append(providers.value(0).toString());
                m_ProviderNames.append(name.isNull() ? QString() : name.toString());
                ui->cProviderListX->addItem(m_providerIds.constLast());
            }
            ui->cProviderListX->setCurrentIndex(-1);
        }))
        return;
    trap.run(5, [this] {
        bool ok = false;
        const int composite
            = Settings::getSetting(AppInfo::title(), SettingsSection, CompositeKey).toInt(&ok);
        ui->cComposite->setChecked(ok && composite != 0);
    });
    InitCalendar();
}

void frmAppointment::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchActivation();
}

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
            if (oldState.testFlag(Qt::WindowActive) && !newState.testFlag(Qt::WindowActive))
                Form_Activate();
        });
}

void frmAppointment::InitCalendar()
{
    // Errors here leave the calendar as it is.
    ignoringErrors([this] {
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
    if (m_activating)
        return;
    const QScopedValueRollback<bool> activating(m_activating, true);
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Activate"));
    PatientSession *patients = PatientSession::current();
    const int active = patients ? patients->gActivePatient() : -1;
    if (active < 0) {
        trap.run(1, [this] {
            SetBookPatient(QString(), QString());
            {
                const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
                ui->cComposite->setChecked(true);
            }
            ui->cPatient->setText(QStringLiteral("No patient selected."));
            setGridBackground(QApplication::palette().color(QPalette::Button));
            ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(), true);
        });
    } else {
        bool fromAppointment = false;
        if (!trap.run(2, [&] {
                setGridBackground(QColor(0, 255, 255));
                OpenPatientRecord &entry = patients->gOpenPatients(active);
                SetBookPatient(patients->FullName(active), patients->Chart(active));
                // The history the front desk asked for stays: shown once,
                // and the day is not built over it.
                if (entry.FromAppointment != 0) {
                    entry.FromAppointment = 0;
                    fromAppointment = true;
                    PatientView(m_Chart);
                }
            }))
            return;
        if (fromAppointment) {
            const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
            SelectDefaultProvider();
        } else {
            SelectDefaultProvider();
            if (!m_IgnoreEvents)
                ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
                    ui->cComposite->isChecked());
        }
    }
}

void frmAppointment::SelectDefaultProvider()
{
    ErrorTrap trap(ObjectName, QStringLiteral("SelectDefaultProvider"));
    PatientSession *patients = PatientSession::current();
    const OpenPatientRecord *entry = patients ? patients->activeEntry() : nullptr;
    if (!entry)
        return;
    QString provider;
    if (!trap.run(2, [&] {
            if (entry->Patient)
                provider = entry->Patient->ProviderID();
        }))
        return;
    int matched = -1;
    for (int i = 0; i < ui->cProviderListX->count(); ++i) {
        if (ui->cProviderListX->itemText(i) == provider)
            matched = i; // the last of duplicates stays selected
    }
    if (matched < 0) {
        const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
        ui->cProviderListX->setCurrentIndex(-1);
        return;
    }
    ui->cProviderListX->setCurrentIndex(matched);
    // A choice of the list, as the user's would be.
    cProviderListX_Click();
}

int frmAppointment::ProviderIndex(const QString &id) const
{
    return AppointmentDay::providerPosition(m_providerIds, id);
}

void frmAppointment::cProviderListX_Click()
{
    if (m_IgnoreEvents)
        return;
    ui->cComposite->setChecked(false);
    ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(), false);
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
    ignoringErrors([this] {
        Settings::saveSetting(AppInfo::title(), SettingsSection, CompositeKey,
            ui->cComposite->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void frmAppointment::cButton_Click()
{
    if (ui->cButton->isChecked()) {
        if (m_ViewMode != HistoryView)
            PatientView(m_Chart);
    } else {
        ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
            ui->cComposite->isChecked());
    }
}

void frmAppointment::ProviderView(QString providerId, QDate viewDate, bool composite)
{
    ErrorTrap trap(ObjectName, QStringLiteral("ProviderView"));
    UnboundGrid *grid = ui->cAppointment;
    grid->setRedraw(false);
    if (composite)
        providerId = AppointmentDay::AllProviders;
    // Without providers the book stays empty.
    if (providerId.isEmpty() || m_providerIds.isEmpty()) {
        ui->cProviderName->setText(QStringLiteral("Select a provider."));
        m_Rows.clear();
        showRows();
        return;
    }
    const WaitCursor hourglass;
    m_ViewMode = DayView;
    m_ViewDirty = false;
    AppointmentDay::Built built;
    if (!trap.run(8, [&] {
            built = AppointmentDay::build(
                publicDb(), providerId, viewDate, Clock::today(), m_providerIds);
        })) {
        showRows();
        return;
    }
    // Shown after the build, each once: the rows read up to the limit are used.
    if (built.tooManyIntervals)
        MsgBox(QStringLiteral("You have exceeded the limit of 500 appointments intervals per day."),
            MsgBoxStyle::OKOnly, AppInfo::title());
    if (built.tooManyAppointments)
        MsgBox(QStringLiteral("You have exceeded the limit of 500 appointments per day."),
            MsgBoxStyle::OKOnly, AppInfo::title());
    m_Rows = std::move(built.rows);
    m_viewDate = viewDate;
    trap.run(
        10, [this] { m_descriptions = AppointmentCells::readDescriptions(publicDb(), m_Rows); });
    DayGridLayout();
    ClearMoveAppointment();
    ui->cAppointDate->setText(
        Vb::format(QDateTime(viewDate, QTime(0, 0)), QStringLiteral("dddd, mmmm d, yyyy")));
    ui->cButton->setChecked(false);
    if (ui->cComposite->isChecked()) {
        ui->cProviderName->setText(QStringLiteral("Composite View"));
        const QScopedValueRollback<bool> ignore(m_IgnoreEvents, true);
        ui->cProviderListX->setCurrentIndex(-1);
    } else {
        const int selected = ui->cProviderListX->currentIndex();
        ui->cProviderName->setText(selected >= 0 && selected < m_ProviderNames.size()
                ? m_ProviderNames.at(selected)
                : QStringLiteral("Select a provider."));
    }
    showRows();
    ignoringErrors([&] { RestoreGridPosition(providerId, ui->ctlMonthView->selectedDate()); });
}

void frmAppointment::PatientView(const QString &chart)
{
    ErrorTrap trap(ObjectName, QStringLiteral("PatientView"));
    const WaitCursor hourglass;
    ui->cAppointment->setRedraw(false);
    m_ViewMode = HistoryView;
    m_ViewDirty = false;
    m_Rows.clear();
    if (!trap.run(4, [&] {
            m_Rows = AppointmentHistory::read(publicDb(), chart);
            m_descriptions = AppointmentCells::readDescriptions(publicDb(), m_Rows);
        })) {
        showRows();
        return;
    }
    HistoryGridLayout();
    showRows();
    ClearMoveAppointment();
    ui->cAppointDate->setText(QStringLiteral("Appointment History"));
    ui->cButton->setChecked(true);
}

void frmAppointment::showRows()
{
    UnboundGrid *grid = ui->cAppointment;
    grid->setEnabled(!m_Rows.isEmpty());
    grid->rebind();
    grid->setRedraw(true);
    grid->viewport()->update();
}

void frmAppointment::setColumn(
    int column, int twips, const QString &caption, Qt::Alignment alignment)
{
    UnboundGrid *grid = ui->cAppointment;
    const QFontMetrics header = grid->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = grid->fontMetrics();
    const char *widest
        = m_ViewMode == HistoryView ? WidestHistoryCell[column] : WidestDayCell[column];
    int width = std::max(
        { FieldSupport::twipsToPixels(twips, grid), header.horizontalAdvance(caption) + 18,
            cells.horizontalAdvance(QLatin1String(widest)) + 16 });
    if (column == AppointmentCells::PatientColumn) {
        // Long names (a potential patient's with the phone) are shown whole.
        for (const AppointmentRecord &row : std::as_const(m_Rows))
            width = std::max(
                width, std::min(cells.horizontalAdvance(row.Name) + 16, PatientColumnMost));
    }
    grid->setColumnWidth(column, width);
    grid->setColumnCaption(column, caption);
    grid->setColumnAlignment(column, alignment | Qt::AlignVCenter);
    grid->setColumnHidden(column, false);
}

void frmAppointment::DayGridLayout()
{
    ignoringErrors([this] {
        const QString plan = QStringLiteral("Treatment Plan / Remarks");
        setColumn(0, 510, QStringLiteral("Prv"), Qt::AlignLeft);
        setColumn(1, 510, QStringLiteral("Time"), Qt::AlignLeft);
        setColumn(2, 600, QStringLiteral("Open"), Qt::AlignRight);
        setColumn(3, 500, QStringLiteral("Slots"), Qt::AlignRight);
        setColumn(4, 2500, QStringLiteral("Patient"), Qt::AlignLeft);
        setColumn(5, 5700, plan, Qt::AlignLeft);
    });
}

void frmAppointment::HistoryGridLayout()
{
    ignoringErrors([this] {
        setColumn(1, 1750, QStringLiteral("Appointment"), Qt::AlignRight);
        setColumn(2, 725, QStringLiteral("Status"), Qt::AlignLeft);
        setColumn(3, 500, QStringLiteral("Slots"), Qt::AlignRight);
        ui->cAppointment->setColumnHidden(4, true);
        setColumn(5, 6100, QStringLiteral("Treatment Plan / Remarks"), Qt::AlignLeft);
    });
}

void frmAppointment::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    const int count = int(m_Rows.size());
    int r = 0;
    if (startLocation.isNull())
        r = readPriorRows ? count - 1 : 0;
    else
        r = startLocation.toInt() + (readPriorRows ? -1 : 1);
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    int delivered = 0;
    for (; delivered < rowBuf.capacity() && r >= 0 && r < count; ++delivered) {
        const AppointmentRecord &row = m_Rows.at(r);
        const QStringList cells = m_ViewMode == HistoryView
            ? AppointmentCells::historyCells(row, now, m_descriptions)
            : AppointmentCells::dayCells(row, m_viewDate, today, m_descriptions);
        for (int c = 0; c < AppointmentCells::ColumnCount; ++c)
            rowBuf.setValue(delivered, c, cells.at(c));
        rowBuf.setBookmark(delivered, r);
        r += readPriorRows ? -1 : 1;
    }
    rowBuf.setRowCount(delivered);
}

void frmAppointment::styleRow(const QVariant &bookmark)
{
    const int r = bookmark.toInt();
    if (r < 0 || r >= m_Rows.size())
        return;
    const QStringList styles = m_ViewMode == HistoryView
        ? AppointmentCells::historyStyles(m_Rows.at(r), Clock::now())
        : AppointmentCells::dayStyles(m_Rows.at(r), m_viewDate, Clock::today());
    for (int c = 0; c < styles.size(); ++c) {
        if (!styles.at(c).isEmpty())
            ui->cAppointment->setCellStyleSet(bookmark, c, styles.at(c));
    }
}

void frmAppointment::RestoreGridPosition(const QString &key, QDate day)
{
    UnboundGrid *grid = ui->cAppointment;
    const SavedGridPositions::Position position
        = SavedGridPositions::restore(key, day, int(m_Rows.size()));
    if (!m_Rows.isEmpty())
        grid->setFirstRowBookmark(position.firstRow);
    grid->clearSelectedBookmarks();
    if (position.selectedRow > -1)
        grid->addSelectedBookmark(position.selectedRow);
}

void frmAppointment::SaveGridPosition(QString key, QDate day)
{
    UnboundGrid *grid = ui->cAppointment;
    key = SavedGridPositions::viewKey(key);
    SavedGridPositions::Position position;
    const QVariant first = grid->firstRowBookmark();
    position.firstRow = first.isNull() ? 0 : first.toInt();
    const QVariantList selected = grid->selectedBookmarks();
    position.selectedRow = selected.isEmpty() ? -1 : selected.constFirst().toInt();
    SavedGridPositions::save(key, day, position);
}

void frmAppointment::SetBookPatient(const QString &name, const QString &chart)
{
    m_Patient = name;
    m_Chart = chart;
    ClearMoveAppointment();
    ui->cPatient->setText(
        m_Chart == BlackoutChart ? QStringLiteral("Blackout") : m_Patient + u' ' + m_Chart);
    ui->cButton->setEnabled(!m_Chart.isEmpty());
}

void frmAppointment::ClearMoveAppointment(bool always)
{
    ErrorTrap trap(ObjectName, QStringLiteral("ClearMoveAppointment"));
    trap.run(1, [&] {
        AppointmentMoves::ClearMoveAppointment(
            m_MoveAppointment, always, ui->ctlMonthView->selectedDate(), m_Chart);
    });
}

void frmAppointment::MakeRowCurrent(int row)
{
    if (row < 0 || row >= m_Rows.size())
        return;
    if (m_ViewMode == DayView) {
        const AppointmentRecord &record = m_Rows.at(row);
        if (record.Chart.isEmpty())
            return; // an open time keeps the current row and patient
        m_CurrentRow = qint16(row);
        SetBookPatient(record.Name, record.Chart);
    } else if (m_ViewMode == HistoryView) {
        m_CurrentRow = qint16(row);
    }
}

QDateTime frmAppointment::SelectedSlotTime() const
{
    const int b = ui->cAppointment->bookmark().toInt();
    if (ui->cAppointment->bookmark().isNull() || b < 0 || b >= m_Rows.size())
        return QDateTime();
    const AppointmentRecord &row = m_Rows.at(b);
    const QTime time = QTime::fromString(row.TimeText, QStringLiteral("HH:mm"));
    if (time.isValid())
        return QDateTime(ui->ctlMonthView->selectedDate(), time);
    return row.Apt;
}

frmAppointment::SelectedRange frmAppointment::selectedRange(bool appointmentTimes) const
{
    SelectedRange range;
    struct Picked
    {
        QDateTime time;
        bool inside = false;
    };
    QList<Picked> picked;
    for (const QVariant &bookmark : ui->cAppointment->selectedBookmarks()) {
        const int r = bookmark.toInt();
        if (r < 0 || r >= m_Rows.size())
            return range;
        const AppointmentRecord &row = m_Rows.at(r);
        QDateTime time = row.Apt;
        if (!appointmentTimes) {
            const QTime slot = QTime::fromString(row.TimeText, QStringLiteral("HH:mm"));
            time = slot.isValid() ? QDateTime(ui->ctlMonthView->selectedDate(), slot) : QDateTime();
        }
        picked.append({ time, row.InBlackout });
    }
    if (picked.isEmpty())
        return range;
    // A time range runs from its earliest row to its latest, in whatever
    // order the rows were picked.
    if (!appointmentTimes)
        std::stable_sort(picked.begin(), picked.end(),
            [](const Picked &a, const Picked &b) { return a.time < b.time; });
    range.start = picked.constFirst().time;
    range.end = picked.constLast().time;
    range.kind = AppointmentDay::selectionKind(
        int(picked.size()), picked.constFirst().inside, picked.constLast().inside);
    return range;
}

frmAppointment::SelectedRange frmAppointment::SelectedTimeRange() const
{
    return selectedRange(false);
}

frmAppointment::SelectedRange frmAppointment::SelectedDateRange() const
{
    return selectedRange(true);
}

bool frmAppointment::HasMultipleSelection() const
{
    return ui->cAppointment->selectedBookmarks().size() >= 2;
}

void frmAppointment::PrintAppointmentLog()
{
    const SelectedRange range = SelectedDateRange();
    PatientSession *patients = PatientSession::current();
    const int active = patients ? patients->gActivePatient() : -1;
    if (active < 0)
        return;
    m_host->printAppointmentLog(patients->Chart(active), range.end, range.start);
}

void frmAppointment::PrintScreen()
{
    const QImage image = grab().toImage();
    CommonDialogs::printDirect(windowTitle(), [&image](QPainter &painter, const QRect &page) {
        const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(page.topLeft(), size), image);
    });
}

void frmAppointment::setGridBackground(const QColor &colour)
{
    QPalette palette = ui->cAppointment->palette();
    palette.setColor(QPalette::Base, colour);
    ui->cAppointment->setPalette(palette);
}

void frmAppointment::cAppointment_Click()
{
    // Errors of the click are passed over, as the menus' commands report
    // their own.
    ignoringErrors([this] {
        SaveGridPosition(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate());
    });
    if (ui->cAppointment->bookmark().isNull())
        return;
    DoMenuAction();
}

void frmAppointment::cAppointment_DblClick()
{
    // A double click books the book's patient at the row, as its menu's
    // "Schedule" does; a potential patient or a pseudo-patient cannot be.
    ignoringErrors([this] {
        if (m_ViewMode != DayView || !BookMenus::isPatientOnFile(m_Chart))
            return;
        const QVariant bookmark = ui->cAppointment->bookmark();
        if (bookmark.isNull() || bookmark.toInt() < 0 || bookmark.toInt() >= m_Rows.size())
            return;
        m_CurrentRow = qint16(bookmark.toInt());
        EditAppointment(NewAppointment);
    });
}

void frmAppointment::cAppointment_MouseUp(Qt::MouseButton button, const QPoint &position)
{
    if (button != Qt::RightButton || !ui->cAppointment->isDataRowAt(position))
        return;
    showRowMenu(ui->cAppointment->rowAt(position.y()), ui->cAppointment->columnAt(position.x()),
        position);
}

bool frmAppointment::eventFilter(QObject *watched, QEvent *event)
{
    UnboundGrid *grid = ui->cAppointment;
    // The right button's press leaves the selection alone: its release
    // decides whether the rows selected stay.
    if (watched == grid->viewport()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    // The menu key and Shift+F10 open the current row's menu.
    if (watched == grid && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = grid->currentIndex();
        if (current.isValid() && !grid->gridModel()->bookmark(current.row()).isNull())
            showRowMenu(current.row(), current.column(), grid->visualRect(current).center());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAppointment::setCurrentCell(int gridRow, int column)
{
    UnboundGrid *grid = ui->cAppointment;
    grid->selectionModel()->setCurrentIndex(
        grid->model()->index(gridRow, column), QItemSelectionModel::NoUpdate);
}

void frmAppointment::showRowMenu(int gridRow, int column, const QPoint &position)
{
    UnboundGrid *grid = ui->cAppointment;
    ErrorTrap trap(ObjectName, QStringLiteral("cAppointment_MouseUp"));
    QString shown;
    if (!trap.run(1, [&] {
            const QVariant bookmark = grid->gridModel()->bookmark(gridRow);
            const int r = bookmark.isNull() ? -1 : bookmark.toInt();
            if (r < 0 || r >= m_Rows.size())
                return;
            grid->setFocus(Qt::MouseFocusReason);
            setCurrentCell(gridRow, std::max(column, 0));
            // Several rows selected stay selected (the alarm says so); one
            // row or none gives way to the row under the pointer.
            if (grid->selectedBookmarks().size() >= 2) {
                if (PatientSession *patients = PatientSession::current())
                    patients->playAlarm();
            } else {
                grid->clearSelectedBookmarks();
                grid->addSelectedBookmark(bookmark);
            }
            if (m_ViewMode == HistoryView) {
                setCurrentCell(gridRow, AppointmentCells::TimeColumn);
                MakeRowCurrent(r);
                QMenu *menu = m_host->bookMenu(BookMenus::HistoryMenu);
                if (!menu)
                    return;
                BookMenus::prepareHistory(*menu, { m_Rows.at(r).Apt, m_Chart });
                shown = BookMenus::HistoryMenu;
                return;
            }
            if (m_ViewMode != DayView)
                return;
            const bool patientColumns = column >= AppointmentCells::SlotColumn;
            if (patientColumns) {
                MakeRowCurrent(r);
                setCurrentCell(gridRow, AppointmentCells::PatientColumn);
            }
            const AppointmentRecord &row = m_Rows.at(r);
            if (!patientColumns || row.Chart.isEmpty()) {
                setCurrentCell(gridRow, AppointmentCells::TimeColumn);
                QMenu *menu = m_host->bookMenu(BookMenus::ScheduleMenu);
                if (!menu)
                    return;
                prepareScheduleMenu(*menu);
                shown = BookMenus::ScheduleMenu;
                return;
            }
            QMenu *menu = m_host->bookMenu(BookMenus::AppointmentMenu);
            if (!menu)
                return;
            BookMenus::prepareAppointment(*menu,
                { row.Name, row.Apt, row.Chart, ui->cComposite->isChecked(),
                    HasMultipleSelection() });
            shown = BookMenus::AppointmentMenu;
        }))
        return;
    if (shown.isEmpty())
        return;
    m_host->showBookMenu(shown, this, grid->viewport()->mapToGlobal(position));
    // The chosen item's code arrived while the menu was open.
    DoMenuAction();
}

void frmAppointment::prepareScheduleMenu(QMenu &menu)
{
    BookMenus::ScheduleState state;
    state.slotTime = SelectedSlotTime();
    state.patient = m_Patient;
    state.chart = m_Chart;
    state.pickedUp = AppointmentMoves::isPickedUp(m_MoveAppointment);
    state.pickedUpTime = m_MoveAppointment.Apt;
    state.composite = ui->cComposite->isChecked();
    if (PatientSession *patients = PatientSession::current()) {
        for (int i = 0; i < patients->gOpenPatientCount(); ++i)
            state.openPatients.append({ patients->Chart(i), patients->FullName(i) });
    }
    BookMenus::prepareSchedule(menu, state);
}

const AppointmentRecord *frmAppointment::gridRow() const
{
    const QVariant bookmark = ui->cAppointment->bookmark();
    const int r = bookmark.isNull() ? -1 : bookmark.toInt();
    return r >= 0 && r < m_Rows.size() ? &m_Rows.at(r) : nullptr;
}

const AppointmentRecord *frmAppointment::currentRecord() const
{
    return m_CurrentRow >= 0 && m_CurrentRow < m_Rows.size() ? &m_Rows.at(m_CurrentRow) : nullptr;
}

void frmAppointment::DoMenuAction()
{
    const int code = m_MenuAction;
    if (code == 0)
        return;
    // Taken once, before the command runs: its dialogs may bring clicks.
    m_MenuAction = 0;
    ignoringErrors([&] { runMenuAction(code); });
}

void frmAppointment::runMenuAction(int code)
{
    switch (code) {
    case 12:
        EditAppointment(NewAppointment);
        break;
    case 13:
        dropMovedAppointment();
        break;
    case 15:
    case 16:
    case 17: {
        PatientSession *patients = PatientSession::current();
        const int index = code - 15;
        if (!patients || index >= patients->gOpenPatientCount())
            break;
        SetBookPatient(patients->FullName(index), patients->Chart(index));
        EditAppointment(NewAppointment);
        break;
    }
    case 19:
        EditAppointment(NewAppointment, true);
        break;
    case 21:
        EditAppointment(BlackoutRange);
        break;
    case 22:
        if (const AppointmentRecord *row = currentRecord(); row && m_ViewMode == DayView)
            AppointmentMoves::pickUp(*row, m_MoveAppointment);
        break;
    case 23:
    case 32:
        resolveAppointment();
        break;
    case 24:
    case 33:
        EditAppointment(ExistingAppointment);
        break;
    case 25:
        ClosePotentialAppointment();
        RefreshView(true);
        break;
    case 26:
        if (const AppointmentRecord *row = currentRecord())
            ReactivateBlackoutRange(row->Provider);
        break;
    case 28:
        PatientView(m_Chart);
        break;
    case 35:
        ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
            ui->cComposite->isChecked());
        break;
    case 37:
        PrintAppointmentLog();
        break;
    default: // a menu's title line or anything else: nothing
        break;
    }
}

void frmAppointment::EditAppointment(int mode, bool potentialPatient)
{
    ErrorTrap trap(ObjectName, QStringLiteral("EditAppointment"));
    if (!trap.run(1, [&] {
            if (mode == NewAppointment || mode == ExistingAppointment)
                editAppointmentDetail(mode, potentialPatient);
            else if (mode == BlackoutRange)
                blackoutSelectedRange();
        }))
        return;
    trap.run(2, [this] {
        setFocus();
        ScheduleSession *schedule = ScheduleSession::current();
        if (schedule && schedule->gCheckOutAfterSave != 0) {
            schedule->gCheckOutAfterSave = 0;
            m_host->showPatientForm(QStringLiteral("SOAPNotes"));
            return;
        }
        RefreshView();
    });
}

void frmAppointment::editAppointmentDetail(int mode, bool potentialPatient)
{
    frmAppointmentEdit editor(this);
    if (mode == NewAppointment) {
        // The row under the pointer gives the time and the provider.
        const AppointmentRecord *row = gridRow();
        if (!row)
            return;
        editor.DateTimeStart = SelectedSlotTime();
        editor.Provider = row->Provider;
        editor.Slot = -1;
        // Only a patient on file is booked under the book's patient.
        if (!potentialPatient && !BookMenus::isPatientOnFile(m_Chart))
            return;
        if (!potentialPatient) {
            editor.Chart = m_Chart;
            editor.Patient = m_Patient;
        }
    } else {
        const AppointmentRecord *row = currentRecord();
        if (!row)
            return;
        editor.Chart = row->Chart;
        editor.DateTimeStart = row->Apt;
        editor.id = row->RecordID;
        editor.Patient = row->Name;
        potentialPatient = HasDoubleStarPrefix(row->Chart);
        editor.Provider = row->Provider;
        editor.Remark = row->Remarks;
        editor.Slot = m_ViewMode == HistoryView ? row->Slot : row->AptSlots;
    }
    editor.DateTimeEnd = QDateTime();
    editor.setEditMode(mode);
    editor.setNewPatient(potentialPatient);
    editor.setViewDirtyHandler([this] { m_ViewDirty = true; });
    editor.exec();
}

void frmAppointment::blackoutSelectedRange()
{
    const AppointmentRecord *row = gridRow();
    const SelectedRange range = SelectedTimeRange();
    if (!row || !range.start.isValid())
        return;
    frmAppointmentBlackout dialog(this);
    dialog.setSelection(qint16(range.kind), range.start, range.end, row->Provider);
    dialog.exec();
    ui->cAppointment->clearSelectedBookmarks();
    SaveGridPosition(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate());
    m_ViewDirty = true;
}

void frmAppointment::dropMovedAppointment()
{
    const AppointmentRecord *row = gridRow();
    if (m_ViewMode != DayView || !row || !AppointmentMoves::isPickedUp(m_MoveAppointment))
        return;
    // Whatever becomes of it, the pick-up ends and the day is shown anew.
    AppointmentMoves::drop(m_MoveAppointment, SelectedSlotTime(), row->Provider);
    ClearMoveAppointment(true);
    RefreshView(true);
}

void frmAppointment::resolveAppointment()
{
    const AppointmentRecord *row = currentRecord();
    if (!row)
        return;
    const qint32 id = row->RecordID;
    modAppointment::ShowAppointmentResolution(
        id, QStringLiteral("Appointment"), [this] { m_ViewDirty = true; });
    setFocus();
    // Deleted on another workstation meanwhile: the dialog said so; the
    // book stops showing it.
    if (!AppointmentMoves::exists(id))
        m_ViewDirty = true;
    RefreshView();
}

void frmAppointment::ClosePotentialAppointment()
{
    const AppointmentRecord *row = gridRow();
    if (!row || !HasDoubleStarPrefix(row->Chart))
        return;
    AppointmentMoves::ClosePotentialAppointment(row->RecordID);
}

bool frmAppointment::ReactivateBlackoutRange(const QString &providerId)
{
    const SelectedRange range = SelectedTimeRange();
    const BlackoutRanges::Selection selection { range.start.time(), range.end.time(), range.kind };
    bool done = false;
    ErrorTrap trap(ObjectName, QStringLiteral("ReactivateBlackoutRange"));
    if (!trap.run(3, [&] {
            done = BlackoutRanges::ReactivateBlackoutRange(publicDb(), *dataSession().gWorkspace,
                ui->ctlMonthView->selectedDate(), selection, providerId);
        }))
        return false;
    if (done)
        RefreshView(true);
    return done;
}

void frmAppointment::RefreshView(bool force)
{
    ignoringErrors([&] {
        if (force)
            m_ViewDirty = true;
        if (!m_ViewDirty)
            return;
        if (m_ViewMode == DayView)
            ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
                ui->cComposite->isChecked());
        else if (m_ViewMode == HistoryView)
            PatientView(m_Chart);
    });
}

void frmAppointment::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        ignoringErrors([this] {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
                sub->close();
            else
                close();
        });
        return;
    }
    QWidget::keyPressEvent(event);
}
