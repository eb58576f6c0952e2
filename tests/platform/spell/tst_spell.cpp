// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/spell/spellchecker.h"
#include "platform/spell/spellhighlighter.h"
#include "platform/spell/spellwords.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

using namespace Qt::StringLiterals;

// The spelling layer on the installed American English dictionary: which
// words are looked at, what Hunspell accepts and suggests, the session words
// and the underlining of a document.
class TestSpell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void wordsLookedAt_data();
    void wordsLookedAt();
    void wordAtAPosition_data();
    void wordAtAPosition();

    void dictionaryWords_data();
    void dictionaryWords();
    void suggestionsForAMisspelling();
    void sessionWordsComeAndGo();
    void clearingSessionWordsKeepsTheDictionary();
    void sessionWordsSetAtOnce();
    void checkersOfOneDictionaryKeepTheirOwnWords();
    void missingDictionaryAcceptsEverything();
    void dictionaryLoadedInTheBackground();
    void checkerMadeDuringTheLoadWaitsForIt();

    void misspeltWordsAreUnderlined();
    void marksFollowTheSessionWords();
    void pausedDocumentIsMarkedAsShownOrWhenIdle_data();
    void pausedDocumentIsMarkedAsShownOrWhenIdle();

private:
    // A copy of the installed dictionary under a name of its own, so that
    // its load is the first in this process.
    QString copiedDictionary(const QTemporaryDir &folder, const QString &name) const;
    // Each word of a note's worth checked, and a misspelling's suggestions.
    static QStringList answers(const SpellChecker &checker);
    QList<QTextLayout::FormatRange> marks(const QTextDocument &document, int blockNumber) const;
    QString m_dictionary;
};

void TestSpell::initTestCase()
{
    m_dictionary = SpellChecker::defaultDictionary();
    QVERIFY2(!m_dictionary.isEmpty(), "the en_US Hunspell dictionary is not installed");
}

void TestSpell::wordsLookedAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain sentence")
        << u"Patient reports pain."_s << QStringList { u"Patient"_s, u"reports"_s, u"pain"_s };
    QTest::newRow("apostrophe inside a word is kept")
        << u"the patient's knee"_s << QStringList { u"the"_s, u"patient's"_s, u"knee"_s };
    QTest::newRow("quotes around a word are not")
        << u"'sharp' pain"_s << QStringList { u"sharp"_s, u"pain"_s };
    QTest::newRow("typographic apostrophe")
        << u"doesn\u2019t radiate"_s << QStringList { u"doesn\u2019t"_s, u"radiate"_s };
    QTest::newRow("digits and abbreviations are skipped")
        << u"C5 and L4 ROM WNL, 2nd visit"_s << QStringList { u"and"_s, u"visit"_s };
    QTest::newRow("a lone capital is a word") << u"I agree"_s << QStringList { u"I"_s, u"agree"_s };
    QTest::newRow("hyphen splits") << u"low-back"_s << QStringList { u"low"_s, u"back"_s };
    QTest::newRow("accents") << u"caf\u00e9 na\u00efve"_s
                             << QStringList { u"caf\u00e9"_s, u"na\u00efve"_s };
    QTest::newRow("nothing") << QString() << QStringList();
}

void TestSpell::wordsLookedAt()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QStringList found;
    for (const SpellWords::Word &word : SpellWords::words(text)) {
        QCOMPARE(text.mid(word.start, word.length), word.text);
        found.append(word.text);
    }
    QCOMPARE(found, words);
}

void TestSpell::wordAtAPosition_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("word");
    // "Neck pain, C5." : Neck 0-4, pain 5-9, C5 skipped.
    QTest::newRow("start of a word") << 0 << u"Neck"_s;
    QTest::newRow("inside a word") << 2 << u"Neck"_s;
    QTest::newRow("right behind a word") << 9 << u"pain"_s;
    QTest::newRow("on a skipped word") << 12 << QString();
    QTest::newRow("past the end") << 40 << QString();
}

void TestSpell::wordAtAPosition()
{
    QFETCH(int, index);
    QFETCH(QString, word);
    const SpellWords::Word found = SpellWords::wordAt(u"Neck pain, C5.", index);
    QCOMPARE(found.text, word);
    QCOMPARE(found.length == 0, word.isEmpty());
}

