// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordlistsource.h"
#include "platform/db/recordset.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The chart's range-of-motion exams: its visit records of type "ROM" in the
// public database, newest first, and the exam being edited, which is either
// a stored one or a new exam that has no record yet. Errors of the data layer
// pass through to the caller.
class RomExamRecords
{
public:
    // `source` names the window in the errors it raises.
    explicit RomExamRecords(QString source);

    void setChart(const QString &chart) { m_chart = chart; }

    // Starts a new exam; the chart's exams are read again when next listed.
    void ReadData();
    // Reads the chart's exams again; the exam being edited stays.
    void requery();

    // A page of the stored exams, as the list of earlier exams shows them
    // (RecordListModel): up to `limit` after `after` (from the newest when
    // nullptr), each with its date-and-time text as the caption and who
    // last wrote it (EnteredBy, empty when Null), read from the list's index
    // alone. The authors stay as read, also of an exam written since.
    QList<RecordListEntry> listPage(const RecordListEntry *after, int limit);

    // The stored exam being edited; invalid for a new exam.
    Db::Bookmark examBookmark() const { return m_ExamBookmark; }
    void setExamBookmark(const Db::Bookmark &exam) { m_ExamBookmark = exam; }
    bool isNewExam() const { return !m_ExamBookmark.isValid(); }

    // The stored exam that fills the one being edited: that exam itself, or
    // for a new exam the newest (whose blocks it starts from). Nothing when
    // the chart has none.
    struct Stored
    {
        QString created; // of the exam being edited, as date-and-time text
        QString data;
    };
    std::optional<Stored> readExam();
    // The version of the stored exam being edited as readExam() read it, and
    // as stored now (SoapData::RecordVersion); none for a new exam.
    QVariant shownVersion() const { return m_shownVersion; }
    QVariant storedVersion();

    // Writes the exam's data string: a new exam adds a record created now,
    // which is the exam being edited from then on; a stored one is changed
    // in place. A failed write leaves no pending change in the recordset.
    void write(const QString &examData, const QString &enteredBy);

    // The created time of a stored exam, as date-and-time text.
    QString createdText(const Db::Bookmark &exam);
    // Deletes a stored exam.
    void remove(const Db::Bookmark &exam);

private:
    // The newest stored exam (the list's first), invalid when there is none.
    Db::Bookmark newest();

    QString m_source;
    QString m_chart;
    Db::Bookmark m_ExamBookmark; // invalid: a new exam
    std::optional<Db::Bookmark> m_newest; // unknown until the exams are listed
    QVariant m_shownVersion;
    QDateTime m_ExamCreated;
};
