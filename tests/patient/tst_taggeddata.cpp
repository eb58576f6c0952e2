// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/taggeddata.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The tagged items of a visit record's data string, read as the office
// program reads them and written so that free text never breaks them.
class tst_TaggedData : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and hands its rows to the slot of the same name
    // without the suffix, so rename both together.
    void reader_data();
    void reader();
    void laterItemWins();
    void roundTrip_data();
    void roundTrip();
    void writtenLayout_data();
    void writtenLayout();
    void setValueKeepsOrder();
    void storedRowsResaveUnchanged_data();
    void storedRowsResaveUnchanged();
};

using Items = QList<std::pair<QString, QString>>;

void tst_TaggedData::reader_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<Items>("items");
    // A blank value reads as an empty string, and just the first colon separates tag from value:
    // 3101:a:b gives tag 3101 and value a:b.
    QTest::newRow("value, blank value, value with a colon")
        << u"<1:5><2: ><3101:a:b>"_s
        << Items { { u"1"_s, u"5"_s }, { u"2"_s, u""_s }, { u"3101"_s, u"a:b"_s } };
    QTest::newRow("no closing bracket: no item") << u"<1:5"_s << Items {};
    QTest::newRow("text after the last item is ignored")
        << u"<1:5>junk"_s << Items { { u"1"_s, u"5"_s } };
    QTest::newRow("a blank belongs to the tag") << u"< 1:5>"_s << Items { { u" 1"_s, u"5"_s } };
    // The first > ends the value, so 1 reads as a; the leftover b> yields no item, and tag 2 is
    // still found after it.
    QTest::newRow("a value with > is cut there")
        << u"<1:a>b><2:c>"_s << Items { { u"1"_s, u"a"_s }, { u"2"_s, u"c"_s } };
    QTest::newRow("an item without a colon is skipped")
        << u"<abc><1:x>"_s << Items { { u"1"_s, u"x"_s } };
    QTest::newRow("the first character is taken for the bracket")
        << u"x1:5>"_s << Items { { u"1"_s, u"5"_s } };
    QTest::newRow("blanks around a value are trimmed")
        << u"<1:  a b  >"_s << Items { { u"1"_s, u"a b"_s } };
    QTest::newRow("empty string") << QString() << Items {};
    QTest::newRow("the tagged format's entities are decoded, no others")
        << u"<1:a&gt;b&lt;c&amp;d><2:&#126;&#124;&#44;>"_s
        << Items { { u"1"_s, u"a>b<c&d"_s }, { u"2"_s, u"&#126;&#124;&#44;"_s } };
    // Without its semicolon, &amp is plain text, so both ampersands come back as they stand.
    QTest::newRow("an ampersand that starts no entity stays")
        << u"<1:AT&T &amp x>"_s << Items { { u"1"_s, u"AT&T &amp x"_s } };
    QTest::newRow("lists keep their layout")
        << u"<7:neck~back~>"_s << Items { { u"7"_s, u"neck~back~"_s } };
}

void tst_TaggedData::reader()
{
    QFETCH(QString, data);
    QFETCH(Items, items);
    Items read;
    // The callback appends to a list rather than a map, so the comparison also covers the order of
    // the items and any repeated tag.
    TaggedData::readItems(data, [&read](const QString &tag, const QString &value) {
        read.append({ tag, value });
    });
    QCOMPARE(read, items);
}

void tst_TaggedData::laterItemWins()
{
    // The repeated tag takes the last value but keeps its first place: 1 reads as 6 and is still
    // listed before 2.
    const TaggedData data = TaggedData::parse(u"<1:5><2:x><1:6>"_s);
    QCOMPARE(data.value(u"1"_s), u"6"_s);
    QCOMPARE(data.tags(), (QStringList { u"1"_s, u"2"_s }));
    // A reader's tag 1 is not the tag " 1".
    QVERIFY(!TaggedData::parse(u"< 1:5>"_s).contains(u"1"_s));
    // A missing tag reads as an empty string. QString compares null and empty as equal, so this
    // alone can't tell a missing item from a blank one; contains() can.
    QCOMPARE(TaggedData::parse(u"< 1:5>"_s).value(u"1"_s), QString());
}

