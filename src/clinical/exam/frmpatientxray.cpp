// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientxray.h"
#include "ui_frmpatientxray.h"

#include "clinical/exam/clsxrays.h"
#include "clinical/exam/xrayreport.h"
#include "clinical/exam/xraystudyrows.h"
#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/workspace.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Widths in twips, as the list was drawn; shown at 15 twips a pixel.
constexpr int ColumnTwips[] = { 1500, 1500, 0, 4695 };
// The columns the list shows (its key hidden), in the order of qryAllXrays.
const QString StudyColumns
    = u"SELECT \"id\", \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" WHERE \"Chart\" = ? "
      "ORDER BY \"Date\", \"id\""_s;

} // namespace

frmPatientXRay::frmPatientXRay(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientXRay>())
    , m_random(XrayFindings::systemRandom())
{
    ui->setupUi(content());
    FlexGrid *list = ui->vsfXRays;
    list->setCols(4);
    list->setFixedRows(1);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    for (int col = 0; col < 4; ++col)
        list->setTextMatrix(0, col, XrayStudyRows::heading(col));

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

FlexGrid *frmPatientXRay::grid() const
{
    return ui->vsfXRays;
}

clsXrays &frmPatientXRay::library()
{
    if (!m_library) {
        m_library = new clsXrays(this);
        connect(m_library, &clsXrays::BeforeUpdate, this, &frmPatientXRay::clsXrays_BeforeUpdate);
    }
    m_library->setFilmsRecordset(&films());
    return *m_library;
}

Db::Recordset &frmPatientXRay::studies()
{
    if (!m_xrays.isOpen()) {
        Db::QueryDef query = DataSession::publicDatabase(objectName()).queryDef(u"qryAllXrays"_s);
        query.setParameter(u"MyChart"_s, chart());
        m_xrays = query.openRecordset(Db::RecordsetType::Dynaset);
    }
    return m_xrays;
}

Db::Recordset &frmPatientXRay::films()
{
    if (!m_films.isOpen()) {
        Db::QueryDef query = DataSession::publicDatabase(objectName()).queryDef(u"qryXRaysFilms"_s);
        query.setParameter(u"MyChart"_s, chart());
        m_films = query.openRecordset(Db::RecordsetType::Dynaset);
    }
    return m_films;
}

// ---- Loading and the list ---------------------------------------------------

// The list reads its own columns; the studies' and films' dynasets, which
// the edits need, are opened again when first used after this.
void frmPatientXRay::readData()
{
    m_xrays = Db::Recordset();
    m_films = Db::Recordset();
}

void frmPatientXRay::showRecord()
{
    FillXrays();
    ui->vsfXRays->setRedraw(true);
}

// The studies, sorted as the headings stand, with nothing selected. The
// list reads the columns it shows in one pass; the dynaset stays for the
// studies' edits.
void frmPatientXRay::FillXrays()
{
    FlexGrid *list = ui->vsfXRays;
    list->setRedraw(false);
    list->clearRows();
    list->setCols(4);
    // Every refill shows the columns in their first order again.
    for (int col = 0; col < 4; ++col)
        list->setTextMatrix(0, col, XrayStudyRows::heading(col));
    XrayStudyRows rows(list);
    Db::Recordset studies
        = DataSession::publicDatabase(objectName())
              .openRecordset(StudyColumns, Db::RecordsetType::ForwardOnly, { chart() });
    for (; !studies.eof(); studies.moveNext())
        rows.addStudy(studies.value(1), Db::textOf(studies.value(2)), Db::textOf(studies.value(0)),
            Db::textOf(studies.value(3)));
    rows.sort();
    list->setRows(rows.size() + 1);
    rows.write(palette().color(QPalette::Highlight));
    for (int col = 0; col < 4; ++col)
        list->setColWidth(col, ColumnTwips[col] / 15);
    list->setColHidden(ColId, true);
    list->horizontalHeader()->setStretchLastSection(true);
}

// Sorts the rows again as the headings now stand, keeping each row's
// selection.
void frmPatientXRay::DoSort()
{
    FlexGrid *list = ui->vsfXRays;
    const int rows = list->rows();
    if (rows < 3)
        return;
    XrayStudyRows table(list);
    for (int row = 1; row < rows; ++row)
        table.addShown(row, isRowSelected(row));
    table.sort();
    table.write(palette().color(QPalette::Highlight));
}

void frmPatientXRay::RefreshXrays()
{
    if (m_xrays.isOpen())
        m_xrays.requery();
    if (m_films.isOpen())
        m_films.requery();
    FillXrays();
    ui->vsfXRays->setRedraw(true);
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
    return row > 0 && row < ui->vsfXRays->rows()
        && ui->vsfXRays->cellBackColor(row, 0) == palette().color(QPalette::Highlight);
}

void frmPatientXRay::SelRow(int row)
{
    FlexGrid *list = ui->vsfXRays;
    if (row <= 0 || row >= list->rows() || list->cols() != 4)
        return;
    const bool select = !isRowSelected(row);
    const QColor highlight = palette().color(QPalette::Highlight);
    for (int col = 0; col < 4; ++col) {
        list->setCellBackColor(row, col, select ? highlight : QColor(Qt::white));
        list->setCellForeColor(row, col, select ? Qt::white : Qt::black);
    }
    list->setCurrentCell(row, std::max(0, list->currentColumn()));
    selectionChanged();
}

void frmPatientXRay::selectionChanged()
{
    ui->cmdEdit->setEnabled(true);
    ui->cmdDelete->setEnabled(true);
    ui->cmdPrint->setEnabled(true);
    ui->cmdPreview->setEnabled(true);
}

void frmPatientXRay::cellClicked(int row, int col)
{
    ui->txtFindings->setPlainText(ui->vsfXRays->textMatrix(row, col));
    if (m_filmsFlag)
        RefreshXrays();
}

bool frmPatientXRay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->vsfXRays->viewport())
        return gridMouse(event) || PatientWindow::eventFilter(watched, event);
    if (watched == ui->vsfXRays && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent *>(event))
            || PatientWindow::eventFilter(watched, event);
    return PatientWindow::eventFilter(watched, event);
}

