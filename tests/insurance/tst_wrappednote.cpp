// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurance/wrappednote.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

using namespace Qt::StringLiterals;

// The policy window's wrapped notes show their whole text at every width a
// layout may give them, without making that layout ask for heights for
// widths; a new text or font is measured anew.
class tst_WrappedNote : public QObject
{
    Q_OBJECT

private slots:
    void wholeTextAtEveryWidth_data();
    void wholeTextAtEveryWidth();
    void newTextAndFontMeasuredAnew();
    void paintsItsOwnWidthAndColour();
};

namespace {

const QString LongNote = u"Notice:  Dropdown menu shows history only.  Only the top item in "
                         "the list is used for analysis.  Additional carriers can keep entries "
                         "of their own.  Enter your office as a pseudo-carrier to track "
                         "internally financed cash patients."_s;

// The height the note's text needs when wrapped at the note's width.
int neededHeight(const QLabel &note)
{
    QLabel plain;
    plain.setWordWrap(true);
    plain.setFont(note.font());
    plain.setText(note.text());
    return plain.heightForWidth(note.width());
}

// The note's text as the painter draws it straight onto the note's
// background, at the note's width and in its colour.
QImage drawnStraight(const WrappedNote &note)
{
    QImage image(note.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(note.palette().color(note.backgroundRole()));
    QStaticText text(note.text());
    text.setTextFormat(Qt::PlainText);
    text.setTextWidth(note.contentsRect().width());
    QPainter painter(&image);
    painter.setFont(note.font());
    painter.setPen(note.palette().color(note.foregroundRole()));
    painter.drawStaticText(note.contentsRect().topLeft(), text);
    return image;
}

// How many pixels of two images of one size differ by more than a step of
// rounding in any channel.
int differingPixels(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2
                || std::abs(qBlue(p) - qBlue(q)) > 2)
                ++differing;
        }
    }
    return differing;
}

} // namespace

void tst_WrappedNote::wholeTextAtEveryWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<int>("pointSize");

    QTest::newRow("long, at its measure") << LongNote << 0 << 0;
    QTest::newRow("long, wider") << LongNote << 300 << 0;
    QTest::newRow("long, small font") << LongNote << 0 << 7;
    QTest::newRow("short, one line") << u"Transfer %: 100%"_s << 0 << 0;
    QTest::newRow("short, wider") << u"Transfer %: 100%"_s << 500 << 0;
}

void tst_WrappedNote::wholeTextAtEveryWidth()
{
    QFETCH(QString, text);
    QFETCH(int, extraWidth);
    QFETCH(int, pointSize);

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *note = new WrappedNote(&form);
    if (pointSize > 0) {
        QFont font = note->font();
        font.setPointSize(pointSize);
        note->setFont(font);
    }
    note->setText(text);
    layout->addWidget(note);
    layout->addStretch();
    QVERIFY(!layout->hasHeightForWidth());

    // The smallest the layout allows, and wider.
    form.resize(form.minimumSizeHint() + QSize(extraWidth, 0));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(note->height() >= neededHeight(*note),
        qPrintable(u"%1 high, %2 needed at %3"_s.arg(note->height())
                       .arg(neededHeight(*note))
                       .arg(note->width())));
    QCOMPARE(note->minimumSizeHint(), note->sizeHint());
}

void tst_WrappedNote::newTextAndFontMeasuredAnew()
{
    WrappedNote note;
    note.setText(u"Short."_s);
    const QSize shortNote = note.sizeHint();
    note.setText(LongNote);
    const QSize longNote = note.sizeHint();
    QVERIFY(longNote.height() > shortNote.height());
    QVERIFY(longNote.width() > shortNote.width());

    QFont larger = note.font();
    larger.setPointSize(larger.pointSize() * 2);
    note.setFont(larger);
    QVERIFY(note.sizeHint().height() > longNote.height());
}

void tst_WrappedNote::paintsItsOwnWidthAndColour()
{
    // Notes of one text share what is drawn once: each still shows its
    // text wrapped at its own width and in its own colour, also after
    // another note drew it otherwise.
    WrappedNote wide;
    WrappedNote narrow;
    WrappedNote red;
    QPalette redText = red.palette();
    redText.setColor(QPalette::WindowText, Qt::red);
    red.setPalette(redText);
    for (WrappedNote *note : { &wide, &narrow, &red }) {
        note->setText(LongNote);
        note->setAutoFillBackground(true);
    }
    wide.resize(wide.sizeHint() + QSize(200, 0));
    narrow.resize(narrow.sizeHint());
    red.resize(narrow.size());
    for (int round = 0; round < 2; ++round) {
        for (WrappedNote *note : { &wide, &narrow, &red, &wide }) {
            const QImage painted = note->grab().toImage();
            QCOMPARE(painted.size(), note->size());
            QCOMPARE(differingPixels(painted, drawnStraight(*note)), 0);
        }
    }
    QVERIFY(differingPixels(narrow.grab().toImage(), red.grab().toImage()) > 0);
}

QTEST_MAIN(tst_WrappedNote)
#include "tst_wrappednote.moc"
