// SPDX-License-Identifier: GPL-2.0-or-later
// The book's cells painted: the text where the style puts it, in the
// colour of the cell's state, cut short where the cell is too narrow, and
// the cell's grid lines.
#include "schedule/bookcellpainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_BookCellPainter : public QObject
{
    Q_OBJECT

private slots:
    void textColourAndLines_data();
    void textColourAndLines();
    void longTextStaysInItsCell();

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
    const QColor ink = palette.color(
        QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor panel = selected ? palette.color(QPalette::Active, QPalette::Highlight)
                                  : QColor(Qt::white);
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
    const QImage image
        = painted(plan, cell, QStyle::State_Enabled | QStyle::State_Active);
    const Ink text
        = inkOf(image, QRect(0, 0, cell.width() - 1, cell.height() - 1), QColor(Qt::white));
    QVERIFY2(text.pixels > 20, "no text painted");
    const Ink beyond = inkOf(image,
        QRect(cell.width(), 0, image.width() - cell.width(), cell.height()), QColor(Qt::white));
    QVERIFY2(beyond.pixels == 0, "text painted past its cell");
}

QTEST_MAIN(tst_BookCellPainter)
#include "tst_bookcellpainter.moc"
