// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/claimformreactions.h"
#include "insurance/policyemployer.h"
#include "insurance/policyfields.h"

#include <QHash>

#include <memory>

class QWidget;

namespace Ui {
class PolicySubscriberPage;
class PolicyHcfaPage;
class PolicyOtherPage;
} // namespace Ui

// The forms of the policy window's Subscriber, HCFA and Other pages, each
// set up in its tab when first needed, and which of their controls the
// claim-form reactions and the employer work with.
class PolicyPageForms
{
public:
    PolicyPageForms();
    ~PolicyPageForms();
    PolicyPageForms(const PolicyPageForms &) = delete;
    PolicyPageForms &operator=(const PolicyPageForms &) = delete;

    Ui::PolicySubscriberPage *subscriber() const { return m_subscriber.get(); }
    Ui::PolicyHcfaPage *hcfa() const { return m_hcfa.get(); }
    Ui::PolicyOtherPage *other() const { return m_other.get(); }

    // Sets the page's form up in `tab` (a child of it, shown when the tab
    // is); null when it was made before or the page has no such form.
    QWidget *make(PolicyFields::Page page, QWidget *tab);
    // The page's controls that follow the claim form chosen.
    ClaimFormReactions::Controls reactionControls(PolicyFields::Page page) const;
    // The Other page's employer controls.
    PolicyEmployer::Controls employerControls() const;

private:
    std::unique_ptr<Ui::PolicySubscriberPage> m_subscriber;
    std::unique_ptr<Ui::PolicyHcfaPage> m_hcfa;
    std::unique_ptr<Ui::PolicyOtherPage> m_other;
    QHash<int, QWidget *> m_made; // by page; children of their tabs
};
