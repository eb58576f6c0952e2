// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/gphyrecord.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Pins the exact text that GphyRecord::data() writes and what GphyRecord::read() makes of text
// that is partial, shuffled or malformed. Expected strings come from one golden constant, in which
// withItems() swaps the tags a case changes, so a row lists just its differences. The table-driven
// tests compare whole strings, and what read() understood is mostly judged by writing the record
// out again. The metatype declaration lets a GphyRecord travel through a test data column to
// QFETCH.
Q_DECLARE_METATYPE(GphyRecord)

// The general physical exam's data string: every tag on every save, in
// order, read back tolerantly.
class tst_GphyRecord : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWriteTheGoldenRecord();
    void writtenRecords_data();
    void writtenRecords();
    void readRecords_data();
    void readRecords();
    void readingIsTolerant();
    void freeTextNeverCutsTheRecord();
};

namespace {

// Empty and blank items are not interchangeable here: 13 to 17 hold nothing, while 18, 21 to 27
// and 31 to 43 hold one space. The comparisons are exact, so losing a space fails them.
const QString Defaults
    = u"<1:Right><2:0><3:0><4:0><5:98.6><6:70><7:16><8:120><9:120><10:80><11:80>"
      "<12:Sitting><13:><14:><15:><16:><17:><18: ><19:0><20:0><21: ><22: ><23: ><24: >"
      "<25: ><26: ><27: ><28:0><29:0><30:0><31: ><32: ><33: ><34: ><35: ><36: ><37: >"
      "<38: ><39: ><40: ><41: ><42: ><43: >"_s;

// The defaults with the items of `changed` in place of theirs.
QString withItems(const QMap<int, QString> &changed)
{
    // Keys must be tags that Defaults contains, because the position found is used without a check
    // for a miss.
    QString data = Defaults;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        const QString tag = u'<' + QString::number(it.key()) + u':';
        // The opening bracket and the colon belong to the search text, so key 1 finds "<1:" and
        // not the "1:" inside "<11:".
        const qsizetype start = data.indexOf(tag);
        const qsizetype end = data.indexOf(u'>', start);
        // The span runs through the closing bracket, hence the + 1, and the new item brings its
        // own: key 4 with 180 turns "<4:0>" into "<4:180>".
        data.replace(start, end - start + 1, tag + it.value() + u'>');
    }
    return data;
}

} // namespace

void tst_GphyRecord::defaultsWriteTheGoldenRecord()
{
    QCOMPARE(GphyRecord().data(), Defaults);
    QCOMPARE(GphyRecord::read(QString()).data(), Defaults);
}

void tst_GphyRecord::writtenRecords_data()
{
    QTest::addColumn<GphyRecord>("record");
    QTest::addColumn<QString>("expected");

    // The four readings land in tags 13 to 16 in array order and the position in 17, items that
    // the default record leaves empty.
    GphyRecord compare;
    compare.takeCompareBP = true;
    compare.compareBP = { 130, 125, 85, 82 };
    compare.compareTaken = u"Supine"_s;
    QTest::newRow("comparison taken")
        << compare
        << withItems({ { 13, u"130"_s }, { 14, u"125"_s }, { 15, u"85"_s }, { 16, u"82"_s },
               { 17, u"Supine"_s } });

    // The three heart flags fill tags 33 to 35 as 0, 1, 1. A set flag is written as 1 here,
    // whereas the tilde lists carry -1.
    GphyRecord murmur;
    murmur.heartAbnormal = true;
    murmur.heart = { false, true, true };
    murmur.murmurTiming = u"Diastolic"_s;
    murmur.heartSounds = u"S3 gallop~"_s;
    QTest::newRow("murmur") << murmur
                            << withItems({ { 33, u"0"_s }, { 34, u"1"_s }, { 35, u"1"_s },
                                   { 36, u"Diastolic"_s }, { 37, u"S3 gallop~"_s } });

    // The copy still holds "Diastolic", but with all three flags clear tag 36 is expected to stay
    // blank. The heart sounds in 37 do not depend on the flags and are still written.
    GphyRecord noMurmur = murmur;
    noMurmur.heart = { false, false, false };
    QTest::newRow("murmurs clear")
        << noMurmur
        << withItems({ { 33, u"0"_s }, { 34, u"0"_s }, { 35, u"0"_s }, { 37, u"S3 gallop~"_s } });

    // Findings left in the fields must not reach the string once heartAbnormal is off: tags 33 to
    // 37 all go back to a blank.
    GphyRecord heartCleared = murmur;
    heartCleared.heartAbnormal = false;
    QTest::newRow("heart findings of a normal heart") << heartCleared << Defaults;

    GphyRecord lungs;
    lungs.lungsAbnormal = true;
    lungs.chest = { 36.5f, 35 };
    lungs.lobes = u"Left Upper~-1~0~0~"_s;
    QTest::newRow("lungs abnormal")
        << lungs
        << withItems({ { 41, u"36.5"_s }, { 42, u"35"_s }, { 43, u"Left Upper~-1~0~0~"_s } });

    // Tag 29 is not listed because the middle head flag is false and so equals the default 0. The
    // remarks lose their outer spaces, and 99.1f has to come out as 99.1, without the extra digits
    // that widening a float to double would show.
    GphyRecord lists;
    lists.dominantHand = u"Left"_s;
    lists.physical = { 5, 10, 182, 99.1f, 72, 14 };
    lists.walk = u"Antalgic gait~Uses a cane~"_s;
    lists.limpRight = true;
    lists.head = { true, false, true };
    lists.headRemarks = u"  Tympanic membranes dull  "_s;
    lists.lymphNodes = u"Axillary~0~-1~0~0~"_s;
    QTest::newRow("lists and findings")
        << lists
        << withItems(
               { { 1, u"Left"_s }, { 2, u"5"_s }, { 3, u"10"_s }, { 4, u"182"_s }, { 5, u"99.1"_s },
                   { 6, u"72"_s }, { 7, u"14"_s }, { 18, u"Antalgic gait~Uses a cane~"_s },
                   { 20, u"1"_s }, { 28, u"1"_s }, { 30, u"1"_s },
                   { 31, u"Tympanic membranes dull"_s }, { 32, u"Axillary~0~-1~0~0~"_s } });
}

