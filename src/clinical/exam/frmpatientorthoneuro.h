// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/ontestcatalogue.h"
#include "patient/datedrecordwindow.h"

#include <QList>

#include <memory>

class ONTest;
class QTreeWidgetItem;
namespace Ui {
class frmPatientOrthoNeuro;
}

// The orthopaedic and neurological tests of a visit (window key
// "OrthoNeuro"): the catalogue of tests as a tree (by group or flat), the
// exam summary (each performed test in bold blue, then the sentences of its
// result) and, on the second tab, the test editor of the test being
// recorded. An exam is one dated visit record of type "ON"; the picker lists
// "New Exam" (which starts empty) and the stored exams, newest first.
class frmPatientOrthoNeuro : public DatedRecordWindow
{
    Q_OBJECT

public:
    using CatalogueTest = OnTestCatalogue::Test;

    // The summary's columns.
    enum Column { ColTestId = 1, ColDescription = 2, ColResult = 3, ColFinding = 4 };

    // The index of the user's option that names the test editor's body view.
    static constexpr int ONBODYVIEW = 7;

    explicit frmPatientOrthoNeuro(const PatientWindowKind &kind);
    ~frmPatientOrthoNeuro() override;

    // Adds a test row at `row`, or at the end when it is negative; returns
    // the row it went to.
    int AddTest(const QString &testId, const QString &description, const QString &result, int row);
    // Inserts a result row for the test at `row`.
    void AddResult(const QString &testId, const QString &text, int row);
    // Rebuilds the catalogue tree in the view the folder toggle shows.
    void RefreshList();

    // The tests of the exam shown, as the summary holds them.
    QString examData() const;

    // Picks a test of the catalogue as a click on its tree node does.
    bool pickTest(const QString &testId);
    ONTest *testEditor() const;
    // The user's body-view option ("0" posterior, "1" anterior).
    void setBodyViewOption(const QVariant &option);

    // Test editor commands, as the buttons of the test tab do them.
    void ApplyTest();
    void RemoveTest();
    void ClearTest();
    // Edits the test of the summary's current row.
    void EditTest();

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;

private:
    void LoadTestTree(bool grouped);
    void ExpandGroups(bool expand);
    void nodeClicked(QTreeWidgetItem *node);
    void ShowTest(const CatalogueTest &test);
    void ShowTestTab(bool shown);
    void AddTestFindings(const QString &testId, const QString &description, const QString &result);
    void InitExamFinding();
    void pickerChanged() override;
    void BeginNewExam();
    void RepeatExam();
    void DeleteExam();
    bool isTestRow(int row) const;
    // The nearest test row at or above the current row; -1 when none.
    int currentTestRow() const;
    const CatalogueTest *findTest(const QString &testId) const;

    std::unique_ptr<Ui::frmPatientOrthoNeuro> ui;
    QList<CatalogueTest> m_catalogue; // the tree's tests
    bool m_testEdited = false;
};
