// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons beside a text box (its buddy) that count the
// box's whole number up or down within a range; the Up and Down keys in the
// box do the same. A text that is no whole number counts from 0. The box's
// own change signals tell the window about the new text.
class UpDownButtons : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownButtons(QWidget *parent = nullptr);
    ~UpDownButtons() override;

    void setBuddy(QLineEdit *buddy);
    void setRange(int minimum, int maximum);

    // One step up (+1) or down (-1).
    void step(int steps);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_buddy;
    QToolButton *m_up = nullptr; // child
    QToolButton *m_down = nullptr; // child
    int m_minimum = 0;
    int m_maximum = 9999;
};
