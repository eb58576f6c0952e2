// SPDX-License-Identifier: GPL-2.0-or-later
#include "xraystudyrows.h"

#include "clinical/exam/xrayfindings.h"
#include "platform/widgets/flexgrid.h"

#include <QDate>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QVariant>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Headers[] = { u"Date"_s, u"Region"_s, u"ID"_s, u"Summary"_s };
const QString DateForm = u"MM/dd/yyyy"_s;

// The sort key of a date as the list shows it; an unreadable date sorts
// before every date, as QDate orders it.
qint64 dateKey(const QString &text)
{
    return QDate::fromString(text, DateForm).toJulianDay();
}

// The same key from the date the text was made of, without reading the
// text again where the text reads back as the same date.
qint64 dateKey(const QDate &date, const QString &text)
{
    return date.isValid() && date.year() >= 1000 && date.year() <= 9999 ? date.toJulianDay()
                                                                        : dateKey(text);
}

// A study's summary cell: the summary is made of the findings when the cell
// is first painted or read, so that a long history makes none for the rows
// never scrolled to.
class SummaryCell : public QTableWidgetItem
{
public:
    SummaryCell(const QTableWidgetItem &style, const QString &findings)
        : QTableWidgetItem(style)
        , m_findings(findings)
    { }

    QVariant data(int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && m_findings) {
            if (!m_summary)
                m_summary = XrayFindings::GetFindings(*m_findings);
            return *m_summary;
        }
        return QTableWidgetItem::data(role);
    }

    void setData(int role, const QVariant &value) override
    {
        // A text set on the cell replaces the summary.
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            m_findings.reset();
            m_summary.reset();
        }
        QTableWidgetItem::setData(role, value);
    }

    QTableWidgetItem *clone() const override { return new SummaryCell(*this); }

private:
    std::optional<QString> m_findings; // while the summary stands for the text
    mutable std::optional<QString> m_summary;
};

} // namespace

const QString &XrayStudyRows::heading(int column)
{
    return Headers[column];
}

// Written out digit by digit: the list may show thousands of studies.
QString XrayStudyRows::dateText(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(DateForm);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    const auto put = [&out](int value, int width) {
        for (int place = width - 1; place >= 0; --place, value /= 10)
            out[place] = QChar(u'0' + value % 10);
        out += width;
    };
    put(month, 2);
    *out++ = u'/';
    put(day, 2);
    *out++ = u'/';
    put(year, 4);
    return text;
}

// How the list sorts a column: dates by date, keys by number, other texts
// ignoring letter case.
XrayStudyRows::XrayStudyRows(FlexGrid *list)
    : m_list(list)
{
    for (int col = 0; col < list->cols(); ++col) {
        const QString title = list->textMatrix(0, col);
        m_kinds.push_back(title == Headers[ColDate] ? SortKind::Date
                : title == Headers[ColId]           ? SortKind::Number
                                                    : SortKind::Text);
    }
}

QString XrayStudyRows::Row::text(int column) const
{
    return findings && column == ColSummary ? XrayFindings::GetFindings(*findings)
                                            : cells.at(column);
}

void XrayStudyRows::addStudy(
    const QVariant &value, const QString &region, const QString &id, const QString &findings)
{
    const QDate date = value.isNull() ? QDate() : value.toDate();
    Row entry { { value.isNull() ? QString() : dateText(date), region, id, QString() },
        std::vector<qint64>(4), false, findings };
    entry.numbers[ColDate] = dateKey(date, entry.cells.at(ColDate));
    entry.numbers[ColId] = id.toLongLong();
    m_rows.push_back(std::move(entry));
}

void XrayStudyRows::addShown(int row, bool selected)
{
    const int cols = m_list->cols();
    Row entry { {}, std::vector<qint64>(size_t(cols)), selected, std::nullopt };
    for (int col = 0; col < cols; ++col) {
        const QString text = m_list->textMatrix(row, col);
        if (m_kinds[size_t(col)] == SortKind::Date)
            entry.numbers[size_t(col)] = dateKey(text);
        else if (m_kinds[size_t(col)] == SortKind::Number)
            entry.numbers[size_t(col)] = text.toLongLong();
        entry.cells.append(text);
    }
    m_rows.push_back(std::move(entry));
}

// The leftmost column is the main key.
void XrayStudyRows::sort()
{
    const auto compare = [this](const Row &a, const Row &b) {
        for (size_t col = 0; col < m_kinds.size(); ++col) {
            int order = 0;
            if (m_kinds[col] != SortKind::Text) {
                const qint64 x = a.numbers[col];
                const qint64 y = b.numbers[col];
                order = x < y ? -1 : y < x ? 1 : 0;
            } else {
                order = a.text(int(col)).compare(b.text(int(col)), Qt::CaseInsensitive);
            }
            if (order != 0)
                return order < 0;
        }
        return false;
    };
    std::stable_sort(m_rows.begin(), m_rows.end(), compare);
}

// Each cell is made as the grid makes its own and filled before it joins
// the grid, where setting the text and both colours on the grid's cell would
// tell of four changes.
void XrayStudyRows::write(const QColor &highlight) const
{
    if (m_rows.empty())
        return;
    m_list->setTextMatrix(1, 0, QString());
    const std::unique_ptr<QTableWidgetItem> made(m_list->item(1, 0)->clone());
    made->setBackground(QColor(Qt::white));
    made->setForeground(QColor(Qt::black));
    const QBrush selectedBack(highlight);
    const QBrush selectedFore { QColor(Qt::white) };
    QAbstractItemModel *cells = m_list->model();
    // The cells tell the grid of their change once for them all, not one by
    // one: the list may show thousands of studies.
    QSignalBlocker quiet(cells);
    int lastCol = 0;
    for (size_t index = 0; index < m_rows.size(); ++index) {
        const Row &entry = m_rows[index];
        for (int col = 0; col < entry.cells.size(); ++col) {
            std::unique_ptr<QTableWidgetItem> cell;
            if (entry.findings && col == ColSummary) {
                cell = std::make_unique<SummaryCell>(*made, *entry.findings);
            } else {
                cell.reset(made->clone());
                cell->setText(entry.cells.at(col));
            }
            if (entry.selected) {
                cell->setBackground(selectedBack);
                cell->setForeground(selectedFore);
            }
            m_list->setItem(int(index) + 1, col, cell.release()); // the grid owns it
            lastCol = std::max(lastCol, col);
        }
    }
    quiet.unblock();
    Q_EMIT cells->dataChanged(cells->index(1, 0), cells->index(int(m_rows.size()), lastCol));
}
