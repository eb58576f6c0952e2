// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/policyfields.h"

#include <functional>

class PolicyChoiceLists;
class QWidget;
class RecordBindings;
struct PolicyBoxEditors;

namespace Ui {
class PolicyBillingPage;
class PolicySubscriberPage;
class PolicyHcfaPage;
class PolicyOtherPage;
} // namespace Ui

// The binding of each of the policy's columns to its box on the policy
// window's pages, a page at a time as it is made: how the box shows a Null
// and what an emptied box stores, through which editor, in the order the
// columns are shown (a box whose value governs another is shown before it).
class PolicyColumnBindings
{
public:
    // `owner` is the window, the owner of the connections of the boxes the
    // bindings do not watch; `changed` marks the policy edited.
    PolicyColumnBindings(RecordBindings &bindings, PolicyBoxEditors &editors,
        PolicyChoiceLists &lists, QWidget *owner, std::function<void()> changed);

    void bindBilling(const Ui::PolicyBillingPage &page);
    void bindSubscriber(const Ui::PolicySubscriberPage &page);
    void bindHcfa(const Ui::PolicyHcfaPage &page);
    void bindOther(const Ui::PolicyOtherPage &page);
    void bindNotes(const PolicyFields::Notes &notes);

private:
    RecordBindings &m_bindings;
    PolicyBoxEditors &m_editors;
    PolicyChoiceLists &m_lists;
    QWidget *m_owner;
    std::function<void()> m_changed;
};
