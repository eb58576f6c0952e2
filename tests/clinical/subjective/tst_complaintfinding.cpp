// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/subjective/clscomplaintfinding.h"
#include "clinical/subjective/detailsets.h"
#include "clinical/subjective/subjectiverecord.h"
#include "support/scriptedmsgbox.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The stored text of a complaint finding, the record that joins the
// findings of a visit, and the detail sets inside a finding.
class tst_ComplaintFinding : public QObject
{
    Q_OBJECT

private slots:
    void newFindingWritesItsDefaults();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row that the "_data" slot builds.
    void readingCarriesTheVisitForward_data();
    void readingCarriesTheVisitForward();
    void brokenStringsAreReadAsFarAsTheyGo_data();
    void brokenStringsAreReadAsFarAsTheyGo();
    void decimalsAreWrittenWithAPoint();
    void recordJoinsAndSplitsFindings_data();
    void recordJoinsAndSplitsFindings();
    void statusRule();
    void detailSetsSplit_data();
    void detailSetsSplit();
    void paletteKeepsIdOrder_data();
    void paletteKeepsIdOrder();
};

namespace {

// The data rows fill this by position, so a member added or moved here must be followed in each
// row. The values for the visit itself are 0 in all of them, because reading a stored finding
// starts a new visit.
struct Expected
{
    QString code;
    QString status;
    float pain;
    float painPrev;
    int improve;
    int improvePrev;
    QString aggravation;
    QString relief;
    QString adjective;
    QString side;
};

// A failed QCOMPARE returns from this helper only. The calling test goes on with its next line,
// though it already counts as failed.
void compareFinding(const clsComplaintFinding &finding, const Expected &expected)
{
    QCOMPARE(finding.code(), expected.code);
    QCOMPARE(finding.Status(), expected.status);
    QCOMPARE(finding.PainScale(), expected.pain);
    QCOMPARE(finding.PainScalePrev(), expected.painPrev);
    QCOMPARE(finding.Improve(), expected.improve);
    QCOMPARE(finding.ImprovePrev(), expected.improvePrev);
    QCOMPARE(finding.Aggravation(), expected.aggravation);
    QCOMPARE(finding.Relief(), expected.relief);
    QCOMPARE(finding.Adjective(), expected.adjective);
    QCOMPARE(finding.Side(), expected.side);
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(Expected)

void tst_ComplaintFinding::newFindingWritesItsDefaults()
{
    const clsComplaintFinding finding;
    QCOMPARE(finding.Status(), u"NP"_s);
    // In order: code, status, two fields that stay empty here, pain, improvement, then six groups
    // for aggravation, relief, adjective, last pain, last improvement and side. An unset side is
    // written as one space, the three texts before it as nothing.
    QCOMPARE(finding.Data(), u"~NP~~~0~0~<><><><0><0>< >"_s);
}

void tst_ComplaintFinding::readingCarriesTheVisitForward_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Expected>("expected");
    // Pain 5 and improvement 40 were that visit's own values. Reading moves them to the last
    // reported ones, where they win over the 0s in groups four and five. Empty groups come back as
    // one space.
    QTest::newRow("this visit's values become the last reported")
        << u"C1~NP~3~2~5~40~<12~15><><><0><0><L>"_s
        << Expected { u"C1"_s, u"NP"_s, 0, 5, 0, 40, u"12~15"_s, u" "_s, u" "_s, u"L"_s };
    // A 0 counts as nothing reported, so 7 and 20 from groups four and five stay instead of being
    // overwritten.
    QTest::newRow("no values this visit keep the earlier ones")
        << u"C1~NP~3~2~0~0~< >< >< ><7><20><B>"_s
        << Expected { u"C1"_s, u"NP"_s, 0, 7, 0, 20, u" "_s, u" "_s, u" "_s, u"B"_s };
    QTest::newRow("a half point and a comma")
        << u"C2~UC~~~2,5~0~<><><P*100~PA001><1.5><0><R>"_s
        << Expected { u"C2"_s, u"UC"_s, 0, 2.5f, 0, 0, u" "_s, u" "_s, u"P*100~PA001"_s, u"R"_s };
    QTest::newRow("numbers that are not numbers read as 0")
        << u"C3~CU~~~x~y~<><><><z><w>< >"_s
        << Expected { u"C3"_s, u"CU"_s, 0, 0, 0, 0, u" "_s, u" "_s, u" "_s, u" "_s };
    // A float ends near 3.4e38, so -1e39 does not fit. 99999 would fit a 32-bit int and still has
    // to read as 0, so the limit for improvement is narrower than the int compared here.
    QTest::newRow("numbers beyond their fields read as 0")
        << u"C4~NP~~~9E111~1e9~<><><><-1e39><99999>< >"_s
        << Expected { u"C4"_s, u"NP"_s, 0, 0, 0, 0, u" "_s, u" "_s, u" "_s, u" "_s };
}

void tst_ComplaintFinding::readingCarriesTheVisitForward()
{
    QFETCH(QString, stored);
    QFETCH(Expected, expected);
    ScriptedMsgBox boxes;
    clsComplaintFinding finding;
    finding.setData(stored);
    compareFinding(finding, expected);
    // Fields that hold no usable number are read quietly; a message is raised only where the
    // structure of the string breaks off.
    QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u'|')));
    // What was read can always be written again.
    clsComplaintFinding again;
    again.setData(finding.Data());
    QCOMPARE(again.code(), expected.code);
}

