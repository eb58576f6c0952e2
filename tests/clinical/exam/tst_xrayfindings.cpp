// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/xrayfindings.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace XrayFindings;

// The short and long texts of X-ray findings, the merge of several studies
// and the span of their dates.
class tst_XrayFindings : public QObject
{
    Q_OBJECT

private slots:
    void shortForm_data();
    void shortForm();
    void lordosisAndKyphosis_data();
    void lordosisAndKyphosis();
    void gradedSentence_data();
    void gradedSentence();
    void mergeValues_data();
    void mergeValues();
    void mergeStudies();
    void longFormOpening_data();
    void longFormOpening();
    void longFormOrderFollowsTheRandomSource();
    void dates_data();
    void dates();
};

namespace {

// A record with the given items set (numbered from 1).
QString record(const QList<std::pair<int, QString>> &set)
{
    // The list starts with ItemCount empty strings, so items that are not set are stored empty and
    // still hold their place.
    QStringList items(ItemCount);
    // Items are numbered from 1 and the list from 0: item 13 goes to index 12.
    for (const auto &[item, value] : set)
        items[item - 1] = value;
    return Record(items);
}

// A source that repeats its values.
RandomSource sequence(QList<double> values)
{
    // The position is shared by pointer, so a copy of the source goes on where the other stopped
    // instead of starting over. It also lets the lambda advance it without being mutable.
    auto at = std::make_shared<qsizetype>(0);
    // With two values the calls give the first, the second, the first again and so on. The list
    // must not be empty, as the remainder would then divide by zero.
    return [values = std::move(values), at] { return values.at((*at)++ % values.size()); };
}

} // namespace

void tst_XrayFindings::shortForm_data()
{
    QTest::addColumn<QString>("findings");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no findings") << u"|||||||||||||||||"_s << QString();
    // Item 12 holds a bare severity in lower case. It opens its own sentence, so its first letter
    // is raised.
    QTest::newRow("ankylosis and osteoporosis")
        << record({ { 1, u"C1 and C2"_s }, { 12, u"mild"_s } })
        << u"Ankylosis between C1 and C2.  Mild osteoporosis.  "_s;
    QTest::newRow("item 7 is never shown") << record({ { 7, u"anything"_s } }) << QString();
    // Items 3 and 16 arrive with a full stop and two blanks, and the label is simply put in front.
    // The subluxation clause adds no stop of its own, so the text ends right after C3.
    QTest::newRow("graded items carry their own stop")
        << record({ { 3, u"Mild at C5.  "_s }, { 16, u"Grade 1 at L5.  "_s }, { 17, u"C3"_s } })
        << u"Degenerative disk disease: Mild at C5.  Spondylolithesis: Grade 1 at L5.  Subluxation on C3"_s;
    QTest::newRow("no record") << QString() << QString();
    // The record breaks off after its third item. Missing items count as empty, and the last one
    // is read although no bar closes it.
    QTest::newRow("short record, its last bar missing")
        << u"C1 and C2||Mild at C5.  "_s
        << u"Ankylosis between C1 and C2.  Degenerative disk disease: Mild at C5.  "_s;
    // The two extra items are appended behind a complete record, so they must neither appear in
    // the text nor disturb item 17.
    QTest::newRow("items past the seventeenth are not shown")
        << record({ { 17, u"C3"_s } }) + u"C4|C5|"_s << u"Subluxation on C3"_s;
    // The fracture item brings its own stop, while the deformity, facet, luxation and node clauses
    // have theirs added. The scoliosis severity is raised to a capital like that of osteoporosis.
    QTest::newRow("every labelled clause")
        << record({ { 2, u"T4"_s }, { 4, u"L4 and L5"_s }, { 6, u"C2.  "_s }, { 9, u"C1"_s },
               { 13, u"T8"_s }, { 14, u"slight"_s } })
        << u"Congenital deformity at T4.  Facet imbrication between L4 and L5.  Evidence of "
           u"fracture: C2.  "
           "Luxation at C1.  Schmorl's nodes at T8.  Slight scoliosis.  "_s;
}

void tst_XrayFindings::shortForm()
{
    QFETCH(QString, findings);
    QFETCH(QString, expected);
    QCOMPARE(GetFindings(findings), expected);
}

