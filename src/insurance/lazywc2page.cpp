// SPDX-License-Identifier: GPL-2.0-or-later
#include "lazywc2page.h"

#include "insurance/wc2page.h"
#include "patient/recordbindings.h"

#include <QComboBox>
#include <QLayout>

#include <optional>

using namespace Qt::StringLiterals;

// Stands in for a page that is built only on request, while the policy's report type can be loaded
// and stored without it. The binding is attached to the tab, since the list box may not exist yet.
// Until page() runs, the value lives in m_reportType; afterwards the list box is what gets read.
// The binding's watch does nothing, because page() connects the list box to m_changed itself.
LazyWC2Page::LazyWC2Page(QWidget *tab, RecordBindings &bindings, std::function<void()> changed,
    std::function<void(WC2Page *)> made)
    : QObject(tab)
    , m_tab(tab)
    , m_changed(std::move(changed))
    , m_made(std::move(made))
{
    // The report type is stored as its position, -1 for none.
    bindings.bindColumn(tab, u"ReportType"_s,
        { NullPolicy::Shows::Empty, NullPolicy::Stores::NoChoice },
        { .get = [this](const QWidget *) { return reportType(); },
            .set = [this](QWidget *, const QVariant &value) { showReportType(value); },
            .watch = [](QWidget *, QObject *, const std::function<void()> &) {} });
}

WC2Page *LazyWC2Page::page()
{
    if (m_page)
        return m_page;
    // Out of the layout until its tab is chosen.
    m_page = new WC2Page(m_changed, m_tab);
    m_page->setObjectName(u"WC2Page"_s);
    m_page->hide();
    m_tab->layout()->addWidget(m_page);
    // Set before the connection below, so handing over the held value does not mark the policy
    // edited.
    m_page->reportType()->setCurrentIndex(m_reportType.isNull() ? -1 : m_reportType.toInt());
    connect(m_page->reportType(), &QComboBox::currentIndexChanged, this, [this] { m_changed(); });
    if (m_made)
        m_made(m_page);
    return m_page;
}

void LazyWC2Page::clearForBlankPolicy()
{
    if (m_page)
        m_page->clearForBlankPolicy();
}

void LazyWC2Page::applyMmiRule()
{
    if (m_page)
        m_page->applyMmiRule();
}

QVariant LazyWC2Page::reportType() const
{
    // Once the page exists, m_reportType misses the user's choices, so the list box answers.
    if (!m_page)
        return m_reportType;
    const int position = m_page->reportType()->currentIndex();
    return position < 0 ? QVariant() : QVariant(position);
}

void LazyWC2Page::showReportType(const QVariant &value)
{
    const std::optional<qint16> code = ControlAccess::code(value);
    // Both counts bound the same check: with a count of 4, codes 0 to 3 are kept, while 4, -1 or
    // no code gives -1, held as Null.
    const int count = m_page ? m_page->reportType()->count() : WC2Page::ReportTypes;
    const int position = code && *code >= 0 && *code < count ? *code : -1;
    m_reportType = position < 0 ? QVariant() : QVariant(position);
    if (m_page)
        m_page->reportType()->setCurrentIndex(position);
}
