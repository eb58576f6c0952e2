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

} // namespace

DxPatternPanel::DxPatternPanel(QTableWidget *patterns, TableStandIn *diagnoses,
    QAbstractButton *apply, Database database, QObject *parent)
    : QObject(parent)
    , m_patterns(patterns)
    , m_diagnosesStandIn(diagnoses)
    , m_apply(apply)
    , m_database(std::move(database))
{
    // Both tables are read-only in the form, and painted as lists.
    patterns->setItemDelegate(new ListTextDelegate(patterns));
    patterns->setColumnCount(2);
    patterns->setHorizontalHeaderLabels({ u"ID"_s, u"Pattern"_s });
    patterns->setColumnHidden(0, true);
    patterns->verticalHeader()->hide();
    patterns->horizontalHeader()->setStretchLastSection(true);
    connect(patterns, &QTableWidget::itemSelectionChanged, this, &DxPatternPanel::patternChosen);

    diagnoses->setMaker(u"DxPatternPanel/diagnoses"_s, &DxPatternPanel::makeDiagnoses);
    connect(diagnoses, &TableStandIn::made, this, &DxPatternPanel::diagnosesMade);
}

DxPatternPanel::~DxPatternPanel() = default;

QTableWidget *DxPatternPanel::makeDiagnoses(QWidget *parent)
{
    auto *diagnoses = new ShownTableWidget(parent);
    diagnoses->setSelectionMode(QAbstractItemView::MultiSelection);
    diagnoses->setSelectionBehavior(QAbstractItemView::SelectRows);
    diagnoses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    diagnoses->setTabKeyNavigation(false);
    // Read-only, and painted as a list.
    diagnoses->setItemDelegate(new ListTextDelegate(diagnoses));
    diagnoses->setColumnCount(ColumnCount);
    diagnoses->setHorizontalHeaderLabels({ u"#"_s, u"ID"_s, u"I.C.D."_s, u"Brief Description"_s });
    diagnoses->verticalHeader()->hide();
    diagnoses->horizontalHeader()->setStretchLastSection(true);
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

void DxPatternPanel::loadPatterns()
{
    m_lookup.loadPatterns(m_database());
    const QList<DxPatternLookup::Pattern> &patterns = m_lookup.patterns();
    {
        const QSignalBlocker blocker(m_patterns);
        m_patterns->setRowCount(0);
        m_patterns->setRowCount(int(patterns.size()));
        for (int row = 0; row < patterns.size(); ++row) {
            m_patterns->setItem(row, 0, new QTableWidgetItem(QString::number(patterns.at(row).id)));
            m_patterns->setItem(row, 1, new QTableWidgetItem(patterns.at(row).name));
        }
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
    const int row = m_patterns->currentRow();
    if (row < 0 || row >= m_lookup.patterns().size())
        return;
    const WaitCursor wait;
    try {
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
    m_apply->setEnabled(m_lookup.canApply());
    // No rows to show: the empty table's picture stands for it.
    if (!m_diagnoses && rows.isEmpty())
        return;
    QTableWidget *table = diagnoses();
    // The selection is the look-up's: the table only shows it.
    const QSignalBlocker blocker(table->selectionModel());
    if (table->rowCount() != rows.size())
        table->setRowCount(int(rows.size()));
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
    table->viewport()->update();
}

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
