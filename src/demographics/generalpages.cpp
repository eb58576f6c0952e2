// SPDX-License-Identifier: GPL-2.0-or-later
#include "generalpages.h"

#include "demographics/attorneypage.h"
#include "demographics/financialpage.h"
#include "demographics/occupationpage.h"
#include "demographics/responsiblepartypage.h"
#include "demographics/userdefinedpage.h"

#include <QBoxLayout>
#include <QEvent>
#include <QTabWidget>

GeneralPages::GeneralPages(GeneralWindowContext &window, QTabWidget *tabs,
    std::function<void(Page, QWidget *)> made, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_tabs(tabs)
    , m_made(std::move(made))
{
    for (Page page : All)
        m_tabs->widget(page)->installEventFilter(this);
}

GeneralPages::~GeneralPages() = default;

void GeneralPages::makeAll()
{
    for (Page page : All)
        make(page);
}

QWidget *GeneralPages::make(Page page)
{
    QWidget *&made = m_pages.at(slot(page));
    if (made)
        return made;
    switch (page) {
    case Financial:
        made = new FinancialPage(m_window);
        break;
    case Occupation:
        made = new OccupationPage(m_window);
        break;
    case ResponsibleParty:
        made = new ResponsiblePartyPage(m_window);
        break;
    case Attorney:
        made = new AttorneyPage(m_window);
        break;
    case UserDefined:
        made = new UserDefinedPage(m_window);
        break;
    }
    // Above what the tab holds already (the Financial tab's reminders).
    QWidget *tab = m_tabs->widget(page);
    auto *layout = qobject_cast<QBoxLayout *>(tab->layout());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->insertWidget(0, made, 1);
    tab->removeEventFilter(this);
    if (m_made)
        m_made(page, made);
    // Shown with the tab being shown, not after the next round of the event
    // loop.
    if (tab->isVisible())
        made->show();
    return made;
}

FinancialPage *GeneralPages::financial()
{
    return static_cast<FinancialPage *>(make(Financial));
}

OccupationPage *GeneralPages::occupation()
{
    return static_cast<OccupationPage *>(make(Occupation));
}

ResponsiblePartyPage *GeneralPages::responsibleParty()
{
    return static_cast<ResponsiblePartyPage *>(make(ResponsibleParty));
}

AttorneyPage *GeneralPages::attorney()
{
    return static_cast<AttorneyPage *>(make(Attorney));
}

UserDefinedPage *GeneralPages::userDefined()
{
    return static_cast<UserDefinedPage *>(make(UserDefined));
}

bool GeneralPages::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        for (Page page : All) {
            if (watched == m_tabs->widget(page))
                make(page);
        }
    }
    return QObject::eventFilter(watched, event);
}
