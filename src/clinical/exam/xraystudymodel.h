// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/xraystudypages.h"
#include "clinical/exam/xraystudyrows.h"

#include "platform/widgets/pagedtablemodel.h"

#include <QColor>
#include <QSet>

#include <memory>
#include <optional>

namespace Db {
class Database;
}

// A study the X-ray list shows, the summary of its findings made when first
// shown.
struct XrayListedStudy
{
    XrayStudyRows::Study study;
    mutable std::optional<QString> summary;
};

// The X-ray list's studies, a row each: date, region, key (hidden by the
// list) and the summary of the findings, with date and region in the order
// of the list's main key. Rows are read as the list is scrolled to them
// (canFetchMore/fetchMore), a page at a time, so opening a long history
// reads what is shown. The studies the user selected are kept by key, so
// that they stay selected when the order changes and count whether or not
// their rows have been read; they are shown in the highlight's colours.
class XrayStudyModel : public PagedTableModel<XrayListedStudy>
{
    Q_OBJECT

public:
    // The study's key, as a qint64.
    static constexpr int KeyRole = Qt::UserRole;

    // Errors of reading on are logged as `source`'s.
    explicit XrayStudyModel(const QString &source, QObject *parent = nullptr);
    ~XrayStudyModel() override;

    // The chart's studies in `order`, the first page read; `keepSelection`
    // keeps the studies selected, otherwise none is.
    void show(
        Db::Database &db, const QString &chart, XrayStudyRows::Order order, bool keepSelection);
    XrayStudyRows::Order order() const { return m_order; }
    void setHighlight(const QColor &highlight) { m_highlight = highlight; }

    // Which of the list's columns a section shows.
    XrayStudyRows::Column column(int section) const;
    qint64 key(int row) const;

    bool isSelected(int row) const;
    void toggle(int row);
    // The keys of the selected studies, in no particular order.
    QList<qint64> selectedKeys() const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::optional<Page> readPage(const XrayListedStudy *after) override;
    QString text(const XrayListedStudy &row, XrayStudyRows::Column column) const;

    QString m_source;
    std::unique_ptr<XrayStudyPages> m_pages;
    QSet<qint64> m_selected;
    XrayStudyRows::Order m_order = XrayStudyRows::Order::DateFirst;
    QColor m_highlight;
};
