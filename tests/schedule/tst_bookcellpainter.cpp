// SPDX-License-Identifier: GPL-2.0-or-later
// The book's cells painted: the text where the style puts it, in the
// colour of the cell's state, cut short where the cell is too narrow, and
// the cell's grid lines; the month calendar's days in their formats.
#include "schedule/bookcellpainter.h"
#include "schedule/monthcellpainter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>

using namespace Qt::StringLiterals;

class tst_BookCellPainter : public QObject
{
    Q_OBJECT

private slots:
    void textColourAndLines_data();
    void textColourAndLines();
    void longTextStaysInItsCell();
    void monthCalendarKeepsItsFormats();
    void monthCellsTakeWhatTheCalendarTells_data();
    void monthCellsTakeWhatTheCalendarTells();

private:
    // The options the book's grid gives its cells.
    class View : public QTableView
    {
    public:
        using QTableView::initViewItemOption;
    };
    // The cell painted at (0, 0) of a white image 40 pixels wider.
    QImage painted(const QString &text, QSize cellSize, QStyle::State state);
    View m_view;
    QStandardItemModel m_model { 1, 1 };
};

namespace {

int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue());
}

// The pixels of the area that are not the panel's colour, and the one of
// them furthest from it.
struct Ink
{
    int pixels = 0;
    int rightmost = -1;
    QColor strongest;
};

Ink inkOf(const QImage &image, const QRect &area, const QColor &panel)
{
    Ink ink;
    int strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int away = distance(pixel, panel);
            if (away < 60)
                continue;
            ++ink.pixels;
            ink.rightmost = std::max(ink.rightmost, x);
            if (away > strongest) {
                strongest = away;
                ink.strongest = pixel;
            }
        }
    }
    return ink;
}

} // namespace

QImage tst_BookCellPainter::painted(const QString &text, QSize cellSize, QStyle::State state)
{
    m_view.setModel(&m_model);
    m_model.setData(m_model.index(0, 0), text);
    QStyleOptionViewItem option;
    m_view.initViewItemOption(&option);
    option.state = state;
    option.rect = QRect(QPoint(0, 0), cellSize);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QImage image(cellSize + QSize(40, 0), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    BookCellPainter cellPainter;
    cellPainter.paint(&painter, option, m_model.index(0, 0));
    return image;
}

void tst_BookCellPainter::textColourAndLines_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("a plain cell: text in the text colour") << false;
    QTest::newRow("a selected cell: text in the highlighted text colour") << true;
}

void tst_BookCellPainter::textColourAndLines()
{
    QFETCH(bool, selected);
    const QSize cell(200, 24);
    QStyle::State state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        state |= QStyle::State_Selected;
    const QImage image = painted(u"Ostrander, Lydia"_s, cell, state);
    const QPalette palette = m_view.palette();
    const QColor ink
        = palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor panel
        = selected ? palette.color(QPalette::Active, QPalette::Highlight) : QColor(Qt::white);
    // The text's ink in the text colour of the state, on the cell's left,
    // none beyond the text's end.
    const Ink text = inkOf(image, QRect(0, 0, cell.width() - 1, cell.height() - 1), panel);
    QVERIFY2(text.pixels > 20, "no text painted");
    QVERIFY(distance(text.strongest, ink) < distance(text.strongest, panel));
    const int advance = m_view.fontMetrics().horizontalAdvance(u"Ostrander, Lydia"_s);
    QVERIFY(text.rightmost < advance + 12);
    QCOMPARE(image.pixelColor(cell.width() - 10, cell.height() / 2), panel);
    // The grid lines, right and bottom, in the style's grid colour.
    QStyleOptionViewItem option;
    option.initFrom(&m_view);
    const QColor line = QColor::fromRgba(
        QRgb(m_view.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &m_view)));
    QCOMPARE(image.pixelColor(cell.width() - 1, cell.height() / 2), line);
    QCOMPARE(image.pixelColor(cell.width() / 2, cell.height() - 1), line);
    // Nothing beyond the cell.
    QCOMPARE(image.pixelColor(cell.width() + 5, cell.height() / 2), QColor(Qt::white));
}

void tst_BookCellPainter::longTextStaysInItsCell()
{
    // A plan far longer than its column: cut short inside the cell.
    const QString plan = u"Adjustment, Traction, Massage, Consultation, Ultrasound, Heat"_s;
    const QSize cell(90, 24);
    const QImage image = painted(plan, cell, QStyle::State_Enabled | QStyle::State_Active);
    const Ink text
        = inkOf(image, QRect(0, 0, cell.width() - 1, cell.height() - 1), QColor(Qt::white));
    QVERIFY2(text.pixels > 20, "no text painted");
    const Ink beyond = inkOf(image,
        QRect(cell.width(), 0, image.width() - cell.width(), cell.height()), QColor(Qt::white));
    QVERIFY2(beyond.pixels == 0, "text painted past its cell");
}

