// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// A modeless message window: one text, an optional progress meter (0 to
// 100) and an optional Cancel button, whose press sets Canceled. Each
// activation clears Canceled. The controls sit at fixed places so that the
// message window object can lay the window out around its text.
class frmMessage : public QDialog
{
    Q_OBJECT

public:
    explicit frmMessage(QWidget *parent = nullptr);

    bool Canceled() const { return m_canceled; }
    void setCanceled(bool canceled) { m_canceled = canceled; }
    void setMessage(const QString &text);
    // Shows or hides the meter and, with it, the Cancel button.
    void setShowMeter(bool show);
    void setEnableCancel(bool enable);

    QLabel *msgText() const { return m_text; }
    QProgressBar *cMeter() const { return m_meter; }
    QPushButton *cCmd() const { return m_cancel; }
    QFrame *border() const { return m_border; }
    QFrame *border3D() const { return m_border3D; }

public slots:
    // Esc presses Cancel when it is offered; the window itself stays until
    // its owner closes it.
    void reject() override;

protected:
    bool event(QEvent *event) override;

private:
    bool m_canceled = false;
    QFrame *m_border; // Border
    QFrame *m_border3D; // Border_3D
    QLabel *m_text; // msgText
    QProgressBar *m_meter; // cMeter
    QPushButton *m_cancel; // cCmd
};
