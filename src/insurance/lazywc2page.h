// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QVariant>

#include <functional>

class RecordBindings;
class WC2Page;
class QWidget;

// The policy window's "WC-2" page, made when first asked for. Nothing makes
// the page usable and of its boxes only the report type is stored (the
// policy's ReportType, bound here), so the window opens without it: until
// the page is made the report type shown is held here, and the page is made
// blank, as a blank policy leaves it, with that report type.
class LazyWC2Page : public QObject
{
    Q_OBJECT

public:
    // A child of `tab`, whose layout takes the page. `changed` marks the
    // policy edited; `made` is told of the page once it is made.
    LazyWC2Page(QWidget *tab, RecordBindings &bindings, std::function<void()> changed,
        std::function<void(WC2Page *)> made);

    // The page, made now if not yet.
    WC2Page *page();
    // The blank policy: the boxes it empties (a page not made is blank).
    void clearForBlankPolicy();
    // "Patient has reached MMI." on a page made.
    void applyMmiRule();

private:
    // The report type's list position, Null for none.
    QVariant reportType() const;
    void showReportType(const QVariant &value);

    QWidget *m_tab; // the parent
    std::function<void()> m_changed;
    std::function<void(WC2Page *)> m_made;
    WC2Page *m_page = nullptr; // a child of the tab once made
    QVariant m_reportType; // while the page is not made
};
