// SPDX-License-Identifier: GPL-2.0-or-later
#include "policypages.h"

#include "insurance/lazybillingpage.h"
#include "insurance/nyc4page.h"
#include "insurance/policypageforms.h"

#include <QLayout>
#include <QTabWidget>

using namespace Qt::StringLiterals;

PolicyPages::PolicyPages(QTabWidget *tabs, QWidget *strip, Hooks hooks)
    : m_tabWidget(tabs)
    , m_strip(strip)
    , m_hooks(std::move(hooks))
    , m_forms(std::make_unique<PolicyPageForms>())
{
    for (int page = Billing; page <= WC2; ++page)
        m_tabs.append(tabs->widget(page));
    // The Billing page, and the pages behind it, are made when first shown
    // (or when something needs their boxes): the window opens with the
    // strip and the Billing page alone.
    m_billing = new LazyBillingPage(
        m_tabs.at(Billing),
        [this](Ui::PolicyBillingPage &) { m_hooks.formMade(Billing, m_billing->frame()); },
        [this](const PolicyFields::Notes &notes) { m_hooks.notesMade(notes); });
    QObject::connect(
        tabs, &QTabWidget::currentChanged, m_billing, [this](int index) { tabChanged(index); });
}

PolicyPages::~PolicyPages() = default;

PolicyFields::Pages PolicyPages::fieldPages() const
{
    return { &m_billing->form(), &m_billing->notes(), m_forms->subscriber(), m_forms->hcfa(),
        m_forms->other() };
}

void PolicyPages::makePages()
{
    m_billing->page();
    m_billing->makeNotes();
    for (Page page : { Subscriber, Hcfa, Other })
        makePage(page);
}

void PolicyPages::makePage(Page page)
{
    if (QWidget *form = m_forms->make(PolicyFields::Page(page), m_tabs.at(page)))
        m_hooks.formMade(page, form);
}

NYC4Page *PolicyPages::nyc4()
{
    if (m_nyc4)
        return m_nyc4;
    // The C-4 reports are a record of their own, asked about before the
    // policy. The window opens on the policy: the page is made, and the
    // chart's reports read, when it is first shown or asked for.
    QWidget *tab = m_tabs.at(NewYorkC4);
    m_nyc4 = new NYC4Page(tab);
    m_nyc4->setObjectName(u"NYC4Page"_s);
    tab->layout()->addWidget(m_nyc4);
    // Shown with the tab that is being shown, not after the next round of
    // the event loop.
    m_nyc4->show();
    m_hooks.nyc4Made(*m_nyc4);
    return m_nyc4;
}

void PolicyPages::show(Page page)
{
    m_tabWidget->setCurrentIndex(page);
}

void PolicyPages::showPageOf(QWidget *field)
{
    for (QWidget *page = field->parentWidget(); page; page = page->parentWidget()) {
        const int index = m_tabs.indexOf(page);
        if (index >= 0) {
            m_tabWidget->setCurrentIndex(index);
            return;
        }
    }
}

void PolicyPages::setUsable(bool usable)
{
    m_billing->setEnabled(usable);
    for (int page = Subscriber; page <= WC2; ++page)
        m_tabWidget->setTabEnabled(page, usable && page != WC2);
}

void PolicyPages::tabChanged(int index)
{
    if (index == NewYorkC4)
        nyc4();
    else if (index == WC2)
        m_hooks.wc2Shown();
    else {
        // The other policy pages follow the Billing page's choices.
        m_billing->page();
        makePage(Page(index));
    }
    // The C-4 page has its own list and buttons: the policy strip gives way.
    m_strip->setVisible(index != NewYorkC4);
}
