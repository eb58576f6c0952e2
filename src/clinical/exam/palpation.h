// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/palpationchart.h"

#include <QDate>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The spinal palpation chart of one patient: the spine drawn from C1 to the
// sacrum and pelvis, a row per segment with its listing and the marks
// fixation, tenderness and muscle spasm.
//
// A click on a segment cycles its subluxation listing (the right button goes
// back); a click on a mark's column toggles the mark. From the keyboard: Up
// and Down (Home, End) choose the segment, Space cycles the listing forward
// and Backspace back, F, T and S toggle the marks and Delete clears the
// segment.
//
// The chart reads and stores itself: DatabasePath names the public database
// (the program's open one when it is that file, else the file is opened),
// Chart the patient; LoadData reads the chart's row of today, SaveData
// writes it. Each change by the user raises Changed.
class Palpation : public QWidget
{
    Q_OBJECT

public:
    explicit Palpation(QWidget *parent = nullptr);
    ~Palpation() override;

    QString DatabasePath() const { return m_databasePath; }
    void setDatabasePath(const QString &path) { m_databasePath = path; }
    // The listings are built in; the workstation's catalogue is not read.
    QString VerbiagePath() const { return m_verbiagePath; }
    void setVerbiagePath(const QString &path) { m_verbiagePath = path; }
    QString Chart() const { return m_chart; }
    void setChart(const QString &chart) { m_chart = chart; }

    // Reads the chart's palpation of today (an empty spine when there is none).
    void LoadData();
    // Stores what the spine shows as the chart's palpation of the day it was
    // loaded for; an empty spine removes the day's row.
    void SaveData();
    // The spine as it was last loaded or saved.
    void UndoChanges();
    // Clears every segment (a change when any had findings).
    void ClearSpine();

    // The spine as shown, with its findings.
    const PalpationChart &shownSpine() const { return m_shown; }
    // Whether SaveData has anything to write: findings, or a stored row to remove.
    bool hasDataToStore() const { return !m_shown.isEmpty() || m_rowStored; }
    // The day's row as LoadData read it and as stored now, for an optimistic
    // save (EditedRecord::setStoredVersion): its findings, none without a row.
    QVariant loadedVersion() const { return m_loadedVersion; }
    QVariant storedVersion();
    int currentSegment() const { return m_current; }
    void setCurrentSegment(int segment);
    // The rectangle of a segment's row, and of one of its mark cells.
    QRect segmentRect(int segment) const;
    QRect markRect(int segment, PalpationChart::Mark mark) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void Changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The chart's row of the day, its findings only.
    Db::Recordset dayRow(const QDate &day);
    struct Row
    {
        int top;
        int height;
    };
    Db::Database &database();
    void change(const std::function<void(PalpationChart &)> &edit);
    int segmentAt(const QPoint &point) const;
    void paintSegment(QPainter &painter, int segment) const;
    void announceCurrent();

    QString m_databasePath;
    QString m_verbiagePath;
    QString m_chart;
    QDate m_day; // the day of the row loaded
    bool m_rowStored = false; // the day has a row
    QVariant m_loadedVersion;
    PalpationChart m_stored;
    PalpationChart m_shown;
    int m_current = 0;
    QList<Row> m_rows;
    std::unique_ptr<Db::Database> m_ownDatabase; // a file other than the program's
};
