// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/onexamrecord.h"
#include "clinical/exam/ontestresult.h"
#include "clinical/exam/testfindings.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace OnTestResult;

// Declares Result to Qt's metatype system, through which addColumn<Result>() and QFETCH store and
// fetch the values of a data row.
Q_DECLARE_METATYPE(OnTestResult::Result)

// The test editor's results as coded strings: what it writes, that the exam
// summary reads every one of them into the intended sentences, and that the
// editor reads them back; and the exam record that holds the tests.
class tst_OnTestResult : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void freeTextCannotBreakTheCodes();
    void examRecords_data();
    void examRecords();
};

namespace {

// Turns a code number into its one-character string, so that the expected strings below can be
// pieced together from numbers.
QString c(int code)
{
    return TestFindings::codeChar(code);
}

// Stands between two findings of one result, and between a positive finding's details and its
// regions.
const QString Marker = c(144);

} // namespace

// Each row holds one result in three forms: the structure, its coded string and the summary's
// sentences. results() checks the string in both directions, so a change to the coding has to be
// made in encode(), decode() and the translation together.
void tst_OnTestResult::results_data()
{
    QTest::addColumn<Result>("result");
    QTest::addColumn<QString>("coded");
    QTest::addColumn<QStringList>("sentences");

    Result negative;
    // A finding is its kind, side and grade. With no side and no grade only the code of the kind
    // is written, here 139 alone.
    negative.findings = { { Finding::Negative, NoSide, {} } };
    QTest::newRow("negative") << negative << c(139) << QStringList { u"Negative"_s };

    Result negativeBoth;
    // The side is a code of its own after the kind: 147 for both sides, 145 for left and 146 for
    // right.
    negativeBoth.findings = { { Finding::Negative, Both, {} } };
    QTest::newRow("negative on both sides")
        << negativeBoth << c(139) + c(147) << QStringList { u"Negative bilaterally"_s };

    Result positive;
    // A positive finding is followed by tilde-separated fields: local response, degree, radicular
    // response, and a last one that stays empty here because there are no regions. Each filled
    // detail becomes an indented sentence of its own.
    positive.findings = { { Finding::Positive, Left, {} } };
    positive.localResponse = u"mild"_s;
    positive.degree = u"30"_s;
    positive.radicular = u"C6 dermatome"_s;
    QTest::newRow("positive with details")
        << positive << c(138) + c(145) + u"~mild~30~C6 dermatome~~"_s
        << QStringList { u"Positive on the left"_s, u"     Local response of mild"_s,
               u"     Degree of 30"_s, u"     Radicular response of C6 dermatome"_s };

    // Starts from a copy of the row above, so each of its details has to be cleared to leave the
    // regions as the only detail.
    Result positiveRegions = positive;
    positiveRegions.findings = { { Finding::Positive, NoSide, {} } };
    positiveRegions.localResponse.clear();
    positiveRegions.degree.clear();
    positiveRegions.radicular.clear();
    // Regions are separated by "|", and each one is name, code and text, closed by tildes. C5 has
    // the text "burning", which joins the sentence; the single blank of C6 adds nothing, giving
    // "Normal:  C6".
    positiveRegions.regions = u"C5~"_s + c(153) + u"~burning~|C6~"_s + c(150) + u"~ ~"_s;
    // The fourth field is "1" when regions follow; then come the marker, code 149 and the regions
    // text unchanged.
    QTest::newRow("positive with regions")
        << positiveRegions << c(138) + u"~~~~1~"_s + Marker + c(149) + positiveRegions.regions
        << QStringList { u"Positive"_s, u"     Regions:"_s, u"Hypoesthesia burning:  C5"_s,
               u"Normal:  C6"_s };

    Result reflexes;
    // The grade is a character between the kind and the side, so the left finding is written as
    // 142, "1", 145. The marker then separates it from the right one.
    reflexes.findings = { { Finding::Diminished, Left, u'1' }, { Finding::Normal, Right, u'2' } };
    QTest::newRow("graded sides") << reflexes
                                  << c(142) + u"1"_s + c(145) + Marker + c(141) + u"2"_s + c(146)
                                  << QStringList { u"Diminished grade 1 on the left"_s,
                                         u"Normal grade 2 on the right"_s };

    Result present;
    present.findings = { { Finding::Present, Both, {} } };
    QTest::newRow("present") << present << c(136) + c(147)
                             << QStringList { u"Present bilaterally"_s };

    Result measured;
    // Each measurement is written as name, left and right. A missing side is stored as -1, so
    // Thigh becomes "Thigh~-1~51~", and its sentence names only the right side.
    measured.measured = { { u"Calf"_s, u"36"_s, u"38"_s }, { u"Thigh"_s, QString(), u"51"_s } };
    QTest::newRow("measured") << measured << c(148) + u"Calf~36~38~Thigh~-1~51~"_s
                              << QStringList { u"Calf:  36 on left and 38 on right"_s,
                                     u"Thigh:  51 on right"_s };
}

