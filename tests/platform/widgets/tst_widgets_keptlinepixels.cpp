// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/keptlinepixels.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStaticText>
#include <QTest>

using namespace Qt::StringLiterals;

// A line drawn from its kept pixels leaves, pixel for pixel, what the
// painter leaves drawing it: the first time and from the kept pixels, over
// every ground met in turn (plain or shaded), wherever it is placed within a
// pixel and however clipped.
class tst_KeptLinePixels : public QObject
{
    Q_OBJECT

private slots:
    void drawsWhatThePainterDraws_data();
    void drawsWhatThePainterDraws();
    void keepsEachGroundApart();
    void leavesOtherPaintersToThemselves();
};

namespace {

constexpr QSize Canvas(160, 48);

struct Ground
{
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    QColor colour;
    // A second colour in a stripe under part of the line.
    QColor stripe;
};

QImage groundImage(const Ground &ground)
{
    QImage image(Canvas, ground.format);
    image.fill(ground.colour);
    if (ground.stripe.isValid()) {
        QPainter stripe(&image);
        stripe.fillRect(QRect(40, 0, 3, Canvas.height()), ground.stripe);
    }
    return image;
}

// The line drawn over the ground, kept or by the painter; whether the kept
// pixels stood in.
QImage drawn(const Ground &ground, const QStaticText &line, const QFont &font, const QColor &pen,
    QPointF at, const QRect &clip, bool kept, bool *stoodIn = nullptr)
{
    QImage image = groundImage(ground);
    QPainter painter(&image);
    painter.translate(3, 2);
    painter.setFont(font);
    painter.setPen(pen);
    if (clip.isValid())
        painter.setClipRect(clip);
    const bool used = kept && KeptLinePixels::draw(&painter, at, line);
    if (!used)
        painter.drawStaticText(at, line);
    if (stoodIn)
        *stoodIn = used;
    return image;
}

} // namespace

void tst_KeptLinePixels::drawsWhatThePainterDraws_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QRect>("clip");
    QFont italic(u"DejaVu Serif"_s);
    italic.setPixelSize(19);
    italic.setItalic(true);
    QFont small(u"DejaVu Sans"_s);
    small.setPointSizeF(8.5);
    QFont bold(u"DejaVu Sans"_s);
    bold.setPixelSize(14);
    bold.setBold(true);
    QTest::newRow("caption on the window's grey")
        << u"Patient name:"_s << small << QColor(Qt::black) << QColor(0xef, 0xef, 0xef)
        << QPointF(4, 6) << QRect();
    QTest::newRow("place within a pixel") << u"12/31/1999"_s << small << QColor(Qt::black)
                                          << QColor(Qt::white) << QPointF(4.25, 6.5) << QRect();
    QTest::newRow("italic overhang, light on dark")
        << u"fi ffl Ångström"_s << italic << QColor(Qt::white) << QColor(0x30, 0x60, 0x90)
        << QPointF(2, 3.015625) << QRect();
    QTest::newRow("selected cell's colours")
        << u"L5–S1 (Cx)"_s << bold << QColor(0xfe, 0xfd, 0xfc) << QColor(0x30, 0x8c, 0xc6)
        << QPointF(10, 8) << QRect();
    QTest::newRow("clipped across its glyphs")
        << u"Résumé niño"_s << bold << QColor(0x20, 0x60, 0xa0) << QColor(0xef, 0xef, 0xef)
        << QPointF(6, 4) << QRect(12, 9, 40, 8);
    QTest::newRow("right to left script") << u"שלום x-ray"_s << small << QColor(Qt::black)
                                          << QColor(Qt::white) << QPointF(7, 5) << QRect();
}

