// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/opaqueframes.h"
#include "platform/widgets/windowbuttonstyle.h"
#include "support/stylepixels.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// A scroll area's, a tab widget's or a group box's frame put in place from what was kept
// looks, pixel for pixel, as Qt's own style draws it: generated frames are
// painted both ways over generated backgrounds and compared, and so are the
// controls that have one.
class tst_OpaqueFrames : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this first and then the other slots in the order declared; a slot ending in
    // _data fills the rows for the test it is named after.
    void initTestCase();
    void generatedFramesLookAsTheStyleDrawsThem_data();
    void generatedFramesLookAsTheStyleDrawsThem();
    void controlsLookAsUnderQtsOwnStyle_data();
    void controlsLookAsUnderQtsOwnStyle();
    void aFrameIsDrawnByTheStyleOnce();

private:
    // Painted with directly, never installed as the application's style by this class. It is made
    // once and shared by the tests that draw primitives themselves.
    std::unique_ptr<QStyle> m_reference;
};

namespace {

// Smaller than the reach of the generated frames: one at x 399 that is 419 wide would end near
// 818, so many are cut off by the canvas edge.
constexpr QSize Canvas(520, 360);

using StylePixels::anyColour;
using StylePixels::painted;
using StylePixels::Prepare;
using MakeWidget = std::function<QWidget *()>;

// The generator is taken by reference, so each call moves the sequence on and two calls in a row
// give two different pictures. Adding or removing a draw anywhere changes all that is generated
// after it for the same seed.
QImage background(QRandomGenerator &random, bool opaque, QImage::Format format)
{
    QImage canvas(Canvas, format);
    canvas.fill(anyColour(random, true));
    QPainter painter(&canvas);
    // Sizes start at 1, so no rectangle is empty; one that starts near the right or bottom edge is
    // cut off there.
    for (int i = 0; i < 40; ++i)
        painter.fillRect(QRect(random.bounded(Canvas.width()), random.bounded(Canvas.height()),
                             random.bounded(1, 160), random.bounded(1, 90)),
            anyColour(random, opaque));
    return canvas;
}

// Starts from the application's palette, so roles not listed below keep its colours.
QPalette anyPalette(QRandomGenerator &random)
{
    QPalette palette = QApplication::palette();
    // Drawn once for the whole palette: about three in four ask for opaque colours in all seven
    // roles, the rest for colours that need not be.
    const bool opaque = random.bounded(4) != 0;
    for (const QPalette::ColorRole role : { QPalette::Window, QPalette::Base, QPalette::Dark,
             QPalette::Mid, QPalette::Light, QPalette::Shadow, QPalette::Button })
        palette.setColor(role, anyColour(random, opaque));
    // setColor without a group sets the role in all groups, so this choice can only change the
    // roles that were left as the application has them.
    palette.setCurrentColorGroup(random.bounded(2) ? QPalette::Active : QPalette::Inactive);
    return palette;
}

// Fills what the two option types have in common; anyFrame adds the fields of each type
// afterwards.
void anyState(QRandomGenerator &random, QStyleOption &option)
{
    // Upper bounds are exclusive: x runs from -20 to 399 and the width from 0 to 419. Empty frames
    // and frames starting off the canvas are therefore among the cases.
    option.rect = QRect(random.bounded(-20, 400), random.bounded(-20, 300), random.bounded(0, 420),
        random.bounded(0, 300));
    option.state = QStyle::State_Enabled;
    if (random.bounded(4) == 0)
        option.state &= ~QStyle::State_Enabled;
    if (random.bounded(3) == 0)
        option.state |= QStyle::State_Sunken;
    if (random.bounded(3) == 0)
        option.state |= QStyle::State_HasFocus;
    option.direction = random.bounded(2) ? Qt::LeftToRight : Qt::RightToLeft;
    option.palette = anyPalette(random);
}

// The option's type has to fit the element, because a style casts the option to the type it
// expects and draws nothing, or less, when the cast fails.
std::unique_ptr<QStyleOption> anyFrame(QRandomGenerator &random, QStyle::PrimitiveElement element)
{
    if (element == QStyle::PE_FrameTabWidget) {
        auto frame = std::make_unique<QStyleOptionTabWidgetFrame>();
        anyState(random, *frame);
        // 0 to 2, so a page without any line is tried as well.
        frame->lineWidth = random.bounded(0, 3);
        frame->shape = random.bounded(2) ? QTabBar::RoundedNorth : QTabBar::RoundedSouth;
        frame->tabBarSize = QSize(random.bounded(0, 300), random.bounded(0, 30));
        // Needs the rect that anyState has already set. The bar starts at the frame's top left for
        // both shapes, the southern one included.
        frame->tabBarRect = QRect(frame->rect.topLeft(), frame->tabBarSize);
        // Not fitted to the tab bar: a bar 50 wide can come with a selected tab at 90, and the tab
        // can have no width at all.
        frame->selectedTabRect = QRect(random.bounded(0, 100), 0, random.bounded(0, 80), 24);
        return frame;
    }
    auto frame = std::make_unique<QStyleOptionFrame>();
    anyState(random, *frame);
    frame->lineWidth = random.bounded(0, 3);
    frame->midLineWidth = random.bounded(0, 2);
    const QFrame::Shape shapes[] = { QFrame::StyledPanel, QFrame::Panel, QFrame::Box };
    frame->frameShape = shapes[random.bounded(3)];
    // The second draw is made only for a group box, since && stops early; for the other elements
    // the sequence is one number shorter.
    if (element == QStyle::PE_FrameGroupBox && random.bounded(2))
        frame->features = QStyleOptionFrame::Flat;
    return frame;
}

// Makes a new widget on each call, so nothing is carried over from an earlier grab and the widget
// meets whichever style is installed at that moment. The fixed size keeps the images comparable.
QImage grabbed(const MakeWidget &make)
{
    std::unique_ptr<QWidget> widget(make());
    widget->resize(QSize(360, 220));
    return StylePixels::grabbed(std::move(widget));
}

} // namespace

