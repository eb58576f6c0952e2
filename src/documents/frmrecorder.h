// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class frmRecorder;
}

// The recorder bar: a small window that stays on top with the recorder's
// eleven buttons (cCmd_0 to cCmd_10). A click hands its index to the
// main window's recorder commands, and the button springs back up.
class frmRecorder : public QWidget
{
    Q_OBJECT

public:
    using Command = std::function<void(int index)>;
    explicit frmRecorder(Command command, QWidget *parent = nullptr);
    ~frmRecorder() override;

    // Shows the bar at the top right corner of `area` (global coordinates),
    // inside it where it fits, with the keyboard focus on its first button.
    void showWithin(const QRect &area);

Q_SIGNALS:
    // The bar was closed.
    void OnHide();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cCmd_Click(int index);

    std::unique_ptr<Ui::frmRecorder> ui;
    Command m_command;
    bool m_busy = false;
};
