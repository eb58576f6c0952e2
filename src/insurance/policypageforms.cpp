// SPDX-License-Identifier: GPL-2.0-or-later
#include "policypageforms.h"

#include "ui_policyhcfapage.h"
#include "ui_policyotherpage.h"
#include "ui_policysubscriberpage.h"

#include <QLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

// Creates the three form objects at once but leaves their widget pointers unset until make() runs
// setupUi() for the page. reactionControls() and employerControls() read those pointers, so the
// page must have been made before either is asked about it. The widgets belong to their tabs; only
// the form objects are owned here.
PolicyPageForms::PolicyPageForms()
    : m_subscriber(std::make_unique<Ui::PolicySubscriberPage>())
    , m_hcfa(std::make_unique<Ui::PolicyHcfaPage>())
    , m_other(std::make_unique<Ui::PolicyOtherPage>())
{ }

// Defined here, where the Ui classes are complete, because unique_ptr cannot delete the types the
// header only declares.
PolicyPageForms::~PolicyPageForms() = default;

QWidget *PolicyPageForms::make(PolicyFields::Page page, QWidget *tab)
{
    // A second setupUi() would point the form at new widgets and leave the first set on the tab
    // unreachable. The null also keeps PolicyPages::makePage() from calling its formMade hook
    // twice.
    if (m_made.contains(page))
        return nullptr;
    // A generic lambda, since the three form classes are separate types. The tab must already have
    // a layout.
    const auto place = [tab](auto &form, const QString &name) {
        auto *made = new QWidget(tab);
        made->setObjectName(name);
        form.setupUi(made);
        tab->layout()->addWidget(made);
        // Shown with the tab that is being shown, not after the next round
        // of the event loop.
        if (tab->isVisible())
            made->show();
        return made;
    };
    QWidget *form = nullptr;
    switch (page) {
    case PolicyFields::Subscriber:
        form = place(*m_subscriber, u"PolicySubscriberPage"_s);
        break;
    case PolicyFields::Hcfa:
        form = place(*m_hcfa, u"PolicyHcfaPage"_s);
        break;
    case PolicyFields::Other:
        form = place(*m_other, u"PolicyOtherPage"_s);
        break;
    default:
        // Leaves before the insert, so a page without a form here is never recorded as made.
        return nullptr;
    }
    m_made.insert(page, form);
    return form;
}

ClaimFormReactions::Controls PolicyPageForms::reactionControls(PolicyFields::Page page) const
{
    // Only the members that the page has controls for are set; the others keep their initial
    // values.
    ClaimFormReactions::Controls reached;
    switch (page) {
    case PolicyFields::Subscriber:
        reached.extended
            = { m_subscriber->cInsuredFirst, m_subscriber->cInsuredMI, m_subscriber->cInsuredLast,
                  m_subscriber->lbl40, m_subscriber->lbl41, m_subscriber->lbl42 };
        reached.relation = m_subscriber->cRelationToInsured;
        reached.insuredFrame = m_subscriber->cRelToInsFrame;
        reached.usePatInfo = m_subscriber->cUsePatInfo;
        break;
    case PolicyFields::Hcfa:
        reached.extended = { m_hcfa->cSymptomIndicator, m_hcfa->lbl56 };
        reached.autoAccident = m_hcfa->cAutoAccident;
        reached.accidentState = m_hcfa->cAccidentState;
        break;
    case PolicyFields::Other:
        reached.extended = { m_other->cMediGapFrame };
        break;
    default:
        break;
    }
    return reached;
}

PolicyEmployer::Controls PolicyPageForms::employerControls() const
{
    // Hands out pointers to the live widgets, not their contents, so the result stays current
    // while the user edits.
    PolicyEmployer::Controls employer;
    employer.cEmpType = m_other->cEmpType;
    employer.cEmpFrame = m_other->cEmpFrame;
    employer.cWCEmployer = m_other->cWCEmployer;
    employer.cEmpCmd = m_other->cEmpCmd;
    employer.cEmpStatic = { m_other->cEmpStatic_0, m_other->cEmpStatic_1, m_other->cEmpStatic_2,
        m_other->cEmpStatic_3, m_other->cEmpStatic_4, m_other->cEmpStatic_5 };
    return employer;
}