void tst_ComplaintFinding::brokenStringsAreReadAsFarAsTheyGo_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("messages");
    QTest::addColumn<float>("painPrev");
    QTest::addColumn<QString>("side");
    // The finding starts with a last reported pain of 9 and side "M".
    QTest::newRow("written before the last three groups")
        << u"C1~NP~3~2~0~0~<12><15><x>"_s << 0 << 9.0f << u"M"_s;
    // The 5 replaces the 9 even though the string has no group for the last reported pain.
    QTest::newRow("older string with a pain this visit")
        << u"C1~NP~3~2~5~0~<12><15><x>"_s << 0 << 5.0f << u"M"_s;
    // The string stops before the tilde that would close the pain, so the 5 is not carried and the
    // 9 stays. It costs two messages; the next row, complete up to its groups, costs one.
    QTest::newRow("ends after the pain") << u"C1~NP~3~2~5"_s << 2 << 9.0f << u"M"_s;
    QTest::newRow("no groups at all") << u"C1~NP~3~2~0~0~"_s << 1 << 9.0f << u"M"_s;
}

void tst_ComplaintFinding::brokenStringsAreReadAsFarAsTheyGo()
{
    QFETCH(QString, stored);
    QFETCH(int, messages);
    QFETCH(float, painPrev);
    QFETCH(QString, side);
    ScriptedMsgBox boxes;
    clsComplaintFinding finding;
    finding.setPainScalePrev(9);
    finding.setSide(u"M"_s);
    finding.setData(stored);
    QCOMPARE(boxes.prompts().size(), messages);
    for (const QString &prompt : boxes.prompts())
        QCOMPARE(prompt, u"Error Searching Data String."_s);
    QCOMPARE(finding.code(), u"C1"_s);
    QCOMPARE(finding.PainScalePrev(), painPrev);
    QCOMPARE(finding.Side(), side);
}

void tst_ComplaintFinding::decimalsAreWrittenWithAPoint()
{
    // German writes a decimal comma, so a number formatted by the default locale would come out as
    // 3,5.
    QLocale::setDefault(QLocale(QLocale::German));
    clsComplaintFinding finding;
    finding.setCode(u"C1"_s);
    finding.setPainScale(3.5f);
    finding.setPainScalePrev(0.5f);
    const QString written = finding.Data();
    // Put back before the first check: a failed QCOMPARE leaves the function and would pass the
    // German locale on to the tests after it.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(written, u"C1~NP~~~3.5~0~<><><><0.5><0>< >"_s);
    clsComplaintFinding read;
    read.setData(written);
    // The 3.5 written as this visit's pain wins over the 0.5 written in group four.
    QCOMPARE(read.PainScalePrev(), 3.5f);
}

