// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxpatternpanel.h"

#include "core/waitcursor.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/listtextdelegate.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

enum DiagnosisColumn { NumColumn, IdColumn, IcdColumn, BriefColumn, ColumnCount };

} // namespace

DxPatternPanel::DxPatternPanel(QTableWidget *patterns, QTableWidget *diagnoses,
    QAbstractButton *apply, Database database, QObject *parent)
    : QObject(parent)
    , m_patterns(patterns)
    , m_diagnoses(diagnoses)
    , m_apply(apply)
    , m_database(std::move(database))
{
    // Both tables are read-only in the form, and painted as lists.
    patterns->setItemDelegate(new ListTextDelegate(patterns));
    diagnoses->setItemDelegate(new ListTextDelegate(diagnoses));
    patterns->setColumnCount(2);
    patterns->setHorizontalHeaderLabels({ u"ID"_s, u"Pattern"_s });
    patterns->setColumnHidden(0, true);
    patterns->verticalHeader()->hide();
    patterns->horizontalHeader()->setStretchLastSection(true);
    connect(patterns, &QTableWidget::itemSelectionChanged, this, &DxPatternPanel::patternChosen);

    diagnoses->setColumnCount(ColumnCount);
    diagnoses->setHorizontalHeaderLabels({ u"#"_s, u"ID"_s, u"I.C.D."_s, u"Brief Description"_s });
    diagnoses->verticalHeader()->hide();
    diagnoses->horizontalHeader()->setStretchLastSection(true);
    diagnoses->setColumnWidth(NumColumn, 30);
    diagnoses->setColumnWidth(IdColumn, 70);
    diagnoses->setColumnWidth(IcdColumn, 70);
    connect(diagnoses->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &DxPatternPanel::selectionChanged);
}

DxPatternPanel::~DxPatternPanel() = default;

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
    // The selection is the look-up's: the table only shows it.
    const QSignalBlocker blocker(m_diagnoses->selectionModel());
    const QList<DxPatternLookup::Row> &rows = m_lookup.rows();
    if (m_diagnoses->rowCount() != rows.size())
        m_diagnoses->setRowCount(int(rows.size()));
    m_diagnoses->clearSelection();
    for (int row = 0; row < rows.size(); ++row) {
        const DxPatternLookup::Row &lookup = rows.at(row);
        m_diagnoses->setItem(row, NumColumn, new QTableWidgetItem(lookup.num));
        m_diagnoses->setItem(row, IdColumn, new QTableWidgetItem(lookup.id));
        m_diagnoses->setItem(row, IcdColumn, new QTableWidgetItem(lookup.icd));
        m_diagnoses->setItem(row, BriefColumn, new QTableWidgetItem(lookup.brief));
        if (m_lookup.isSelected(row))
            m_diagnoses->selectionModel()->select(m_diagnoses->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    m_diagnoses->viewport()->update();
    m_apply->setEnabled(m_lookup.canApply());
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