void TestSpell::dictionaryWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::newRow("common word") << u"tenderness"_s << true;
    QTest::newRow("capitalised at a sentence start") << u"Tenderness"_s << true;
    QTest::newRow("possessive") << u"patient's"_s << true;
    QTest::newRow("typographic apostrophe") << u"patient\u2019s"_s << true;
    QTest::newRow("transposed letters") << u"pateint"_s << false;
    QTest::newRow("made up") << u"spinolarity"_s << false;
    QTest::newRow("empty counts as correct") << QString() << true;
}

void TestSpell::dictionaryWords()
{
    QFETCH(QString, word);
    QFETCH(bool, correct);
    const SpellChecker checker(m_dictionary);
    QVERIFY(checker.isValid());
    QCOMPARE(checker.isCorrect(word), correct);
}

void TestSpell::suggestionsForAMisspelling()
{
    const SpellChecker checker(m_dictionary);
    QVERIFY(checker.suggestions(u"pateint"_s).contains(u"patient"_s));
    // Suggestions are decoded from the dictionary's encoding.
    QVERIFY(checker.suggestions(u"naive"_s).isEmpty() || checker.isCorrect(u"naive"_s));
    QVERIFY(checker.suggestions(QString()).isEmpty());
}

void TestSpell::sessionWordsComeAndGo()
{
    SpellChecker checker(m_dictionary);
    QSignalSpy changed(&checker, &SpellChecker::wordsChanged);
    QVERIFY(!checker.isCorrect(u"Ostrander"_s));
    QVERIFY(!checker.isCorrect(u"Brookhaven"_s));

    checker.addSessionWord(u"ostrander"_s);
    checker.addSessionWord(u"Brookhaven Falls"_s);
    checker.addSessionWord(QString());
    checker.addSessionWord(u" "_s); // a Null column's copy
    QCOMPARE(checker.sessionWords(), (QStringList { u"ostrander"_s, u"brookhaven"_s, u"falls"_s }));
    QCOMPARE(changed.count(), 2);
    for (const QString &word : { u"ostrander"_s, u"Ostrander"_s, u"OSTRANDER"_s, u"Brookhaven"_s })
        QVERIFY2(checker.isCorrect(word), qPrintable(word));
    // Adding a word again changes nothing.
    checker.addSessionWord(u"Ostrander"_s);
    QCOMPARE(changed.count(), 2);

    checker.clearSessionWords();
    QCOMPARE(changed.count(), 3);
    QVERIFY(checker.sessionWords().isEmpty());
    QVERIFY(!checker.isCorrect(u"Ostrander"_s));
    QVERIFY(!checker.isCorrect(u"Brookhaven"_s));
    // Clearing nothing tells nobody.
    checker.clearSessionWords();
    QCOMPARE(changed.count(), 3);
}

void TestSpell::clearingSessionWordsKeepsTheDictionary()
{
    // A patient called Smith from Portland: both are dictionary words, and
    // forgetting the patient must not take them out of the language.
    SpellChecker checker(m_dictionary);
    for (int round = 0; round < 2; ++round) {
        checker.addSessionWord(u"smith"_s);
        checker.addSessionWord(u"portland"_s);
        checker.clearSessionWords();
        QVERIFY(checker.isCorrect(u"smith"_s));
        QVERIFY(checker.isCorrect(u"Portland"_s));
    }
    // A name added for the next patient again is accepted again.
    checker.addSessionWord(u"ostrander"_s);
    checker.clearSessionWords();
    checker.addSessionWord(u"ostrander"_s);
    QVERIFY(checker.isCorrect(u"Ostrander"_s));
}

void TestSpell::sessionWordsSetAtOnce()
{
    // As cleared and added one by one, but marks are redrawn once, and not
    // at all when the words are those already held.
    SpellChecker checker(m_dictionary);
    checker.addSessionWord(u"previouspatient"_s);
    QSignalSpy changed(&checker, &SpellChecker::wordsChanged);
    checker.setSessionWords(
        { u"Ostrander"_s, u"lydia"_s, QString(), u"Brookhaven Falls"_s, u"ostrander"_s });
    QCOMPARE(checker.sessionWords(),
        (QStringList { u"ostrander"_s, u"lydia"_s, u"brookhaven"_s, u"falls"_s }));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!checker.isCorrect(u"previouspatient"_s));
    checker.setSessionWords({ u"ostrander"_s, u"Lydia"_s, u"brookhaven-falls"_s });
    QCOMPARE(changed.count(), 1);
    checker.setSessionWords({});
    QCOMPARE(changed.count(), 2);
    QVERIFY(checker.sessionWords().isEmpty());
}

