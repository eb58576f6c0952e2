// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/policyfields.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;
class VisitCounterBox;

namespace Ui {
class PolicyBillingPage;
} // namespace Ui

// The policy window's Billing page: "Frame(10)" with the plan, claims and
// adjuster boxes and the visit-counter box of the shown policy, made when
// its tab is first shown or when something asks for it. Until it is made,
// whether it is usable and what the counter box is to show are kept here,
// and given to the page when it is made. The two notes behind the counter
// box's neighbouring tabs are made when either of those tabs is first
// shown (or something asks for them), in the place and the Tab order the
// form gives them.
class LazyBillingPage : public QObject
{
    Q_OBJECT

public:
    // A child of `tab`, whose layout takes the page. `made` is told of the
    // page once it is made, before its tab shows it; `notesMade` of the
    // notes, before their tab shows them.
    LazyBillingPage(QWidget *tab, std::function<void(Ui::PolicyBillingPage &)> made,
        std::function<void(const PolicyFields::Notes &)> notesMade);
    ~LazyBillingPage() override;

    bool isMade() const { return m_frame != nullptr; }
    // The page's boxes, made now if not yet. Null pointers until made.
    Ui::PolicyBillingPage &form() const { return *m_form; }
    Ui::PolicyBillingPage &page();
    // "Frame(10)": all of the page but the policy strip; null until made.
    QWidget *frame() const { return m_frame; }
    VisitCounterBox *counters() const { return m_counters; }
    // The notes; null pointers until made.
    const PolicyFields::Notes &notes() const { return m_notes; }
    // The notes (and the page), made now if not yet.
    void makeNotes();

    // "Frame(10)" usable or not.
    void setEnabled(bool enable);
    // The counter box shows the policy's counters, or none.
    void showCounters(qint32 recordId, const QVariant &counterId, const QString &chart);
    void clearCounters();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_tab; // the parent
    std::function<void(Ui::PolicyBillingPage &)> m_made;
    std::function<void(const PolicyFields::Notes &)> m_notesMade;
    PolicyFields::Notes m_notes; // children of their tabs once made
    std::unique_ptr<Ui::PolicyBillingPage> m_form;
    QWidget *m_frame = nullptr; // a child of the tab once made
    VisitCounterBox *m_counters = nullptr; // a child of the page once made
    bool m_enabled = true;
    // What the counter box shows, given to it when the page is made.
    std::function<void()> m_showCounters;
};
