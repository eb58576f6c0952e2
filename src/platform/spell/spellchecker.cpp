// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/spell/spellchecker.h"

#include "platform/spell/spellwords.h"

#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextDocument>

#include <hunspell.hxx>

#include <chrono>
#include <future>
#include <system_error>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcSpell, "spinolog.platform.spell")

namespace {

const char *const DictionaryFolders[] = {
    "/usr/share/hunspell",
    "/usr/share/myspell/dicts",
    "/usr/share/myspell",
};

// A dictionary takes a good part of a second to load: it is loaded once per
// program and shared by every checker of it (Hunspell is only read; the
// session words are each checker's own). A load started in the background
// runs on a thread of its own; one asked for first by a checker runs in the
// checker's thread. The loads are kept by the GUI thread alone.
using DictionaryLoad = std::shared_future<std::shared_ptr<Hunspell>>;

QHash<QString, DictionaryLoad> &dictionaryLoads()
{
    static QHash<QString, DictionaryLoad> loads; // by the dictionary's base path
    return loads;
}

bool dictionaryFilesExist(const QString &base)
{
    return !base.isEmpty() && QFileInfo::exists(base + QLatin1String(".aff"))
        && QFileInfo::exists(base + QLatin1String(".dic"));
}

// The dictionary's load, started now if it was not before; none when its
// files are missing.
DictionaryLoad dictionaryLoad(const QString &base, std::launch launch)
{
    if (!dictionaryFilesExist(base))
        return {};
    DictionaryLoad &load = dictionaryLoads()[base];
    if (!load.valid())
        load = std::async(launch,
            [aff = QFile::encodeName(base + QLatin1String(".aff")),
                dic = QFile::encodeName(base + QLatin1String(".dic"))] {
                return std::make_shared<Hunspell>(aff.constData(), dic.constData());
            }).share();
    return load;
}

} // namespace

SpellChecker::SpellChecker(const QString &dictionaryBase, QObject *parent)
    : QObject(parent)
    , m_base(dictionaryBase)
{
    const DictionaryLoad load = dictionaryLoad(dictionaryBase, std::launch::deferred);
    if (!load.valid()) {
        qCWarning(lcSpell) << "no spelling dictionary at" << dictionaryBase;
        return;
    }
    // Waits for a load started in the background that is not done yet.
    m_hunspell = load.get();
    const std::string encoding = m_hunspell->get_dict_encoding();
    auto named = QStringConverter::encodingForName(encoding.c_str());
    const QStringConverter::Encoding codec = named.value_or(QStringConverter::Utf8);
    if (!named)
        qCWarning(lcSpell) << "dictionary encoding" << encoding.c_str() << "read as UTF-8";
    m_encoder = std::make_unique<QStringEncoder>(codec);
    m_decoder = std::make_unique<QStringDecoder>(codec);
}

SpellChecker::~SpellChecker() = default;

void SpellChecker::loadInBackground(const QString &dictionaryBase)
{
    try {
        dictionaryLoad(dictionaryBase, std::launch::async);
    } catch (const std::system_error &error) {
        // No thread to be had: the first checker loads it.
        qCWarning(lcSpell) << "spelling dictionary not loaded ahead:" << error.what();
    }
}

bool SpellChecker::isLoaded(const QString &dictionaryBase)
{
    const DictionaryLoad load = dictionaryLoads().value(dictionaryBase);
    return load.valid() && load.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QString SpellChecker::defaultDictionary()
{
    for (const char *folder : DictionaryFolders) {
        const QString base = QLatin1String(folder) + QLatin1String("/en_US");
        if (dictionaryFilesExist(base))
            return base;
    }
    return QString();
}

QByteArray SpellChecker::encoded(const QString &word) const
{
    return m_encoder->encode(word);
}

bool SpellChecker::isCorrect(const QString &word) const
{
    if (!m_hunspell || word.isEmpty())
        return true;
    if (m_sessionWords.contains(word.toLower()))
        return true;
    return m_hunspell->spell(encoded(word).toStdString());
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    QStringList result;
    if (!m_hunspell || word.isEmpty())
        return result;
    const std::vector<std::string> found = m_hunspell->suggest(encoded(word).toStdString());
    result.reserve(qsizetype(found.size()));
    for (const std::string &suggestion : found)
        result.append(
            m_decoder->decode(QByteArrayView(suggestion.data(), qsizetype(suggestion.size()))));
    return result;
}

namespace {

// Appends the words of the text (split at blanks and hyphens) not yet in the
// list, in lower case; true when one was.
bool appendWords(QStringList &words, const QString &text)
{
    static const QRegularExpression separators(u"[\\s\\-]+"_s);
    bool added = false;
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    for (const QString &word : parts) {
        const QString key = word.toLower();
        if (words.contains(key))
            continue;
        words.append(key);
        added = true;
    }
    return added;
}

} // namespace

void SpellChecker::addSessionWord(const QString &text)
{
    if (appendWords(m_sessionWords, text))
        Q_EMIT wordsChanged();
}

void SpellChecker::setSessionWords(const QStringList &texts)
{
    QStringList words;
    for (const QString &text : texts)
        appendWords(words, text);
    if (words == m_sessionWords)
        return;
    m_sessionWords = words;
    Q_EMIT wordsChanged();
}

void SpellChecker::clearSessionWords()
{
    if (m_sessionWords.isEmpty())
        return;
    m_sessionWords.clear();
    Q_EMIT wordsChanged();
}

std::optional<SpellChecker::Range> SpellChecker::nextMisspelling(
    const QTextDocument &document, int from) const
{
    if (!m_hunspell)
        return std::nullopt;
    // Two rounds: from the position to the end, then from the start up to it.
    for (const bool afterFrom : { true, false }) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (afterFrom && block.position() + block.length() <= from)
                continue;
            if (!afterFrom && block.position() >= from)
                break;
            for (const SpellWords::Word &word : SpellWords::words(block.text())) {
                const int start = block.position() + int(word.start);
                if ((start >= from) == afterFrom && !isCorrect(word.text))
                    return Range { start, int(word.length) };
            }
        }
    }
    return std::nullopt;
}
