// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxpatternpanel.h"

#include "clinical/diagnosis/tablestandin.h"
#include "core/waitcursor.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/listtextdelegate.h"
#include "platform/widgets/showntablewidget.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

enum DiagnosisColumn { NumColumn, IdColumn, IcdColumn, BriefColumn, ColumnCount };

// A read-only table of whole rows, painted as a list, with `headers` over
// its columns and the last one stretched.
QTableWidget *readOnlyList(
    QWidget *parent, QAbstractItemView::SelectionMode selection, const QStringList &headers)
{
    auto *table = new ShownTableWidget(parent);
    table->setSelectionMode(selection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next control instead of walking through its cells.
    table->setTabKeyNavigation(false);
    // The view does not own its delegate; the table as parent makes it go with the table.
    table->setItemDelegate(new ListTextDelegate(table));
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

DxPatternPanel::DxPatternPanel(TableStandIn *patterns, TableStandIn *diagnoses,
    QAbstractButton *apply, Database database, QObject *parent)
    : QObject(parent)
    , m_patternsStandIn(patterns)
    , m_diagnosesStandIn(diagnoses)
    , m_apply(apply)
    , m_database(std::move(database))
{
    // This maker needs the panel because it fills the table from the look-up, while makeDiagnoses
    // gives an empty table that showRows fills later.
    patterns->setMaker(
        u"DxPatternPanel/patterns"_s, [this](QWidget *within) { return makePatterns(within); });
    connect(patterns, &TableStandIn::made, this, &DxPatternPanel::patternsMade);
    diagnoses->setMaker(u"DxPatternPanel/diagnoses"_s, &DxPatternPanel::makeDiagnoses);
    connect(diagnoses, &TableStandIn::made, this, &DxPatternPanel::diagnosesMade);
}

DxPatternPanel::~DxPatternPanel() = default;

QTableWidget *DxPatternPanel::makePatterns(QWidget *parent) const
{
    QTableWidget *patterns
        = readOnlyList(parent, QAbstractItemView::SingleSelection, { u"ID"_s, u"Pattern"_s });
    patterns->setColumnHidden(0, true);
    fillPatterns(patterns);
    return patterns;
}

// Keeps table rows and look-up patterns at the same positions, which patternChosen relies on when
// it takes the current row as an index. The table's signals are blocked meanwhile, so emptying it
// does not pass for the user choosing a pattern.
void DxPatternPanel::fillPatterns(QTableWidget *table) const
{
    const QList<DxPatternLookup::Pattern> &patterns = m_lookup.patterns();
    const QSignalBlocker blocker(table);
    table->setRowCount(0);
    table->setRowCount(int(patterns.size()));
    for (int row = 0; row < patterns.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QString::number(patterns.at(row).id)));
        table->setItem(row, 1, new QTableWidgetItem(patterns.at(row).name));
    }
}

void DxPatternPanel::patternsMade(QTableWidget *table)
{
    m_patterns = table;
    connect(table, &QTableWidget::itemSelectionChanged, this, &DxPatternPanel::patternChosen);
}

QTableWidget *DxPatternPanel::patterns()
{
    if (!m_patterns && m_patternsStandIn)
        m_patternsStandIn->table(); // told back through made()
    return m_patterns;
}

QTableWidget *DxPatternPanel::makeDiagnoses(QWidget *parent)
{
    QTableWidget *diagnoses = readOnlyList(parent, QAbstractItemView::MultiSelection,
        { u"#"_s, u"ID"_s, u"I.C.D."_s, u"Brief Description"_s });
    diagnoses->setColumnWidth(NumColumn, 30);
    diagnoses->setColumnWidth(IdColumn, 70);
    diagnoses->setColumnWidth(IcdColumn, 70);
    return diagnoses;
}

QTableWidget *DxPatternPanel::diagnoses()
{
    if (!m_diagnoses && m_diagnosesStandIn)
        m_diagnosesStandIn->table(); // told back through made()
    return m_diagnoses;
}

