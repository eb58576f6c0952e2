// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientxray.h"
#include "ui_frmpatientxray.h"

#include "clinical/exam/clsxrays.h"
#include "clinical/exam/xrayreport.h"
#include "clinical/exam/xraystudymodel.h"
#include "clinical/exam/xraystudyrows.h"
#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using XrayStudyRows::Order;

namespace {

// Widths in twips, as the list was drawn; shown at 15 twips a pixel.
constexpr int ColumnTwips[] = { 1500, 1500, 0, 4695 };

} // namespace

// Hands the list its model, puts this window's event filter in front of the table's own mouse and
// key handling, and wires the buttons. Each button's action runs inside ErrorTrap under a
// procedure name, so the trap sits at the entry point and the action methods carry none.
frmPatientXRay::frmPatientXRay(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientXRay>())
    , m_list(new XrayStudyModel(objectName(), this))
    , m_random(XrayFindings::systemRandom())
{
    ui->setupUi(content());
    QTableView *list = ui->vsfXRays;
    list->setModel(m_list);
    // Qt delivers a table's mouse events to its viewports and its key events to the view itself,
    // so the cells, the headings and the view each need the filter.
    list->viewport()->installEventFilter(this);
    list->horizontalHeader()->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    // Needs the model in place, since the sections it sizes come from the model.
    placeColumns();

    connect(ui->cmdNew, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(objectName(), u"cmdNew_Click"_s, [this] { newStudy(); });
    });
    connect(ui->cmdEdit, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(objectName(), u"cmdEdit_Click"_s, [this] { editStudy(); });
    });
    connect(ui->cmdDelete, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(objectName(), u"cmdDelete_Click"_s, [this] { deleteStudies(); });
    });
    connect(ui->cmdFilms, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(objectName(), u"cmdFilms_Click"_s, [this] { showFilms(); });
    });
    connect(ui->cmdPrint, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(
            objectName(), u"cmdPrint_Click"_s, [this] { printReport(); },
            u"Unable to Print X-ray report."_s);
    });
    // Preview stays hidden and has no action; a change of selection still
    // enables it.
    resize(760, 480);
}

frmPatientXRay::~frmPatientXRay() = default;

QTableView *frmPatientXRay::grid() const
{
    return ui->vsfXRays;
}

clsXrays &frmPatientXRay::library()
{
    // The signal is connected only when the library is made; connecting on every call would
    // refresh the list several times for one update.
    if (!m_library) {
        m_library = new clsXrays(this);
        connect(m_library, &clsXrays::BeforeUpdate, this, &frmPatientXRay::clsXrays_BeforeUpdate);
    }
    // Handed over on every call, not just the first, because readData may have set another chart
    // since and the films are then opened anew.
    m_library->setFilmsRecordset(&films());
    return *m_library;
}

Db::Recordset &frmPatientXRay::studies()
{
    return m_records.studies(DataSession::publicDatabase(objectName()));
}

Db::Recordset &frmPatientXRay::films()
{
    return m_records.films(DataSession::publicDatabase(objectName()));
}

// ---- Loading and the list ---------------------------------------------------

// The list reads its own rows; the studies' and films' dynasets, which
// the edits need, are opened again when first used after this.
void frmPatientXRay::readData()
{
    m_records.setChart(chart());
}

void frmPatientXRay::showRecord()
{
    FillXrays();
    // FillXrays leaves painting off, so whoever calls it must turn it on again.
    ui->vsfXRays->setUpdatesEnabled(true);
}

// The studies by date, with nothing selected: the first page of them, the
// rest as the list is scrolled to them. Every refill shows the columns in
// their first order again.
void frmPatientXRay::FillXrays()
{
    ui->vsfXRays->setUpdatesEnabled(false);
    m_list->setHighlight(palette().color(QPalette::Highlight));
    // The last argument says whether the selection survives: false drops it here, true in DoSort
    // keeps it.
    m_list->show(DataSession::publicDatabase(objectName()), chart(), Order::DateFirst, false);
    placeColumns();
}

// Sorts the rows again as the headings now stand, keeping each study's
// selection.
void frmPatientXRay::DoSort(Order order)
{
    m_list->show(DataSession::publicDatabase(objectName()), chart(), order, true);
    // The order can change which column a section shows, so widths and hiding are set again after
    // every show.
    placeColumns();
}

