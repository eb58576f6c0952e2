// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Hunspell;
class QStringDecoder;
class QTextDocument;
class QStringEncoder;

// One Hunspell dictionary with a list of session words: words accepted for a
// while (a patient's names and city) and forgotten again by
// clearSessionWords(). A checker whose dictionary could not be loaded accepts
// every word and suggests nothing, so that a workstation without the
// dictionary can still write notes.
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    // The dictionary's two files, "<base>.aff" and "<base>.dic".
    explicit SpellChecker(const QString &dictionaryBase, QObject *parent = nullptr);
    ~SpellChecker() override;

    // Starts loading the dictionary on a thread of its own, so that the first
    // checker made of it finds it ready, or waits only for the rest of the
    // load. Nothing when its files are missing or its load was started before.
    static void loadInBackground(const QString &dictionaryBase);
    // The dictionary has been loaded (a load started and not finished is not).
    static bool isLoaded(const QString &dictionaryBase);

    // The installed American English dictionary's base path, or an empty text
    // when none of the usual folders holds it.
    static QString defaultDictionary();

    bool isValid() const { return m_hunspell != nullptr; }
    QString dictionaryBase() const { return m_base; }

    bool isCorrect(const QString &word) const;
    // The first misspelt word of the document from the position on, then from
    // its start up to the position: its start and length; nothing when every
    // word is correct.
    struct Range
    {
        int start = 0;
        int length = 0;
    };
    std::optional<Range> nextMisspelling(const QTextDocument &document, int from) const;
    QStringList suggestions(const QString &word) const;

    // Each word of the text (split at blanks and hyphens) is accepted in any
    // letter case until the session words are cleared. Empty texts are
    // ignored. They are kept beside the dictionary, never added to it, so
    // clearing them cannot take a dictionary word away.
    void addSessionWord(const QString &text);
    void clearSessionWords();
    // The session words become the words of these texts, as cleared and
    // added one by one, with one wordsChanged when they differ.
    void setSessionWords(const QStringList &texts);
    // In lower case, in the order they were added.
    QStringList sessionWords() const { return m_sessionWords; }

Q_SIGNALS:
    // The set of accepted words changed; marks shown on texts are stale.
    void wordsChanged();

private:
    QByteArray encoded(const QString &word) const;

    QString m_base;
    std::shared_ptr<Hunspell> m_hunspell; // shared by the checkers of one dictionary
    std::unique_ptr<QStringEncoder> m_encoder;
    std::unique_ptr<QStringDecoder> m_decoder;
    QStringList m_sessionWords;
};
