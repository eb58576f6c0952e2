// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <array>

class QPlainTextEdit;
class QPushButton;

// The pop-up of a patient's due messages: the message's description above
// the buttons "OK", "Complete", "P&roperties...", "< Previous" and "Next >".
// A button only records the user's choice (ButtonPressed) and hides the
// window; the sequence (clsMessageAlerts) acts on it.
class frmMsgAlarm : public QDialog
{
    Q_OBJECT

public:
    // The choices; a button's index in cCommand is its choice.
    enum Choice : qint16 {
        Previous = 0,
        Next = 1,
        Properties = 2,
        Complete = 3,
        Closed = 4,
        OK = 5
    };

    // `completionRight`: whether the user may complete pop-up messages, read
    // once as the window is made.
    explicit frmMsgAlarm(bool completionRight, QWidget *parent = nullptr);
    ~frmMsgAlarm() override;

    // The last choice; Closed while none was made.
    qint16 ButtonPressed = Closed;

    void setDescription(const QString &text);
    void setPreviousEnabled(bool enabled);
    void setNextEnabled(bool enabled);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void choose(qint16 choice);

    bool m_completionRight;
    bool m_arrowCursor = false;
    QPlainTextEdit *m_description = nullptr; // a child
    std::array<QPushButton *, 6> m_commands {}; // children; index 4 has none
};
