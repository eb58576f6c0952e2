// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientxray.h"
#include "ui_frmpatientxray.h"

#include "clinical/exam/clsxrays.h"
#include "clinical/exam/xrayreport.h"
#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/workspace.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <QTableWidgetItem>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Widths in twips, as the list was drawn; shown at 15 twips a pixel.
constexpr int ColumnTwips[] = { 1500, 1500, 0, 4695 };
const QString Headers[] = { u"Date"_s, u"Region"_s, u"ID"_s, u"Summary"_s };
const QString DateForm = u"MM/dd/yyyy"_s;
// The columns the list shows (its key hidden), in the order of qryAllXrays.
const QString StudyColumns
    = u"SELECT \"id\", \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" WHERE \"Chart\" = ? "
      "ORDER BY \"Date\", \"id\""_s;

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A study's date as the list shows it (DateForm), written out digit by
// digit: the list may show thousands of studies.
QString dateText(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(DateForm);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    const auto put = [&out](int value, int width) {
        for (int place = width - 1; place >= 0; --place, value /= 10)
            out[place] = QChar(u'0' + value % 10);
        out += width;
    };
    put(month, 2);
    *out++ = u'/';
    put(day, 2);
    *out++ = u'/';
    put(year, 4);
    return text;
}

// A study's summary cell: the summary is made of the findings when the cell
// is first painted or read, so that a long history makes none for the rows
// never scrolled to.
class SummaryCell : public QTableWidgetItem
{
public:
    SummaryCell(const QTableWidgetItem &style, const QString &findings)
        : QTableWidgetItem(style)
        , m_findings(findings)
    { }

    QVariant data(int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && m_findings) {
            if (!m_summary)
                m_summary = frmPatientXRay::GetFindings(*m_findings);
            return *m_summary;
        }
        return QTableWidgetItem::data(role);
    }

    void setData(int role, const QVariant &value) override
    {
        // A text set on the cell replaces the summary.
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            m_findings.reset();
            m_summary.reset();
        }
        QTableWidgetItem::setData(role, value);
    }

    QTableWidgetItem *clone() const override { return new SummaryCell(*this); }

private:
    std::optional<QString> m_findings; // while the summary stands for the text
    mutable std::optional<QString> m_summary;
};

// How the list sorts a column: dates by date, keys by number, other texts
// ignoring letter case.
enum class SortKind { Text, Date, Number };

std::vector<SortKind> sortKinds(const FlexGrid *list)
{
    std::vector<SortKind> kinds;
    for (int col = 0; col < list->cols(); ++col) {
        const QString heading = list->textMatrix(0, col);
        kinds.push_back(heading == Headers[frmPatientXRay::ColDate] ? SortKind::Date
                : heading == Headers[frmPatientXRay::ColId]         ? SortKind::Number
                                                                    : SortKind::Text);
    }
    return kinds;
}

// The sort key of a date as the list shows it; an unreadable date sorts
// before every date, as QDate orders it.
qint64 dateKey(const QString &text)
{
    return QDate::fromString(text, DateForm).toJulianDay();
}

// The same key from the date the text was made of, without reading the
// text again where the text reads back as the same date.
qint64 dateKey(const QDate &date, const QString &text)
{
    return date.isValid() && date.year() >= 1000 && date.year() <= 9999 ? date.toJulianDay()
                                                                        : dateKey(text);
}

// A row of the list: its cells from the left, the sort key of each date or
// key column (read once per row, not at every comparison) and whether it is
// selected. A row read from the studies keeps its findings for the summary
// cell, which is made when it is first needed.
struct ListRow
{
    QStringList cells;
    std::vector<qint64> numbers;
    bool selected = false;
    std::optional<QString> findings;

    QString text(int col) const
    {
        return findings && col == frmPatientXRay::ColSummary
            ? frmPatientXRay::GetFindings(*findings)
            : cells.at(col);
    }
};

// Sorts on all columns from the left, the leftmost the main key; rows with
// equal keys keep their order.
void sortRows(std::vector<ListRow> &rows, const std::vector<SortKind> &kinds)
{
    const auto compare = [&kinds](const ListRow &a, const ListRow &b) {
        for (size_t col = 0; col < kinds.size(); ++col) {
            int order = 0;
            if (kinds[col] != SortKind::Text) {
                const qint64 x = a.numbers[col];
                const qint64 y = b.numbers[col];
                order = x < y ? -1 : y < x ? 1 : 0;
            } else {
                order = a.text(int(col)).compare(b.text(int(col)), Qt::CaseInsensitive);
            }
            if (order != 0)
                return order < 0;
        }
        return false;
    };
    std::stable_sort(rows.begin(), rows.end(), compare);
}