void TestSpell::checkersOfOneDictionaryKeepTheirOwnWords()
{
    // Two patients' note windows open at once: each accepts its own
    // patient's name only, and a checker made after both ends still checks.
    auto first = std::make_unique<SpellChecker>(m_dictionary);
    SpellChecker second(m_dictionary);
    first->addSessionWord(u"ostrander"_s);
    second.addSessionWord(u"brookhaven"_s);
    QVERIFY(first->isCorrect(u"Ostrander"_s));
    QVERIFY(!first->isCorrect(u"Brookhaven"_s));
    QVERIFY(!second.isCorrect(u"Ostrander"_s));
    QVERIFY(second.isCorrect(u"Brookhaven"_s));
    first.reset();
    QVERIFY(second.isCorrect(u"tenderness"_s));
    QVERIFY(!second.isCorrect(u"pateint"_s));
    SpellChecker third(m_dictionary);
    QVERIFY(third.isValid());
    QVERIFY(!third.isCorrect(u"Brookhaven"_s));
    QVERIFY(third.suggestions(u"pateint"_s).contains(u"patient"_s));
}

void TestSpell::missingDictionaryAcceptsEverything()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no spelling dictionary"_s));
    SpellChecker checker(u"/nonexistent/xx_XX"_s);
    QVERIFY(!checker.isValid());
    QVERIFY(checker.isCorrect(u"pateint"_s));
    QVERIFY(checker.suggestions(u"pateint"_s).isEmpty());
    checker.addSessionWord(u"ostrander"_s);
    QCOMPARE(checker.sessionWords(), QStringList { u"ostrander"_s });
}

QList<QTextLayout::FormatRange> TestSpell::marks(
    const QTextDocument &document, int blockNumber) const
{
    return document.findBlockByNumber(blockNumber).layout()->formats();
}

QString TestSpell::copiedDictionary(const QTemporaryDir &folder, const QString &name) const
{
    const QString base = folder.filePath(name);
    for (const char *suffix : { ".aff", ".dic" }) {
        if (!QFile::copy(m_dictionary + QLatin1String(suffix), base + QLatin1String(suffix)))
            return QString();
    }
    return base;
}

QStringList TestSpell::answers(const SpellChecker &checker)
{
    QStringList found;
    for (const QString &word : { u"Patient"_s, u"reports"_s, u"tenderness"_s, u"patient's"_s,
             u"pateint"_s, u"spinolarity"_s, u"Ostrander"_s, u"lumbar"_s, u"paraspinal"_s })
        found.append(word + (checker.isCorrect(word) ? u" yes"_s : u" no"_s));
    found.append(checker.suggestions(u"pateint"_s));
    return found;
}

void TestSpell::dictionaryLoadedInTheBackground()
{
    // Started at start-up, the load finishes with no checker asking for it,
    // and the checker made after it answers as one that loaded it itself.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString base = copiedDictionary(folder, u"ahead"_s);
    QVERIFY(!base.isEmpty());
    QVERIFY(!SpellChecker::isLoaded(base));
    SpellChecker::loadInBackground(base);
    QTRY_VERIFY_WITH_TIMEOUT(SpellChecker::isLoaded(base), 30000);
    const SpellChecker after(base);
    QVERIFY(after.isValid());
    const SpellChecker own(m_dictionary);
    QCOMPARE(answers(after), answers(own));

    // Missing files start nothing.
    SpellChecker::loadInBackground(folder.filePath(u"missing"_s));
    QVERIFY(!SpellChecker::isLoaded(folder.filePath(u"missing"_s)));
}

void TestSpell::checkerMadeDuringTheLoadWaitsForIt()
{
    // The first note window opened while the load runs waits for the rest of
    // it: its checker answers as the ones made after the load.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString base = copiedDictionary(folder, u"during"_s);
    QVERIFY(!base.isEmpty());
    SpellChecker::loadInBackground(base);
    const SpellChecker during(base);
    QVERIFY(during.isValid());
    QVERIFY(SpellChecker::isLoaded(base));
    const SpellChecker after(base);
    const SpellChecker own(m_dictionary);
    QCOMPARE(answers(during), answers(own));
    QCOMPARE(answers(after), answers(own));
}