void tst_XrayFindings::lordosisAndKyphosis_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("longText");

    // The word reversed selects the kyphosis wording and is then taken out of the text, so "mild
    // reversed cervical" leaves "mild cervical".
    QTest::newRow("reversed") << u"mild reversed cervical"_s << u"Kyposis: mild cervical.  "_s
                              << u"There is a mild cervical kyposis.  "_s;
    QTest::newRow("lordosis") << u"Hyper"_s << u"Lordosis: hyper.  "_s
                              << u"There is a hyper lordosis.  "_s;
    // The word is looked for in the item as stored, before it is put in lower case. "Reversed" is
    // therefore missed and remains in the text as a kind of lordosis.
    QTest::newRow("a capital R is not recognised")
        << u"Reversed"_s << u"Lordosis: reversed.  "_s << u"There is a reversed lordosis.  "_s;
}

void tst_XrayFindings::lordosisAndKyphosis()
{
    QFETCH(QString, item);
    QFETCH(QString, shortText);
    QFETCH(QString, longText);
    // The second argument chooses between the labelled short clause and the full sentence.
    QCOMPARE(LorKyp(item, false), shortText);
    QCOMPARE(LorKyp(item, true), longText);
}

void tst_XrayFindings::gradedSentence_data()
{
    QTest::addColumn<QString>("item");
    // The kind is the item's number less one: disk narrowing, item 3 of a record, is kind 2, and
    // spondylolisthesis, item 16, is kind 15. It selects the wording around the severity and the
    // place.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << 2 << QString();
    // The segment is split into severity and place, and the noun goes between them: "Mild" and "at
    // C5" become "a mild narrowing of the disk spaces at C5".
    QTest::newRow("one segment") << u"Mild at C5.  "_s << 2
                                 << u"There is a mild narrowing of the disk spaces at C5.  "_s;
    QTest::newRow("two segments")
        << u"Mild at C5.  Moderate at C6.  "_s << 2
        << u"There is a mild narrowing of the disk spaces at C5 and moderate at C6.  "_s;
    // Segments after the first add just their severity and place in lower case. A comma joins
    // them, except before the last, which gets "and".
    QTest::newRow("three segments")
        << u"Mild at C5.  Moderate at C6.  Severe at C7.  "_s << 4
        << u"There is a mild ferominal encroachement at C5, moderate at C6 and severe at C7.  "_s;
    QTest::newRow("osteoarthrosis") << u"Severe between L4 and L5.  "_s << 9
                                    << u"A severe osteoarthritis was found between L4 and L5.  "_s;
    QTest::newRow("spondylolisthesis grade")
        << u"Grade 1 at L5.  "_s << 15 << u"There is a grade 1 spondylolithesis at L5.  "_s;
    // A segment counts only when its full stop is found, so this item yields nothing at all rather
    // than half a sentence.
    QTest::newRow("without a full stop") << u"Mild at C5"_s << 2 << QString();
    QTest::newRow("without a blank") << u"Mild"_s << 2 << QString();
}

void tst_XrayFindings::gradedSentence()
{
    QFETCH(QString, item);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QCOMPARE(GetDiskThin(item, kind), expected);
}

void tst_XrayFindings::mergeValues_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");

    // Places with the same severity are gathered behind it. The preposition is not repeated when
    // it is the same as the one before.
    QTest::newRow("same severity")
        << u"Mild at C5.  "_s << u"Mild at C6.  "_s << u"Mild at C5, C6.  "_s;
    QTest::newRow("each segment keeps its preposition")
        << u"Mild between C4 and C5.  "_s << u"Severe at C6.  "_s
        << u"Mild between C4 and C5.  Severe at C6.  "_s;
    // The severity is shared but the preposition changes, so the second place has to bring its
    // own, or C6 and C7 would read as two places after "at".
    QTest::newRow("mixed prepositions in one step")
        << u"Mild at C5.  "_s << u"Mild between C6 and C7.  "_s
        << u"Mild at C5, between C6 and C7.  "_s;
    // The second study's grade 1 goes ahead of the first study's grade 2, so the result does not
    // depend on which study was merged first in this respect.
    QTest::newRow("ordered by the scale, not by study")
        << u"Grade 2 at L5.  "_s << u"Grade 1 at L4.  "_s << u"Grade 1 at L4.  Grade 2 at L5.  "_s;
    // The stop of the first value is removed before the comma. The second value had none, so the
    // joined text ends without one.
    QTest::newRow("a value of no known form is kept, joined before its stop")
        << u"see film.  "_s << u"C5"_s << u"see film, C5"_s;
    // Here both values were closed, so one stop with its two blanks is put back at the end.
    QTest::newRow("stop-closed items join into one sentence")
        << u"C5.  "_s << u"C6.  "_s << u"C5, C6.  "_s;
}