void tst_KeptLinePixels::drawsWhatThePainterDraws()
{
    QFETCH(const QString, text);
    QFETCH(const QFont, font);
    QFETCH(const QColor, pen);
    QFETCH(const QColor, ground);
    QFETCH(const QPointF, at);
    QFETCH(const QRect, clip);
    QStaticText line(text);
    line.setTextFormat(Qt::PlainText);
    for (const QImage::Format format :
        { QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32 }) {
        // The same line over its ground (made, then kept), over another
        // ground and back, moved by whole pixels.
        const Ground grounds[] = { { format, ground, {} }, { format, ground, {} },
            { format, QColor(0x9a, 0xb0, 0xc4), {} }, { format, ground, {} } };
        int turn = 0;
        for (const Ground &under : grounds) {
            const QPointF moved = at + QPointF(turn % 2, turn / 2);
            bool stoodIn = false;
            const QImage ours = drawn(under, line, font, pen, moved, clip, true, &stoodIn);
            const QImage theirs = drawn(under, line, font, pen, moved, clip, false);
            QVERIFY2(stoodIn, qPrintable(u"turn %1"_s.arg(turn)));
            QVERIFY2(ours == theirs, qPrintable(u"turn %1, format %2"_s.arg(turn).arg(format)));
            ++turn;
        }
    }
}

void tst_KeptLinePixels::keepsEachGroundApart()
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(15);
    QStaticText line(u"Chart DOB"_s);
    const Ground plain { QImage::Format_ARGB32_Premultiplied, QColor(Qt::white), {} };
    const Ground striped { QImage::Format_ARGB32_Premultiplied, QColor(Qt::white),
        QColor(0xc0, 0x20, 0x20) };
    // Kept over white first, then over a stripe under its glyphs (whose
    // pixels the white ones would get wrong), then over both again, and
    // over more grounds than are kept for a line.
    const Ground grounds[] = { plain, striped, plain, striped,
        { QImage::Format_ARGB32_Premultiplied, QColor(0x10, 0x20, 0x30), {} },
        { QImage::Format_ARGB32_Premultiplied, QColor(0x40, 0x50, 0x60), {} },
        { QImage::Format_ARGB32_Premultiplied, QColor(0x70, 0x80, 0x90), {} }, striped, plain };
    int turn = 0;
    for (const Ground &under : grounds) {
        bool stoodIn = false;
        const QImage ours
            = drawn(under, line, font, Qt::black, QPointF(30, 10), QRect(), true, &stoodIn);
        QVERIFY2(stoodIn, qPrintable(u"turn %1"_s.arg(turn)));
        QVERIFY2(ours == drawn(under, line, font, Qt::black, QPointF(30, 10), QRect(), false),
            qPrintable(u"turn %1"_s.arg(turn)));
        ++turn;
    }
}

void tst_KeptLinePixels::leavesOtherPaintersToThemselves()
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(12);
    QStaticText line(u"Save"_s);
    QImage image(Canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QImage before = image;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Scaled, half-transparent, a place between a painter's units, a pixmap
    // painter: none of them draws from kept pixels, and none draws at all.
    painter.scale(2, 2);
    QVERIFY(!KeptLinePixels::draw(&painter, QPointF(4, 4), line));
    painter.resetTransform();
    painter.setOpacity(0.5);
    QVERIFY(!KeptLinePixels::draw(&painter, QPointF(4, 4), line));
    painter.setOpacity(1);
    QVERIFY(!KeptLinePixels::draw(&painter, QPointF(4.3, 4), line));
    painter.end();
    QCOMPARE(image, before);
    QPixmap pixmap(Canvas);
    pixmap.fill(Qt::white);
    QPainter onPixmap(&pixmap);
    onPixmap.setFont(font);
    onPixmap.setPen(Qt::black);
    const bool onImageOfItsOwn = KeptLinePixels::draw(&onPixmap, QPointF(4, 4), line);
    onPixmap.end();
    // The offscreen platform's pixmaps are images: drawn there, it must be
    // the painter's drawing.
    if (onImageOfItsOwn) {
        QPixmap theirs(Canvas);
        theirs.fill(Qt::white);
        QPainter painterOnTheirs(&theirs);
        painterOnTheirs.setFont(font);
        painterOnTheirs.setPen(Qt::black);
        painterOnTheirs.drawStaticText(QPointF(4, 4), line);
        painterOnTheirs.end();
        QCOMPARE(pixmap.toImage(), theirs.toImage());
    }
}

QTEST_MAIN(tst_KeptLinePixels)
#include "tst_widgets_keptlinepixels.moc"