void tst_OpaqueFrames::initTestCase()
{
    m_reference = StylePixels::installWithReference();
    // A failure here makes Qt Test skip the tests, so none of them goes on to use a null
    // reference.
    QVERIFY(m_reference);
}

// Painters of every kind, each drawing generated frames (sizes, states,
// palettes, directions, places half off the canvas) over generated
// backgrounds; the reference is Qt's own style. Those a kept frame cannot
// be put in place exactly are drawn by the style itself, and must look the
// same too.
void tst_OpaqueFrames::generatedFramesLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<bool>("opaqueBackground");
    QTest::addColumn<int>("format");
    QTest::addColumn<quint32>("seed");
    // Held as an int because the column is one: Qt Test checks the type of each value put into a
    // row against its column.
    const int premultiplied = QImage::Format_ARGB32_Premultiplied;
    // Each row has a seed of its own, so it generates the same frames on each run, whether it runs
    // alone or with the others.
    QTest::newRow("plain") << Prepare() << true << premultiplied << 9101u;
    QTest::newRow("on an image without alpha")
        << Prepare() << true << int(QImage::Format_RGB32) << 9102u;
    QTest::newRow("over a translucent background") << Prepare() << false << premultiplied << 9103u;
    QTest::newRow("moved by whole pixels")
        << Prepare([](QPainter &p) { p.translate(17, -9); }) << true << premultiplied << 9104u;
    QTest::newRow("clipped") << Prepare([](QPainter &p) {
        // The two rectangles overlap at x 180 to 269 and y 60 to 129, and their union is not a
        // rectangle, so clipping to its bounding box would show.
        p.setClipRegion(QRegion(30, 20, 240, 110) + QRegion(180, 60, 130, 250));
    }) << true << premultiplied
                             << 9105u;
    QTest::newRow("antialiased") << Prepare([](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
    }) << true << premultiplied << 9106u;
    // A frame at 10, 10 lands at 10.5, 10.25, so its edges fall between pixels.
    QTest::newRow("moved by half a pixel")
        << Prepare([](QPainter &p) { p.translate(0.5, 0.25); }) << true << premultiplied << 9107u;
    // A frame 101 wide covers 151.5 pixels, so its lines no longer match whole pixels one to one.
    QTest::newRow("scaled") << Prepare([](QPainter &p) { p.scale(1.5, 1.5); }) << true
                            << premultiplied << 9108u;
    QTest::newRow("half opaque") << Prepare([](QPainter &p) { p.setOpacity(0.5); }) << true
                                 << premultiplied << 9109u;
    // The brush is on the painter before the frame is drawn; whatever the style does with a brush
    // it finds there must come out the same both ways.
    QTest::newRow("with a brush") << Prepare([](QPainter &p) {
        p.setBrush(QColor(200, 40, 40, 120));
    }) << true << premultiplied << 9110u;
    // In this mode a translucent pixel overwrites what is below, alpha included, where the usual
    // mode would blend the two.
    QTest::newRow("replacing what is under it")
        << Prepare([](QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_Source); })
        << false << premultiplied << 9111u;
}

