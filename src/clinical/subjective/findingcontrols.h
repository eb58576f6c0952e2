// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QCheckBox>
#include <QString>

class QAbstractButton;

// The side box of a complaint: each press moves it one step on from the
// value it had when the press began, unticked -> "Bilateral" (ticked) ->
// "Midline" (grey) -> unticked, by mouse or by Space.
class BilateralCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit BilateralCheckBox(QWidget *parent = nullptr);

    // Shows a state with its caption.
    void showState(Qt::CheckState state);

protected:
    void nextCheckState() override;
};

// The side of a finding ("L", "R", "B", "M", " " for none) on its three
// controls: two option buttons and the bilateral box.
struct SideControls
{
    QAbstractButton *left = nullptr; // not owned
    QAbstractButton *right = nullptr; // not owned
    BilateralCheckBox *bilateral = nullptr; // not owned

    // Any code other than "L", "R", "B", "M" (upper case) shows no side.
    void DisplaySide(const QString &side) const;
    QString GetSide() const;
};

// The pain scale and improvement sliders: positions, stored values and the
// texts of their value labels.
namespace FindingScales {

// The pain step of the per-user option: its number when positive, else 1.
float painIncrement(const QVariant &option);
// The pain slider's top position and tick spacing for a step.
int painMaximum(float increment);
int painTickInterval(float increment);
// Slider position <-> stored value, whole positions rounded half to even.
int painPosition(float pain, float increment);
float painAt(int position, float increment);
int improvePosition(int improve);
int improveAt(int position);
// The value labels: empty at 0 after a change, "0"/"0%" while dragging.
QString painText(int position, float increment, bool dragging);
QString improveText(int position, bool dragging);

} // namespace FindingScales
