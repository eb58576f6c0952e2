// SPDX-License-Identifier: GPL-2.0-or-later
// The entities of stored strings: each format escapes only its own
// delimiters (and an "&" only where it starts one of its entities), reads
// back only the entities it writes, and leaves text without them byte for
// byte.
#include "core/storedentities.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_StoredEntities : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void decodeKnowsOnlyItsEntities_data();
    void decodeKnowsOnlyItsEntities();
};

void tst_StoredEntities::roundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("delimiters");
    QTest::addColumn<QString>("stored");

    QTest::newRow("plain text unchanged") << u"Ears, nose"_s << u"<>"_s << u"Ears, nose"_s;
    QTest::newRow("an ampersand stays as typed")
        << u"Ears & nose &c AT&T"_s << u"<>"_s << u"Ears & nose &c AT&T"_s;
    QTest::newRow("tag delimiters") << u"<5 & >2"_s << u"<>"_s << u"&lt;5 & &gt;2"_s;
    QTest::newRow("list delimiter") << u"a~b&c"_s << u"~"_s << u"a&#126;b&c"_s;
    QTest::newRow("text that looks like an entity")
        << u"&lt; typed &amp;"_s << u"<>"_s << u"&amp;lt; typed &amp;amp;"_s;
    QTest::newRow("another format's entity stays as typed")
        << u"&#126; and &lt;"_s << u"~"_s << u"&amp;#126; and &lt;"_s;
    QTest::newRow("every delimiter")
        << u"&<>~|,:"_s << u"<>~|,:"_s << u"&&lt;&gt;&#126;&#124;&#44;&#58;"_s;
    QTest::newRow("empty") << QString() << u"<>"_s << QString();
}

void tst_StoredEntities::roundTrip()
{
    QFETCH(QString, value);
    QFETCH(QString, delimiters);
    QFETCH(QString, stored);

    QCOMPARE(StoredEntities::encode(value, delimiters), stored);
    QCOMPARE(StoredEntities::decode(stored, delimiters), value);
}

void tst_StoredEntities::decodeKnowsOnlyItsEntities_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("delimiters");
    QTest::addColumn<QString>("value");

    QTest::newRow("another format's entity kept") << u"a&#124;b"_s << u"~"_s << u"a&#124;b"_s;
    QTest::newRow("its own entity read") << u"a&#124;b"_s << u"<>~|,"_s << u"a|b"_s;
    QTest::newRow("bare ampersand kept") << u"Smith & Son"_s << u"<>"_s << u"Smith & Son"_s;
    QTest::newRow("cut entity kept") << u"x&am"_s << u"<>"_s << u"x&am"_s;
    QTest::newRow("an escaped ampersand written earlier reads as typed")
        << u"Fish &amp; chips &lt;2"_s << u"<>"_s << u"Fish & chips <2"_s;
}

void tst_StoredEntities::decodeKnowsOnlyItsEntities()
{
    QFETCH(QString, stored);
    QFETCH(QString, delimiters);
    QFETCH(QString, value);

    QCOMPARE(StoredEntities::decode(stored, delimiters), value);
}

QTEST_GUILESS_MAIN(tst_StoredEntities)
#include "tst_storedentities.moc"
