// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/editedrecord.h"
#include "insurance/nyc4list.h"
#include "insurance/nyc4record.h"

#include <QWidget>

#include <memory>

class NYC4Fields;
class SpinologError;

namespace Ui {
class NYC4Page;
}

// The "New York State C4" page of the policy window: the chart's C-4
// reports, one shown at a time, listed by their stamp newest first
// ("Form created on:"), with the commands New, Clone, Delete and Save. The
// reports belong to the chart, not to a policy, and the page saves them
// itself, never with the policy.
//
// The report on screen is a record of the window (record()): it is modified
// exactly while Save is enabled, it is not saved by the policy's Update,
// and closing the window asks "Save changes to current New York C4 form?"
// (Yes saves; a failed save keeps the window). A list entry's data is the
// report's RecordID, -1 for a report not stored yet (New, Clone).
class NYC4Page : public QWidget
{
    Q_OBJECT

public:
    explicit NYC4Page(QWidget *parent = nullptr);
    ~NYC4Page() override;

    EditedRecord &record() { return m_record; }

    // The chart whose reports the record's show step reads.
    void setChart(const QString &chart) { m_chart = chart; }
    // Reads the chart's reports and shows the newest (the record's show step).
    void open(const QString &chart);

    // The chart's reports into the list; their count, -1 when reading failed
    // ("Error:  OpenNC4Set").
    int OpenNC4Set();
    // Shows the selected entry's report and puts the commands in the saved
    // state; false when it could not be read.
    bool LoadNYC4Record();
    // `reset`: the fields take a new report's values; `addEntry`: a new
    // entry stamped now goes on top of the list, selected.
    void NYC4_UI_Init(bool reset, bool addEntry);
    void NYC4_UI_Enable(bool enable);
    bool IsNYC4Changed() const;
    void MarkNYC4Changed();

    // The selected entry's report from its row into the fields; false when
    // it has no row (reported).
    bool ReadNYC4Record();
    // The fields into the selected entry's row (added for a new entry);
    // false when nothing was written (reported).
    bool SaveNYC4Data();

    // The commands, as their buttons run them.
    void ssNYC4New_Click();
    void ssNYC4Clone_Click();
    void ssNYC4Delete_Click();
    void ssNYC4Save_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void entryChosen(int index);
    // The list is about to open: unsaved changes are offered for saving.
    // False when the user stays (Cancel, no answer, a failed save): the
    // list stays closed.
    bool aboutToDropDown();
    // The commands' states: New, Clone, Delete, Save (the changed flag), list.
    void setCommands(bool newOn, bool cloneOn, bool deleteOn, bool saveOn, bool listOn);
    void setSaved(bool saved);
    qint32 selectedRecordId() const;
    bool saveReport();
    void report(const QString &procedure, const SpinologError &error);

    std::unique_ptr<Ui::NYC4Page> ui;
    EditedRecord m_record;
    QString m_chart;
    std::unique_ptr<NYC4Fields> m_fields; // the report's boxes on the form
    NYC4List m_list; // the entries of cRecordHistory
    NYC4Record m_reports;
};
