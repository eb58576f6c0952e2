// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clssmartdate.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class clsAction;

namespace Ui {
class frmAction;
}

// "Project Properties": the dialog in which one action is edited (patient,
// responsible user, category, description, due day with begin and end
// times, status, priority, private, alarm, notes). It never touches the
// database: ShowPropertyDialog fills it from the action, shows it and, on
// OK, takes the controls back and has the action saved.
class frmAction : public QDialog
{
    Q_OBJECT

public:
    explicit frmAction(QWidget *parent = nullptr);
    ~frmAction() override;

    // Shows "Project Properties" for the action (modal, over `parent`); on OK
    // takes the dialog back, computes the alarm and saves: true when saved.
    // A save refused over another workstation's change shows the dialog
    // again with the user's edits. Cancel, Esc and the close box change
    // nothing. False without an action.
    static bool ShowPropertyDialog(clsAction &action, QWidget *parent = nullptr);

    // Something that moves the alarm changed since the dialog was shown.
    bool AlarmDirty = false;
    // The chart of the patient chosen in the list; empty for "No Contact".
    QString Chart;
    clsSmartDate DueDate;
    // The action's patient's full name, the list's second entry.
    QString Patient;
    bool OK = false;

    // Fills the controls from the action (Chart and Patient first: the
    // patient list is built from them and the open patients); the action's
    // category and status lists stay bound to the dialog's lists until
    // takeInto or release.
    void fillFrom(clsAction &action);
    // Copies the controls into the action (the alarm is not computed here).
    void takeInto(clsAction &action);
    // Unbinds the action's lists from the dialog.
    void release(clsAction &action);
    bool alarmOn() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPatientList();
    void enableAlarmControls();
    void chooseResponsible();
    // Both time boxes hold a time, a date or nothing; otherwise the user is
    // told, the box keeps its text and the focus goes to it.
    bool timesRead();

    std::unique_ptr<Ui::frmAction> ui;
    QStringList m_charts; // list entry n + 1 is m_charts[n]; entry 0 is "No Contact"
};
