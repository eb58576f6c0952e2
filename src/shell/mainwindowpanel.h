// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFrame>

#include <memory>

class LatchingToolButton;
class OpenPatientTable;
class QToolButton;
class VerticalMenu;

namespace Ui {
class MainWindowPanel;
}

// The panel along the main window's left edge: the select-patient and
// recorder buttons, the step-through button "Quaddle", the time since the
// current patient was opened, and the patients' vertical menu, which
// scrolls in the panel when a long group needs it.
class MainWindowPanel : public QFrame
{
    Q_OBJECT

public:
    explicit MainWindowPanel(QWidget *parent = nullptr);
    ~MainWindowPanel() override;

    LatchingToolButton *selectPatientButton() const;
    // Shows and hides the recorder bar; its menu on a right click.
    QToolButton *recorderButton() const;
    QToolButton *quaddleButton() const;
    VerticalMenu *verticalMenu() const;

    // The time since the current patient was opened, "mm:ss", green below
    // 5 minutes and red from 5; "00:00" in green without a current patient.
    void showTimeSinceOpened(const OpenPatientTable *patients);

Q_SIGNALS:
    // The recorder button's menu was asked for at this point of the screen.
    void recorderMenuRequested(const QPoint &globalPosition);

private:
    std::unique_ptr<Ui::MainWindowPanel> ui;
};
