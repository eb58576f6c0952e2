// SPDX-License-Identifier: GPL-2.0-or-later
#include "lazybillingpage.h"

#include "ui_policybillingpage.h"

#include "insurance/visitcounterbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

#include <utility>

using namespace Qt::StringLiterals;

LazyBillingPage::LazyBillingPage(QWidget *tab, std::function<void(Ui::PolicyBillingPage &)> made)
    : QObject(tab)
    , m_tab(tab)
    , m_made(std::move(made))
    , m_form(std::make_unique<Ui::PolicyBillingPage>())
{
    m_tab->installEventFilter(this);
}

LazyBillingPage::~LazyBillingPage() = default;

Ui::PolicyBillingPage &LazyBillingPage::page()
{
    if (m_frame)
        return *m_form;
    m_frame = new QWidget(m_tab);
    m_frame->setObjectName(u"Frame_10"_s);
    m_form->setupUi(m_frame);
    m_tab->layout()->addWidget(m_frame);
    m_counters = new VisitCounterBox(m_form->tabPacewarden);
    m_counters->setObjectName(u"cCounterBox"_s);
    m_form->tabPacewarden->layout()->addWidget(m_counters);
    m_frame->setEnabled(m_enabled);
    if (m_made)
        m_made(*m_form);
    // After the page's own lists were made to choose nothing: the counter
    // list shows the counter shown.
    if (m_showCounters)
        std::exchange(m_showCounters, {})();
    // Shown with the tab that is being shown, not after the next round of
    // the event loop; polished first, as its buttons measure themselves
    // again when polished: before the page is laid out, not after.
    if (m_tab->isVisible()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        m_frame->show();
    }
    return *m_form;
}

void LazyBillingPage::setEnabled(bool enable)
{
    m_enabled = enable;
    if (m_frame)
        m_frame->setEnabled(enable);
}

void LazyBillingPage::showCounters(qint32 recordId, const QVariant &counterId, const QString &chart)
{
    if (m_counters)
        m_counters->showPolicy(recordId, counterId, chart);
    else
        m_showCounters = [this, recordId, counterId, chart] {
            m_counters->showPolicy(recordId, counterId, chart);
        };
}

void LazyBillingPage::clearCounters()
{
    if (m_counters)
        m_counters->clear();
    else
        m_showCounters = [this] { m_counters->clear(); };
}

bool LazyBillingPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tab && event->type() == QEvent::Show && !m_frame) {
        page();
        m_frame->show();
    }
    return QObject::eventFilter(watched, event);
}