// Shows the rows below the heading, which has room for them, selected ones
// in the highlight's colours. Each cell is made as the grid makes its own
// and filled before it joins the grid, where setting the text and both
// colours on the grid's cell would tell of four changes.
void writeRows(FlexGrid *list, const std::vector<ListRow> &rows, const QColor &highlight)
{
    if (rows.empty())
        return;
    list->setTextMatrix(1, 0, QString());
    const std::unique_ptr<QTableWidgetItem> made(list->item(1, 0)->clone());
    made->setBackground(QColor(Qt::white));
    made->setForeground(QColor(Qt::black));
    const QBrush selectedBack(highlight);
    const QBrush selectedFore { QColor(Qt::white) };
    QAbstractItemModel *cells = list->model();
    // The cells tell the grid of their change once for them all, not one by
    // one: the list may show thousands of studies.
    QSignalBlocker quiet(cells);
    int lastCol = 0;
    for (size_t index = 0; index < rows.size(); ++index) {
        const ListRow &entry = rows[index];
        for (int col = 0; col < entry.cells.size(); ++col) {
            std::unique_ptr<QTableWidgetItem> cell;
            if (entry.findings && col == frmPatientXRay::ColSummary) {
                cell = std::make_unique<SummaryCell>(*made, *entry.findings);
            } else {
                cell.reset(made->clone());
                cell->setText(entry.cells.at(col));
            }
            if (entry.selected) {
                cell->setBackground(selectedBack);
                cell->setForeground(selectedFore);
            }
            list->setItem(int(index) + 1, col, cell.release()); // the grid owns it
            lastCol = std::max(lastCol, col);
        }
    }
    quiet.unblock();
    Q_EMIT cells->dataChanged(cells->index(1, 0), cells->index(int(rows.size()), lastCol));
}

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
        list->setTextMatrix(0, col, Headers[col]);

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
            objectName(), u"cmdPrint_Click"_s, [this] { printReport(false); },
            u"Unable to Print X-ray report."_s);
    });
    connect(ui->cmdPreview, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(
            objectName(), u"cmdPreview_Click"_s, [this] { printReport(true); },
            u"Unable to Print X-ray report."_s);
    });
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
        Db::QueryDef query
            = DataSession::publicDatabase(objectName()).queryDef(u"qryXRaysFilms"_s);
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
        list->setTextMatrix(0, col, Headers[col]);
    std::vector<ListRow> rows;
    Db::Recordset studies
        = DataSession::publicDatabase(objectName())
              .openRecordset(StudyColumns, Db::RecordsetType::ForwardOnly, { chart() });
    for (; !studies.eof(); studies.moveNext()) {
        const QVariant value = studies.value(1);
        const QDate date = value.isNull() ? QDate() : value.toDate();
        ListRow entry { { value.isNull() ? QString() : dateText(date), text(studies.value(2)),
                            text(studies.value(0)), QString() },
            std::vector<qint64>(4), false, text(studies.value(3)) };
        entry.numbers[ColDate] = dateKey(date, entry.cells.at(ColDate));
        entry.numbers[ColId] = entry.cells.at(ColId).toLongLong();
        rows.push_back(std::move(entry));
    }
    sortRows(rows, sortKinds(list));
    list->setRows(int(rows.size()) + 1);
    writeRows(list, rows, palette().color(QPalette::Highlight));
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
    const int cols = list->cols();
    const std::vector<SortKind> kinds = sortKinds(list);
    std::vector<ListRow> table;
    table.reserve(size_t(rows - 1));
    for (int row = 1; row < rows; ++row) {
        ListRow entry { {}, std::vector<qint64>(size_t(cols)), isRowSelected(row), std::nullopt };
        for (int col = 0; col < cols; ++col) {
            const QString text = list->textMatrix(row, col);
            if (kinds[size_t(col)] == SortKind::Date)
                entry.numbers[size_t(col)] = dateKey(text);
            else if (kinds[size_t(col)] == SortKind::Number)
                entry.numbers[size_t(col)] = text.toLongLong();
            entry.cells.append(text);
        }
        table.push_back(std::move(entry));
    }
    sortRows(table, kinds);
    writeRows(list, table, palette().color(QPalette::Highlight));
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
        const QString area = text(m_xrays.value(u"Area"_s)).toUpper();
        regions[area == u"CERVICAL" ? 0 : area == u"LUMBAR" ? 2 : 1] = true;
        const QVariant date = m_xrays.value(u"Date"_s);
        if (!date.isNull())
            dateList += dateText(date.toDate()) + u'|';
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

void frmPatientXRay::printReport(bool preview)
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
    if (preview)
        XrayReport(report).preview(this);
    else
        XrayReport(report).print(this);
}
