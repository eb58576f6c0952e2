// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/clssoapdatarecords.h"

#include <QObject>
#include <QPointer>

class PatientWindow;
class QAbstractButton;
class QComboBox;

// The record picker of a window that keeps several dated visit records of
// one type (the assessment, the work status notice): a new-record entry
// followed by the stored records, newest first, and two step buttons.
//
// Leaving a record with unsaved edits asks "Would you like to save your
// changes to <caption>?" with Yes, No and Cancel: Yes saves first (and stays
// when the save fails), No drops the edits, Cancel keeps the record shown.
// After a save the written row stays selected, so a second save rewrites it.
// The window shows the entry when `show` is emitted.
class DatedRecordPager : public QObject
{
    Q_OBJECT

public:
    DatedRecordPager(PatientWindow *window, QComboBox *picker, QAbstractButton *newer,
        QAbstractButton *older);
    ~DatedRecordPager() override;

    // Reads the chart's records of the type and selects the new-record entry
    // without showing it (the window's Display follows).
    void open(const QString &type, const QString &newRecordCaption, bool emptyNewRecord);
    // The data string of the selected entry (for the new record: a copy of the
    // newest one, or empty, as opened).
    QString data() { return m_records.Data(); }
    // The creation time of the entry data() last read.
    QString created() const { return m_records.Created(); }
    // Whether the entry shown is a stored record (the picker may already
    // name the next one while the window asks to leave it).
    bool showsStored() const;
    // Writes the selected entry and keeps the written row selected.
    void write(const QString &data);

    // Goes to the new-record entry (asking first, as any move does).
    void newRecord();
    // Deletes the selected stored record and shows a neighbour.
    void deleteRecord();

    clsSOAPDataRecords &records() { return m_records; }

Q_SIGNALS:
    // The selected entry is to be shown.
    void show();

private:
    void pickerChanged(int index);
    // Whether the shown record may be left; asks when it holds edits.
    bool mayLeave(int &index);
    void select(int index);
    void setButtons();

    PatientWindow *m_window; // the parent
    QPointer<QComboBox> m_picker;
    clsSOAPDataRecords m_records;
    int m_shown = 0;
    bool m_lastWriteAdded = false;
};
