// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"
#include "platform/widgets/recordsetrowsource.h"

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class UnboundGrid;

// The patient search that the front desk's Find page and the patient picker
// share: a name box, a number box with its lookup-type list, a status list
// and the grid of the patients found. It runs the front desk's finders, keeps
// their result set and feeds the grid from it, and answers the boxes' keys:
// Enter searches, a focused box selects its text, the chart box takes
// letters in upper case, and a status chosen from the opened list repeats
// the last search. The controls belong to the window; the window binds the
// status list to its own default.
class PatientFinder : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QLineEdit *name;
        QLineEdit *chart;
        QComboBox *lookupType;
        QComboBox *status;
        UnboundGrid *grid;
        // The grid's caption: after a search that found no one it says so.
        QLabel *caption = nullptr;
    };

    // `windowName` names the window in error reports ("frmFrontDesk").
    // Adds the grid's eleven columns, fills the lookup types ("Chart" chosen)
    // and connects the boxes.
    PatientFinder(const Controls &controls, const QString &windowName, QObject *parent = nullptr);
    ~PatientFinder() override;

    // The name search: empties the number box first. The number search:
    // empties the name box first. Nothing found beeps, says so in the grid's
    // caption and selects the box that was searched.
    void FindName();
    void FindChart();
    // The last kind of search again: by name when the name box holds text,
    // else by number when the number box does.
    void RepeatFind();

    Db::Recordset &results() { return m_results; }
    RecordsetRowSource &source() { return m_source; }
    int recordCount() const { return m_source.recordCount(); }

Q_SIGNALS:
    // A search ran and the grid re-read its rows, before the beep of an
    // empty result.
    void searched();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResults(QLineEdit *searchedBox);
    void chartKeyPress(int &key) const;

    Controls m_controls;
    QString m_windowName;
    QString m_caption; // the caption as the window gives it
    Db::Recordset m_results;
    RecordsetRowSource m_source;
    bool m_statusDropped = false;
};
