// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/palpationchart.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The palpation chart's findings and their stored text.
class tst_PalpationChart : public QObject
{
    Q_OBJECT

private slots:
    void segments();
    void writesInSpineOrder();
    void readsTolerantly_data();
    void readsTolerantly();
    void cyclesListings();
};

// The other tests and their callers' indexes rely on this order, counted from 0: C1 to C7 are 0 to
// 6, T1 to T12 are 7 to 18, L1 to L5 are 19 to 23, then the sacrum and the two sides of the
// pelvis.
void tst_PalpationChart::segments()
{
    const QStringList &names = PalpationChart::segmentNames();
    QCOMPARE(names.size(), 27);
    QCOMPARE(names.first(), u"C1"_s);
    QCOMPARE(names.at(7), u"T1"_s);
    QCOMPARE(names.at(23), u"L5"_s);
    QCOMPARE(names.mid(24), (QStringList { u"Sacrum"_s, u"Left Pelvis"_s, u"Right Pelvis"_s }));
}

void tst_PalpationChart::writesInSpineOrder()
{
    PalpationChart chart;
    QVERIFY(chart.isEmpty());
    QCOMPARE(chart.toText(), QString());
    const int l4 = int(PalpationChart::segmentNames().indexOf(u"L4"_s));
    // L4 is filled before C5, and C5 gets tenderness before fixation. The text must still begin
    // with C5 and write its marks as "FT", so the order of entry leaves no trace.
    chart.toggleMark(l4, PalpationChart::Spasm);
    chart.setListing(4, u"PRS"_s);
    chart.toggleMark(4, PalpationChart::Tenderness);
    chart.toggleMark(4, PalpationChart::Fixation);
    // Index 25 is the left pelvis. It has a listing and no mark, so nothing follows its tilde.
    chart.setListing(25, u"PI-EX"_s);
    QCOMPARE(chart.toText(), u"C5=PRS~FT|L4=~S|Left Pelvis=PI-EX~|"_s);
    QCOMPARE(PalpationChart::fromText(chart.toText()), chart);

    // A mark toggled twice is gone; a cleared segment is not written.
    chart.toggleMark(l4, PalpationChart::Spasm);
    chart.clearSegment(25);
    QCOMPARE(chart.toText(), u"C5=PRS~FT|"_s);
    chart.clear();
    QVERIFY(chart.isEmpty());
}

void tst_PalpationChart::readsTolerantly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("shuffled order") << u"L4=~S|C5=PRS~TF|"_s << u"C5=PRS~FT|L4=~S|"_s;
    QTest::newRow("letter case and blanks")
        << u" c5 = prs ~ ft |sacrum=p-r~|"_s << u"C5=PRS~FT|Sacrum=P-R~|"_s;
    // Skipping works piece by piece: X9 is dropped with all it holds, while T3 loses only the
    // listing ZZ and the mark Q and keeps its F.
    QTest::newRow("unknown segments, listings and marks are skipped")
        << u"X9=PR~F|T3=ZZ~FQ|T4=PL~|"_s << u"T3=~F|T4=PL~|"_s;
    // Both listings are valid on other segments, but not on these. With no marks either, nothing
    // remains to be written.
    QTest::newRow("a listing of another segment's kind is skipped")
        << u"Right Pelvis=PRS~|C2=AS~|"_s << QString();
    // The later entry replaces the earlier one whole: the F of the first C1 is not carried over.
    QTest::newRow("the last of duplicates holds") << u"C1=ASR~F|C1=ASL~|"_s << u"C1=ASL~|"_s;
    QTest::newRow("no separators at all") << u"garbage"_s << QString();
}

void tst_PalpationChart::readsTolerantly()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(PalpationChart::fromText(stored).toText(), expected);
}

void tst_PalpationChart::cyclesListings()
{
    PalpationChart chart;
    // Index 10 is T4. The first entry of the cycle is the empty listing, which is also where a new
    // chart stands, so the loop starts at step 1.
    const QStringList &cycle = PalpationChart::listings(10);
    QCOMPARE(cycle.first(), QString());
    for (qsizetype step = 1; step < cycle.size(); ++step) {
        chart.cycleListing(10);
        QCOMPARE(chart.segment(10).listing, cycle.at(step));
    }
    // Round to no listing, and back to the last one.
    chart.cycleListing(10);
    QCOMPARE(chart.segment(10).listing, QString());
    // The second argument turns the direction round: one step back from no listing lands on the
    // last entry.
    chart.cycleListing(10, true);
    QCOMPARE(chart.segment(10).listing, cycle.last());
    // The atlas and the pelvis have listings of their own.
    QVERIFY(PalpationChart::listings(0).contains(u"ASRP"_s));
    // Index 26 is the right pelvis; PRS belongs to the vertebrae and must not be offered there.
    QVERIFY(PalpationChart::listings(26).contains(u"AS-IN"_s));
    QVERIFY(!PalpationChart::listings(26).contains(u"PRS"_s));
}

QTEST_GUILESS_MAIN(tst_PalpationChart)
#include "tst_palpationchart.moc"
