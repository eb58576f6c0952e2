// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxtoolpanel.h"

#include <QAbstractButton>

namespace {

// Both tables below fill these fields by position, so reordering them would put a tip on the wrong
// button without a compile error. The texts are read as Latin-1.
struct ToolTips
{
    const char *newRecord;
    const char *save;
    const char *undo;
    const char *remove;
};

constexpr ToolTips SetsToolTips { "Create a new Diagnosis set", "Save changes to current Diagnosis",
    "Undo changes to current Diagnosis", "Delete current Diagnosis" };
constexpr ToolTips AssessmentToolTips { "Create a new Assessment",
    "Save changes to current Assessment", "Undo changes to current Assessment",
    "Delete current Assessment" };

} // namespace

DxToolPanel::DxToolPanel(const Buttons &buttons)
    : m_new(buttons.newRecord)
    , m_save(buttons.save)
    , m_undo(buttons.undo)
    , m_remove(buttons.remove)
    , m_clone(buttons.clone)
    , m_editDateTime(buttons.editDateTime)
    , m_deleteCode(buttons.deleteCode)
{ }

// Changes only the flag and the tips. The caller then has to call showSetState or
// showAssessmentState, as both test the flag set here.
void DxToolPanel::serveSets(bool sets)
{
    m_servesSets = sets;
    const ToolTips &tips = sets ? SetsToolTips : AssessmentToolTips;
    m_new->setToolTip(QString::fromLatin1(tips.newRecord));
    m_save->setToolTip(QString::fromLatin1(tips.save));
    m_undo->setToolTip(QString::fromLatin1(tips.undo));
    m_remove->setToolTip(QString::fromLatin1(tips.remove));
}

void DxToolPanel::enable(const QPointer<QAbstractButton> &button, bool enabled) const
{
    const bool panel
        = button == m_new || button == m_save || button == m_undo || button == m_remove;
    // Clone, Date/Time and Delete code pass in either mode. With Saved while the assessment is
    // served, Clone goes on but New keeps what the assessment gave it.
    if (!panel || m_servesSets)
        button->setEnabled(enabled);
}

void DxToolPanel::showSetState(SetState state)
{
    // Kept even when the panel's four are skipped below, so that frmPatDX::showTab can pass it in
    // again on the return to the sets.
    m_setState = state;
    switch (state) {
    case SetState::Saved:
        enable(m_new, true);
        enable(m_clone, true);
        enable(m_save, false);
        enable(m_remove, true);
        enable(m_deleteCode, false);
        enable(m_undo, false);
        enable(m_editDateTime, true);
        break;
    // Delete code is left as it stands: a click in the grid enables it, and an edit must not take
    // that back.
    case SetState::Editing:
        enable(m_new, false);
        enable(m_clone, false);
        enable(m_save, true);
        enable(m_remove, false);
        enable(m_undo, true);
        enable(m_editDateTime, true);
        break;
    case SetState::NoSet:
        enable(m_new, true);
        enable(m_clone, false);
        enable(m_save, false);
        enable(m_remove, false);
        enable(m_deleteCode, false);
        enable(m_undo, false);
        enable(m_editDateTime, false);
        break;
    }
}

void DxToolPanel::showAssessmentState(bool ready, bool modified, bool stored)
{
    if (m_servesSets)
        return;
    // Unlike a set being edited, a modified assessment does not turn New off.
    m_new->setEnabled(ready);
    m_save->setEnabled(modified);
    m_undo->setEnabled(modified);
    m_remove->setEnabled(stored);
}
