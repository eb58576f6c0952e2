// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/lineeditframes.h"
#include "platform/widgets/windowbuttonstyle.h"
#include "support/stylepixels.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// A line edit's frame drawn from its kept picture looks, pixel for pixel, as
// Qt's own style strokes it: generated frames are painted both ways over
// generated backgrounds and compared, and so are the controls that have one.
class tst_LineEditFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void generatedFramesLookAsTheStyleDrawsThem_data();
    void generatedFramesLookAsTheStyleDrawsThem();
    void controlsLookAsUnderQtsOwnStyle_data();
    void controlsLookAsUnderQtsOwnStyle();
    void keepsNoMoreThanItsCapacity();

private:
    std::unique_ptr<QStyle> m_reference;
};

namespace {

constexpr QSize Canvas(420, 260);

using StylePixels::anyColour;
using StylePixels::painted;
using StylePixels::Prepare;
using MakeWidget = std::function<QWidget *()>;

// A background of noise: frames are blended onto what is under them.
QImage background(QRandomGenerator &random, bool opaque, qreal pixelRatio)
{
    QImage canvas(Canvas * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(pixelRatio);
    canvas.fill(anyColour(random, true));
    QPainter painter(&canvas);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(QRect(random.bounded(Canvas.width()), random.bounded(Canvas.height()),
                             random.bounded(1, 120), random.bounded(1, 60)),
            anyColour(random, opaque));
    return canvas;
}

QStyleOptionFrame anyFrame(QRandomGenerator &random)
{
    QStyleOptionFrame frame;
    frame.rect = QRect(random.bounded(-10, 300), random.bounded(-10, 200), random.bounded(0, 300),
        random.bounded(1, 8) == 1 ? random.bounded(0, 200) : random.bounded(0, 40));
    frame.state = QStyle::State_Enabled;
    if (random.bounded(2))
        frame.state |= QStyle::State_HasFocus;
    if (random.bounded(4) == 0)
        frame.state &= ~QStyle::State_Enabled;
    if (random.bounded(3) == 0)
        frame.state |= QStyle::State_MouseOver;
    frame.lineWidth = 1;
    frame.palette = QApplication::palette();
    const bool opaque = random.bounded(4) != 0;
    frame.palette.setColor(QPalette::Window, anyColour(random, opaque));
    frame.palette.setColor(QPalette::Highlight, anyColour(random, opaque));
    frame.palette.setColor(QPalette::Base, anyColour(random, opaque));
    frame.palette.setCurrentColorGroup(random.bounded(2) ? QPalette::Active : QPalette::Inactive);
    frame.direction = random.bounded(2) ? Qt::LeftToRight : Qt::RightToLeft;
    return frame;
}

QImage grabbed(const MakeWidget &make)
{
    std::unique_ptr<QWidget> widget(make());
    widget->resize(widget->sizeHint().expandedTo(QSize(160, 24)));
    return StylePixels::grabbed(std::move(widget));
}

} // namespace

void tst_LineEditFrames::initTestCase()
{
    m_reference = StylePixels::installWithReference();
    QVERIFY(m_reference);
}

// Painters of every kind, each drawing generated frames (sizes, focus,
// palettes, directions, places half off the canvas) over generated
// backgrounds; the reference is Qt's own style. Those a kept picture cannot
// be drawn with exactly are drawn by the style itself, and must look the
// same too.
void tst_LineEditFrames::generatedFramesLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<bool>("opaqueBackground");
    QTest::addColumn<qreal>("pixelRatio");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("plain") << Prepare() << true << 1.0 << 7401u;
    QTest::newRow("over a translucent background") << Prepare() << false << 1.0 << 7402u;
    QTest::newRow("moved by whole pixels")
        << Prepare([](QPainter &p) { p.translate(13, -7); }) << true << 1.0 << 7403u;
    QTest::newRow("clipped") << Prepare([](QPainter &p) {
        p.setClipRegion(QRegion(30, 20, 200, 90) + QRegion(150, 60, 100, 150));
    }) << true << 1.0 << 7404u;
    QTest::newRow("moved by half a pixel")
        << Prepare([](QPainter &p) { p.translate(0.5, 0.25); }) << true << 1.0 << 7405u;
    QTest::newRow("scaled") << Prepare([](QPainter &p) { p.scale(1.5, 1.5); }) << true << 1.0
                            << 7406u;
    QTest::newRow("two pixels per pixel") << Prepare() << true << 2.0 << 7407u;
    QTest::newRow("half opaque") << Prepare([](QPainter &p) { p.setOpacity(0.5); }) << true << 1.0
                                 << 7408u;
    QTest::newRow("with a brush") << Prepare([](QPainter &p) {
        p.setBrush(QColor(200, 40, 40, 120));
    }) << true << 1.0 << 7409u;
    QTest::newRow("replacing what is under it")
        << Prepare([](QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_Source); })
        << false << 1.0 << 7410u;
}

