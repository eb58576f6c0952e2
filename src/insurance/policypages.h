// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/policyfields.h"

#include <QList>

#include <functional>
#include <memory>

class LazyBillingPage;
class NYC4Page;
class PolicyPageForms;
class QTabWidget;
class QWidget;

// The pages of the policy window's tab control, each made when it is first
// shown or something asks for it: the Billing page (LazyBillingPage), the
// Subscriber, HCFA and Other pages (PolicyPageForms) and the "New York
// State C4" page; which of them are usable; and the policy strip, which
// gives way on the C-4 page. The window hears of each page made and fills
// it with what it shows.
class PolicyPages
{
public:
    enum Page { Billing = 0, Subscriber, Hcfa, Other, NewYorkC4, WC2 };

    struct Hooks
    {
        // A policy page was made (Billing, Subscriber, HCFA or Other): the
        // form holding its boxes.
        std::function<void(Page page, QWidget *form)> formMade;
        // The Billing page's notes were made.
        std::function<void(const PolicyFields::Notes &notes)> notesMade;
        // The C-4 page was made and shows in its tab.
        std::function<void(NYC4Page &page)> nyc4Made;
        // The "WC-2" page is being shown.
        std::function<void()> wc2Shown;
    };

    // `tabs` holds the six pages in the order of Page; `strip` is the
    // policy strip.
    PolicyPages(QTabWidget *tabs, QWidget *strip, Hooks hooks);
    ~PolicyPages();
    PolicyPages(const PolicyPages &) = delete;
    PolicyPages &operator=(const PolicyPages &) = delete;

    LazyBillingPage &billing() const { return *m_billing; }
    PolicyPageForms &forms() const { return *m_forms; }
    // The policy pages' forms, set up as each page is made.
    PolicyFields::Pages fieldPages() const;
    QWidget *tab(Page page) const { return m_tabs.at(page); }

    // The Subscriber, HCFA or Other page, when it is not made yet.
    void makePage(Page page);
    // The Billing page with its notes, Subscriber, HCFA and Other pages not
    // made yet.
    void makePages();
    // The C-4 page, made now if not yet; null until made for madeNyc4().
    NYC4Page *nyc4();
    NYC4Page *madeNyc4() const { return m_nyc4; }

    void show(Page page);
    // The page holding the box is shown.
    void showPageOf(QWidget *field);
    // The policy pages (but "WC-2", never usable) usable or not.
    void setUsable(bool usable);

private:
    void tabChanged(int index);

    QTabWidget *m_tabWidget;
    QWidget *m_strip;
    Hooks m_hooks;
    QList<QWidget *> m_tabs; // by Page
    std::unique_ptr<PolicyPageForms> m_forms;
    LazyBillingPage *m_billing = nullptr; // child of the Billing tab
    NYC4Page *m_nyc4 = nullptr; // child of the C-4 tab, once made
};