void frmPatientXRay::placeColumns()
{
    // Widths belong to the column and not to its place, so the model is asked what each section
    // shows. 1500 twips give 100 pixels and 4695 give 313.
    QTableView *list = ui->vsfXRays;
    for (int section = 0; section < m_list->columnCount(); ++section) {
        const XrayStudyRows::Column column = m_list->column(section);
        // Set for every section, true or false, so that a section which held the id earlier is
        // shown again when it holds another column.
        list->setColumnHidden(section, column == ColId);
        if (column != ColId)
            list->setColumnWidth(section, ColumnTwips[column] / 15);
    }
}

void frmPatientXRay::RefreshXrays()
{
    // The recordsets that the library edits and the rows of the list are read separately, so both
    // have to be renewed. The refill also drops the selection and goes back to date order.
    m_records.requery();
    FillXrays();
    ui->vsfXRays->setUpdatesEnabled(true);
    ui->txtFindings->clear();
    m_filmsFlag = false;
}

void frmPatientXRay::clsXrays_BeforeUpdate()
{
    ErrorTrap::runProcedure(objectName(), u"clsXrays_BeforeUpdate"_s, [this] { RefreshXrays(); });
}

// ---- Selecting rows ----------------------------------------------------------

bool frmPatientXRay::isRowSelected(int row) const
{
    return m_list->isSelected(row - 1);
}

void frmPatientXRay::SelRow(int row)
{
    // Rows are read in pages, so the row must be fetched before it can be addressed. A row that
    // cannot be reached is ignored.
    if (row <= 0 || !m_list->fetchTo(row - 1))
        return;
    m_list->toggle(row - 1);
    setCurrentRow(row);
    selectionChanged();
}

int frmPatientXRay::currentRow() const
{
    const QModelIndex current = ui->vsfXRays->currentIndex();
    // The model counts from 0 and this window from 1: model row 4 is returned as 5, and 0 is left
    // to mean that there is no current row.
    return current.isValid() ? current.row() + 1 : 0;
}

void frmPatientXRay::setCurrentRow(int row)
{
    QTableView *list = ui->vsfXRays;
    if (row <= 0 || !m_list->fetchTo(row - 1))
        return;
    // Keeps the current column. Without a current cell the column is -1, which would make the
    // index invalid, so it is raised to 0.
    list->setCurrentIndex(m_list->index(row - 1, std::max(0, list->currentIndex().column())));
}

void frmPatientXRay::selectionChanged()
{
    // No method here turns these off again, so editStudy and GetRep check for themselves that
    // there is a row or a selection to work on.
    ui->cmdEdit->setEnabled(true);
    ui->cmdDelete->setEnabled(true);
    ui->cmdPrint->setEnabled(true);
    ui->cmdPreview->setEnabled(true);
}

void frmPatientXRay::showCellText(const QString &text)
{
    ui->txtFindings->setPlainText(text);
    // After the films have been opened, the first click on a cell or heading reads the list again;
    // RefreshXrays lowers the flag, so later clicks do not.
    if (m_filmsFlag)
        RefreshXrays();
}

bool frmPatientXRay::eventFilter(QObject *watched, QEvent *event)
{
    // A handler returns true to keep an event from the table; whatever it declines goes on to the
    // base class.
    if (watched == ui->vsfXRays->viewport())
        return gridMouse(event) || PatientWindow::eventFilter(watched, event);
    if (watched == ui->vsfXRays->horizontalHeader()->viewport())
        return headingMouse(event) || PatientWindow::eventFilter(watched, event);
    // The type is tested first because the cast holds only for key events.
    if (watched == ui->vsfXRays && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent *>(event))
            || PatientWindow::eventFilter(watched, event);
    return PatientWindow::eventFilter(watched, event);
}

