// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindow.h"
#include "patient/taggeddata.h"

#include <QDateTime>

// A patient window whose record is the chart's newest visit record of one
// type, a tagged data string: the window edits that row, and adds one when
// the chart has none (the history, daily-living, work-injury and accident
// questionnaires keep their records so). The window declares its controls'
// tags once:
//
//     bindings().bindTag(ui->cOnset, u"1"_s);
//
// and the frame reads, shows and writes them. Tags of the stored string that
// no control shows are written back unchanged.
class VisitRecordWindow : public PatientWindow
{
    Q_OBJECT

public:
    VisitRecordWindow(PatientWindowKind kind, QString type, QWidget *parent = nullptr);
    ~VisitRecordWindow() override;

    QString type() const { return m_type; }
    // The stored record as read: empty when the chart has none.
    const TaggedData &storedData() const { return m_stored; }
    bool hasStoredRow() const { return m_hasRow; }

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;

    // The window's own parts of the data string beyond its bound tags.
    virtual void showData(const TaggedData &record) { Q_UNUSED(record) }
    virtual void collectData(TaggedData &record) { Q_UNUSED(record) }

private:
    QString m_type;
    TaggedData m_stored;
    bool m_hasRow = false;
};