bool frmPatientXRay::gridMouse(QEvent *event)
{
    FlexGrid *list = ui->vsfXRays;
    const auto cellAt = [list](QEvent *mouse) {
        const QPoint point = static_cast<QMouseEvent *>(mouse)->position().toPoint();
        return std::make_pair(list->rowAt(point.y()), list->columnAt(point.x()));
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto [row, col] = cellAt(event);
        m_dragCol = -1;
        m_pressedCol = col;
        list->setFocus(Qt::MouseFocusReason);
        if (row == 0 && (col == ColDate || col == ColRegion)) {
            m_dragCol = col;
        } else if (row > 0) {
            ErrorTrap::runProcedure(objectName(), u"vsfXRays_MouseDown"_s, [this, row = row] {
                m_pressedRow = row;
                SelRow(row);
            });
        }
        return true;
    }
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
        const int pressedRow = m_pressedRow;
        m_pressedRow = 0;
        if (m_dragCol >= 0) {
            const int from = m_dragCol;
            m_dragCol = -1;
            if ((col == ColDate || col == ColRegion) && col != from) {
                ErrorTrap::runProcedure(
                    objectName(), u"vsfXRays_DragDrop"_s, [this, from, col = col] {
                        ui->vsfXRays->setRedraw(false);
                        ui->vsfXRays->moveColumn(from, col);
                        DoSort();
                        ui->vsfXRays->setRedraw(true);
                    });
                return true;
            }
        }
        if (row >= 0 && col >= 0 && (row == pressedRow || row == 0) && col == m_pressedCol)
            cellClicked(row, col);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto [row, col] = cellAt(event);
        Q_UNUSED(col)
        if (row > 0 && list->cols() != 3) {
            list->setCurrentCell(row, std::max(0, list->currentColumn()));
            ErrorTrap::runProcedure(objectName(), u"vsfXRays_DblClick"_s, [this] { editStudy(); });
        }
        return true;
    }
    default:
        return false;
    }
}