// Rows are counted as isRowSelected counts them: 0 where the pointer is on
// no row.
bool frmPatientXRay::gridMouse(QEvent *event)
{
    QTableView *list = ui->vsfXRays;
    // rowAt gives -1 off the rows, which becomes 0 here, while the column keeps its own count from
    // 0 with -1 for none.
    const auto cellAt = [list](QEvent *mouse) {
        const QPoint point = static_cast<QMouseEvent *>(mouse)->position().toPoint();
        return std::make_pair(list->rowAt(point.y()) + 1, list->columnAt(point.x()));
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto [row, col] = cellAt(event);
        m_dragCol = -1;
        m_pressedCol = col;
        // Gives the table the keyboard, so that Space and Enter reach gridKey after a click.
        list->setFocus(Qt::MouseFocusReason);
        if (row > 0) {
            ErrorTrap::runProcedure(objectName(), u"vsfXRays_MouseDown"_s, [this, row = row] {
                m_pressedRow = row;
                SelRow(row);
            });
        }
        return true;
    }
    // Sweeping: m_pressedRow is nonzero only from a press on a row to the release, and holds the
    // row toggled last, so moving within one row does nothing. Press on 2 and sweep to 3 and 4,
    // and each is toggled once; going back to 3 toggles it again.
    case QEvent::MouseMove: {
        const auto [row, col] = cellAt(event);
        Q_UNUSED(col)
        if (m_pressedRow != 0 && row > 0 && row != m_pressedRow) {
            ErrorTrap::runProcedure(objectName(), u"vsfXRays_MouseMove"_s, [this, row = row] {
                m_pressedRow = row;
                SelRow(row);
            });
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto [row, col] = cellAt(event);
        // Copied before the reset, as the test below still needs it. A sweep has moved it along,
        // so the release is compared with the last row swept: pressed on row 2 and released on row
        // 4 in the same column, the text of row 4 is shown.
        const int pressedRow = m_pressedRow;
        m_pressedRow = 0;
        if (row > 0 && col >= 0 && row == pressedRow && col == m_pressedCol)
            showCellText(m_list->index(row - 1, col).data().toString());
        return true;
    }
    // Qt sends this in place of the second press, so a double click toggles the row once only. The
    // release that follows finds m_pressedRow at 0 and shows no text.
    case QEvent::MouseButtonDblClick: {
        const auto [row, col] = cellAt(event);
        Q_UNUSED(col)
        if (row > 0) {
            setCurrentRow(row);
            ErrorTrap::runProcedure(objectName(), u"vsfXRays_DblClick"_s, [this] { editStudy(); });
        }
        return true;
    }
    default:
        return false;
    }
}

// The Date and Region headings are dragged onto each other to choose the
// main key; a click on a heading shows its text as a cell's.
bool frmPatientXRay::headingMouse(QEvent *event)
{
    QHeaderView *headings = ui->vsfXRays->horizontalHeader();
    const auto sectionAt = [headings](QEvent *mouse) {
        return headings->logicalIndexAt(static_cast<QMouseEvent *>(mouse)->position().toPoint());
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const int col = sectionAt(event);
        m_pressedCol = col;
        // Only these two headings can start a drag; from any other one the release can only count
        // as a click.
        m_dragCol = col == ColDate || col == ColRegion ? col : -1;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const int col = sectionAt(event);
        const int from = m_dragCol;
        m_dragCol = -1;
        // Which of the two was dropped on the other makes no difference, as the order simply
        // flips. A release on the heading pressed counts as a click, and one on some other heading
        // does nothing.
        if (from >= 0 && (col == ColDate || col == ColRegion) && col != from) {
            ErrorTrap::runProcedure(objectName(), u"vsfXRays_DragDrop"_s, [this] {
                ui->vsfXRays->setUpdatesEnabled(false);
                DoSort(m_list->order() == Order::DateFirst ? Order::RegionFirst : Order::DateFirst);
                ui->vsfXRays->setUpdatesEnabled(true);
            });
        } else if (col >= 0 && col == m_pressedCol) {
            showCellText(m_list->headerData(col, Qt::Horizontal).toString());
        }
        return true;
    }
    // Swallowed like the press, so that the header's own resizing and moving of sections never
    // starts.
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

bool frmPatientXRay::gridKey(QKeyEvent *event)
{
    // Without a current row the keys below are not handled here, and like all other keys, such as
    // the arrows, they go on to the table.
    const int row = currentRow();
    if (event->key() == Qt::Key_Space && row > 0) {
        ErrorTrap::runProcedure(objectName(), u"vsfXRays_KeyPress"_s, [this, row] { SelRow(row); });
        return true;
    }
    // Qt tells the main Return key from Enter on the keypad, so both are tested.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && row > 0) {
        ErrorTrap::runProcedure(objectName(), u"vsfXRays_KeyPress"_s, [this] { editStudy(); });
        return true;
    }
    return false;
}