void tst_XrayFindings::mergeValues()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QCOMPARE(MergeValues(first, second), expected);
}

void tst_XrayFindings::mergeStudies()
{
    // The list starts empty, and the first merge has to bring it to its full length.
    QStringList collected;
    MergeInto(collected, record({ { 13, u"C5"_s }, { 3, u"Mild at C5.  "_s } }));
    MergeInto(
        collected, record({ { 13, u"C6"_s }, { 3, u"Severe at C7.  "_s }, { 1, u"T1 and T2"_s } }));
    // The size is checked before the at() calls below, which need an index inside the list.
    QCOMPARE(collected.size(), ItemCount);
    // Index 12 is item 13, a plain list of places, joined by a comma.
    QCOMPARE(collected.at(12), u"C5, C6"_s);
    // Item 3 is graded, and its two severities stay separate sentences with the milder one first.
    QCOMPARE(collected.at(2), u"Mild at C5.  Severe at C7.  "_s);
    // Ankylosis appears in the second study alone and is taken over unchanged, without a comma for
    // the empty value before it.
    QCOMPARE(collected.at(0), u"T1 and T2"_s);
}

void tst_XrayFindings::longFormOpening_data()
{
    QTest::addColumn<QString>("findings");
    QTest::addColumn<bool>("cervical");
    QTest::addColumn<bool>("thoracic");
    QTest::addColumn<bool>("lumbar");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cervical, no findings")
        << record({}) << true << false << false
        << u"Radiographic evaluation of the cervical spine revealed no evidence of fracture, "
           u"dislocation "
           "or osseous pathology.  All disk spaces are fairly preserved.  "_s;
    // With no region chosen the list of names is empty, which leaves two blanks before "spine".
    QTest::newRow("no region") << record({}) << false << false << false
                               << u"Radiographic evaluation of the  spine revealed no evidence of "
                                  u"fracture, dislocation or "
                                  "osseous pathology.  All disk spaces are fairly preserved.  "_s;
    // The fracture in item 6 takes just that word out of the denial. Its own sentence follows at
    // once, ahead of the disk spaces.
    QTest::newRow("all regions, a recorded fracture is never denied")
        << record({ { 6, u"C2 odontoid.  "_s } }) << true << true << true
        << u"Radiographic evaluation of the cervical, thoracic and lumbar spine revealed no "
           u"evidence of "
           "dislocation or osseous pathology.  Evidence of fracture: C2 odontoid.  All disk spaces "
           "are "
           "fairly preserved.  "_s;
    // The fracture, the luxation and the nodes leave nothing to deny, so "no evidence of" gives
    // way to a colon.
    QTest::newRow("thoracic and lumbar, every group found")
        << record({ { 6, u"T12.  "_s }, { 9, u"L1"_s }, { 13, u"L2"_s } }) << false << true << true
        << u"Radiographic evaluation of the thoracic and lumbar spine revealed: Evidence of "
           u"fracture: T12.  "
           "All disk spaces are fairly preserved.  Luxation was found at L1.  Schmorl's nodes can "
           "be seen "
           "at L2.  "_s;
    // A subluxation removes both fracture and dislocation from the denial, so only osseous
    // pathology is left in it.
    QTest::newRow("dislocation only")
        << record({ { 17, u"L4.  "_s } }) << false << false << true
        << u"Radiographic evaluation of the lumbar spine revealed no evidence of osseous "
           u"pathology.  All disk spaces are fairly preserved.  There is subluxation at L4.  "_s;
    QTest::newRow("both groups found, no fracture")
        << record({ { 9, u"L1"_s }, { 13, u"L2"_s } }) << false << false << true
        << u"Radiographic evaluation of the lumbar spine revealed: All disk spaces are fairly "
           u"preserved.  Luxation was found at L1.  Schmorl's nodes can be seen at L2.  "_s;
    // Scheuermann's disease counts as osseous pathology, so that term goes while fracture and
    // dislocation are still denied.
    QTest::newRow("an item closed with its own stop gets no second one")
        << record({ { 15, u"T7 to T9.  "_s } }) << false << true << false
        << u"Radiographic evaluation of the thoracic spine revealed no evidence of fracture or "
           u"dislocation.  All disk spaces are fairly preserved.  Scheuermann's disease: T7 to "
           u"T9.  "_s;
}

