// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/clsstfindings.h"

#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include "support/scriptedmsgbox.h"

#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// The sensory findings of a test: the region and collection texts, the
// summary lines and the list that mirrors them.
class tst_ClsSTFindings : public QObject
{
    Q_OBJECT

private slots:
    void regionText_data();
    void regionText();
    void regionWithoutFinding();
    void collectionText();
    void translateFindings();
    void mirroredList();
    void removingMatchesTheWholeName_data();
    void removingMatchesTheWholeName();
    void failuresAreReported();
};

namespace {

// The finding numbers used below are the Windows-1252 codes of these characters: 150 is U+2013,
// 152 is U+02DC and 153 is U+2122. The text holds the character, iFinding the number.
const QChar Normal(0x2013);
const QChar Hyper(0x02DC);
const QChar Hypo(0x2122);

QStringList listLines(const QListWidget &list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines.append(list.item(row)->text());
    return lines;
}

} // namespace

void tst_ClsSTFindings::regionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("finding");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("written");

    // A region's text is its name, the finding's character and the note, each closed by a tilde.
    QTest::newRow("with a note") << u"C5~"_s + Hypo + u"~burning~"_s << u"C5"_s << 153
                                 << u"burning"_s << u"C5~"_s + Hypo + u"~burning~"_s;
    // The blank only holds the place of an empty note: it is read back as an empty string, and
    // written again as one blank.
    QTest::newRow("an empty note is one blank") << u"C6~"_s + Normal + u"~ ~"_s << u"C6"_s << 150
                                                << QString() << u"C6~"_s + Normal + u"~ ~"_s;
    // The tilde parts a region's text and the bar parts regions, so either of them typed in a note
    // must be stored as an entity. The note is decoded on reading and encoded again on writing.
    QTest::newRow("delimiters typed in a note are entities")
        << u"C5~"_s + Hypo + u"~burning &#126; worse &#124; &gt;2h~"_s << u"C5"_s << 153
        << u"burning ~ worse | >2h"_s
        << u"C5~"_s + Hypo + u"~burning &#126; worse &#124; &gt;2h~"_s;
    // The name is trimmed from " L4 " to L4. What is written differs from what was read: the lost
    // note comes back as the one blank, with its closing tilde.
    QTest::newRow("without its closing tilde the note is lost") << u" L4 ~"_s + Hyper
            + u"~tingling"_s << u"L4"_s << 152 << QString() << u"L4~"_s + Hyper + u"~ ~"_s;
}

void tst_ClsSTFindings::regionText()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(int, finding);
    QFETCH(QString, note);
    QFETCH(QString, written);
    clsSTRegion region;
    region.setData(text);
    QCOMPARE(region.sRegion, name);
    QCOMPARE(region.iFinding, finding);
    QCOMPARE(region.sSensation, note);
    QCOMPARE(region.Data(), written);
}

void tst_ClsSTFindings::regionWithoutFinding()
{
    // The name is taken before the empty finding fails; the collection still
    // adds it, after telling the user.
    ScriptedMsgBox boxes;
    clsSTRegion region;
    // Nothing stands between the first two tildes, so there is no character to take a finding
    // from. A caller that catches the error holds a region that has its name but is only partly
    // filled.
    QVERIFY_THROWS_EXCEPTION(SpinologError, region.setData(u"T1~~x~"_s));
    QCOMPARE(region.sRegion, u"T1"_s);
    clsSTFindings findings;
    // The collection keeps such an error to itself: reading goes on with C5, and both regions are
    // counted.
    findings.setData(u"T1~~x~|C5~"_s + Normal + u"~ ~"_s);
    QCOMPARE(findings.count(), 2);
    QVERIFY(findings.Find(u"t1"_s));
}

