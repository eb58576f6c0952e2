// SPDX-License-Identifier: GPL-2.0-or-later
// The entities of stored strings: each format escapes only its own
// delimiters, reads back only the entities it knows, and leaves text without
// them byte for byte.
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
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("stored");

    QTest::newRow("plain text unchanged") << u"Ears, nose"_s << u"&<>"_s << u"Ears, nose"_s;
    QTest::newRow("tag delimiters") << u"<5 & >2"_s << u"&<>"_s << u"&lt;5 &amp; &gt;2"_s;
    QTest::newRow("list delimiter") << u"a~b&c"_s << u"&~"_s << u"a&#126;b&amp;c"_s;
    QTest::newRow("text that looks like an entity")
        << u"&lt; typed"_s << u"&<>"_s << u"&amp;lt; typed"_s;
    QTest::newRow("every delimiter")
        << u"&<>~|,"_s << u"&<>~|,"_s << u"&amp;&lt;&gt;&#126;&#124;&#44;"_s;
    QTest::newRow("empty") << QString() << u"&<>"_s << QString();
}

void tst_StoredEntities::roundTrip()
{
    QFETCH(QString, value);
    QFETCH(QString, escaped);
    QFETCH(QString, stored);

    QCOMPARE(StoredEntities::encode(value, escaped), stored);
    QCOMPARE(StoredEntities::decode(stored, escaped), value);
}

void tst_StoredEntities::decodeKnowsOnlyItsEntities_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("value");

    QTest::newRow("unknown entity kept") << u"a&#124;b"_s << u"&~"_s << u"a&#124;b"_s;
    QTest::newRow("known entity read") << u"a&#124;b"_s << u"&<>~|,"_s << u"a|b"_s;
    QTest::newRow("bare ampersand kept") << u"Smith & Son"_s << u"&<>"_s << u"Smith & Son"_s;
    QTest::newRow("cut entity kept") << u"x&am"_s << u"&"_s << u"x&am"_s;
}

void tst_StoredEntities::decodeKnowsOnlyItsEntities()
{
    QFETCH(QString, stored);
    QFETCH(QString, known);
    QFETCH(QString, value);

    QCOMPARE(StoredEntities::decode(stored, known), value);
}

QTEST_GUILESS_MAIN(tst_StoredEntities)
#include "tst_storedentities.moc"
