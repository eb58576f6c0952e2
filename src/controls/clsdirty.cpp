// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsdirty.h"

#include "fieldsupport.h"

#include "core/msgbox.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

// Carries a window's unsaved-changes flag through to its buttons and change handler, and asks
// about saving. An assignment that is not ignored ends the loading state, stores the flag, updates
// the buttons and then calls the handler; QuerySaveChanges feeds a Yes or No back through the same
// setter. Saving itself is left to the caller.
Q_LOGGING_CATEGORY(lcDirty, "spinolog.controls.dirty")

namespace {
// Folds -1 into NoButton, so that setDirty needs only one comparison for each stored index.
int normalisedIndex(int index)
{
    return (index == -1 || index == clsDirty::NoButton) ? clsDirty::NoButton : index;
}
} // namespace

void clsDirty::setDirty(bool dirty)
{
    if (dirty && m_ignoreDirty)
        return;
    m_ignoreDirty = false;
    m_dirty = dirty;
    // The pointer goes null when the apply button is destroyed, and the tool-bar indexes then take
    // over.
    if (m_applyButton) {
        m_applyButton->setProperty("enabled", dirty);
    } else {
        if (m_toolBar1 != NoButton)
            enableToolBarButton(m_toolBar1, dirty);
        if (m_toolBar2 != NoButton)
            enableToolBarButton(m_toolBar2, dirty);
    }
    if (m_changed)
        m_changed(dirty);
}

void clsDirty::ToolBar(int first, int second)
{
    m_toolBar1 = normalisedIndex(first);
    m_toolBar2 = normalisedIndex(second);
}

void clsDirty::enableToolBarButton(int index, bool enabled)
{
    if (!m_parent)
        return;
    const QString name = u"cToolBarButton_"_s + QString::number(index);
    QObject *button = m_parent->findChild<QObject *>(name);
    if (!button) {
        // A window that names a button it does not have: a mistake in the
        // window, not something the user can act on.
        qCWarning(lcDirty) << m_parent->objectName() << "has no" << name;
        return;
    }
    button->setProperty("enabled", enabled);
}

int clsDirty::QuerySaveChanges(const QString &prompt)
{
    if (m_ignoreDirty)
        return 0;
    // The window is shown even when it holds no changes and nothing is asked.
    if (m_parent)
        m_parent->show();
    const QString question = prompt.isEmpty() ? u"Would you like to save your changes?"_s : prompt;
    if (!m_dirty)
        return 0;
    if (m_parent) {
        m_parent->activateWindow();
        m_parent->setFocus();
    }
    FieldSupport::errorBeep();
    const int answer = MsgBox(question, MsgBoxStyle::YesNo);
    if (answer == MsgBoxAnswer::No) {
        setDirty(false);
        return answer;
    }
    if (answer == MsgBoxAnswer::Yes) {
        // Yes leaves the flag set: the caller still has to save and then clear it.
        setDirty(true);
        return answer;
    }
    return 0; // the box was closed without an answer: nothing changes
}