void tst_OpaqueFrames::generatedFramesLookAsTheStyleDrawsThem()
{
    QFETCH(Prepare, prepare);
    QFETCH(bool, opaqueBackground);
    QFETCH(int, format);
    QFETCH(quint32, seed);
    const QStyle &ours = *QApplication::style();
    // Without this the test could compare Qt's style with itself and pass.
    QVERIFY(qobject_cast<const WindowButtonStyle *>(&ours));
    QRandomGenerator random(seed);
    for (int i = 0; i < 60; ++i) {
        const QStyle::PrimitiveElement elements[]
            = { QStyle::PE_Frame, QStyle::PE_FrameTabWidget, QStyle::PE_FrameGroupBox };
        const QStyle::PrimitiveElement element = elements[random.bounded(3)];
        const std::unique_ptr<QStyleOption> frame = anyFrame(random, element);
        // Each frame over two backgrounds, twice: the later ones from what
        // the first kept.
        const QImage under[2] = { background(random, opaqueBackground, QImage::Format(format)),
            background(random, opaqueBackground, QImage::Format(format)) };
        // The reference is painted once for each background, with the same option and the same
        // painter setup as the drawings compared with it.
        const QImage reference[2] = { painted(under[0], *m_reference, element, *frame, prepare),
            painted(under[1], *m_reference, element, *frame, prepare) };
        // The backgrounds alternate 0, 1, 0, 1, so drawings 3 and 4 in the failure message repeat
        // the backgrounds of 1 and 2. QFAIL leaves the function, so the first difference ends the
        // row.
        for (int drawing = 0; drawing < 4; ++drawing) {
            if (painted(under[drawing % 2], ours, element, *frame, prepare)
                != reference[drawing % 2])
                QFAIL(
                    qPrintable(u"frame %1 (element %2, %3x%4 at %5,%6, drawing %7) differs"_s.arg(i)
                                   .arg(int(element))
                                   .arg(frame->rect.width())
                                   .arg(frame->rect.height())
                                   .arg(frame->rect.x())
                                   .arg(frame->rect.y())
                                   .arg(drawing + 1)));
        }
    }
}

void tst_OpaqueFrames::controlsLookAsUnderQtsOwnStyle_data()
{
    // The rows hold functions that make a widget, not widgets, because the test needs a new one
    // for each grab and under each style.
    QTest::addColumn<MakeWidget>("make");
    QTest::newRow("tab widget") << MakeWidget([]() -> QWidget * {
        auto *tabs = new QTabWidget;
        tabs->addTab(new QLabel(u"Scheduled"_s), u"Scheduled Patients"_s);
        tabs->addTab(new QWidget, u"Find Patients"_s);
        return tabs;
    });
    QTest::newRow("grid") << MakeWidget([]() -> QWidget * {
        auto *grid = new QTableWidget(4, 3);
        grid->setItem(0, 0, new QTableWidgetItem(u"2026-00001"_s));
        return grid;
    });
    QTest::newRow("list of its own colours") << MakeWidget([]() -> QWidget * {
        auto *list = new QListWidget;
        list->addItems({ u"Due: $45.00"_s, u"NO APPOINTMENT SCHEDULED"_s });
        // Changes a copy of the list's own palette, so only Base and Window differ from the other
        // lists.
        QPalette cyan = list->palette();
        cyan.setColor(QPalette::Base, Qt::cyan);
        cyan.setColor(QPalette::Window, QColor(90, 120, 160));
        list->setPalette(cyan);
        return list;
    });
    // The plain parent owns the three boxes. They do not overlap and end at 340 by 210, inside the
    // 360 by 220 that grabbed gives the parent.
    QTest::newRow("group boxes") << MakeWidget([]() -> QWidget * {
        auto *boxes = new QWidget;
        auto *titled = new QGroupBox(u"Claims"_s, boxes);
        titled->setGeometry(10, 10, 200, 150);
        auto *untitled = new QGroupBox(boxes);
        untitled->setGeometry(220, 10, 120, 90);
        auto *checkable = new QGroupBox(u"Adjuster"_s, boxes);
        checkable->setCheckable(true);
        checkable->setGeometry(220, 110, 120, 100);
        return boxes;
    });
    QTest::newRow("sunken panel") << MakeWidget([]() -> QWidget * {
        auto *panel = new QFrame;
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        return panel;
    });
    QTest::newRow("disabled list") << MakeWidget([]() -> QWidget * {
        auto *list = new QListWidget;
        list->setEnabled(false);
        return list;
    });
}