void tst_ClsSTFindings::collectionText()
{
    clsSTFindings findings;
    // Four pieces come in: C5, a blank one, c5 again and C6. The first C5 wins, so its finding
    // stays 153 and does not become the 150 of the second.
    findings.setData(
        u"C5~"_s + Hypo + u"~burning~| |c5~"_s + Normal + u"~ ~|C6~"_s + Normal + u"~ ~"_s);
    // The second C5 (letter case ignored) is dropped; empty pieces are skipped.
    QCOMPARE(findings.Data(), u"C5~"_s + Hypo + u"~burning~|C6~"_s + Normal + u"~ ~"_s);
    QCOMPARE(findings.Find(u"c5"_s)->iFinding, 153);
    QVERIFY(!findings.Find(u"C7"_s));
}

void tst_ClsSTFindings::translateFindings()
{
    clsSTFindings findings;
    findings.Add(u"C5"_s, 153, u"burning"_s);
    findings.Add(u"C6"_s, 150, QString());
    findings.Add(u"C7"_s, 153, u"burning"_s);
    // Plain hypoaesthesia begins the line of the one with a note, so it joins it.
    findings.Add(u"C8"_s, 153, QString());
    QStringList lines { u"before"_s };
    // The result is the index of the last line written: two lines from index 1 end at 2. With no
    // findings and a start of 3 it is again 2, one before the start.
    QCOMPARE(findings.TranslateFindings(lines, 1), 2);
    // Lines stand in the order in which their finding first occurs, so the C5 line comes before
    // Normal although C7 and C8 were added after C6.
    QCOMPARE(lines,
        (QStringList { u"before"_s, u"Hypoesthesia burning:  C5, C7, C8"_s, u"Normal:  C6"_s }));

    clsSTFindings none;
    QStringList empty;
    QCOMPARE(none.TranslateFindings(empty, 3), 2);
}

void tst_ClsSTFindings::mirroredList()
{
    ScriptedMsgBox boxes;
    QListWidget list;
    QStringList marks;
    clsSTFindings findings;
    // The list and the callback are set before the first Add, so that every region added below
    // reaches both of them.
    findings.setResultLB(&list);
    findings.setONControl([&marks](const QString &region, bool marked) {
        marks.append(region + (marked ? u"+"_s : u"-"_s));
    });
    findings.Add(u"C5"_s, 153, u"burning"_s);
    findings.Add(u"C6"_s, 150, QString());
    findings.Add(u"C7"_s, 153, u"burning"_s);
    QCOMPARE(
        listLines(list), (QStringList { u"Hypoesthesia burning:  C5, C7"_s, u"Normal:  C6"_s }));

    // C5 shares its line with C7, so only the name and its comma go. C6 is alone on its line, and
    // removing it takes the whole line away.
    QVERIFY(findings.Remove(u"C5"_s));
    QCOMPARE(listLines(list), (QStringList { u"Hypoesthesia burning:  C7"_s, u"Normal:  C6"_s }));
    QVERIFY(findings.Remove(u"c6"_s));
    QCOMPARE(listLines(list), QStringList { u"Hypoesthesia burning:  C7"_s });
    // A new finding for a region moves it to its line.
    findings.Add(u"C7"_s, 151, QString());
    QCOMPARE(listLines(list), QStringList { u"Anesthesia:  C7"_s });
    // Adding C7 a second time unmarks it before marking it again. Removing "c6" reports C6, the
    // name as it was added and not as the caller wrote it.
    QCOMPARE(marks,
        (QStringList { u"C5+"_s, u"C6+"_s, u"C7+"_s, u"C5-"_s, u"C6-"_s, u"C7-"_s, u"C7+"_s }));

    // An unknown region gives false and one prompt, and the regions that are left stay as they
    // are.
    QVERIFY(!findings.Remove(u"T4"_s));
    QCOMPARE(boxes.prompts(), QStringList { u"Selected region not found."_s });
    QCOMPARE(findings.count(), 1);
}