// The month calendar painted by the book's painter: a day's own format
// (its colour), the weekend's and the selection's colours as the calendar
// gives them, and no grid lines of its own.
void tst_BookCellPainter::monthCalendarKeepsItsFormats()
{
    QCalendarWidget calendar;
    calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar.setSelectedDate(QDate(2026, 12, 16));
    QTextCharFormat marked;
    marked.setForeground(QColor(0, 160, 0));
    calendar.setDateTextFormat(QDate(2026, 12, 22), marked);
    auto *days = calendar.findChild<QAbstractItemView *>(u"qt_calendar_calendarview"_s);
    QVERIFY(days);
    days->setItemDelegate(new MonthCellPainter(days));
    calendar.resize(320, 240);
    const QImage image = calendar.grab().toImage();
    // The cell of a day of the month shown, in the calendar's coordinates.
    const auto cellOf = [&](int day) {
        const QAbstractItemModel *model = days->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                if (index.data().toString() != QString::number(day))
                    continue;
                const QRect cell = days->visualRect(index);
                return QRect(days->viewport()->mapTo(&calendar, cell.topLeft()), cell.size());
            }
        }
        return QRect();
    };
    const QPalette palette = days->palette();
    const QColor base = palette.color(QPalette::Inactive, QPalette::Base);
    const struct
    {
        int day;
        QColor ink;
        QColor panel;
    } expected[] = {
        { 22, QColor(0, 160, 0), base },
        { 20, calendar.weekdayTextFormat(Qt::Sunday).foreground().color(), base },
        { 15, palette.color(QPalette::Inactive, QPalette::Text), base },
        { 16, palette.color(QPalette::Inactive, QPalette::HighlightedText),
            palette.color(QPalette::Inactive, QPalette::Highlight) },
    };
    for (const auto &day : expected) {
        const QRect cell = cellOf(day.day);
        QVERIFY2(cell.isValid(), qPrintable(QString::number(day.day)));
        const QRect inside = cell.adjusted(2, 2, -2, -2);
        const Ink ink = inkOf(image, inside, day.panel);
        QVERIFY2(ink.pixels > 5, qPrintable(u"day %1 has no number"_s.arg(day.day)));
        QVERIFY2(distance(ink.strongest, day.ink) < distance(ink.strongest, day.panel),
            qPrintable(u"day %1 in the wrong colour"_s.arg(day.day)));
        QCOMPARE(image.pixelColor(inside.topLeft()), day.panel);
        // No line of the book's grid along the cell's edges.
        QCOMPARE(image.pixelColor(cell.right(), cell.center().y()), day.panel);
    }
}

namespace {

// The options a painter makes for a cell, open to the test.
template<class Painter> class Opened : public Painter
{
public:
    using Painter::Painter;
    QStyleOptionViewItem optionFor(const QAbstractItemView &view, const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.font = view.font();
        option.fontMetrics = view.fontMetrics();
        this->initStyleOption(&option, index);
        return option;
    }
};

} // namespace

void tst_BookCellPainter::monthCellsTakeWhatTheCalendarTells_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a month with a marked day") << QDate(2026, 12, 16) << true;
    QTest::newRow("the first month it shows") << QDate(1752, 9, 20) << true;
    QTest::newRow("disabled") << QDate(2027, 2, 10) << false;
}

// Every cell of the calendar (the weekdays' names, the days of the month
// and of the months either side) gets the text, font, colours and
// alignment the item delegate makes from the calendar's every role.
void tst_BookCellPainter::monthCellsTakeWhatTheCalendarTells()
{
    QFETCH(QDate, shown);
    QFETCH(bool, enabled);
    QCalendarWidget calendar;
    calendar.setMinimumDate(QDate(1752, 9, 14));
    calendar.setSelectedDate(shown);
    QTextCharFormat marked;
    marked.setForeground(QColor(0, 160, 0));
    marked.setBackground(QColor(250, 240, 200));
    marked.setFontWeight(QFont::Bold);
    calendar.setDateTextFormat(shown.addDays(6), marked);
    QTextCharFormat header;
    header.setFontItalic(true);
    calendar.setHeaderTextFormat(header);
    calendar.setEnabled(enabled);
    auto *days = calendar.findChild<QAbstractItemView *>(u"qt_calendar_calendarview"_s);
    QVERIFY(days);
    const Opened<MonthCellPainter> ours;
    const Opened<QStyledItemDelegate> qts;
    const QAbstractItemModel *model = days->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QStyleOptionViewItem mine = ours.optionFor(*days, index);
            const QStyleOptionViewItem expected = qts.optionFor(*days, index);
            const QByteArray cell = u"cell %1, %2"_s.arg(row).arg(column).toUtf8();
            QVERIFY2(mine.index == index, cell.constData());
            QVERIFY2(mine.text == expected.text, cell.constData());
            QVERIFY2(mine.features == expected.features, cell.constData());
            QVERIFY2(mine.font == expected.font, cell.constData());
            QVERIFY2(mine.displayAlignment == expected.displayAlignment, cell.constData());
            QVERIFY2(mine.palette == expected.palette, cell.constData());
            QVERIFY2(mine.backgroundBrush == expected.backgroundBrush, cell.constData());
            QVERIFY2(mine.checkState == expected.checkState, cell.constData());
            QVERIFY2(mine.icon.isNull() && expected.icon.isNull(), cell.constData());
        }
    }
}

QTEST_MAIN(tst_BookCellPainter)
#include "tst_bookcellpainter.moc"
