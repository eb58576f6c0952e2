// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/bodyview.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The body view: its drawings from the shipped region data, a click or a
// key on a region, and what it then reports.
class tst_BodyView : public QObject
{
    Q_OBJECT

private slots:
    void drawingsAreShipped_data();
    void drawingsAreShipped();
    void everyRegionIsHitAtItsCentre_data();
    void everyRegionIsHitAtItsCentre();
    void clickReportsTheRegion();
    void keyboardReachesTheRegions();
    void unknownViewChangesNothing();
};

// Numbers are listed in ascending order and once each, since the test sorts and thins out what it
// finds before comparing.
void tst_BodyView::drawingsAreShipped_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("posterior") << 201 << u"Posterior"_s
                               << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    QTest::newRow("anterior") << 203 << u"Anterior"_s
                              << QList<int> { 1, 2, 5, 6, 7, 8, 9, 10, 11, 12 };
    QTest::newRow("cranium") << 209 << u"Cranium"_s << QList<int> { 1, 2, 13, 14, 15 };
}

void tst_BodyView::drawingsAreShipped()
{
    QFETCH(int, view);
    QFETCH(QString, name);
    QFETCH(QList<int>, numbers);
    const QList<BodyDrawing> drawings = BodyView::loadDrawings();
    const auto found = std::find_if(drawings.cbegin(), drawings.cend(),
        [view](const BodyDrawing &drawing) { return drawing.number == view; });
    // Must hold before the iterator is used; on failure QVERIFY leaves the function here.
    QVERIFY(found != drawings.cend());
    QCOMPARE(found->name, name);
    QList<int> listed;
    QStringList specific;
    for (const BodyRegion &region : found->regions) {
        // Several regions of a drawing may carry the same number, so it is noted once. The
        // specific name, such as "04L" for a region numbered 4, has to be unique within the
        // drawing.
        if (!listed.contains(region.number))
            listed.append(region.number);
        QVERIFY2(!specific.contains(region.specific), qPrintable(region.specific));
        specific.append(region.specific);
        QVERIFY(!region.shape.isEmpty());
    }
    // The order of the regions in the drawing is not under test, only which numbers occur.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, numbers);
}

// A narrow and a wide widget for each view, so that the placing of the drawing is tested with
// different proportions.
void tst_BodyView::everyRegionIsHitAtItsCentre_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QSize>("size");
    for (int view : { 201, 203, 209 }) {
        QTest::addRow("%d small", view) << view << QSize(120, 260);
        QTest::addRow("%d wide", view) << view << QSize(500, 420);
    }
}

// Checks that regionCentre and regionAt agree: the point given for an index must lead back to that
// index. This also fails if a later shape covers the centre of an earlier one or the reverse.
void tst_BodyView::everyRegionIsHitAtItsCentre()
{
    QFETCH(int, view);
    QFETCH(QSize, size);
    BodyView body;
    body.resize(size);
    body.ShowView(view);
    QCOMPARE(body.view(), view);
    for (int region = 0; region < body.drawing()->regions.size(); ++region) {
        const QPointF centre = body.regionCentre(region);
        // A centre outside the widget could not be clicked, even if regionAt still found it.
        QVERIFY2(QRectF(QPointF(0, 0), size).contains(centre), qPrintable(QString::number(region)));
        // The centre of the bounding box lies inside every shape we ship.
        QCOMPARE(body.regionAt(centre), region);
    }
    // Near the corner there is no region, and -1 says so; 0 would be the first region.
    QCOMPARE(body.regionAt(QPointF(1, 1)), -1);
}

void tst_BodyView::clickReportsTheRegion()
{
    BodyView body;
    body.resize(200, 400);
    body.ShowView(201);
    QSignalSpy clicks(&body, &BodyView::Click);
    const QList<BodyRegion> &regions = body.drawing()->regions;
    // The region is looked up by its name, so the test does not depend on its place in the list.
    // The distance from the beginning is the index regionCentre needs.
    const auto lowBack = std::find_if(regions.cbegin(), regions.cend(),
        [](const BodyRegion &region) { return region.specific == u"04L"_s; });
    QVERIFY(lowBack != regions.cend());
    const int index = int(lowBack - regions.cbegin());
    // Mouse positions are whole pixels, so the centre is rounded; the region must be large enough
    // to still contain it.
    QTest::mouseClick(&body, Qt::LeftButton, {}, body.regionCentre(index).toPoint());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(body.RegionNumber(), 4);
    QCOMPARE(body.SpecificRegion(), u"04L"_s);
    // Reset takes back the reported region: number 0 and an empty name stand for no choice.
    body.Reset();
    QCOMPARE(body.RegionNumber(), 0);
    QVERIFY(body.SpecificRegion().isEmpty());
    // Outside every region nothing is reported.
    QTest::mouseClick(&body, Qt::LeftButton, {}, QPoint(2, 398));
    // Still the one click from before: the click at the lower left corner of the 200 by 400 widget
    // added none.
    QCOMPARE(clicks.size(), 1);
}

// The arrow keys move a focus through the regions in list order, and Space or Return acts on the
// focused one as a click would.
void tst_BodyView::keyboardReachesTheRegions()
{
    BodyView body;
    body.resize(200, 400);
    body.ShowView(209);
    QSignalSpy clicks(&body, &BodyView::Click);
    // No region has the focus yet, so there is nothing to report.
    QTest::keyClick(&body, Qt::Key_Space);
    QCOMPARE(clicks.size(), 0);
    // From no focus, Right goes to the first region. Left then wraps round from index 0 to the
    // last one.
    QTest::keyClick(&body, Qt::Key_Right);
    QCOMPARE(body.focusRegion(), 0);
    QTest::keyClick(&body, Qt::Key_Left);
    const int last = int(body.drawing()->regions.size()) - 1;
    QCOMPARE(body.focusRegion(), last);
    // Return must both raise the signal and set the region that the getters report.
    QTest::keyClick(&body, Qt::Key_Return);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(body.SpecificRegion(), body.drawing()->regions.at(last).specific);
}

// A number without a drawing is ignored, and the view shown before stays instead of being emptied.
void tst_BodyView::unknownViewChangesNothing()
{
    BodyView body;
    body.ShowView(203);
    body.ShowView(999);
    QCOMPARE(body.view(), 203);
}

// Widgets need a QApplication, which this macro sets up before the tests run.
QTEST_MAIN(tst_BodyView)
#include "tst_widgets_bodyview.moc"
