// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/dxpatternlookup.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QTableWidget;
class SpinologError;
class TableStandIn;

namespace Db {
class Database;
}

// The look-up by pattern beside a diagnosis set: the patterns by name and
// the diagnoses of the pattern clicked, of which the user selects up to
// eight in the order wanted, each showing its place; a ninth selection is
// refused without a word. Apply is enabled while a selection stands.
//
// Both tables stay pictures of themselves until they are needed: the
// patterns' when reached by Tab, clicked or scrolled; the diagnoses' as
// well, and for the first pattern chosen.
class DxPatternPanel : public QObject
{
    Q_OBJECT

public:
    using Database = std::function<Db::Database &()>;
    using FailureReporter = std::function<void(const QString &procedure, const SpinologError &)>;

    DxPatternPanel(TableStandIn *patterns, TableStandIn *diagnoses, QAbstractButton *apply,
        Database database, QObject *parent = nullptr);
    ~DxPatternPanel() override;

    // A failed look-up of a pattern's diagnoses is reported here.
    void setFailureReporter(FailureReporter report) { m_report = std::move(report); }

    // Lists every pattern; no diagnoses are shown yet. Throws SpinologError.
    void loadPatterns();
    // The first eight diagnoses, or none.
    void selectAll();
    void selectNone();
    // The selected diagnoses' ids, in the order they were selected.
    QStringList selectedIds() const { return m_lookup.selectedIds(); }

    // The patterns' table, made in its place when it is not yet.
    QTableWidget *patterns();

private:
    QTableWidget *makePatterns(QWidget *parent) const;
    void fillPatterns(QTableWidget *table) const;
    void patternsMade(QTableWidget *table);
    static QTableWidget *makeDiagnoses(QWidget *parent);
    // The diagnoses' table, made in its place when it is not yet.
    QTableWidget *diagnoses();
    void diagnosesMade(QTableWidget *table);
    void patternChosen();
    void selectionChanged();
    void showRows();

    QPointer<TableStandIn> m_patternsStandIn;
    QPointer<QTableWidget> m_patterns; // none until made
    QPointer<TableStandIn> m_diagnosesStandIn;
    QPointer<QTableWidget> m_diagnoses; // none until made
    QPointer<QAbstractButton> m_apply;
    Database m_database;
    FailureReporter m_report;
    DxPatternLookup m_lookup;
};