// The order matters: both grabs under our style come first, then the application is switched to
// plain Fusion for the reference, then switched back.
void tst_OpaqueFrames::controlsLookAsUnderQtsOwnStyle()
{
    QFETCH(MakeWidget, make);
    // Twice: the second from the kept frames.
    const QImage ours = grabbed(make);
    QCOMPARE(grabbed(make), ours);
    QVERIFY(qobject_cast<WindowButtonStyle *>(QApplication::style()));
    // The application deletes the style it had, so no pointer to that one may be kept across this
    // line.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    const QImage reference = grabbed(make);
    // Put back before the checks below, since a failed check returns at once and would leave the
    // next row running under Fusion.
    WindowButtonStyle::install();
    // Two null images compare equal, so an empty grab would otherwise pass.
    QVERIFY(!ours.isNull());
    QVERIFY(ours == reference);
}

// A frame is drawn by the style once, then put in place from what was kept;
// one of another size, state or palette is another frame.
void tst_OpaqueFrames::aFrameIsDrawnByTheStyleOnce()
{
    // A store of its own, so the counts below start from zero whatever the earlier tests have
    // drawn.
    OpaqueFrames frames;
    int drawnByTheStyle = 0;
    // Stands in for the style and counts how often it is asked to draw.
    const OpaqueFrames::Draw draw
        = [this, &drawnByTheStyle](const QStyleOption &frame, QPainter *onCopy) {
              ++drawnByTheStyle;
              m_reference->drawPrimitive(QStyle::PE_Frame, &frame, onCopy);
          };
    QStyleOptionFrame frame;
    frame.rect = QRect(10, 10, 300, 200);
    frame.state = QStyle::State_Enabled | QStyle::State_Sunken;
    frame.frameShape = QFrame::StyledPanel;
    frame.lineWidth = 1;
    frame.palette = QApplication::palette();
    // Takes the frame by reference, so changes made to it between calls are seen. Each call paints
    // on a new white canvas and returns what draw reports.
    const auto drawn = [&] {
        QImage canvas(Canvas, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        return frames.draw(QStyle::PE_Frame, frame, nullptr, &painter, draw);
    };
    QVERIFY(drawn());
    QVERIFY(drawn());
    // Only the place changes, not the size, so nothing new may be drawn.
    frame.rect.moveTo(40, 30);
    QVERIFY(drawn());
    QCOMPARE(drawnByTheStyle, 3); // on nothing, over black and over white
    frame.rect.setWidth(301);
    QVERIFY(drawn());
    frame.state |= QStyle::State_HasFocus;
    QVERIFY(drawn());
    // Three drawings for each of three frames: the first size, the width of 301, and that width
    // with the focus.
    QCOMPARE(drawnByTheStyle, 9);
    QCOMPARE(frames.count(), 3);

    // A page's frame, whose bottom line is blended onto what is under it.
    QStyleOptionTabWidgetFrame page;
    page.rect = QRect(20, 20, 400, 250);
    page.state = QStyle::State_Enabled;
    page.lineWidth = 1;
    page.tabBarSize = QSize(160, 22);
    page.tabBarRect = QRect(page.rect.topLeft(), page.tabBarSize);
    page.palette = QApplication::palette();
    // Counted apart from the frames above, though the page goes into the same store.
    int pageDrawn = 0;
    const OpaqueFrames::Draw drawPage
        = [this, &pageDrawn](const QStyleOption &onPage, QPainter *onCopy) {
              ++pageDrawn;
              m_reference->drawPrimitive(QStyle::PE_FrameTabWidget, &onPage, onCopy);
          };
    for (int round = 0; round < 2; ++round) {
        QImage canvas(Canvas, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        QVERIFY(frames.draw(QStyle::PE_FrameTabWidget, page, nullptr, &painter, drawPage));
    }
    // Three and not six: the second round draws nothing anew.
    QCOMPARE(pageDrawn, 3);
}

QTEST_MAIN(tst_OpaqueFrames)
#include "tst_widgets_opaqueframes.moc"
