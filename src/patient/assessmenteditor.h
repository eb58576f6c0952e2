// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/carestatuslist.h"
#include "patient/clssoapdatarecords.h"

#include <QWidget>

#include <array>
#include <memory>

class PatientWindow;
class QRadioButton;
class RecordListPicker;
class SpinologError;
class clsIndAssessment;
class sgvCheckBoxGrid;

namespace Ui {
class AssessmentEditor;
}

// The practitioner's assessment of the patient's condition at a visit, as
// the assessment window and the diagnosis window's Assessment tab both edit
// it: a care status, the current progress on sixteen user-captioned grades,
// what the condition results from and the contribution of pre-existing
// symptoms (two check lists) and a typed assessment. Each is a dated "ASMT"
// visit record; the picker lists "New Assessment" (a copy of the newest one)
// and the stored records, newest first. Beside the record the patient's
// complaints are shown with an assessment each, which is not stored.
//
// The record's items, always all and in this order: 1 the care status id,
// 3 the progress grade, 4 and 5 the two check lists, 6 the typed assessment,
// 3101 and 3102 two items kept as read.
//
// The editor's record is its window's default record: edits mark it
// modified, and leaving an edited entry asks to save it.
class AssessmentEditor : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        // The grade as a drop-down list (-1 stored when none is chosen)
        // instead of sixteen option buttons (one always chosen).
        bool progressList = false;
        // The complaints' assessments can be edited once "Individual
        // Assessment" is checked; otherwise they are only shown.
        bool individualAssessment = true;
        // open() saves the patient's open subjective window first; a window
        // that opens the editor later than its own load saves it itself.
        bool savesOpenSubjective = true;
    };

    AssessmentEditor(PatientWindow *window, Options options, QWidget *parent = nullptr);
    ~AssessmentEditor() override;

    // Reads the progress captions, the care statuses and the check lists,
    // saves the patient's open subjective window and opens the picker on
    // "New Assessment". Throws SpinologError.
    void open();

    // Shows the picked entry in the controls. Throws SpinologError.
    void showEntry();
    // Shows the picked entry again, dropping unsaved edits, and leaves the
    // window clean; a failure is reported and leaves it as it was.
    void Display();
    // Shows the picked entry without touching the window's unsaved flag; a
    // failure is reported, and false.
    bool fillEntry();
    // Writes the controls into the picked entry (adding a record for "New
    // Assessment"); throws SpinologError.
    void write();
    void commitPendingEdits();
    // Goes to "New Assessment" (asking first about unsaved edits).
    void newRecord();
    // Asks, then deletes the stored record shown.
    void DeleteAssessment();
    // Whether the entry shown is a stored record.
    bool showsStored() const;

    // Saves the open subjective window of the window's patient: the
    // complaints beside an assessment are the saved ones.
    static void saveOpenSubjective(const PatientWindow &window);

    // The record the controls show, as it is stored.
    QString recordData();
    // Shows a stored record in the controls (every field reset first).
    void showData(const QString &stored);

Q_SIGNALS:
    // The user changed the assessment.
    void edited();
    // Another entry is shown, or the one shown was written.
    void entryChanged();

private:
    void GetProgressHeaders();
    void setUpComplaints();
    void clearFields();
    int progress() const;
    void setProgress(int grade);
    void report(const QString &procedure, const QString &message, const SpinologError &error);

    std::unique_ptr<Ui::AssessmentEditor> ui;
    PatientWindow *m_window; // not owned: the window around the editor
    Options m_options;
    clsSOAPDataRecords m_records { QString(), QStringLiteral("ASMT") };
    RecordListPicker *m_picker = nullptr; // child
    CareStatusList m_careStatuses;
    std::unique_ptr<clsIndAssessment> m_indAssessment;
    std::array<sgvCheckBoxGrid *, 2> m_checkLists {}; // children
    std::array<QRadioButton *, 16> m_progress {}; // children
    QString m_kept3101;
    QString m_kept3102;
};