void frmPatientXRay::mousePressEvent(QMouseEvent *event)
{
    // A press on the window outside its controls also brings the refresh due after the films.
    if (m_filmsFlag)
        RefreshXrays();
    PatientWindow::mousePressEvent(event);
}

// ---- Actions ---------------------------------------------------------------------

void frmPatientXRay::newStudy()
{
    // No refresh follows here; it comes when the library emits BeforeUpdate.
    library().NewXray(chart(), studies());
}

void frmPatientXRay::editStudy()
{
    // The current row decides which study is edited, whether or not it is selected.
    const int row = currentRow();
    if (row <= 0)
        return;
    library().EditXray(m_list->key(row - 1), studies());
}

void frmPatientXRay::showFilms()
{
    clsXrays &xrays = library();
    m_filmsFlag = true;
    // library() hands over the films only, so the studies are set here before the films are shown.
    xrays.setXraysRecordset(&studies());
    xrays.ShowFilms();
}

// The selected studies, gone ones left alone, with their films.
void frmPatientXRay::deleteStudies()
{
    if (MsgBox(u"Are you sure you want to delete selected findings?"_s, MsgBoxStyle::YesNo,
            AppInfo::title())
        != MsgBoxAnswer::Yes)
        return;
    DataSession *session = DataSession::current();
    // Without a current session a null workspace is passed on.
    XrayStudyRows::remove(DataSession::publicDatabase(objectName()),
        session ? session->gWorkspace.get() : nullptr, chart(), m_list->selectedKeys());
    // The list and the recordsets still hold the deleted studies until they are read again.
    RefreshXrays();
}

// The selected studies in the list's order, whether or not their rows have
// been read; a study gone meanwhile is skipped.
bool frmPatientXRay::GetRep(QString &dates, QString &findings, QString &summary)
{
    // With nothing selected the three texts are left as the caller passed them.
    const QList<qint64> keys = m_list->selectedKeys();
    if (keys.isEmpty())
        return false;
    QList<XrayStudyRows::Study> selected
        = XrayStudyRows::withKeys(DataSession::publicDatabase(objectName()), chart(), keys);
    const Order order = m_list->order();
    // The dates and the merged findings are gathered in this order, so the sort has to come before
    // the loop.
    std::sort(selected.begin(), selected.end(),
        [order](const XrayStudyRows::Study &a, const XrayStudyRows::Study &b) {
            return XrayStudyRows::lessThan(a, b, order);
        });
    std::array<bool, 3> regions { false, false, false };
    QString dateList;
    QStringList collected;
    for (const XrayStudyRows::Study &study : std::as_const(selected)) {
        const QString area = study.area.toUpper();
        // Slot 0 is cervical, 2 is lumbar, and 1 takes every other area, an empty one included.
        // The upper-casing lets "Lumbar" match, which sets slot 2.
        regions[area == u"CERVICAL" ? 0 : area == u"LUMBAR" ? 2 : 1] = true;
        // Each date is followed by a bar, so two studies give two dates and two bars. A study
        // without a valid date adds none, but its findings still count.
        if (study.date.isValid())
            dateList += XrayStudyRows::dateText(study) + u'|';
        if (!study.findings.isEmpty())
            XrayFindings::MergeInto(collected, study.findings);
    }
    // The summary and the long findings are both made from this one merged record, so they cover
    // the same studies.
    const QString merged = XrayFindings::Record(collected);
    dates = XrayFindings::GetDates(dateList);
    summary = GetFindings(merged);
    findings = XrayFindings::LongFindings(merged, regions, m_random);
    return true;
}

void frmPatientXRay::printReport()
{
    XrayReport::Data report;
    // Fills the three texts of the report; false means that no study is selected, and nothing is
    // printed.
    if (!GetRep(report.dates, report.findings, report.summary)) {
        MsgBox(u"There are no records selected.  Please, select the records you "
               "want to have in the report."_s,
            MsgBoxStyle::OKOnly, AppInfo::title());
        return;
    }
    report.chart = chart();
    report.patientName = patientSession().FullName(patientIndex());
    report.userName = patientSession().host().userName();
    XrayReport(report).print(this);
}
