// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;

// The step-through note button "Quaddle" of the main window: the first press
// opens the current patient's SOAP note window, generates the note there and
// gives it the focus (the button reads "Next"); the second press saves the
// note and then closes the patient, or only the note window when the front
// desk's check-out waits for the note. A failed save keeps the patient and
// the note open and the button pressed, so the next press saves again.
// Leaving or closing the note window in between ends the mode unsaved.
class StepThroughNote : public QObject
{
    Q_OBJECT

public:
    // The button is the main window's, checkable; its toggles drive the mode.
    explicit StepThroughNote(QAbstractButton *button, QObject *parent = nullptr);
    ~StepThroughNote() override;

    // A click with the button's new value.
    void cQuaddle_Click(bool Value);
    // Releases the button without saving, when it is pressed.
    void CancelQuaddle();

    bool running() const;
    // The chart of the patient the mode was started for; empty when off.
    QString patientChart() const { return m_chart; }

private:
    void firstPress();
    void secondPress();
    // Sets the button's value and caption without running a press.
    void setPressed(bool pressed);

    QPointer<QAbstractButton> m_button;
    QString m_chart;
    bool m_ignoreClicks = false;
};
