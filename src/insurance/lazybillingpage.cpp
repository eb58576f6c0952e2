// SPDX-License-Identifier: GPL-2.0-or-later
#include "lazybillingpage.h"

#include "ui_policybillingpage.h"

#include "insurance/visitcounterbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

using namespace Qt::StringLiterals;

LazyBillingPage::LazyBillingPage(QWidget *tab, std::function<void(Ui::PolicyBillingPage &)> made,
    std::function<void(const PolicyFields::Notes &)> notesMade)
    : QObject(tab)
    , m_tab(tab)
    , m_made(std::move(made))
    , m_notesMade(std::move(notesMade))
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
    // The notes are made when their tab is first shown.
    m_form->tabVerification->installEventFilter(this);
    m_form->tabOtherNotes->installEventFilter(this);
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

void LazyBillingPage::makeNotes()
{
    if (m_notes.verification)
        return;
    page();
    const auto make = [this](QWidget *tab, const QString &name) {
        auto *note = new QPlainTextEdit(tab);
        note->setObjectName(name);
        // Captioned by its tab.
        note->setAccessibleName(m_form->cTabNote->tabText(m_form->cTabNote->indexOf(tab)));
        note->setTabChangesFocus(true);
        tab->layout()->addWidget(note);
        return note;
    };
    m_notes.verification = make(m_form->tabVerification, u"cNote_0"_s);
    m_notes.other = make(m_form->tabOtherNotes, u"cNote_1"_s);
    // Reached by Tab from the tabs above them, as the form places them.
    QWidget::setTabOrder(m_form->cTabNote->tabBar(), m_notes.verification);
    QWidget::setTabOrder(m_notes.verification, m_notes.other);
    if (m_notesMade)
        m_notesMade(m_notes);
    // Shown with the tab that is being shown.
    for (QPlainTextEdit *note : { m_notes.verification, m_notes.other }) {
        if (note->parentWidget()->isVisible())
            note->show();
    }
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
    if (event->type() == QEvent::Show && m_form->tabVerification
        && (watched == m_form->tabVerification || watched == m_form->tabOtherNotes))
        makeNotes();
    return QObject::eventFilter(watched, event);
}
