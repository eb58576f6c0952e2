// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentrecord.h"

#include <QList>
#include <QObject>

#include <array>
#include <memory>

class EditedRecord;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class UnboundGrid;

// The appointment editor's weekly repeat pattern: its days, frequency and
// number of visits, and the grid of the appointments it makes from the
// working appointment. The controls belong to the editor window; the working
// appointment and the record are the window's, and outlive this object.
class AppointmentPatternEditor : public QObject
{
    Q_OBJECT

public:
    enum Column { PatternApt = 0, PatternProvider, PatternSlot, PatternPlan, PatternRemark };

    struct Controls
    {
        std::array<QCheckBox *, 6> days; // Monday to Saturday
        QComboBox *frequency;
        QComboBox *visits;
        QPushButton *create;
        QPushButton *clear;
        UnboundGrid *appointments;
        // What each appointment of the pattern takes from the window.
        QSpinBox *slotCount;
        QComboBox *remark;
    };

    // Adds the grid's five columns and connects the controls.
    AppointmentPatternEditor(const Controls &controls, const AppointmentRecord &working,
        EditedRecord &record, QObject *parent = nullptr);
    ~AppointmentPatternEditor() override;

    // A pattern is made only for a patient on file.
    void setOnFile(bool onFile) { m_onFile = onFile; }
    // The grid starts reading the pattern's appointments.
    void showAppointments();

    // The frequency and visit lists filled afresh, the working appointment's
    // day ticked, no appointments.
    void PatternClear();
    // The appointments of the days, frequency and visits chosen.
    void PatternCreate();
    // "Create" is enabled with a day, a frequency and a number of visits.
    void PatternEnable();

    const QList<AppointmentRecord> &appointments() const { return m_pattern; }

private:
    class Rows;

    std::array<bool, 6> patternDays() const;
    void cellChanged(int column);

    Controls m_controls;
    const AppointmentRecord &m_working;
    EditedRecord &m_record;
    std::unique_ptr<Rows> m_rows;
    QList<AppointmentRecord> m_pattern;
    bool m_onFile = false;
};