void TestSpell::misspeltWordsAreUnderlined()
{
    SpellChecker checker(m_dictionary);
    QTextDocument document;
    document.setPlainText(u"The pateint has C5 tendrness.\nAll well."_s);
    document.setModified(false);
    const QString before = document.toHtml();
    SpellHighlighter highlighter(&document, &checker);

    const QList<QTextLayout::FormatRange> first = marks(document, 0);
    QCOMPARE(first.size(), 2);
    QCOMPARE(first.at(0).start, 4);
    QCOMPARE(first.at(0).length, 7);
    QCOMPARE(first.at(1).start, 19);
    QCOMPARE(first.at(1).length, 9);
    QCOMPARE(first.at(0).format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);
    QVERIFY(marks(document, 1).isEmpty());
    // The marks are not part of the document.
    QVERIFY(!document.isModified());
    QCOMPARE(document.toHtml(), before);

    // Once the highlighter has started (with the event loop) on a document
    // that is laid out, as every shown one is, typing a misspelling marks it
    // at once.
    document.documentLayout();
    QCoreApplication::processEvents();
    QTextCursor cursor(document.findBlockByNumber(1));
    cursor.insertText(u"Nekc "_s);
    QCOMPARE(marks(document, 1).size(), 1);

    highlighter.setEnabled(false);
    QVERIFY(marks(document, 0).isEmpty());
    highlighter.setEnabled(true);
    QCOMPARE(marks(document, 0).size(), 2);
    highlighter.setChecker(nullptr);
    QVERIFY(marks(document, 0).isEmpty());
}

void TestSpell::marksFollowTheSessionWords()
{
    SpellChecker checker(m_dictionary);
    QTextDocument document;
    document.setPlainText(u"Lydia Ostrander of Brookhaven"_s);
    SpellHighlighter highlighter(&document, &checker);
    QCOMPARE(marks(document, 0).size(), 2);
    checker.addSessionWord(u"ostrander"_s);
    checker.addSessionWord(u"brookhaven"_s);
    QVERIFY(marks(document, 0).isEmpty());
    checker.clearSessionWords();
    QCOMPARE(marks(document, 0).size(), 2);
}

void TestSpell::pausedDocumentIsMarkedAsShownOrWhenIdle_data()
{
    QTest::addColumn<bool>("whenIdle");
    QTest::newRow("as shown") << false;
    QTest::newRow("when idle") << true;
}

void TestSpell::pausedDocumentIsMarkedAsShownOrWhenIdle()
{
    // A document loaded during a pause: marked as a view shows its
    // paragraphs, or all of it when idle; marked paragraphs are not marked
    // again, and what is typed is marked at once either way.
    QFETCH(bool, whenIdle);
    SpellChecker checker(m_dictionary);
    QTextDocument document;
    document.documentLayout();
    SpellHighlighter highlighter(&document, &checker);
    highlighter.setMarkWhenIdle(whenIdle);
    highlighter.setPaused(true);
    document.setPlainText(u"Neck pian.\nThe pateint.\nLow bakc.\nAll well."_s);
    QVERIFY(marks(document, 1).isEmpty());
    highlighter.setPaused(false);
    QVERIFY(highlighter.isMarking());

    if (whenIdle) {
        QTRY_VERIFY(!highlighter.isMarking());
        for (int block = 0; block < 3; ++block)
            QCOMPARE(marks(document, block).size(), 1);
        return;
    }
    QTest::qWait(20);
    QVERIFY(marks(document, 1).isEmpty());
    highlighter.markShown(document.findBlockByNumber(1), document.findBlockByNumber(2));
    QVERIFY(marks(document, 0).isEmpty());
    QCOMPARE(marks(document, 1).size(), 1);
    QCOMPARE(marks(document, 1).first().start, 4);
    QCOMPARE(marks(document, 2).size(), 1);
    // Shown again, a marked paragraph keeps its marks without a new pass.
    int passes = 0;
    connect(document.documentLayout(), &QAbstractTextDocumentLayout::updateBlock, this,
        [&passes] { ++passes; });
    highlighter.markShown(document.findBlockByNumber(1), document.findBlockByNumber(2));
    QCOMPARE(passes, 0);
    QCOMPARE(marks(document, 1).size(), 1);
    QTextCursor cursor(document.findBlockByNumber(3));
    cursor.insertText(u"Nekc "_s);
    QCOMPARE(marks(document, 3).size(), 1);
    QVERIFY(marks(document, 0).isEmpty());
    // A new pause's end asks for the shown paragraphs again.
    highlighter.setPaused(true);
    highlighter.setPaused(false);
    highlighter.markShown(document.begin(), document.lastBlock());
    QCOMPARE(marks(document, 0).size(), 1);
}

QTEST_MAIN(TestSpell)
#include "tst_spell.moc"
