// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>

class QAbstractButton;

// The diagnosis window's buttons. The tool panel's New, Save, Undo and
// Delete serve the tab shown, the sets or the assessment, and their tool
// tips say which; Clone, Date/Time and Delete code serve the set. Which are
// enabled follows the state of the shown set, and while the assessment is
// served the panel's four follow the assessment.
class DxToolPanel
{
public:
    // A stored set shown, a set being edited, no set.
    enum class SetState { Saved = 1, Editing = 2, NoSet = 3 };
    struct Buttons
    {
        QAbstractButton *newRecord;
        QAbstractButton *save;
        QAbstractButton *undo;
        QAbstractButton *remove;
        QAbstractButton *clone;
        QAbstractButton *editDateTime;
        QAbstractButton *deleteCode;
    };

    explicit DxToolPanel(const Buttons &buttons);

    // Serves the sets, or the assessment; the tool tips are written anew.
    void serveSets(bool sets);
    bool servesSets() const { return m_servesSets; }

    // The buttons as the shown set's state wants them (the panel's four
    // only while it serves the sets); the state is kept for the return to
    // the sets.
    void showSetState(SetState state);
    SetState setState() const { return m_setState; }
    // The panel's four while it serves the assessment: New when the
    // assessments could be read, Save and Undo while the assessment holds
    // changes, Delete while a stored one is shown.
    void showAssessmentState(bool ready, bool modified, bool stored);

private:
    void enable(const QPointer<QAbstractButton> &button, bool enabled) const;

    QPointer<QAbstractButton> m_new;
    QPointer<QAbstractButton> m_save;
    QPointer<QAbstractButton> m_undo;
    QPointer<QAbstractButton> m_remove;
    QPointer<QAbstractButton> m_clone;
    QPointer<QAbstractButton> m_editDateTime;
    QPointer<QAbstractButton> m_deleteCode;
    bool m_servesSets = true;
    SetState m_setState = SetState::NoSet;
};