void DxPatternPanel::diagnosesMade(QTableWidget *table)
{
    m_diagnoses = table;
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &DxPatternPanel::selectionChanged);
}

// An error from the read is not caught here and reaches the caller, unlike in patternChosen, which
// reports it.
void DxPatternPanel::loadPatterns()
{
    m_lookup.loadPatterns(m_database());
    if (m_patterns) {
        fillPatterns(m_patterns);
    } else if (m_patternsStandIn) {
        // The stand-in shows the patterns as the table would.
        QString look;
        for (const DxPatternLookup::Pattern &pattern : m_lookup.patterns())
            look += QString::number(pattern.id) + u'\t' + pattern.name + u'\n';
        // The text carries the same ids and names as the table's cells: a pattern 3 named Neck
        // gives "3", a tab, "Neck" and a line end.
        m_patternsStandIn->setLook(look);
    }
    showRows();
}

void DxPatternPanel::selectAll()
{
    m_lookup.selectAll();
    showRows();
}

void DxPatternPanel::selectNone()
{
    m_lookup.selectNone();
    showRows();
}

void DxPatternPanel::patternChosen()
{
    const int row = m_patterns ? m_patterns->currentRow() : -1;
    // currentRow() is -1 when no row is current, so a selection change without one loads nothing.
    if (row < 0 || row >= m_lookup.patterns().size())
        return;
    const WaitCursor wait;
    try {
        // lookUp drops the former rows and selection before it reads, so showRows below runs after
        // a failure too and brings the table and the button into line.
        m_lookup.lookUp(m_database(), m_lookup.patterns().at(row).id);
    } catch (const SpinologError &error) {
        if (m_report)
            m_report(u"PatternDiagnosis"_s, error);
    }
    showRows();
}

void DxPatternPanel::showRows()
{
    const QList<DxPatternLookup::Row> &rows = m_lookup.rows();
    // Set before the early return, so the button is right even while there is no table.
    m_apply->setEnabled(m_lookup.canApply());
    // No rows to show: the empty table's picture stands for it.
    if (!m_diagnoses && rows.isEmpty())
        return;
    QTableWidget *table = diagnoses();
    // The selection is the look-up's: the table only shows it.
    const QSignalBlocker blocker(table->selectionModel());
    // The row count is changed only when it differs; setItem below replaces the items of rows that
    // stay and deletes the old ones.
    if (table->rowCount() != rows.size())
        table->setRowCount(int(rows.size()));
    // Selecting anew from the look-up also takes the highlight off a row that the look-up refused.
    table->clearSelection();
    for (int row = 0; row < rows.size(); ++row) {
        const DxPatternLookup::Row &lookup = rows.at(row);
        table->setItem(row, NumColumn, new QTableWidgetItem(lookup.num));
        table->setItem(row, IdColumn, new QTableWidgetItem(lookup.id));
        table->setItem(row, IcdColumn, new QTableWidgetItem(lookup.icd));
        table->setItem(row, BriefColumn, new QTableWidgetItem(lookup.brief));
        if (m_lookup.isSelected(row))
            table->selectionModel()->select(table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The blocked selection model does not tell the view of its changes either, so the repaint has
    // to be asked for.
    table->viewport()->update();
}

// Compares the table with the look-up row by row and passes on the differences, so rows added in
// one change get their places from the top down. With six selected, a change that adds rows 2, 3
// and 5 gives rows 2 and 3 the places 7 and 8; row 5 is refused and showRows clears its highlight.
// The signals blocked there keep this from being called again.
void DxPatternPanel::selectionChanged()
{
    // The rows in the order the user changed them: a ninth selection is
    // refused without a word.
    for (int row = 0; row < m_diagnoses->rowCount(); ++row) {
        const bool selected = m_diagnoses->selectionModel()->isRowSelected(row, QModelIndex());
        if (selected && !m_lookup.isSelected(row))
            m_lookup.select(row);
        else if (!selected && m_lookup.isSelected(row))
            m_lookup.deselect(row);
    }
    showRows();
}