void tst_TaggedData::roundTrip_data()
{
    // The reader trims values, so a row with blanks at either end would not come back equal.
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << u"Lower back pain"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("greater than") << u"pain > 5 after lifting"_s;
    QTest::newRow("less than") << u"<none>"_s;
    QTest::newRow("ampersand") << u"neck & shoulder"_s;
    // Written with its ampersand bare, this text would be decoded to > on reading.
    QTest::newRow("looks like an entity") << u"&gt; as typed"_s;
    QTest::newRow("a whole item typed into a value") << u"<2:forged>"_s;
    QTest::newRow("list") << u"a~b~c~"_s;
    QTest::newRow("line break") << u"first\r\nsecond"_s;
}

void tst_TaggedData::roundTrip()
{
    QFETCH(QString, value);
    TaggedData data;
    data.setValue(u"1"_s, value);
    // A second item follows the value under test, so a delimiter leaking out of the first would
    // show as a changed neighbour or an extra tag.
    data.setValue(u"2"_s, u"kept"_s);
    const TaggedData read = TaggedData::parse(data.toString());
    QCOMPARE(read.value(u"1"_s), value);
    QCOMPARE(read.value(u"2"_s), u"kept"_s);
    QCOMPARE(read.tags(), (QStringList { u"1"_s, u"2"_s }));
}

void tst_TaggedData::writtenLayout_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("empty is one blank") << QString() << u"<1: >"_s;
    QTest::newRow("text without delimiters stays byte for byte")
        << u"L4-L5, 3 wks ~ better|x"_s << u"<1:L4-L5, 3 wks ~ better|x>"_s;
    QTest::newRow("an ampersand is written as typed") << u"Ears & nose"_s << u"<1:Ears & nose>"_s;
    // In c&d the ampersand starts no entity, so it needs no escape to be read back unchanged.
    QTest::newRow("delimiters as entities, a bare ampersand as typed")
        << u"a<b>c&d"_s << u"<1:a&lt;b&gt;c&d>"_s;
    QTest::newRow("an ampersand that starts an entity is escaped")
        << u"&gt; as typed"_s << u"<1:&amp;gt; as typed>"_s;
}

void tst_TaggedData::writtenLayout()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    TaggedData data;
    data.setValue(u"1"_s, value);
    QCOMPARE(data.toString(), written);
}

void tst_TaggedData::setValueKeepsOrder()
{
    // Changing 1 leaves it in second place, the new tag 4 goes to the end, and removing 2 leaves
    // no blank item behind.
    TaggedData data = TaggedData::parse(u"<3:c><1:a><2:b>"_s);
    data.setValue(u"1"_s, u"z"_s);
    data.setValue(u"4"_s, u"d"_s);
    data.remove(u"2"_s);
    QCOMPARE(data.toString(), u"<3:c><1:z><4:d>"_s);
}

void tst_TaggedData::storedRowsResaveUnchanged_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("ampersands as the other programs write them")
        << u"<31:Ears & nose><5:AT&T><6:R&amp D>"_s;
    // The numeric entity is not decoded on reading, so its ampersand must not be escaped on
    // writing, or each save would alter the row.
    QTest::newRow("list delimiters and list entities")
        << u"<7:neck~back~><8:a|b, c><9:Salt &#126; pepper~>"_s;
    QTest::newRow("tag delimiters as entities") << u"<1:&lt;none&gt;><2:5 &gt; 3 & 2 &lt; 4>"_s;
    QTest::newRow("an escaped entity") << u"<1:&amp;gt; as typed>"_s;
    // The blank is trimmed to an empty value on reading, and an empty value is written as one
    // blank again.
    QTest::newRow("blank values") << u"<1: ><2:x>"_s;
}

void tst_TaggedData::storedRowsResaveUnchanged()
{
    QFETCH(QString, stored);
    // This holds for rows already in the written form; a repeated tag or padded value would be
    // stored differently, as <1:5><1:6> becomes <1:6>.
    QCOMPARE(TaggedData::parse(stored).toString(), stored);
}

QTEST_GUILESS_MAIN(tst_TaggedData)
#include "tst_taggeddata.moc"