void tst_XrayFindings::longFormOpening()
{
    QFETCH(QString, findings);
    QFETCH(bool, cervical);
    QFETCH(bool, thoracic);
    QFETCH(bool, lumbar);
    QFETCH(QString, expected);
    // Swapping an entry with itself keeps the listed order.
    QCOMPARE(LongFindings(findings, { cervical, thoracic, lumbar }, sequence({ 0.0 })), expected);
}

void tst_XrayFindings::longFormOrderFollowsTheRandomSource()
{
    // Four findings are set, but the one about the disk spaces has a fixed place before the
    // shuffled sentences. It is therefore part of the opening that both results share.
    const QString findings = record(
        { { 1, u"C1 and C2"_s }, { 2, u"T4"_s }, { 3, u"Mild at C5.  "_s }, { 12, u"mild"_s } });
    // None of the four findings takes a term out of the denial, so the opening names fracture,
    // dislocation and osseous pathology.
    const QString opening
        = u"Radiographic evaluation of the cervical spine revealed no evidence of fracture, "
          "dislocation or osseous pathology.  There is a mild narrowing of the disk spaces "
          "at C5.  "_s;
    // Eleven swaps of the first two entries (ankylosis and deformity): an odd count swaps them.
    QCOMPARE(LongFindings(findings, { true, false, false }, sequence({ 0.0, 1.5 / 14 })),
        opening
            + u"A congenital deformity was found at T4.  There is evidence of ankylosis between C1 "
              u"and C2.  "
              "Mild osteoporosis is present.  "_s);
    // A constant source names the same entry for both sides of a swap, so the listed order stays.
    // In the run above, 0.0 picks entry 0, and 1.5/14 times 14 gives 1.5, cut down to entry 1;
    // aiming at the middle of the step keeps rounding from changing the pick.
    QCOMPARE(LongFindings(findings, { true, false, false }, sequence({ 0.5 })),
        opening
            + u"There is evidence of ankylosis between C1 and C2.  A congenital deformity was "
              u"found at T4.  "
              "Mild osteoporosis is present.  "_s);
}

void tst_XrayFindings::dates_data()
{
    QTest::addColumn<QString>("dates");
    QTest::addColumn<QString>("expected");

    // The dates are put in order first, and a year they share is written once, at the end.
    QTest::newRow("within a year, any order")
        << u"03/03/2001|01/05/2001|"_s << u"Jan 5 to Mar 3, 2001"_s;
    QTest::newRow("one date") << u"03/03/2001|"_s << u"Mar 3 2001"_s;
    // Equal first and last dates collapse to the form for a single date, which has no comma before
    // the year.
    QTest::newRow("the same date twice") << u"03/03/2001|03/03/2001|"_s << u"Mar 3 2001"_s;
    // The order must come from the dates and not from their text: as text, "01/04/2001" would sort
    // before "12/28/2000".
    QTest::newRow("across years both years show")
        << u"01/04/2001|12/28/2000|"_s << u"Dec 28, 2000 to Jan 4, 2001"_s;
    // The year may come first, leading zeros may be absent and a time of day is ignored.
    QTest::newRow("read tolerantly")
        << u"2001-03-03|3/5/2001 10:15:00|"_s << u"Mar 3 to Mar 5, 2001"_s;
    // Empty entries are skipped, and with none left the result is empty.
    QTest::newRow("no date") << u"||"_s << QString();
}

void tst_XrayFindings::dates()
{
    QFETCH(QString, dates);
    QFETCH(QString, expected);
    QCOMPARE(GetDates(dates), expected);
}

QTEST_GUILESS_MAIN(tst_XrayFindings)
#include "tst_xrayfindings.moc"
