// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/testfindings.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// The sentences of the test editor's coded results.
class tst_TestFindings : public QObject
{
    Q_OBJECT

private slots:
    void storedCharacters();
    void translate_data();
    void translate();
    // Results that end in a failure have their own slot because translate() treats a failure as an
    // error of the test.
    void resultsThatCannotBeRead_data();
    void resultsThatCannotBeRead();
};

namespace {

// A result written with its codes as "[number]".
QString result(const QString &written)
{
    // Each bracketed number becomes one character and the text between is copied as it stands.
    // "[141]+[145]" thus gives three characters: that of 141, a plus and that of 145. The rows
    // stay readable this way, although some of the characters are control characters.
    static const QRegularExpression code(u"\\[(\\d+)\\]"_s);
    QString text;
    qsizetype from = 0;
    for (auto match = code.globalMatch(written); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        text += written.mid(from, found.capturedStart() - from);
        text += TestFindings::codeChar(found.captured(1).toInt());
        from = found.capturedEnd();
    }
    // The text behind the last code is added here. Without any code, from is still 0 and the whole
    // string comes back unchanged.
    return text + written.mid(from);
}

} // namespace

void tst_TestFindings::storedCharacters()
{
    // The database holds the Unicode equivalents, the undefined positions as
    // the control characters of the same number.
    QCOMPARE(TestFindings::codeChar(136), QChar(0x02C6));
    // 141, 143 and 144 keep their numbers, 0x8D, 0x8F and 0x90, whereas 136 and 149 move to other
    // code points. A result must therefore be built with codeChar and not by casting the number to
    // a character.
    QCOMPARE(TestFindings::codeChar(141), QChar(0x008D));
    QCOMPARE(TestFindings::codeChar(143), QChar(0x008F));
    QCOMPARE(TestFindings::codeChar(144), QChar(0x0090));
    QCOMPARE(TestFindings::codeChar(149), QChar(0x2022));
}