void tst_GphyRecord::writtenRecords()
{
    QFETCH(GphyRecord, record);
    QFETCH(QString, expected);
    QCOMPARE(record.data(), expected);
    // What is written reads back to the same string.
    QCOMPARE(GphyRecord::read(expected).data(), expected);
}

// Tags missing from the stored text keep their defaults. Since data() leaves the comparison, heart
// and lung items blank while their switch is off, the rewritten text also shows whether read()
// turned the switch on.
void tst_GphyRecord::readRecords_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("rewritten");

    QTest::newRow("comparison values check the box")
        << u"<13:130><14:125><15:85><16:82><17:Supine>"_s
        << withItems({ { 13, u"130"_s }, { 14, u"125"_s }, { 15, u"85"_s }, { 16, u"82"_s },
               { 17, u"Supine"_s } });
    QTest::newRow("an empty comparison leaves it off") << u"<13:><17:>"_s << Defaults;
    // One chest value is enough: the missing 42 then comes out as 0 instead of the blank of normal
    // lungs.
    QTest::newRow("chest checks the lungs")
        << u"<41:36.5>"_s << withItems({ { 41, u"36.5"_s }, { 42, u"0"_s }, { 43, u" "_s } });
    QTest::newRow("decimal comma") << u"<5:98,9>"_s << withItems({ { 5, u"98.9"_s } });
    // 72.5 goes down to 72 and 15.5 up to 16; rounding halves upwards would give 73 for the first.
    QTest::newRow("whole numbers round half to even")
        << u"<6:72.5><7:15.5>"_s << withItems({ { 6, u"72"_s }, { 7, u"16"_s } });
    QTest::newRow("an unknown word keeps the option") << u"<12:Kneeling>"_s << Defaults;
    // "Loud" is not kept as a timing, yet it switches the heart to abnormal, so 33 to 35 turn from
    // blanks into 0 while 36 stays blank.
    QTest::newRow("any heart finding marks the heart abnormal")
        << u"<36:Loud>"_s << withItems({ { 33, u"0"_s }, { 34, u"0"_s }, { 35, u"0"_s } });
    QTest::newRow("any other hand is the right") << u"<1:left>"_s << Defaults;
    // 1e39 fits a double but not a float, whose limit is about 3.4e38, and 1e400 exceeds both. The
    // defaults 98.6, 70 and 0 remain.
    QTest::newRow("numbers beyond a single keep the fields' values")
        << u"<5:1e39><6:-1e39><2:1e400>"_s << Defaults;
}

void tst_GphyRecord::readRecords()
{
    QFETCH(QString, stored);
    QFETCH(QString, rewritten);
    QCOMPARE(GphyRecord::read(stored).data(), rewritten);
}

void tst_GphyRecord::readingIsTolerant()
{
    const QString full = withItems({ { 4, u"180"_s }, { 21, u"Guarded"_s }, { 28, u"1"_s } });
    // Items in another order, unknown and malformed items, and a tag twice
    // (the later value wins).
    const QString shuffled = u"<28:1><99:x><nocolon><21:Stiff><4:abc><05:7><4:180><21:Guarded>"_s;
    // Tag 05 must not pass for item 5, or the temperature would become 7 instead of staying 98.6.
    QCOMPARE(GphyRecord::read(shuffled).data(), full);
    // Numbers out of a field's range keep the field's value.
    QCOMPARE(GphyRecord::read(u"<4:40000><6:-99999>"_s).data(), Defaults);
}

void tst_GphyRecord::freeTextNeverCutsTheRecord()
{
    GphyRecord record;
    record.headRemarks = u"Nodes <1cm & mobile > expected"_s;
    const QString data = record.data();
    // A raw closing bracket would end item 31 early, so both brackets are escaped, while a bare
    // ampersand stays as typed.
    QVERIFY(data.contains(u"<31:Nodes &lt;1cm & mobile &gt; expected>"_s));
    const GphyRecord back = GphyRecord::read(data);
    QCOMPARE(back.headRemarks, record.headRemarks);
    // Saving again must give the same text, which would fail if brackets already escaped were
    // escaped a second time.
    QCOMPARE(back.data(), data);
}

QTEST_GUILESS_MAIN(tst_GphyRecord)
#include "tst_gphyrecord.moc"
