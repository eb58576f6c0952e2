// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/xrayfindings.h"
#include "clinical/exam/xrayrecordsets.h"
#include "clinical/exam/xraystudyrows.h"
#include "patient/patientwindow.h"

#include <memory>

class clsXrays;
class QTableView;
class XrayStudyModel;
namespace Ui {
class frmPatientXRay;
}

// The X-ray studies of a patient (window key "Xray"): a row per study with
// its date, region and the summary of its findings. The user selects rows
// by clicking or sweeping over them (Space toggles the current row),
// creates and edits studies through the X-ray library, deletes the
// selected ones and prints the "X-ray Report" of them. The
// window keeps no record of its own and saves nothing on closing.
class frmPatientXRay : public PatientWindow
{
    Q_OBJECT

public:
    // The list's columns.
    using enum XrayStudyRows::Column;

    explicit frmPatientXRay(const PatientWindowKind &kind);
    ~frmPatientXRay() override;

    bool hasRecord() const override { return false; }

    // The findings texts, as the report and the list show them.
    static QString GetFindings(const QString &findings)
    {
        return XrayFindings::GetFindings(findings);
    }
    static QString GetDiskThin(const QString &item, int kind)
    {
        return XrayFindings::GetDiskThin(item, kind);
    }
    static QString LorKyp(const QString &item, bool longForm)
    {
        return XrayFindings::LorKyp(item, longForm);
    }

    // The report's texts from the selected studies; false when none is selected.
    bool GetRep(QString &dates, QString &findings, QString &summary);
    // The order of the report's sentences is drawn from this source.
    void setRandomSource(XrayFindings::RandomSource random) { m_random = std::move(random); }

    // The X-ray library, made on first use.
    clsXrays &library();
    QTableView *grid() const;
    XrayStudyModel *studyList() const { return m_list; }
    // The list's rows count from 1, below its heading.
    bool isRowSelected(int row) const;
    // Toggles the row's selection and makes it the current row.
    void SelRow(int row);

public Q_SLOTS:
    void clsXrays_BeforeUpdate();

protected:
    void readData() override;
    void showRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The chart's studies and films as the library edits them, opened when
    // an edit first needs them: the list reads its rows by itself.
    Db::Recordset &studies();
    Db::Recordset &films();
    void FillXrays();
    void DoSort(XrayStudyRows::Order order);
    void RefreshXrays();
    void selectionChanged();
    void showCellText(const QString &text);
    void placeColumns();
    int currentRow() const;
    void setCurrentRow(int row);
    bool gridMouse(QEvent *event);
    bool headingMouse(QEvent *event);
    bool gridKey(QKeyEvent *event);
    void newStudy();
    void editStudy();
    void showFilms();
    void deleteStudies();
    void printReport();

    std::unique_ptr<Ui::frmPatientXRay> ui;
    XrayStudyModel *m_list; // child
    XrayRecordsets m_records;
    clsXrays *m_library = nullptr; // child, made on first use
    XrayFindings::RandomSource m_random;
    bool m_filmsFlag = false;
    int m_pressedRow = 0; // counted as isRowSelected counts
    int m_pressedCol = -1;
    int m_dragCol = -1; // the heading dragged, or -1
};