void tst_TestFindings::translate_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("present on the left")
        << u"[136][145]"_s << QStringList { u"Present on the left"_s };
    QTest::newRow("absent bilaterally")
        << u"[137][147]"_s << QStringList { u"Absent bilaterally"_s };
    QTest::newRow("absent, second form")
        << u"[140][146]"_s << QStringList { u"Absent on the right"_s };
    QTest::newRow("negative at the end") << u"[139]"_s << QStringList { u"Negative"_s };
    // A negative finding may go without a side. Code 144 parts it from the next finding, which
    // would otherwise stand where the side is expected.
    QTest::newRow("negative before a marker")
        << u"[139][144][136][146]"_s << QStringList { u"Negative"_s, u"Present on the right"_s };
    QTest::newRow("negative with a side")
        << u"[144][139][145]"_s << QStringList { u"Negative on the left"_s };
    // The x is used up as the side, the finding's own text is lost, and reading goes on with the
    // next code.
    QTest::newRow("an unknown side leaves an empty line")
        << u"[136]x[137][145]"_s << QStringList { QString(), u"Absent on the left"_s };
    // The character after the code is the grade and the code after it the side. The three results
    // follow each other without a 144 between them.
    QTest::newRow("grades") << u"[141]+[145][142]2[147][143]3[146]"_s
                            << QStringList { u"Normal grade + on the left"_s,
                                   u"Diminished grade 2 bilaterally"_s,
                                   u"Exaggerated grade 3 on the right"_s };
    QTest::newRow("plain positive") << u"[138]~"_s << QStringList { u"Positive"_s };
    QTest::newRow("positive at the end") << u"[138]"_s << QStringList { u"Positive"_s };
    // The cells behind the side are local response, degree, radicular response and regions, each
    // on an indented line of its own.
    QTest::newRow("positive with its details")
        << u"[138][145]~mild~30~C6 dermatome~1~"_s
        << QStringList { u"Positive on the left"_s, u"     Local response of mild"_s,
               u"     Degree of 30"_s, u"     Radicular response of C6 dermatome"_s,
               u"     Regions:"_s };
    // The empty cells give no line either, so just the finding with its side remains.
    QTest::newRow("a degree that is no number is left out")
        << u"[138][147]~~slight~~"_s << QStringList { u"Positive bilaterally"_s };
    QTest::newRow("positive with an unknown side: one empty line, no details")
        << u"[138]x~mild~"_s << QStringList { QString() };
    QTest::newRow("two positives are parted by an empty line")
        << u"[138][146]~[144][138][145]~"_s
        << QStringList { u"Positive on the right"_s, QString(), u"Positive on the left"_s };
    // Values are rounded to whole numbers, 1.5 to 2. A -1 counts as not measured, so Triceps keeps
    // its name without values.
    QTest::newRow("measured values")
        << u"[148]Biceps~2~1.5~Triceps~-1~-1~"_s
        << QStringList { u"Biceps:  2 on left and 2 on right"_s, u"Triceps:"_s };
    // The first row has values but no name and is dropped. In the second, x is no number and
    // leaves the left side out, and tail is ignored because no tilde closes it.
    QTest::newRow("right value alone, an unnamed row and a trailing text")
        << u"[148]~5~6~Grip~x~40~tail"_s << QStringList { u"Grip:  40 on right"_s };
    QTest::newRow("a measured row after a positive starts after an empty line")
        << u"[138]~[144][148]Grip~30~~"_s
        << QStringList { u"Positive"_s, QString(), u"Grip:  30 on left"_s };
    // C5 and C7 share both code and description and go into one line. The lines follow the first
    // appearance of each finding, so C6 comes second although it was read before C7.
    QTest::newRow("sensory regions, merged by finding")
        << u"[149]C5~[153]~burning~|C6~[150]~ ~|C7~[153]~burning~"_s
        << QStringList { u"Hypoesthesia burning:  C5, C7"_s, u"Normal:  C6"_s };
    // The two Normal lines stay apart because each 149 begins a new collection of regions.
    QTest::newRow("regions are merged within their own result only")
        << u"[149]C5~[150]~ ~[144][136][145][144][149]C6~[150]~ ~"_s
        << QStringList { u"Normal:  C5"_s, u"Present on the left"_s, u"Normal:  C6"_s };
    QTest::newRow("no regions take no line")
        << u"[149][144][136][145]"_s << QStringList { u"Present on the left"_s };
}

void tst_TestFindings::translate()
{
    QFETCH(QString, written);
    QFETCH(QStringList, lines);
    const TestFindings::Translation translation
        = TestFindings::TranslateTestFindings(result(written));
    // The failure is tested again inside the message, so its description is not read when there is
    // none.
    QVERIFY2(!translation.failure,
        qPrintable(translation.failure ? translation.failure->description() : QString()));
    QCOMPARE(translation.lines, lines);
}

void tst_TestFindings::resultsThatCannotBeRead_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("error");

    // What was translated before the failure stays in lines. These rows check that along with the
    // error number.
    QTest::newRow("a marker at the end")
        << u"[136][145][144]"_s << QStringList { u"Present on the left"_s } << 5;
    QTest::newRow("a side missing") << u"[137]"_s << QStringList() << 5;
    QTest::newRow("a grade missing")
        << u"[136][146][142]"_s << QStringList { u"Present on the right"_s } << 5;
    // An oversized number fails the whole result, unlike a text that is no number, which is merely
    // left out.
    QTest::newRow("a measured value too large") << u"[148]Grip~99999~~"_s << QStringList() << 6;
}

void tst_TestFindings::resultsThatCannotBeRead()
{
    QFETCH(QString, written);
    QFETCH(QStringList, lines);
    QFETCH(int, error);
    const TestFindings::Translation translation
        = TestFindings::TranslateTestFindings(result(written));
    // This check has to come first: it leaves the slot when there is no failure, and the next line
    // reads through it.
    QVERIFY(translation.failure);
    QCOMPARE(translation.failure->number(), error);
    QCOMPARE(translation.lines, lines);
}

QTEST_GUILESS_MAIN(tst_TestFindings)
#include "tst_testfindings.moc"
