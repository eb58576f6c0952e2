// SPDX-License-Identifier: GPL-2.0-or-later
// The name searches' fold: the letter-by-letter way for names in the Latin
// alphabets must give what the whole text's decomposition gives.
#include "platform/db/searchfold.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The fold as defined: decomposed, marks U+0300 to U+036F dropped, each
// letter upper case.
QString definedFold(const QString &text)
{
    QString folded;
    for (const char32_t letter : text.normalized(QString::NormalizationForm_D).toUcs4()) {
        if (letter < 0x0300 || letter > 0x036F) {
            const char32_t upper = QChar::toUpper(letter);
            folded += QString::fromUcs4(&upper, 1);
        }
    }
    return folded;
}

} // namespace

class tst_DbSearchFold : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void everyLetterBesideMarks();
    void brokenUtf8IsLeftToTheWholeFold();
};

void tst_DbSearchFold::names_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::addColumn<bool>("plain"); // folded byte by byte

    QTest::newRow("ASCII") << u"Harlow o'Brien-2"_s << u"HARLOW O'BRIEN-2"_s << true;
    QTest::newRow("empty") << QString() << QString() << true;
    QTest::newRow("Latin accents")
        << u"Anaïs Écton Ölby Zoë"_s << u"ANAIS ECTON OLBY ZOE"_s << true;
    QTest::newRow("typed decomposed") << u"Jose\u0301"_s << u"JOSE"_s << true;
    QTest::newRow("a mark on its own") << u"\u0301a"_s << u"A"_s << true;
    QTest::newRow("Vietnamese: three bytes a letter") << u"Ńguyễn"_s << u"NGUYEN"_s << false;
    QTest::newRow("sharp s stays") << u"Straße"_s << u"STRAßE"_s << false;
    QTest::newRow("Greek") << u"Ωμέγα"_s << u"ΩΜΕΓΑ"_s << false;
    QTest::newRow("beyond the first plane") << u"a\U0001D400"_s << u"A\U0001D400"_s << false;
}

void tst_DbSearchFold::names()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QFETCH(bool, plain);
    QCOMPARE(Db::searchFold(text), folded);
    const std::optional<QByteArray> bytes = Db::searchFoldPlainUtf8(text.toUtf8());
    QCOMPARE(bytes.has_value(), plain);
    if (bytes)
        QCOMPARE(QString::fromUtf8(*bytes), folded);
}

// Every letter of one or two UTF-8 bytes, between letters and before marks
// that decomposition reorders, folds as the definition says.
void tst_DbSearchFold::everyLetterBesideMarks()
{
    for (char16_t letter = 1; letter < 0x800; ++letter) {
        for (const QString &after : { QString(), u"\u0323\u0301b"_s, u"\u05B0"_s }) {
            const QString text = u"a"_s + QChar(letter) + after;
            const QString expected = definedFold(text);
            QCOMPARE(Db::searchFold(text), expected);
            if (const std::optional<QByteArray> bytes = Db::searchFoldPlainUtf8(text.toUtf8()))
                QCOMPARE(QString::fromUtf8(*bytes), expected);
        }
    }
}

void tst_DbSearchFold::brokenUtf8IsLeftToTheWholeFold()
{
    for (const QByteArray &broken : { QByteArray("a\xC3"), QByteArray("\xC3("),
             QByteArray("\xC0\x80"), QByteArray("\x80"), QByteArray("a\0b", 3) })
        QVERIFY2(!Db::searchFoldPlainUtf8(broken), broken.toHex().constData());
}

QTEST_GUILESS_MAIN(tst_DbSearchFold)
#include "tst_db_searchfold.moc"
