// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/notehistoryline.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAbstractButton;

namespace Ui {
class frmPatientPrintSOAP;
}

// The print options for a patient's stored notes: which notes (all, a free
// choice, or a range between two picked notes), the date and time stamp of
// each, and Print or Preview. It only collects the choices; the caller sets
// the chart, shows it and reads them afterwards. The stamp choices stay from
// one use to the next, unless the user closed the dialog with its close box:
// the next use then starts as a new dialog does. The dialog returns Accepted
// for Print and Preview only: Cancel, Esc and the close box reject it, and
// every showing starts with OK and Preview false.
class frmPatientPrintSOAP : public QDialog
{
    Q_OBJECT

public:
    // Lists the notes of a chart; `type` is the caller's iType.
    using HistoryLoader = std::function<NoteHistory(const QString &chart, int type)>;

    explicit frmPatientPrintSOAP(HistoryLoader loader, QWidget *parent = nullptr);
    ~frmPatientPrintSOAP() override;

    int iType = 1;
    // Keeps the chart and lists its notes, newest first.
    void setChart(const QString &chart);
    QString Chart() const { return m_chart; }

    bool OK() const { return m_ok; }
    bool Preview() const { return m_preview; }
    // The key of the note on the line.
    qint64 Bookmark(int line) const;
    // The keys of the selected lines, from the top.
    QList<qint64> selectedKeys() const;
    bool dateStamp() const;
    bool usDateFormat() const;
    bool timeStamp() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void cRange_Click(int index);
    void cNotes_Click();
    void cInclude_Click();
    void cCmd_Click(int index);
    void SelectAllNotes(bool select);
    void SelectNoteRange();
    void updateButtons();
    void restoreStampChoices();

    std::unique_ptr<Ui::frmPatientPrintSOAP> ui;
    HistoryLoader m_loader;
    QString m_chart;
    NoteHistory m_notes;
    bool m_ok = false;
    bool m_preview = false;
    bool bWorking = false;
};
