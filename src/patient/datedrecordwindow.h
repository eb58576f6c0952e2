// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/clssoapdatarecords.h"
#include "patient/patientwindow.h"

class QAbstractButton;
class QComboBox;
class RecordListPicker;

// A patient window that keeps several dated visit records of one type and
// lists them in the record picker: the new record (`newRecordCaption`, as
// "New Exam") followed by the chart's stored records, newest first. Leaving
// a modified record asks the window's closing question first. The window
// hands over its list and step buttons once its form is built:
//
//     setUpPicker(ui->cIndex, ui->cRecordCmd_0, ui->cRecordCmd_1);
//
// opens the list when it reads its data (openRecords()), and shows the
// record the picker names in pickerChanged(), reading it with
// records().Data().
class DatedRecordWindow : public PatientWindow
{
    Q_OBJECT

public:
    DatedRecordWindow(PatientWindowKind kind, const QString &type, const QString &newRecordCaption,
        QWidget *parent = nullptr);
    ~DatedRecordWindow() override;

protected:
    // The widgets are the window's form's.
    void setUpPicker(QComboBox *list, QAbstractButton *previous, QAbstractButton *next);
    // Reads the chart's records and selects the new record without showing
    // it (the frame's Display follows). `caption` names the records in the
    // message of a failed read.
    void openRecords(const QString &caption);
    // The picker moved to another entry: the window shows it.
    virtual void pickerChanged() = 0;

    clsSOAPDataRecords &records() { return m_records; }
    RecordListPicker *picker() const { return m_picker; }

private:
    clsSOAPDataRecords m_records;
    RecordListPicker *m_picker = nullptr; // child
};