void tst_ComplaintFinding::recordJoinsAndSplitsFindings_data()
{
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<QString>("record");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("one") << QStringList { u"a~b"_s } << u"|a~b|"_s;
    // Each finding has its own pair of bars, so two bars meet between neighbours. An empty record
    // splits into no findings, not into one empty finding.
    QTest::newRow("three") << QStringList { u"a"_s, u"bb"_s, u"c<1>"_s } << u"|a||bb||c<1>|"_s;
}

void tst_ComplaintFinding::recordJoinsAndSplitsFindings()
{
    QFETCH(QStringList, findings);
    QFETCH(QString, record);
    QCOMPARE(SubjectiveRecord::join(findings), record);
    QCOMPARE(SubjectiveRecord::split(record), findings);
}

// The codes are matched without regard to case. CU stands apart: it is not among those that hold
// for one visit, yet it must be set again.
void tst_ComplaintFinding::statusRule()
{
    for (const QString &status : { u"NP"_s, u"np"_s, u"Ex"_s, u"RC"_s })
        QVERIFY2(SubjectiveRecord::holdsForOneVisit(status), qPrintable(status));
    for (const QString &status : { u"CU"_s, u"UC"_s, u"IV"_s, QString() })
        QVERIFY2(!SubjectiveRecord::holdsForOneVisit(status), qPrintable(status));
    QVERIFY(SubjectiveRecord::mustBeSetAgain(u"cu"_s));
    QVERIFY(!SubjectiveRecord::mustBeSetAgain(u"UC"_s));
}

void tst_ComplaintFinding::detailSetsSplit_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("sets");
    QTest::newRow("blank") << u" "_s << QStringList();
    QTest::newRow("one set") << u"P*100~a~b"_s << QStringList { u"P*100~a~b"_s };
    // P*100 opens each set. Tildes in front of the next P*100 stay at the end of the earlier set,
    // so the pieces put together give the list unchanged.
    QTest::newRow("two sets keep the joining tilde")
        << u"P*100~a~b~P*100~c"_s << QStringList { u"P*100~a~b~"_s, u"P*100~c"_s };
    QTest::newRow("as written back")
        << u"P*100~a~b~~P*100~c"_s << QStringList { u"P*100~a~b~~"_s, u"P*100~c"_s };
}

void tst_ComplaintFinding::detailSetsSplit()
{
    QFETCH(QString, list);
    QFETCH(QStringList, sets);
    QCOMPARE(DetailSets::split(list), sets);
}

void tst_ComplaintFinding::paletteKeepsIdOrder_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    // The expected row is an index into this list before the change, counted from 0. PA003 sorts
    // after PA001 and before PA005, so it goes in at 2; PZ1 goes in at 4, the length of the list.
    const QStringList palette { u"P*100"_s, u"PA001"_s, u"PA005"_s, u"PY7"_s };
    QTest::newRow("between two") << palette << u"PA003"_s << int(DetailSets::PaletteChange::Insert)
                                 << 2;
    QTest::newRow("after the last")
        << palette << u"PZ1"_s << int(DetailSets::PaletteChange::Insert) << 4;
    QTest::newRow("clicked again: taken out")
        << palette << u"PA005"_s << int(DetailSets::PaletteChange::Remove) << 2;
    // Ids are compared as text, character by character. The 1 in PY10 sorts before the 7 in PY7,
    // so PY10 goes in at 3 although 10 is the larger number.
    QTest::newRow("ordinal: upper case first")
        << palette << u"PY10"_s << int(DetailSets::PaletteChange::Insert) << 3;
}

void tst_ComplaintFinding::paletteKeepsIdOrder()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, id);
    QFETCH(int, kind);
    QFETCH(int, row);
    const DetailSets::PaletteChange change = DetailSets::paletteChange(rows, id);
    QCOMPARE(int(change.kind), kind);
    QCOMPARE(change.row, row);
}

QTEST_GUILESS_MAIN(tst_ComplaintFinding)
#include "tst_complaintfinding.moc"
