// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsbuttondialog.h"
#include "patient/datedrecordwindow.h"

#include <QPointer>

#include <array>
#include <memory>

class frmDescription;
class QRadioButton;
class sgvAddItemCombo;
class sgvCheckBoxGrid;

namespace Ui {
class frmPatientPrognosis;
}

// The doctor's prognosis: complicating factors, the overall prognosis and
// what it results from, the probability of relief, the projection of maximum
// medical improvement with its time frame, and a custom text. Each prognosis
// is a dated "PROG" visit record; the picker lists "New Prognosis" (which
// starts as a copy of the newest one) and the stored records, newest first.
//
// The record's nine tags: 1 complicating factors, 2 improvement projection,
// 3 time frame ("6~Week(s)"), 4 to 6 type, frequency and probability of
// relief, 7 the overall prognosis (1 Good to 4 Poor), 8 what it results
// from, 9 the custom text.
class frmPatientPrognosis : public DatedRecordWindow
{
    Q_OBJECT

public:
    explicit frmPatientPrognosis(const PatientWindowKind &kind);
    ~frmPatientPrognosis() override;

    // The record the controls show, as it is stored.
    QString recordData();
    // Shows a stored record in the controls (every field cleared first).
    void showData(const QString &stored);

    clsButtonDialog &customPrognosis() { return m_customButton; }

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;
    void toolBarCommand(ToolBarButton button) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickerChanged() override;
    void NewPrognosis();
    void DeletePrognosis();
    void EditCustomPrognosis();
    void clearFields();

    std::unique_ptr<Ui::frmPatientPrognosis> ui;
    clsButtonDialog m_customButton;
    QPointer<frmDescription> m_description; // child, made at its first use
    std::array<sgvCheckBoxGrid *, 3> m_checkLists {}; // children
    std::array<sgvAddItemCombo *, 3> m_combos {}; // children
    std::array<QRadioButton *, 4> m_overall {}; // children
};