void tst_OnTestResult::results()
{
    QFETCH(Result, result);
    QFETCH(QString, coded);
    QFETCH(QStringList, sentences);
    QCOMPARE(encode(result), coded);
    const TestFindings::Translation translation = TestFindings::TranslateTestFindings(coded);
    // Checked ahead of the lines, so that a string the summary cannot read shows up as a failure
    // and not as a mere difference in wording.
    QVERIFY(!translation.failure);
    QCOMPARE(translation.lines, sentences);
    QCOMPARE(decode(coded), result);
}

// Text typed by the user may contain the characters that the coded string and the exam record use
// as separators. encode() has to drop them, or the fields after them would shift.
void tst_OnTestResult::freeTextCannotBreakTheCodes()
{
    Result positive;
    positive.findings = { { Finding::Positive, Right, {} } };
    positive.localResponse = u"sharp~pain > 5"_s + c(144);
    const QString coded = encode(positive);
    // The tilde, the closing bracket and code 144 are removed, not replaced. Taking out the
    // bracket leaves the blanks on both sides of it, hence the two blanks before the 5.
    QCOMPARE(coded, c(138) + c(146) + u"~sharppain  5~~~~"_s);
    // Goes through the exam record as well, where a closing bracket left in the text would end the
    // item early.
    QCOMPARE(OnExamRecord::read(OnExamRecord::data({ { u"T1"_s, coded } })).first().result, coded);

    // What is written reads back as written: blanks and tabs around a
    // field do not move.
    Result blanks;
    blanks.findings = { { Finding::Positive, Left, {} } };
    blanks.localResponse = u"\tsharp\t"_s;
    blanks.degree = u" 45 "_s;
    blanks.radicular = u"\t"_s;
    const QString once = encode(blanks);
    // Compares the strings of a second round, not the structures, because reading trims the
    // blanks: "\tsharp\t" comes back as "sharp".
    QCOMPARE(encode(decode(once)), once);
    QCOMPARE(decode(once).localResponse, u"sharp"_s);

    // Findings that need a side or grade always get one.
    Result absent;
    // Without a side both findings get 147, both sides, and the exaggerated one without a grade
    // gets grade 0.
    absent.findings = { { Finding::Absent, NoSide, {} }, { Finding::Exaggerated, NoSide, {} } };
    QCOMPARE(encode(absent), c(137) + c(147) + Marker + c(143) + u"0"_s + c(147));
}

void tst_OnTestResult::examRecords_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("tests"); // id, result, id, result ...

    // The result has tildes of its own, so only the first tilde of an item may separate the id
    // from the result.
    const QString result = c(138) + c(145) + u"~a~~~~"_s;
    QTest::newRow("two tests") << u"<SLR~"_s + result + u"><KEMP~"_s + c(139) + u">"_s
                               << QStringList { u"SLR"_s, result, u"KEMP"_s, c(139) };
    // An empty result is still a test: KEMP is kept, while the item without a tilde is not.
    QTest::newRow("an item without a tilde is skipped")
        << u"<junk><KEMP~>"_s << QStringList { u"KEMP"_s, QString() };
    QTest::newRow("the first character is dropped whatever it is")
        << u"xA~1>yB~2>"_s << QStringList { u"A"_s, u"1"_s, u"B"_s, u"2"_s };
    // The second bracket closes an empty item, which gives no test and does not disturb the one
    // after it.
    QTest::newRow("two closing brackets side by side")
        << u"<A~1>><B~2>"_s << QStringList { u"A"_s, u"1"_s, u"B"_s, u"2"_s };
    // The last item has an id and a tilde but no closing bracket, so it is not read.
    QTest::newRow("text after the last item") << u"<A~1><B~"_s << QStringList { u"A"_s, u"1"_s };
}

void tst_OnTestResult::examRecords()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, tests);
    QList<OnExamRecord::Test> expected;
    // Takes the flat list two entries at a time, id and then result.
    for (qsizetype i = 0; i + 1 < tests.size(); i += 2)
        expected.append({ tests.at(i), tests.at(i + 1) });
    QCOMPARE(OnExamRecord::read(stored), expected);
    // Written back, every test stands as "<id~result>".
    QCOMPARE(OnExamRecord::read(OnExamRecord::data(expected)), expected);
}

QTEST_GUILESS_MAIN(tst_OnTestResult)
#include "tst_ontestresult.moc"