void tst_LineEditFrames::generatedFramesLookAsTheStyleDrawsThem()
{
    QFETCH(Prepare, prepare);
    QFETCH(bool, opaqueBackground);
    QFETCH(qreal, pixelRatio);
    QFETCH(quint32, seed);
    const QStyle &ours = *QApplication::style();
    QVERIFY(qobject_cast<const WindowButtonStyle *>(&ours));
    QRandomGenerator random(seed);
    for (int i = 0; i < 40; ++i) {
        // Each frame over two backgrounds, then over each again: the second
        // drawing over one is from what the first kept.
        const QImage under[2] = { background(random, opaqueBackground, pixelRatio),
            background(random, opaqueBackground, pixelRatio) };
        const QStyleOptionFrame frame = anyFrame(random);
        // The panel asks the style for the frame.
        const QStyle::PrimitiveElement element
            = random.bounded(2) ? QStyle::PE_FrameLineEdit : QStyle::PE_PanelLineEdit;
        const QImage reference[2] = { painted(under[0], *m_reference, element, frame, prepare),
            painted(under[1], *m_reference, element, frame, prepare) };
        for (int drawing = 0; drawing < 4; ++drawing) {
            if (painted(under[drawing % 2], ours, element, frame, prepare)
                != reference[drawing % 2])
                QFAIL(qPrintable(u"frame %1 (%2x%3 at %4,%5, drawing %6) differs"_s.arg(i)
                                     .arg(frame.rect.width())
                                     .arg(frame.rect.height())
                                     .arg(frame.rect.x())
                                     .arg(frame.rect.y())
                                     .arg(drawing + 1)));
        }
    }
}

void tst_LineEditFrames::controlsLookAsUnderQtsOwnStyle_data()
{
    QTest::addColumn<MakeWidget>("make");
    QTest::newRow("line edit") << MakeWidget(
        []() -> QWidget * { return new QLineEdit(u"Moonbarrow Mutual"_s); });
    QTest::newRow("disabled line edit") << MakeWidget([]() -> QWidget * {
        auto *edit = new QLineEdit(u"0.00"_s);
        edit->setEnabled(false);
        return edit;
    });
    QTest::newRow("line edit of its own colours") << MakeWidget([]() -> QWidget * {
        auto *edit = new QLineEdit;
        QPalette cyan = edit->palette();
        cyan.setColor(QPalette::Base, Qt::cyan);
        cyan.setColor(QPalette::Window, QColor(90, 120, 160));
        edit->setPalette(cyan);
        return edit;
    });
    QTest::newRow("editable list") << MakeWidget([]() -> QWidget * {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems({ u"Adjuster"_s, u"Claims manager"_s });
        return combo;
    });
    QTest::newRow("spin box") << MakeWidget([]() -> QWidget * { return new QSpinBox; });
}

void tst_LineEditFrames::controlsLookAsUnderQtsOwnStyle()
{
    QFETCH(MakeWidget, make);
    // Twice: the second from the kept pictures.
    const QImage ours = grabbed(make);
    QCOMPARE(grabbed(make), ours);
    QVERIFY(qobject_cast<WindowButtonStyle *>(QApplication::style()));
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    const QImage reference = grabbed(make);
    WindowButtonStyle::install();
    QVERIFY(!ours.isNull());
    QVERIFY(ours == reference);
}

// A session's frames are few sizes and colours but not bounded: the least
// used are drawn again if they come back.
void tst_LineEditFrames::keepsNoMoreThanItsCapacity()
{
    LineEditFrames frames(10 * 100 * 24);
    int drawnByTheStyle = 0;
    const LineEditFrames::Draw draw
        = [this, &drawnByTheStyle](const QStyleOption &frame, QPainter *onCopy) {
              ++drawnByTheStyle;
              m_reference->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, onCopy);
          };
    QStyleOptionFrame frame;
    frame.rect = QRect(10, 10, 100, 24);
    frame.palette = QApplication::palette();
    // Each over the same background.
    const auto drawn = [&] {
        QImage canvas(Canvas, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        return frames.draw(frame, &painter, draw);
    };
    for (int round = 0; round < 2; ++round) {
        for (int red = 0; red < 30; ++red) {
            frame.palette.setColor(QPalette::Window, QColor(red, 90, 90));
            QVERIFY(drawn());
            QVERIFY(frames.count() <= 10);
        }
    }
    QCOMPARE(frames.count(), 10);
    QCOMPARE(drawnByTheStyle, 60);
    // The last one is kept: drawn again from what was kept.
    QVERIFY(drawn());
    QCOMPARE(drawnByTheStyle, 60);
}

QTEST_MAIN(tst_LineEditFrames)
#include "tst_widgets_lineeditframes.moc"
