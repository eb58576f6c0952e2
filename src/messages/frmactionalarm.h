// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <memory>

class clsAction;
class MessageHost;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;

// The alarm of one action that has come: "alarm.wav" sounds as the window
// is made, the caption gives the alarm moment, the text the patient and the
// description. "OK" snoozes the action ("Remind me again in" 30 minutes
// unless changed) or stops its reminders, "&Complete" completes it,
// "P&roperties..." opens its dialog and stays, "&Skip" and the close box
// leave it as it is, "Skip &All" also asks the caller to show no more alarms.
class frmActionAlarm : public QDialog
{
    Q_OBJECT

public:
    explicit frmActionAlarm(MessageHost &host, QWidget *parent = nullptr);
    ~frmActionAlarm() override;

    // Set by "Skip &All".
    bool SkipAll = false;
    // Set when the action was left as it is ("&Skip", "Skip &All", the close box).
    bool Skipped = false;

    // Loads the window's action; false when it no longer exists (deleted on
    // another workstation since its alarm was found): no alarm is due then,
    // and nothing is said.
    bool setId(qint32 id);
    clsAction &action() { return *m_action; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showAction();
    void choose(int button);

    std::unique_ptr<clsAction> m_action;
    QPlainTextEdit *m_description = nullptr; // children
    QRadioButton *m_remind = nullptr;
    QRadioButton *m_dontRemind = nullptr;
    QLineEdit *m_amount = nullptr;
    QScrollBar *m_amountScroll = nullptr;
    QComboBox *m_period = nullptr;
};
