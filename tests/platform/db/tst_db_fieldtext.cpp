// SPDX-License-Identifier: GPL-2.0-or-later
// A stored value read as text: Null reads as "", anything else by one of
// the two conversions.
#include "platform/db/fieldtext.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks two conversions of a QVariant to text against one table of values. Each row of
// values_data() holds a value and the text expected from either conversion, and Qt Test runs
// values() once per row. The two agree on Null, text and numbers and part on booleans, dates and
// times.
class tst_DbFieldText : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
};

void tst_DbFieldText::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text"); // Db::textOf
    QTest::addColumn<QString>("cStrText"); // Db::cStrTextOf

    QTest::newRow("Null") << QVariant() << QString() << QString();
    // A QVariant built from a type alone is null but still knows its type; for int, a plain
    // toString() could give "0" instead of "".
    QTest::newRow("typed Null text")
        << QVariant(QMetaType::fromType<QString>()) << QString() << QString();
    QTest::newRow("typed Null number")
        << QVariant(QMetaType::fromType<int>()) << QString() << QString();
    // QCOMPARE holds a null QString equal to an empty one, so these rows do not tell which of the
    // two comes back.
    QTest::newRow("empty") << QVariant(u""_s) << QString() << QString();
    QTest::newRow("text kept as is")
        << QVariant(u" O'Brien "_s) << u" O'Brien "_s << u" O'Brien "_s;
    QTest::newRow("integer") << QVariant(42) << u"42"_s << u"42"_s;
    QTest::newRow("negative long") << QVariant(qint64(-7)) << u"-7"_s << u"-7"_s;
    QTest::newRow("double") << QVariant(2.5) << u"2.5"_s << u"2.5"_s;
    QTest::newRow("whole double") << QVariant(3.0) << u"3"_s << u"3"_s;
    QTest::newRow("bool") << QVariant(true) << u"true"_s << u"True"_s;
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << u"2024-03-05"_s << u"3/5/2024"_s;
    // Hour 14 turns into 2 PM without padding, while minute 7 and second 9 keep two digits; the
    // ISO form writes the milliseconds even when they are zero.
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
                                   << u"2024-03-05T14:07:09.000"_s << u"3/5/2024 2:07:09 PM"_s;
}

void tst_DbFieldText::values()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(QString, cStrText);

    QCOMPARE(Db::textOf(value), text);
    QCOMPARE(Db::cStrTextOf(value), cStrText);
}

QTEST_GUILESS_MAIN(tst_DbFieldText)
#include "tst_db_fieldtext.moc"