bool frmPatientXRay::gridKey(QKeyEvent *event)
{
    const int row = ui->vsfXRays->currentRow();
    if (event->key() == Qt::Key_Space && row > 0) {
        ErrorTrap::runProcedure(objectName(), u"vsfXRays_KeyPress"_s, [this, row] { SelRow(row); });
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && row > 0) {
        ErrorTrap::runProcedure(objectName(), u"vsfXRays_KeyPress"_s, [this] { editStudy(); });
        return true;
    }
    return false;
}

void frmPatientXRay::mousePressEvent(QMouseEvent *event)
{
    if (m_filmsFlag)
        RefreshXrays();
    PatientWindow::mousePressEvent(event);
}

// ---- Actions ---------------------------------------------------------------------

void frmPatientXRay::newStudy()
{
    library().NewXray(chart(), studies());
}

void frmPatientXRay::editStudy()
{
    FlexGrid *list = ui->vsfXRays;
    const int row = list->currentRow();
    bool numeric = false;
    const qint64 id = list->textMatrix(row, ColId).toLongLong(&numeric);
    if (row <= 0 || !numeric)
        return;
    library().EditXray(id, studies());
}

void frmPatientXRay::showFilms()
{
    clsXrays &xrays = library();
    m_filmsFlag = true;
    xrays.setXraysRecordset(&studies());
    xrays.ShowFilms();
}

bool frmPatientXRay::findStudy(int row)
{
    bool numeric = false;
    const qint64 id = ui->vsfXRays->textMatrix(row, ColId).toLongLong(&numeric);
    Db::Recordset &stored = studies();
    if (!numeric || (stored.bof() && stored.eof()))
        return false;
    return stored.findFirst(
        [id](const Db::Recordset &study) { return study.value(u"id"_s).toLongLong() == id; });
}

void frmPatientXRay::deleteStudies()
{
    if (MsgBox(u"Are you sure you want to delete selected findings?"_s, MsgBoxStyle::YesNo,
            AppInfo::title())
        != MsgBoxAnswer::Yes)
        return;
    {
        DataSession *session = DataSession::current();
        std::optional<Db::TransactionGuard> transaction;
        if (session && session->gWorkspace)
            transaction.emplace(*session->gWorkspace);
        for (int row = 1; row < ui->vsfXRays->rows(); ++row) {
            if (!isRowSelected(row) || !findStudy(row))
                continue;
            // The study's films go with it.
            const qint64 id = m_xrays.value(u"id"_s).toLongLong();
            Db::Recordset &filmRows = films();
            if (!(filmRows.bof() && filmRows.eof())) {
                for (filmRows.moveFirst(); !filmRows.eof(); filmRows.moveNext()) {
                    if (filmRows.value(u"XrayID"_s).toLongLong() == id)
                        filmRows.remove();
                }
            }
            m_xrays.remove();
        }
        if (transaction)
            transaction->commit();
    }
    RefreshXrays();
}

bool frmPatientXRay::GetRep(QString &dates, QString &findings, QString &summary)
{
    bool selected = false;
    std::array<bool, 3> regions { false, false, false };
    QString dateList;
    QStringList collected;
    for (int row = 1; row < ui->vsfXRays->rows(); ++row) {
        if (!isRowSelected(row))
            continue;
        selected = true;
        if (!findStudy(row))
            continue;
        const QString area = Db::textOf(m_xrays.value(u"Area"_s)).toUpper();
        regions[area == u"CERVICAL" ? 0 : area == u"LUMBAR" ? 2 : 1] = true;
        const QVariant date = m_xrays.value(u"Date"_s);
        if (!date.isNull())
            dateList += XrayStudyRows::dateText(date.toDate()) + u'|';
        const QVariant record = m_xrays.value(u"Findings"_s);
        if (!record.isNull())
            XrayFindings::MergeInto(collected, record.toString());
    }
    if (!selected)
        return false;
    const QString merged = XrayFindings::Record(collected);
    dates = XrayFindings::GetDates(dateList);
    summary = GetFindings(merged);
    findings = XrayFindings::LongFindings(merged, regions, m_random);
    return true;
}

void frmPatientXRay::printReport()
{
    XrayReport::Data report;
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