void tst_ClsSTFindings::removingMatchesTheWholeName_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("lines");
    // The line reads C5-C6, C5 before the removal. A plain search for C5 would hit the start of
    // C5-C6 and leave a broken name behind.
    QTest::newRow("a name inside a longer one on an earlier line")
        << QStringList { u"C5-C6"_s, u"C5"_s } << u"C5"_s << QStringList { u"Normal:  C5-C6"_s };
    QTest::newRow("the longer one itself")
        << QStringList { u"C5-C6"_s, u"C5"_s } << u"C5-C6"_s << QStringList { u"Normal:  C5"_s };
    // The line reads T12, T1, L1, and T1 is found first inside T12. Taking it from the middle must
    // also leave a single comma between T12 and L1.
    QTest::newRow("a name that ends a longer one") << QStringList { u"T12"_s, u"T1"_s,
        u"L1"_s } << u"T1"_s << QStringList { u"Normal:  T12, L1"_s };
    QTest::newRow("letter case ignored")
        << QStringList { u"C5-C6"_s, u"C5"_s } << u"c5"_s << QStringList { u"Normal:  C5-C6"_s };
}

void tst_ClsSTFindings::removingMatchesTheWholeName()
{
    QFETCH(QStringList, added);
    QFETCH(QString, removed);
    QFETCH(QStringList, lines);
    ScriptedMsgBox boxes;
    QListWidget list;
    QStringList marks;
    clsSTFindings findings;
    findings.setResultLB(&list);
    findings.setONControl([&marks](const QString &region, bool marked) {
        if (!marked)
            marks.append(region);
    });
    // All names get finding 150 without a note, so they share one line and the removal has to pick
    // its name among the others.
    for (const QString &name : std::as_const(added))
        findings.Add(name, 150, QString());
    QVERIFY(findings.Remove(removed));
    QCOMPARE(listLines(list), lines);
    // One unmarking, and for the right region: the list line and the test editor must agree on
    // which name went.
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.constFirst().compare(removed, Qt::CaseInsensitive), 0);
    QVERIFY(boxes.prompts().isEmpty());
}

void tst_ClsSTFindings::failuresAreReported()
{
    ScriptedMsgBox boxes;
    clsSTFindings findings;
    // The region without a finding is reported and still added.
    findings.setData(u"C5~~x~"_s);
    QCOMPARE(findings.count(), 1);
    // The error raised in the region reaches the user as one prompt with its number and text, and
    // does not leave setData().
    QCOMPARE(boxes.prompts(),
        QStringList { operationFailedText(
            u"Unable to process data string."_s, 5, u"Invalid procedure call or argument"_s) });

    // A finding that is no character cannot be written.
    boxes.clear();
    clsSTFindings written;
    written.Add(u"C6"_s, 150, QString());
    // 400 lies above 255, the highest code of a single byte character, so this region fails when
    // the text is made and not when it is added.
    written.Add(u"C7"_s, 400, QString());
    // Data() still returns the part for C6. The region that failed is left out, and the failure is
    // reported once.
    QCOMPARE(written.Data(), u"C6~"_s + Normal + u"~ ~"_s);
    QCOMPARE(boxes.prompts(),
        QStringList { operationFailedText(
            u"Unable to generate data string."_s, 5, u"Invalid procedure call or argument"_s) });

    // The test editor failing to mark a region.
    boxes.clear();
    QListWidget list;
    clsSTFindings marked;
    marked.setResultLB(&list);
    // Marking throws 91 and unmarking throws 5, so each prompt can be told apart by the call it
    // came from.
    marked.setONControl(
        [](const QString &, bool on) { throw SpinologError(on ? 91 : 5, u"Editor"_s); });
    // Neither error may leave Add() or Remove(). The region must also stay in the collection after
    // the failed marking, or Remove() would report it as not found instead of reaching the
    // callback.
    marked.Add(u"C5"_s, 150, QString());
    marked.Remove(u"C5"_s);
    QCOMPARE(boxes.prompts(),
        (QStringList { operationFailedText(u"Unable to show findings."_s, 91, u"Editor"_s),
            operationFailedText(u"Unable to hide findings."_s, 5, u"Editor"_s) }));
}

QTEST_MAIN(tst_ClsSTFindings)
#include "tst_clsstfindings.moc"
